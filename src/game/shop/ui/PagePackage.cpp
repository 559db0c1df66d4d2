/*
 * Shows one package offer as a card, sells it through the shop and hands over what was bought.
 * `ShowPagePackage` takes a lock kept in the shop system and opens the page, and `Show` then
 * builds the card and gives it `BuyPackage` as its buy action. `BuyPackage` picks the product id
 * and starts the purchase, whose completion goes to `OnBoughtPackage` for a `ShopPackage` row and
 * to `OnBoughtOffer` for a `ShopEtc` row. Both completions are static and find pages and popups
 * through the UI system. `Hide` and `OnDestroy` both free the lock, without which the next offer
 * would be refused.
 */
#include "game/shop/ui/PagePackage.h"

#include "game/collection/CostumeTryouts.h"
#include "game/guests/BadgeSystem.h"
#include "game/ui/hud/HUDTotal.h"

#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/NoAds.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/FestivalSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/PopupRapidCat.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/EventRecords.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/save/records/SavedInt.h"
#include "game/services/Analytics.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/shop/ui/PackageComponent.h"
#include "game/shop/ui/PageShop.h"
#include "game/shop/ui/PopupPurchaseDone.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"

REGISTER_COMPONENT(PagePackage);

namespace {

using Manager = Morvasta::InAppPurchaseManager;

constexpr int kDaily = 2;
// Content slots in a `ShopPackage` row; the four arrays in `SetPackageReward` are sized by it.
constexpr int kElements = 4;
/// The no-ads offer keeps its close button away for a moment, and then fades it in.
constexpr float kNoAdsCloseDelay = 1.3f;
constexpr float kNoAdsCloseFade = 0.3f;
constexpr int kCustomerUpgradeTicket = static_cast<int>(Config::ItemIdx::CustomerUpgradeTicket);
/// The log place of a package's goods.
constexpr int kPackageLogPlace = 4;

// The packages whose next showing is pushed back by `Show` each time their page opens.
bool IsLimited(int idx) {
    return idx == ShopSystem::FirstEpicPack || idx == ShopSystem::LegendJumpPack || idx == ShopSystem::BlackFriday_1 ||
           idx == ShopSystem::BlackFriday_2;
}

// Decides the shop refresh and the log after a purchase. `SetPackageReward` makes a test of its
// own, without the lite upgrade, so a new no-ads index has to be considered in both places.
bool IsNoAds(int idx) {
    return idx == ShopSystem::Premium || idx == Manager::NoAds_PackageIdx_2 || idx == ShopSystem::PremiumDiscount ||
           idx == ShopSystem::NoAdsLiteUpgradePackage;
}

// Adds an id at most once, so callers need not know whether it is already on the list.
void AddBought(const std::string& productId) {
    auto& bought = GameRoot::UserData().BuyInappIds;
    if (!bought.Contains(productId)) bought.Add(productId);
}

}  // namespace

// The flag lives in the shop system and not in a page, so it can be taken before the page exists.
bool PagePackage::ShowLock() {
    return GameRoot::ShopSystem().packagePageShowLock;
}

void PagePackage::SetShowLock(bool locked) {
    GameRoot::ShopSystem().packagePageShowLock = locked;
}

void PagePackage::Describe(Fields& fields) {
    FullScreenUI::Describe(fields);
    fields.Link("Root", Root);
}

// Looks the index up in `ShopPackage` first and in `ShopEtc` only if there is no such row. An
// index found in neither, or a prefab that does not exist, leaves the page open without a card.
void PagePackage::Show(ShopSystem::InAppPurchaseLocation location, int Idx, bool isShowStarter1) {
    Location = location;
    const auto row = Morvasta::ShopPackage::GetData(Idx);
    const auto etc = row ? Morvasta::RowRef<Morvasta::ShopEtcData>() : Morvasta::ShopEtc::GetData(Idx);
    // A card belongs to one index. Showing the same index again keeps the card and only sets it
    // anew, while another index destroys it first, because a card is created only when `Package`
    // is empty.
    if (PackageIdx != -1 && PackageIdx != Idx) ReleaseCard();
    const std::string prefab = row ? row->prefab : etc ? etc->prefab : std::string();
    if (!Package && (row || etc) && Templates::Exists(prefab)) {
        SceneObject& card = Templates::Instantiate(prefab, Root.Get());
        Package = card.Get<PackageComponent>();
    }
    PackageIdx = Idx;
    if (Package) {
        // The card may call the hide action from inside `Set`, so the page can already be hidden
        // when the lines below run.
        Package->Set(PackageIdx, false, isShowStarter1, {this, &PagePackage::BuyPackage}, {this, [this] { Hide(); }});
    }

    if (IsLimited(Idx) && row) {
        // Counts the cooldown from this showing, not from a purchase: a `show_cooltime` of 3600
        // sets the time one hour from now. Without a record for the offer there is nothing to
        // update.
        if (const auto offer = GameRoot::UserData().LimitPackageData.GetLimitPackage(Idx)) {
            offer->showCoolTime = TimeSystem::GetCurTime().AddSeconds(row->show_cooltime);
        }
    }
    if (Idx == ShopSystem::Premium) {
        // The no-ads offer is read before it can be closed, and never by the back key.
        DontCloseInteraction = true;
        closeBtn->Object().SetActive(false);
        // The button becomes active after 1.3 s with its image at alpha 0, and is fully visible
        // 0.3 s later, at about 1.6 s. If it has no image, it simply appears.
        WaitCallback(kNoAdsCloseDelay, {this, [this] {
                                            closeBtn->Object().SetActive(true);
                                            if (Image* image = closeBtn->Object().GetInChildren<Image>()) {
                                                image->color.a = 0;
                                                Tweens::Fade(*image, 1, kNoAdsCloseFade);
                                            }
                                        }});
    } else {
        // Clears what an earlier no-ads offer may have left on this same page.
        DontCloseInteraction = false;
    }
}

