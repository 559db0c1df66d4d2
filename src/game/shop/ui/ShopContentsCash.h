#pragma once

#include <vector>

#include "core/Geometry.h"
#include "core/Lifetime.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;
class HudTopComponent;

/// One gem pack of the shop: its pouch, its gems, its store price and, while the double-gem purchases last, how many
/// are left.
class ItemShopCash : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemShopCash";

    void Describe(Fields& fields) override;

    void Init(int idx);
    /// The pack to offer someone `need` gems short: the first that covers it, doubled gems counted, else the
    /// largest; -1 without packs.
    static int RecommendedFor(int need);
    void DrawInfo();
    void OnClickItem();

    /// Gets the pack's `ShopCurrency` idx and where its pouch is on the screen.
    Callback<int, Vec2> clickAction;
    int Idx = 0;

private:
    void OnCreate() override;

    Ref<Label> Name;
    Ref<Image> Icon;
    Ref<Label> Count;
    Ref<Button> Btn;
    Ref<Label> Price;
    Ref<Label> PromotionCount;
    Ref<Label> PromotionChanceCount;
    std::vector<Ref<SceneObject>> PromotionObjs;
};

/// The gem packs, one cell for each `ShopCurrency` row in table order. The shop's gem tab and the buy-gem popup.
class ShopContentsCash : public IShopContents {
public:
    void Describe(Fields& fields) override;

    void Init() override;
    void InitList();
    void OnclickItem(int itemIdx, Vec2 pos);
    const std::vector<Ref<ItemShopCash>>& Items() const { return items; }

private:
    std::vector<Ref<ItemShopCash>> items;
    Ref<SceneObject> grid;
};

/// The gem shop as a popup, for a player who is short of gems where they are.
class PopupBuyGem : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupBuyGem"};

    void Describe(Fields& fields) override;

protected:
    void OnShowBefore() override;
    void OnHideAfter() override;

private:
    Ref<ShopContentsCash> shop;
    Ref<HudTopComponent> hudTopComponent;
};

/// Short of gems: one pack that the caller recommends, bought on the spot.
class PopupTargetInsufficient : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupTargetInsufficient"};

    void Describe(Fields& fields) override;

    /// `idx` is a place in the gem pack list, from 0; past its end, the first pack.
    void Init(int idx, ShopSystem::InAppPurchaseLocation location);
    void OnClickRecommandPurchase(int itemIdx, Vec2 pos);

private:
    Ref<ItemShopCash> recommandItem;
    ShopSystem::InAppPurchaseLocation location = ShopSystem::InAppPurchaseLocation::dungeon;
};

/// Short of gems: the smallest pack that covers what is missing, and the way to the shop's gem tab.
class PopupInsufficient : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupInsufficient"};

    void Describe(Fields& fields) override;

    void Init(int need, ShopSystem::InAppPurchaseLocation location, Callback<> hideAction);
    void OnClickGotoShop();
    void OnClickRecommandPurchase(int itemIdx, Vec2 pos);
    void Hide() override;

private:
    void OnCreate() override;

    Ref<Button> GoShopBtn;
    Ref<ItemShopCash> recommandItem;
    ShopSystem::InAppPurchaseLocation location = ShopSystem::InAppPurchaseLocation::popup;
    Callback<> hideAction;
};
