/*
 * Sells gem packs through a shared cell, ItemShopCash, which draws one ShopCurrency row and
 * reports a tap through clickAction. ShopContentsCash lists all the packs, also inside
 * PopupBuyGem, while two smaller popups show a single recommended cell. The holder of a cell gives
 * it both its idx, through Init, and its clickAction; the handlers then call
 * ProjectUtility::PurchaseShopCash with the place the purchase came from. Amounts and
 * recommendations follow the double-gem purchases left at that moment, so a cell has to be drawn
 * again once they change.
 */
#include "game/shop/ui/ShopContentsCash.h"

#include <algorithm>

#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopCash.h"
#include "game/shop/ShopPrices.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HudTopComponent.h"

REGISTER_COMPONENT(ItemShopCash);
REGISTER_COMPONENT(ShopContentsCash);
REGISTER_COMPONENT(PopupBuyGem);
REGISTER_COMPONENT(PopupTargetInsufficient);
REGISTER_COMPONENT(PopupInsufficient);

namespace {

constexpr float kCountFontPlain = 34;
constexpr float kCountFontPromoted = 28;

std::span<const Morvasta::ShopCurrencyData> Packs() {
    return Morvasta::ShopCurrency::DataList();
}

/// The gems a pack gives now: twice its count while its double-gem purchases last.
int GemsNow(const Morvasta::ShopCurrencyData& pack) {
    // A pack of 100 gives 200 with one double purchase left, and 100 with none left.
    const bool doubled = ProjectUtility::GetShopCashPromotionCount(pack.product_id, pack.double_chance_count) > 0;
    return doubled ? pack.gem_count * 2 : pack.gem_count;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------- ItemShopCash

int ItemShopCash::RecommendedFor(int need) {
    const auto packs = Packs();
    if (packs.empty()) return -1;
    // The first match in table order wins, so it is the smallest sufficient pack as long as the
    // rows rise by gems. For a need of 180, a pack of 100 that is still doubled counts as 200 and
    // is chosen before a later pack of 200. If no pack covers the need, the last row is offered.
    const auto covering = std::ranges::find_if(packs, [need](const auto& pack) { return GemsNow(pack) >= need; });
    return covering != packs.end() ? covering->idx : packs.back().idx;
}

void ItemShopCash::Describe(Fields& fields) {
    fields.Link("Name", Name);
    fields.Link("Icon", Icon);
    fields.Link("Count", Count);
    fields.Link("Btn", Btn);
    fields.Link("Price", Price);
    fields.Link("PromotionCount", PromotionCount);
    fields.Link("PromotionChanceCount", PromotionChanceCount);
    fields.Links("PromotionObjs", PromotionObjs);
}

void ItemShopCash::OnCreate() {
    Btn->onClick.Add(this, &ItemShopCash::OnClickItem);
}

void ItemShopCash::Init(int idx) {
    Idx = idx;
    DrawInfo();
}

void ItemShopCash::DrawInfo() {
    const auto row = Morvasta::ShopCurrency::GetData(Idx);
    if (!row) {
        Object().SetActive(false);
        return;
    }
    // The cell may have been hidden by an earlier draw or by InitList.
    Object().SetActive(true);
    Name->SetText(LocalizeExtention::GetString(row->name));
    Icon->SetSprite(Config::GetDynamicShop(row->icon));
    Count->SetText(std::to_string(row->gem_count));
    PromotionCount->SetText(std::to_string(row->gem_count * 2));
    // The price stays empty unless the row names a product and the purchase manager knows it; the
    // cell is shown either way.
    const bool sold = !row->product_id.empty() && GameRoot::InAppPurchaseManager().GetProduct(row->product_id);
    Price->SetText(sold ? ProjectUtility::GetInappPrice(row->product_id) : std::string());

    const int left = ProjectUtility::GetShopCashPromotionCount(row->product_id, row->double_chance_count);
    PromotionChanceCount->SetText(LocalizeExtention::GetFormat("str_shop_gem_limit", left));
    for (const Ref<SceneObject>& mark : PromotionObjs) {
        if (mark) mark->SetActive(left > 0);
    }
    // Splits at the same point as the marks above: at 0 left they are off and the size is 34, from
    // 1 left they are on and it is 28.
    Count->SetFontSize(left < 1 ? kCountFontPlain : kCountFontPromoted);
}

void ItemShopCash::OnClickItem() {
    if (clickAction) clickAction(Idx, Icon->Object().Position());
}

// ------------------------------------------------------------------------------------------------ ShopContentsCash

void ShopContentsCash::Describe(Fields& fields) {
    fields.Links("items", items);
    fields.Link("grid", grid);
}

void ShopContentsCash::Init() {
    IShopContents::Init();
    InitList();
}

void ShopContentsCash::InitList() {
    const auto packs = Packs();
    // The layout may hold fewer cells than there are packs: the rest are made from the cell's template.
    while (items.size() < packs.size()) {
        items.emplace_back(Templates::Instantiate(ItemShopCash::kTemplate, grid.Get()).Get<ItemShopCash>());
    }
    // Surplus cells are hidden, not removed, so a later Init can use them again: with 8 cells and
    // 6 packs, cells 6 and 7 are hidden.
    for (size_t i = 0; i < items.size(); ++i) {
        ItemShopCash& item = *items[i];
        if (i >= packs.size()) {
            item.Object().SetActive(false);
            continue;
        }
        item.Init(packs[i].idx);
        item.clickAction = {this, &ShopContentsCash::OnclickItem};
    }
}

void ShopContentsCash::OnclickItem(int itemIdx, Vec2 pos) {
    const PopupBuyGem* popup = GameRoot::UISystem().GetUI<PopupBuyGem>();
    // This list serves both the shop and PopupBuyGem, and whether the popup is on screen decides
    // which of the two is reported.
    const auto location =
        popup && popup->IsShown() ? ShopSystem::InAppPurchaseLocation::popup : ShopSystem::InAppPurchaseLocation::shop;
    Ref<ShopContentsCash> self(this);
    // The callback redraws the tapped pack's cell, because DrawInfo reads the double purchases
    // left anew.
    ProjectUtility::PurchaseShopCash(itemIdx, location, pos, {this, [self, itemIdx] {
                                                                  for (const Ref<ItemShopCash>& item : self->items) {
                                                                      if (item->Idx == itemIdx) item->DrawInfo();
                                                                  }
                                                              }});
}

// ----------------------------------------------------------------------------------------------------- PopupBuyGem

void PopupBuyGem::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("shop", shop);
    fields.OptionalLink("hudTopComponent", hudTopComponent);
}

void PopupBuyGem::OnShowBefore() {
    UIBase::OnShowBefore();
    shop->Init();
    if (hudTopComponent) hudTopComponent->Binding(false);
}

void PopupBuyGem::OnHideAfter() {
    if (hudTopComponent) hudTopComponent->Unbinding();
    UIBase::OnHideAfter();
}

// ------------------------------------------------------------------------------------------ PopupTargetInsufficient

void PopupTargetInsufficient::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("recommandItem", recommandItem);
}