// Works out the product id, which may be a special-sale id in place of the row's own, and starts
// the purchase. The chosen id travels on to the completion, which needs it to tell a sale purchase
// from a regular one.
void PagePackage::BuyPackage(int idx) {
    ShopSystem& shop = GameRoot::ShopSystem();
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    // Zero stands for no running sale.
    const int saleIdx = sale.curInfo ? sale.curInfo->idx : 0;
    if (const auto row = Morvasta::ShopPackage::GetData(idx)) {
        std::string product = row->product_id;
        if (idx == ShopSystem::Premium && sale.IsNoAds.Value()) product = SpecialSaleSystem::Key_NOADS;
        // The sale index goes along only when the sale product is the one being bought. With sale
        // 3 running, the no-ads sale product sends 3 and another package sends 0.
        const int isSale = product == SpecialSaleSystem::Key_NOADS ? saleIdx : 0;
        // `place` is copied now, so the log tells where this purchase was started even if the page
        // is given another place before it completes.
        shop.InappPurchase(product, idx, Location,
                           {GameRoot::Lifetime(), [idx, product, at = place] { OnBoughtPackage(idx, product, at); }},
                           {}, isSale);
        return;
    }
    const auto etc = Morvasta::ShopEtc::GetData(idx);
    // An index in neither table starts no purchase.
    if (!etc) return;
    std::string product = etc->product_id;
    if (idx == ShopSystem::MultiRevenue && sale.IsMultiRevenuePackageDay()) product = SpecialSaleSystem::Key_INCOME2X;
    const int isSale = product == SpecialSaleSystem::Key_INCOME2X ? saleIdx : 0;
    // The completion can arrive after the page is gone. `OnBoughtOffer` needs no page and runs
    // regardless; only the hiding depends on this reference.
    Ref<PagePackage> self(this);
    shop.InappPurchase(product, idx, Location,
                       {GameRoot::Lifetime(),
                        [self, idx, product] {
                            OnBoughtOffer(idx, product);
                            if (self) self->Hide();
                        }},
                       {}, isSale);
}

