#pragma once

#include <vector>

#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;
class StaffSkinEquipUI;

/// A staff skin up close, as a reward shows it: its name and the crew dressed in it.
class PopupCostumeSkinDetail : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupCostumeSkinDetail"};

    void Describe(Fields& fields) override;
    /// Call it in the load callback.
    void ShowSkinInfo(int skinIdx);

private:
    void OnShowBefore() override;

    Ref<Label> text_Name, text_Title, text_Desc;
    std::vector<Ref<StaffSkinEquipUI>> list_StaffUI;
    int skinIdx = 0;
};

/// A staff skin just gained: the crew cheering in it, and the bonus it adds.
class PopupGetCostumeSkin : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupGetCostumeSkin"};

    void Describe(Fields& fields) override;
    /// Call it in the load callback.
    void Show(int skinIdx);
    using UIBase::Show;

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideBefore() override;

    Ref<Button> btn;
    Ref<Label> getValueText, text_Desc;
    std::vector<Ref<StaffSkinEquipUI>> list_StaffUI;
    int skinIdx = 0;
};

/// The offer of one staff skin: bought in the store, or unlocked by one ad when it is an ad skin.
class PopupIAPStaffSkin : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupIAPStaffSkin"};

    void Describe(Fields& fields) override;
    /// Call it in the load callback.
    void Init(int skinIdx);

    void OnClickBuy();
    void OnClick_Ads();

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnShowAfter() override;
    void Pose();
    /// What a gained skin does, whatever became of this popup.
    static void Grant(int skinIdx);
    void AfterGrant();

    Ref<Label> title, text_DescAds, text_DescIap, ability, price;
    std::vector<Ref<StaffSkinEquipUI>> skins;
    Ref<Button> btn_Buy, btn_Ads;
    Ref<Image> btn_AdsIcon;
    Ref<Label> btn_AdsText;
    int skinIdx = 0;
};
