#pragma once

#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/shop/ui/PackageCell.h"
#include "game/ui/framework/UIBase.h"

class Button;
class ButtonIconText;
class HudTopComponent;
class Image;
class ItemArticle;
class ItemOneTimeGoodsPackage;
class ItemOneTimeShopPackage;
class ItemShopCash;
class Label;
class SceneObject;
class ScrollView;

namespace Morvasta {
struct OneTimeEventAttendanceData;
struct OneTimeEventData;
struct OneTimeEventGoodsShopData;
struct OneTimeEventShopData;
}  // namespace Morvasta

/// One goods row of the one-time event's goods shop: its reward for event items, free, or for an ad once sold out.
class ItemOneTimeEventGoods : public Component {
public:
    void Describe(Fields& fields) override;
    /// `refreshAction` runs after a skin is bought from the row.
    void Init(int eventIdx, const Morvasta::OneTimeEventGoodsShopData* rewardData, Callback<> refreshAction = {});
    int rewardType() const { return type; }

private:
    void OnCreate() override;
    void OnDeactivate() override;
    void OnClickBuy();
    void OnClickDim();
    void OnClickAds();
    bool IsOpen() const;
    int Bought(int id) const;
    void ShowLevelToast() const;

    Ref<Label> lvText;
    Ref<SceneObject> lockObj;
    Ref<Button> dimBtn;
    Ref<ItemArticle> article;
    Ref<Label> limitText;
    Ref<SceneObject> soldOutObj;
    Ref<Button> freeBtn;
    Ref<Button> costBtn;
    Ref<Image> costIcon;
    Ref<Label> costText;
    /// What a skin adds to the revenue, on a skin's row only.
    Ref<SceneObject> revenueRoot;
    Ref<Label> revenueText;
    Ref<SceneObject> reddot;
    Callback<> refreshAction;
    Ref<Button> adsBtn;
    Ref<Image> adsIcon;
    Ref<Label> adsText;
    const Morvasta::OneTimeEventGoodsShopData* rewardData = nullptr;
    int eventIdx = 0;
    int type = 0;
    Scope disposables;
};

/// The one-time event's goods shop, open while the event runs and through its exchange period.
class PopupOneTimeEventGoodsShop : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupOneTimeEventGoodsShop"};
    void Describe(Fields& fields) override;
    void Init(const Morvasta::OneTimeEventData* row);
    /// The goods rows of a theme in the shop's order: what can still be had first, then the open ones, then by idx.
    static std::vector<const Morvasta::OneTimeEventGoodsShopData*> SortedGoods(int theme, int eventIdx);

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideAfter() override;
    void OnFrame() override;
    void DrawExchangeText();
    /// The event's picture for the length of its level track; none when the content lacks it.
    void DrawTitleImage();
    /// The skin hint: the first skin of the theme's goods, shown while it is not owned.
    void UpdateSkinIcon();
    void CheckOneTimeEventSkin();
    void PlaceSkinIcon();

    Ref<Image> materialImage;
    Ref<Label> materialText;
    Ref<Image> titleImage;
    Ref<Label> titleText;
    Ref<Label> exchangePeriodText;
    Ref<ItemOneTimeEventGoods> item;
    Ref<ScrollView> scroll;
    std::vector<Ref<ItemOneTimeEventGoods>> itemList;
    Ref<SceneObject> skinPackArea;
    Ref<ItemOneTimeGoodsPackage> skinPack;
    Ref<SceneObject> skinIconObj;
    Ref<Image> skinIcon;
    /// Where the hint floats: the skin's row is out of sight below it.
    Ref<SceneObject> skinIconRect;
    Ref<ItemOneTimeEventGoods> skinItem;
    Scope disposables;
    const Morvasta::OneTimeEventData* oteData = nullptr;
    bool isSkinBuy = false;
    float deltaTime = 0;
};

/// After the event: the event items still missing for a purchase, for gems.
class PopupOneTimeEventEndShop : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupOneTimeEventEndShop"};
    void Describe(Fields& fields) override;
    void SetInfo(int eventItemIdx, int needCount);
    void OnClick_Buy();
    void OnClick_InappBuyGem(int itemIdx, Vec2 position);

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideAfter() override;

    Ref<HudTopComponent> hudTopComponent;
    Ref<Label> text_Title;
    Ref<ItemArticle> itemArticle;
    Ref<Button> btn_Buy;
    Ref<Label> text_Price;
    Ref<SceneObject> obj_Recommand;
    Ref<ItemShopCash> recommandItem;
    int priceGem = 0;
    int needItemCount = 0;
    int eventItemIdx = 0;
};