// Completes the purchase of a `ShopPackage` row: opens the list of goods, records the purchase,
// grants the contents, settles what the package type calls for, closes the offer page and logs. An
// index without a row stops before any of this.
void PagePackage::OnBoughtPackage(int idx, const std::string& product, Place place) {
    const auto row = Morvasta::ShopPackage::GetData(idx);
    if (!row) return;
    UserDataSystem& user = GameRoot::UserData();
    GameRoot::UISystem().OpenUI<PopupPurchaseDone>(
        {GameRoot::Lifetime(), [idx](PopupPurchaseDone& popup) { popup.Set(idx); }});
    if (row->package_type == kDaily) user.ShopData.DailyBuyTime = TimeSystem::GetCurTime();
    Manager::AddPurchasePackage(idx);
    user.ShopData.LastPurchasePackage = idx;
    // A purchase under the sale id also puts the row's regular id on the list, so a lookup by the
    // regular id finds it.
    if (product == SpecialSaleSystem::Key_NOADS) AddBought(row->product_id);
    // The discounted product counts as the full no-ads product too, so both ids are listed.
    if (product == Manager::NoAds_Discount_productID) {
        AddBought(row->product_id);
        AddBought(Manager::NoAds_productID);
    }
    SetPackageReward(*row);
    // Follow-up by package type; types not named here need only the records and goods above.
    switch (row->package_type) {
        case 4:
            if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->ShowCheckInduce();
            break;
        case BadgeSystem::kUnlockPackageType:
            // The bought offer leaves the active ones, and the save is requested so that the
            // removal is kept.
            user.badgeData.activeUnlockPackage.erase(idx);
            RequestSave();
            break;
        case BadgeSystem::kGrowthPackageType:
            user.badgeData.activeGrowthPackage.erase(idx);
            RequestSave();
            break;
        case 9:
            // The count goes up before `AssignPackage` runs. With no event record the count is
            // skipped, but the assignment still takes place.
            if (const auto& record = GameRoot::OneTimeEventSystem().CurUserData) record->AddPackageBuyCount(idx, 1);
            GameRoot::ShopSystem().AssignPackage();
            break;
        default: break;
    }
    // Being static, this asks the UI system for the page; if it is already gone, there is nothing
    // to hide.
    if (PagePackage* page = GameRoot::UISystem().GetUI<PagePackage>()) page->Hide();

    if (IsNoAds(idx)) {
        // Only a shop on screen is redrawn here, since a hidden one sets up its tabs again the
        // next time it is shown.
        if (PageShop* shopPage = GameRoot::UISystem().GetUI<PageShop>(); shopPage && shopPage->IsShown()) {
            shopPage->UpdateContent(PageShop::ShopContentsType::Premium);
        }
        const int resales = user.GetRecordCount(Config::RecordCountKeys::NoAdsReSaleCount);
        // The order of the tests matters. The lite upgrade is 4 whatever the resale count; after
        // that any resale gives 3, so `PremiumDiscount` is logged as 3 with one resale and as 2
        // with none. The rest are 1.
        const int type = idx == ShopSystem::NoAdsLiteUpgradePackage ? 4
                         : resales > 0                              ? 3
                         : idx == ShopSystem::PremiumDiscount       ? 2
                                                                    : 1;
        LogStageEvent("m_noads_buy", {{"type", type}, {"special_sale", ProjectUtility::IsSpecialSale(product)}});
    } else if (idx == Manager::Starter3_PackageIdx) {
        ProjectUtility::ExpireCostume(true);
    } else if (idx == Manager::Customer_ChancePackage &&
               row->element_type1 == static_cast<int>(Config::RewardType::Item) &&
               row->element_idx1 == kCustomerUpgradeTicket) {
        // Logged only if the first content slot holds the upgrade ticket, because the count is
        // read from that slot.
        LogStageEvent("m_customer_card", {{"place", 1}, {"count", row->element_count1}});
    } else if (idx >= Manager::MiniGame_Merge_Energy1 && idx <= Manager::MiniGame_Merge_Energy3) {
        // The range test above takes in both ends, so the merge-energy indices must stay
        // contiguous. Without a festival record the day is logged as 0.
        const FestivalSystem& festival = GameRoot::FestivalSystem();
        const auto save = festival.GetUserData(festival.CurActiveIdx());
        LogStageEvent("m_merge_energy", {{"day", save ? save->AttendanceCount : 0},
                                         {"energy_cnt", row->element_count1},
                                         {"place", EnumName(place)},
                                         {"price_type", std::string_view("inapp")}});
    }
}

// Applies what a `ShopEtc` offer unlocks. These offers have no content slots to grant here, so
// each index needs its own branch; one without a branch has no effect in this method.
void PagePackage::OnBoughtOffer(int idx, const std::string& product) {
    const auto etc = Morvasta::ShopEtc::GetData(idx);
    if (!etc) return;
    if (idx == ShopSystem::NoAdsLitePackage) {
        AddBought(etc->product_id);
        const std::string desc = LocalizeExtention::GetFormat("str_desc_noads_lite_popup_1",
                                                              Morvasta::Define::ValueOr("noads_lite_skip_count", 0));
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {GameRoot::Lifetime(), [desc](PopupToastmessage& toast) {
                 toast.Show(LocalizeExtention::GetString("str_name_package41"), desc);
             }});
        ProjectUtility::SetNoAdsLite(false);
    } else if (idx == ShopSystem::AllRapidCat) {
        ProjectUtility::HireAllRapidCats();
        if (PopupRapidCat* popup = GameRoot::UISystem().GetUI<PopupRapidCat>(); popup && popup->IsShown())
            popup->Hide();
    } else if (idx == ShopSystem::MultiRevenue) {
        // On the sale day the regular id is listed as well, and before the two boost updates, so
        // that they run with the purchase already recorded.
        if (product == SpecialSaleSystem::Key_INCOME2X) AddBought(etc->product_id);
        GameRoot::BoostSystem().UpdateMultiRevenue();
        GameRoot::BoostSystem().UpdateBoostValue();
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {GameRoot::Lifetime(), [](PopupToastmessage& toast) {
                 toast.Show(LocalizeExtention::GetString("str_permanent_revenue"),
                            LocalizeExtention::GetString("str_permanent_revenue_desc"));
             }});
    }
}

