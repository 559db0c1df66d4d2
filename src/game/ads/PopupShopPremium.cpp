/*
 * Offers the no-ads package in a small popup and carries its purchase through to the reward. Each
 * show reads the package row and the store product again for the price texts. The buy button
 * starts the purchase directly, while the detail button opens the full package page above this
 * popup. What follows a purchase lives in free functions that look up the open UI themselves, so
 * it also works once this popup has gone.
 */
#include "game/ads/PopupShopPremium.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/shop/ui/PageShop.h"
#include "game/shop/ui/PopupPurchaseDone.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

REGISTER_COMPONENT(PopupShopPremium);

namespace {

using Manager = Morvasta::InAppPurchaseManager;

void RefreshPremiumTab() {
    // A shop that is not shown is left alone.
    if (PageShop* shop = GameRoot::UISystem().GetUI<PageShop>(); shop && shop->IsShown()) {
        shop->UpdateContent(PageShop::ShopContentsType::Premium);
    }
}

void RefreshEcpmDot() {
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::EcpmNoti);
}

// Carries out everything that follows a completed purchase. The package is recorded and its reward
// granted before the shop tab and the red dot are redrawn, because both depend on what the player
// now owns.
void OnBought(const Morvasta::ShopPackageData& row) {
    UserDataSystem& user = GameRoot::UserData();
    const int idx = row.idx;
    // The popup's setup may run later than this call, so it captures a copy of the index and not
    // the row reference.
    GameRoot::UISystem().OpenUI<PopupPurchaseDone>(
        {GameRoot::Lifetime(), [idx](PopupPurchaseDone& popup) { popup.Set(idx); }});
    Manager::AddPurchasePackage(idx);
    user.ShopData.LastPurchasePackage = idx;
    PopupShopPremium::SetPackageReward(row);
    if (PopupShopPremium* popup = GameRoot::UISystem().GetUI<PopupShopPremium>(); popup && popup->IsShown()) {
        popup->Hide();
    }
    RefreshPremiumTab();
    if (idx == ShopSystem::Premium) {
        LogStageEvent("m_noads_buy", {{"type", 1}, {"special_sale", ProjectUtility::IsSpecialSale(row.product_id)}});
    }
    RefreshEcpmDot();
}

}  // namespace

void PopupShopPremium::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("btn_Detail", btn_Detail);
    fields.Link("btn_Buy", btn_Buy);
    fields.Link("text_originPrice", text_originPrice);
    fields.Link("text_Price", text_Price);
    fields.Link("text_Desc", text_Desc);
}

void PopupShopPremium::OnCreate() {
    UIBase::OnCreate();
    btn_Detail->onClick.Add(this, &PopupShopPremium::OnClick_Detail);
    btn_Buy->onClick.Add(this, &PopupShopPremium::OnClick_Buy);
}

void PopupShopPremium::OnShowBefore() {
    UIBase::OnShowBefore();
    const auto row = Morvasta::ShopPackage::GetData(ShopSystem::Premium);
    if (!row) return;
    // An empty product id means there is nothing to look up, and the code goes on without a store
    // product. An id the store does not know blanks both prices below.
    const std::optional<StoreKit::Product> product =
        row->product_id.empty() ? std::nullopt : GameRoot::InAppPurchaseManager().GetProduct(row->product_id);
    if (!row->product_id.empty() && !product) {
        text_Price->SetText("");
        text_originPrice->SetText("");
        return;
    }
    const StoreKit::Product* store = product ? &*product : nullptr;
    const int off = row->show_off_value;
    text_Price->SetText(ProjectUtility::GetInappPrice(store));
    // No list price for a price that is not discounted, or discounted away entirely.
    const bool discounted = store && off > 0 && off < 100;
    // The list price is worked back from the sale price: 8.00 at 20 percent off gives 8.00 / 0.8 =
    // 10.00. At 100 percent the divisor would be zero.
    text_originPrice->SetText(discounted ? ProjectUtility::FormatInappPrice(
                                               store, static_cast<float>(store->localizedPrice) / (1 - off / 100.0f))
                                         : std::string());
    text_originPrice->Object().SetActive(discounted);
    // The most gems one day can pay, so 10 gems an ad and 5 ads a day give 50. If either setting
    // is absent the result is 0.
    const int daily = Morvasta::Define::ValueOr("ads_reward_ecpm_gem_value", 0) *
                      Morvasta::Define::ValueOr("ads_reward_ecpm_max_count", 0);
    text_Desc->SetText(LocalizeExtention::GetFormat("str_premium_package_simple_popup_desc_2", daily));
}

void PopupShopPremium::OnClick_Detail() {
    // The callback below lives as long as the game root and can outlast this popup, so it holds a
    // Ref and tests it before use.
    Ref<PopupShopPremium> self(this);
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::popup, ShopSystem::Premium,
                                    {GameRoot::Lifetime(), [self] {
                                         if (self && GameRoot::ShopSystem().NoAds) self->Hide();
                                         RefreshPremiumTab();
                                         RefreshEcpmDot();
                                     }});
    // Pages lie beneath popups: the package page is lifted over this one as it opens.
    const auto lift = [self](PagePackage& page) {
        if (self) Morvasta::UISystem::FrontUIbyUI(&page, self.Get());
    };
    // A page that GetUI returns at once is lifted here; the same function is also handed to GetUI
    // as its callback.
    if (PagePackage* page = GameRoot::UISystem().GetUI<PagePackage>({this, lift})) lift(*page);
}

void PopupShopPremium::OnClick_Buy() {
    const auto row = Morvasta::ShopPackage::GetData(ShopSystem::Premium);
    if (!row) return;
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    // A sale index goes along only if this product is the one on special sale and a sale is
    // running; otherwise it is 0.
    const int saleIdx = row->product_id == SpecialSaleSystem::Key_NOADS && sale.curInfo ? sale.curInfo->idx : 0;
    GameRoot::ShopSystem().InappPurchase(
        row->product_id, row->idx, ShopSystem::InAppPurchaseLocation::premium,
        {GameRoot::Lifetime(),
         [] {
             // The row is fetched anew when the purchase completes, so nothing of this popup has
             // to survive until then.
             if (const auto bought = Morvasta::ShopPackage::GetData(ShopSystem::Premium)) {
                 OnBought(*bought);
             }
         }},
        {}, saleIdx);
}

void PopupShopPremium::SetPackageReward(const Morvasta::ShopPackageData& row) {
    // Only the no-ads package is granted here; its HUD changes follow.
    if (row.idx != ShopSystem::Premium) return;
    // The granting itself is shared with the full package page, so both ways of buying give the
    // same reward.
    PagePackage::SetPackageReward(row);
}
