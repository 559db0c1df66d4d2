#pragma once

#include <string>
#include <vector>

#include "core/Lifetime.h"
#include "engine/scene/Component.h"

namespace Morvasta {
struct ShopPackageData;
struct ShopEtcData;
}  // namespace Morvasta
class BadgePackageValueComponent;
class Button;
class Image;
class ItemArticle;
class Label;

/// One starter or energy package beside its siblings on a card: its price, its discount and its contents.
class ItemStarterPack : public Component {
public:
    void Describe(Fields& fields) override;

    void SetInfo(int packIdx, Callback<int> buyCB);
    void OnClick_Buy();
    /// A package's store price, and, on a starter only where the design shows discounts (or always with
    /// `starterRule` off), the percent off with its badge and the price before it. Absent labels are skipped.
    static void DrawPrice(const Morvasta::ShopPackageData& row, Label* price, Label* origin, Label* promotion,
                          bool starterRule);

    int packageIdx = 0;

private:
    void OnCreate() override;

    Ref<Button> btn_Buy;
    Ref<Label> text_Name;
    Ref<Label> text_Price;
    Ref<Label> text_Price_Origin;
    Ref<Label> text_Promotion;
    Ref<Label> text_Off;
    std::vector<Ref<ItemArticle>> listItem;
    Callback<int> _buyCB;
};

/// A package offer as a card: a `ShopPackage` row (texts, price, discount, four contents, a time limit) or a
/// `ShopEtc` offer (no-ads lite, revenue x2, the event's rapid cats). The host decides what buying does (`ClickCb`)
/// and what becomes of the card when its offer can no longer be shown (`HideCb`); it passes both to `Set`, since a
/// card may find at once that its offer is gone.
class PackageComponent : public Component {
public:
    void Describe(Fields& fields) override;

    void Set(int packageIdx, bool isShopPack, bool isShowStarter1, Callback<int> clickCb = {}, Callback<> hideCb = {});
    void Redraw_Shop_Reddot();
    void UpdateLimitTime();
    void SetNoAdsDiscount(bool discount);
    void OnClickBuy();
    void OnClick_NoadsMore();
    void CB_StarterPackBuy(int packIdx);

    /// The red-dot key of a package's "new" mark.
    static std::string ReddotKey(int packageIdx);

    int PackageIdx = 0;
    Callback<int> ClickCb;
    Callback<> HideCb;
    const Morvasta::ShopPackageData* Info = nullptr;
    const Morvasta::ShopEtcData* EtcInfo = nullptr;
    bool isShopPack = false;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDeactivate() override;

    void DrawShopPackageInfo();
    void DrawNoAdsDiscount(const std::string& discountedPrice);
    /// The no-ads family's own parts on the offer page.
    void DrawNoAdsPage();
    void DrawRewardInfo();
    void DrawEtcInfo();
    void WatchAssignment();
    void CheckAssigned();
    void CallHide();

    Ref<Label> PackageName;
    Ref<Label> PackageDesc;
    /// The row's picture, on layouts that one row does not own.
    Ref<Image> PackageIcon;
    Ref<Label> SaleText;
    Ref<Label> BeforePriceText;
    Ref<Label> PriceText;
    Ref<Button> BuyBtn;
    Ref<Button> btn_NoadsDiscount_Buy;
    Ref<Button> btn_Noads_More;
    Ref<SceneObject> obj_TimeSale;
    Ref<SceneObject> obj_TimeSaleLabel;
    Ref<SceneObject> obj_TimeSaleText;
    // The offer page's own no-ads parts.
    Ref<SceneObject> AreaMainObj;
    Ref<SceneObject> obj_Noads_BG;
    Ref<SceneObject> obj_Noads_Title;
    Ref<SceneObject> obj_Noads_Key;
    Ref<Label> text_Noads_Gem;
    Ref<SceneObject> obj_NoadsPlus_BG;
    Ref<SceneObject> obj_NoadsPlus_Title;
    Ref<SceneObject> obj_NoAdsSale;
    Ref<SceneObject> obj_NoAdsReSale;
    Ref<SceneObject> obj_NoAdsReSaleText;
    Ref<Label> text_ticketDesc;
    Ref<Label> text_NoadsLiteUpgrade_Desc;
    Ref<Label> text_BeforeNoads_TagPrice;
    Ref<Label> text_BeforeNoads_Sale;
    Ref<Label> text_NoadsDiscount_TagPrice;
    Ref<Label> text_NoadsDiscount_Sale;
    Ref<Label> text_NoadsDiscount_Price;
    std::vector<Ref<ItemArticle>> Items;
    Ref<SceneObject> limitTimeObj;
    Ref<Label> limitTimeText;
    std::vector<Ref<SceneObject>> list_LimitBox;
    Ref<ItemStarterPack> itemStarterPack_1;
    Ref<ItemStarterPack> itemStarterPack_2;
    Ref<ItemStarterPack> itemStarterPack_3;
    Ref<SceneObject> starterDesc;
    Ref<Label> beforeRevenue;
    Ref<Label> afterRevenue;
    Ref<BadgePackageValueComponent> badgePackageValueComponent;

    Scope eventDisposables;
    float deltaTime = 0;
    bool checkPending = false;
};