// Grants the row's four content slots and then, except for the no-ads packages, the extra rewards
// stored with a limited offer. It grants on every call, so it must run once per purchase.
void PagePackage::SetPackageReward(const Morvasta::ShopPackageData& Info) {
    const int types[kElements] = {Info.element_type1, Info.element_type2, Info.element_type3, Info.element_type4};
    const int idxs[kElements] = {Info.element_idx1, Info.element_idx2, Info.element_idx3, Info.element_idx4};
    const int grades[kElements] = {Info.element_grade1, Info.element_grade2, Info.element_grade3, Info.element_grade4};
    const int counts[kElements] = {Info.element_count1, Info.element_count2, Info.element_count3, Info.element_count4};
    // Slot `i` takes the same position from all four arrays. Slots are passed on unfiltered,
    // whatever their type or count.
    for (int i = 0; i < kElements; ++i) {
        ProjectUtility::SetRewardWithCostume(types[i], idxs[i], grades[i], counts[i], kPackageLogPlace);
    }
    if (Info.idx == ShopSystem::Premium || Info.idx == Manager::NoAds_PackageIdx_2 ||
        Info.idx == ShopSystem::PremiumDiscount) {
        if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) {
            constexpr int kBoxButtonStage = 4;
            // Judged by the stage of the current mode: at index 3 the button is left as it is,
            // from 4 on it is shown.
            if (GameRoot::UserData().CurMode->StageData.StageIdx >= kBoxButtonStage) hud->ShowSuitcaseBtn(true);
            hud->CheckNoads_Stage();
            hud->ChangeShopIcon();
        }
        // No-ads packages end here and never reach the limited-offer extras.
        return;
    }
    if (const auto offer = GameRoot::UserData().LimitPackageData.GetLimitPackage(Info.idx)) {
        for (const GameRewardData& extra : offer->list_RewardData) {
            ProjectUtility::SetRewardWithCostume(extra.type, extra.idx, extra.grade, extra.value, kPackageLogPlace);
        }
    }
}

// Frees the lock before the base class hides, so that anything run by the hiding can already open
// another offer. The card is kept for a later `Show` of the same index.
void PagePackage::Hide() {
    SetShowLock(false);
    FullScreenUI::Hide();
}

// Leaves the page as if nothing had been shown; calling it with no card is harmless.
void PagePackage::ReleaseCard() {
    if (Package) Package->Object().Destroy();
    Package = nullptr;
    PackageIdx = -1;
}

// A page can be destroyed without `Hide`, and the lock would then stay taken and block later
// offers.
void PagePackage::OnDestroy() {
    ReleaseCard();
    SetShowLock(false);
    FullScreenUI::OnDestroy();
}

// A refused call returns before `hideAction` is handed on, so the action does not run. True means
// that the page was requested, not that the index exists in a table.
bool ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation location, int idx, Callback<> hideAction,
                                     bool isShowStarter1, PagePackage::Place mergeEnergyPlace,
                                     Ref<Morvasta::UIBase> over) {
    if (GameRoot::CurGameType() == GameType::DailyAdventure || PagePackage::ShowLock()) return false;
    // Taken before the page is requested, so a second call made while it is still opening is
    // refused.
    PagePackage::SetShowLock(true);
    GameRoot::UISystem().OpenUI<PagePackage>(
        {GameRoot::Lifetime(),
         [location, idx, isShowStarter1, mergeEnergyPlace, over](PagePackage& page) {
             if (over) Morvasta::UISystem::FrontUIbyUI(&page, over.Get());
             page.Show(location, idx, isShowStarter1);
             // Other packages leave `place` untouched, as only the merge-energy log reads it.
             if (idx >= Morvasta::InAppPurchaseManager::MiniGame_Merge_Energy1 &&
                 idx <= Morvasta::InAppPurchaseManager::MiniGame_Merge_Energy3) {
                 page.SetPlace(mergeEnergyPlace);
             }
         }},
        std::move(hideAction));
    // Compares the main game's stage, whatever mode is being played. If the define is missing the
    // limit is 0, which leaves only the very first stage index.
    if (GameRoot::UserData().mainData->StageData.StageIdx <=
        Morvasta::Define::ValueOr("launch_package_stage_adjust", 0)) {
        CheckOneDayPackage(idx);
    }
    return true;
}
