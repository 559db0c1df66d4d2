#pragma once

#include <vector>

#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "game/ui/framework/PageBases.h"

namespace Morvasta {
struct SpecialSaleListData;
struct ShopPackageData;
struct ShopEtcData;
}  // namespace Morvasta
class Button;
class Image;
class ItemArticle;
class Label;

/// One offer of the dated sale: its contents, its sale price beside the price before, and, for an offer of one sale
/// day, whether that day is past, today (with the time left) or still to come.
class ItemSpecialSale : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(const Morvasta::SpecialSaleListData& row, Callback<> refrechAction, bool switchBundle,
              bool dailyRotation);
    void OnClickBuy();
    bool IsBuy() const { return isBuy; }
    const Morvasta::SpecialSaleListData* Data() const { return data; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnBought();
    void DrawRemainTime();

    Ref<Label> titleText;
    Ref<Label> titleShadowText;
    Ref<Button> buyBtn;
    Ref<Label> salePriceText;
    Ref<Label> basePriceText;
    Ref<SceneObject> remainTimeObj;
    Ref<Label> remainTimeText;
    Ref<SceneObject> soldOutObj;
    Ref<SceneObject> timeOverObj;
    Ref<Label> offPercentText;
    Ref<SceneObject> itemRoot;
    std::vector<Ref<ItemArticle>> items;

    const Morvasta::SpecialSaleListData* data = nullptr;
    const Morvasta::ShopPackageData* packageData = nullptr;
    const Morvasta::ShopEtcData* etcData = nullptr;
    bool isSwitchBundle = false;
    bool isDailyRotation = false;
    int dayIdx = 0;
    DateTime today;
    bool isBuy = false;
    Callback<> refreshAction;
    float deltaTime = 1;
};

/// The dated sale's page: today's offer apart with its countdown, the other offers, and the gift for buying them all.
/// Its opener calls `Init` once it is loaded.
class PageSpecialSale : public Morvasta::FullScreenUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageSpecialSale"};

    void Describe(Fields& fields) override;

    void Init();
    void RefreshAllBuyGift();
    void RedrawTodayTime();
    void ChildSorting();
    void OnClickAllBuyGift();
    void Clear();

    const std::vector<Ref<ItemSpecialSale>>& Items() const { return itemSpecialSaleList; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    Ref<Label> titleText;
    Ref<Label> periodText;
    Ref<SceneObject> todayRoot;
    Ref<SceneObject> itemRoot;
    Ref<SceneObject> allBuyRoot;
    Ref<Button> allBuyGiftBtn;
    Ref<ItemArticle> allBuyGiftItem;
    Ref<SceneObject> allBuyLockObj;
    Ref<SceneObject> allBuySoldOutObj;
    Ref<Label> allBuyDesc;
    std::vector<Ref<ItemSpecialSale>> itemSpecialSaleList;
    DateTime today;
    float timer = 0;
};

/// The HUD's sale button: shows with its time left while the sale runs and the packages are open, until its bundle and
/// gift are all taken. The button is a child, so that the watch of the sale outlives its hiding.
class HudSpecialSale : public Component {
public:
    void Describe(Fields& fields) override;

    /// Shows the button by its rule and follows the sale again.
    void Refresh() { OnActivate(); }
    void UpdateBlackFridayTime(int time);
    void OnClick_BlackFriday();
    void HideSpecialSale();

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Follow();

    Ref<Button> btn_BlackFriday;
    Ref<Image> btn_SpecialSale;
    Ref<Label> text_BlackFridayTime;
    Scope bfDisposables;
};