/// The event's material shop: event items for gems, for ads (three a day, with a cool-down) and in packages.
class PopupCatDayEventShop : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupCatDayEventShop"};
    void Describe(Fields& fields) override;
    void SetAd();
    void OnClickBuybyCash();
    void OnClickBuybyAD();
    /// The amount the day's next ad pays: the count of its number, the last one when the row lists fewer, none
    /// after the limit.
    static int AdAmount(const Morvasta::OneTimeEventShopData& row, int adCount, int limit);
    /// Where the event's items land while the shop is up: the count of them held.
    Vec2 GetMatEndPos() const;

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideAfter() override;
    void OnFrame() override;
    const Morvasta::OneTimeEventShopData* Offer(int priceType) const;

    Ref<SceneObject> effectTargetTrans;
    Ref<Label> titleText;
    Ref<HudTopComponent> hudTopComponent;
    Ref<Label> hasAmountText;
    Ref<Label> cashAmountText;
    Ref<ButtonIconText> cashBuyBtn;
    Ref<Label> adAmountText;
    Ref<Label> adRemainAmountText;
    Ref<Label> adRemainTimeText;
    Ref<SceneObject> adReddot;
    Ref<SceneObject> adRemainObj;
    Ref<Button> adBuyBtn;
    Ref<Image> adBuyBtnIcon;
    Ref<SceneObject> iapRoot;
    std::vector<Ref<ItemOneTimeShopPackage>> list_Package;
    std::vector<Ref<Image>> eventMatImgs;
    Ref<Label> text_AdDesc;
    Scope Disposable;
    Scope amountScope;
    float deltaTime = 0;
};

/// A store package of the material shop: the event's item with gems and more, the bigger ones limited per event.
class ItemOneTimeShopPackage : public PackageCell {
public:
    void SetInfo(const Morvasta::OneTimeEventShopData* row);
    void DrawLimit();
    void OnClick_Buy();
    /// The package number of a store product, or `fallback` for a product of no number.
    static int OrderOf(const std::string& productId, int fallback);
    /// The purchases that a package number allows in one event; below 1 for no limit.
    static int LimitOf(int order);

private:
    void OnCreate() override;

    const Morvasta::OneTimeEventShopData* data = nullptr;
    int order = 1;
};

/// One day of the event's attendance, or one of its accumulated rewards.
class ItemOneTimeAttendance : public Component {
public:
    void Describe(Fields& fields) override;
    void SetInfo(bool isAcc, const Morvasta::OneTimeEventAttendanceData* data, Callback<> drawCB);

private:
    void OnCreate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void RedrawNextTime();
    void OnClickReward();
    bool Taken() const;

    Ref<SceneObject> obj_Check;
    Ref<SceneObject> obj_Today;
    Ref<SceneObject> obj_NextTime;
    Ref<Label> text_Day;
    Ref<Label> text_NextTime;
    Ref<ItemArticle> itemArticle;
    Ref<Button> btnReward;
    const Morvasta::OneTimeEventAttendanceData* data = nullptr;
    bool isAcc = false;
    /// The first day's button is registered for the tutorials once.
    bool isTutoAdd = false;
    Callback<> drawCB;
};

/// The one-time event's attendance: a reward for each day attended, and more for days attended in all.
class PageOneTimeAttendance : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageOneTimeAttendance"};
    void Describe(Fields& fields) override;
    void RemindTime(int seconds);
    /// Swaps in the backdrop of the event's theme.
    void CreateBG(const Morvasta::OneTimeEventData& row);
    void RedrawLastReward();

private:
    void OnShowBefore() override;
    void OnHideAfter() override;
    void OnDestroy() override;

    Ref<SceneObject> area_Rewards;
    Ref<SceneObject> area_AllReceived;
    Ref<Label> text_Name;
    Ref<Label> text_Time;
    Ref<Label> text_Day;
    Ref<SceneObject> parent_BG;
    /// The backdrop shown, and the theme whose it is.
    Ref<SceneObject> obj_BG;
    int theme = 0;
    Ref<ItemOneTimeAttendance> dayTemplate;
    Ref<ItemOneTimeAttendance> accTemplate;
    std::vector<Ref<ItemOneTimeAttendance>> list_Att;
    std::vector<Ref<ItemOneTimeAttendance>> list_AccAtt;
    const Morvasta::OneTimeEventData* eventData = nullptr;
    int totalAccCount = 0;
};
