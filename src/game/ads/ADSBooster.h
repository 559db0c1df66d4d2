#pragma once

#include <vector>

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;
class ScrollView;

/// One row of what multiplies the restaurant's revenue: the ad boost, the permanent x2, badges, the costume, staff
/// skins and pets, each with its button. The booster popup and the treat popup share it.
class ItemADSBooster : public Component {
public:
    NAMED_ENUM(E_POPUP_BOOSTER_TYPE, Treat_X2, Treat_X5, ADS, PACKAGE_X2, BADGE, COSTUME, STAFF_SKIN, PET, MAX);
    /// The index of a row's button in `list_Btn`; the first is the endless mark (INFINITY is the C library's).
    NAMED_ENUM(E_POPUP_BOOSTER_BTN, Infinity, SHORTCUT, COOLTIME, BUY, ADS);

    void Describe(Fields& fields) override;

    void SetInfo(int type);
    void UpdateOneSeconds(int seconds);
    void OnClick_ShortCut();
    void OnClick_Ads();
    void OnClick_Package();
    static void UserActionLog(int types);
    /// The ad boost, for the row's button and the popup's: nothing for a no-ads owner but the log.
    static void PlayBoostAd(Callback<> redraw);
    E_POPUP_BOOSTER_TYPE Type() const { return itemType; }

private:
    void OnCreate() override;
    void OnDeactivate() override { disposables.Clear(); }
    void OnDestroy() override { disposables.Clear(); }
    void ShowButton(E_POPUP_BOOSTER_BTN button);
    void DrawAdsRow();
    void LockedToast(int content, const char* nameKey);

    Ref<Image> img_Icon;
    Ref<Label> text_Name;
    Ref<Label> text_Desc;
    Ref<Label> text_Timer;
    std::vector<Ref<SceneObject>> list_Btn;
    Scope disposables;
    E_POPUP_BOOSTER_TYPE itemType = E_POPUP_BOOSTER_TYPE::MAX;
};

/// Everything that multiplies the revenue on one screen, with the boost ad, the permanent x2 offer and the x2 and x5
/// tokens.
class PopupADSBooster : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupADSBooster"};

    void Describe(Fields& fields) override;

    void CreateItems();
    void RefreshTotalValue();
    void RedrawActiveButton();
    void RedrawTreatInfo();
    void SubscribeNoAdsLiteTicket();
    void RedrawItems(int type);
    void OnClick_Ads();
    void OnClick_Package();
    void OnClick_Boost2();
    void OnClick_Boost5();

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnDeactivate() override { disposables.Clear(); }
    void OnDestroy() override { disposables.Clear(); }

private:
    void UseToken(int itemIdx, int treatIdx, int types);

    Ref<SceneObject> pfObj;
    Ref<SceneObject> fixPfObj;
    Ref<Label> text_Title;
    Ref<Label> text_TotalValue;
    Ref<ScrollView> scroll;
    Ref<Button> btn_Ads;
    Ref<SceneObject> obj_Ads;
    Ref<SceneObject> obj_noAdsLite;
    Ref<Label> text_NoAdsLiteTicket;
    Ref<Button> btn_Pack;
    Ref<Button> btn_Boost2;
    Ref<Button> btn_Boost5;
    Ref<Label> text_Btn_Ads;
    Ref<Label> text_Pack_Price;
    Ref<SceneObject> obj_Boost2_Price;
    Ref<SceneObject> obj_Boost5_Price;
    Ref<Label> text_Boost2_Price;
    Ref<Label> text_Boost5_Price;
    Ref<Label> text_Boost2_Count;
    Ref<Label> text_Boost5_Count;
    std::vector<Ref<ItemADSBooster>> listItem;
    Scope disposables;
};