void PopupTargetInsufficient::Init(int idx, ShopSystem::InAppPurchaseLocation where) {
    const auto packs = Packs();
    if (packs.empty()) return;
    // Turns a place in the list into a row of the table: with 6 packs, 5 gives the last one, while
    // 6 or -1 falls back to place 0.
    const size_t place = idx >= 0 && static_cast<size_t>(idx) < packs.size() ? static_cast<size_t>(idx) : 0;
    location = where;
    recommandItem->Init(packs[place].idx);
    recommandItem->clickAction = {this, &PopupTargetInsufficient::OnClickRecommandPurchase};
}

void PopupTargetInsufficient::OnClickRecommandPurchase(int itemIdx, Vec2) {
    ProjectUtility::PurchaseShopCash(itemIdx, location, Object().Position());
    Hide();
}

// ------------------------------------------------------------------------------------------------ PopupInsufficient

void PopupInsufficient::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("GoShopBtn", GoShopBtn);
    fields.Link("recommandItem", recommandItem);
}

void PopupInsufficient::OnCreate() {
    UIBase::OnCreate();
    GoShopBtn->onClick.Add(this, &PopupInsufficient::OnClickGotoShop);
}

void PopupInsufficient::Init(int need, ShopSystem::InAppPurchaseLocation where, Callback<> onHide) {
    // Stored before the pack check, so that Hide still runs the action when there is no pack to
    // recommend.
    hideAction = std::move(onHide);
    const int pack = ItemShopCash::RecommendedFor(need);
    if (pack < 0) return;
    location = where;
    recommandItem->Init(pack);
    recommandItem->clickAction = {this, &PopupInsufficient::OnClickRecommandPurchase};
}

void PopupInsufficient::OnClickGotoShop() {
    Morvasta::UISystem& ui = GameRoot::UISystem();
    PageShop* shopPage = ui.GetUI<PageShop>();
    if (!shopPage || !shopPage->IsShown()) {
        ui.OpenUI<PageShop>(
            {GameRoot::Lifetime(), [](PageShop& page) { page.FocusContents = PageShop::ShopContentsType::Gem; }},
            std::move(hideAction));
    } else {
        shopPage->FocusContents = PageShop::ShopContentsType::Gem;
        // A page that is already shown is not opened again, so its show steps are run by hand to
        // apply the new focus. Leaving the World tab takes both steps, the second after a delay of
        // 0.1; on another tab RunShowAfter is enough. The page may be gone after the delay, hence
        // the check in the lambda.
        if (shopPage->CurTab == PageShop::Tab::World) {
            shopPage->CurTab = PageShop::Tab::Main;
            shopPage->RunShowBefore();
            Ref<PageShop> page(shopPage);
            GameRoot::WaitTimeAndCallback(0.1f, {GameRoot::Lifetime(), [page] {
                                                     if (page) page->RunShowAfter();
                                                 }});
        } else {
            shopPage->RunShowAfter();
        }
        if (hideAction) shopPage->OnUIHideAfter.Add(std::move(hideAction));
    }
    // The action now belongs to the shop page. The member has to be empty before Hide, which would
    // otherwise run the action at once.
    hideAction = nullptr;
    Hide();
}

void PopupInsufficient::OnClickRecommandPurchase(int itemIdx, Vec2) {
    Ref<PopupInsufficient> self(this);
    // The first callback refreshes the gem tab if a shop page exists, the second closes this
    // popup. Both are bound to GameRoot's lifetime, so the popup itself is checked through self.
    ProjectUtility::PurchaseShopCash(itemIdx, location, Object().Position(),
                                     {GameRoot::Lifetime(),
                                      [] {
                                          if (PageShop* page = GameRoot::UISystem().GetUI<PageShop>()) {
                                              page->UpdateContent(PageShop::ShopContentsType::Gem);
                                          }
                                      }},
                                     {GameRoot::Lifetime(), [self] {
                                          if (self) self->Hide();
                                      }});
}

void PopupInsufficient::Hide() {
    // Taken out of the member first, so that a nested Hide finds nothing left and the action runs
    // once, after the base has hidden the popup.
    Callback<> onHide = std::move(hideAction);
    hideAction = nullptr;
    UIBase::Hide();
    if (onHide) onHide();
}
