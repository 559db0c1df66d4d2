// The shop's entry in the queue that greets a stage: the package offer, once the packages are open.

#include <algorithm>
#include <optional>
#include <vector>

#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/LimitPackageOffers.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/ui/framework/UISystem.h"

namespace {

using Row = Morvasta::ShopPackageData;

// Offers of this `package_type` and of the one below are passed over in the entry's rotation;
// `ChoosePackageOffer` tests both after sorting.
constexpr int kDaily = 2;
constexpr int kOneTimeCustomer = 9;

int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

// The last launch stage. Without the define it is 0, and then every stage counts as past the
// launch.
int Adjust() {
    return Morvasta::Define::ValueOr("launch_package_stage_adjust", 0);
}

/// The order of a package or of another store offer; 0 without either.
int OrderOf(int idx) {
    // Packages are looked up first, so an idx that had a row in both tables would take the
    // package's order. The fallback matters because the last offer shown may be a `ShopEtc` row
    // such as `MultiRevenue`.
    if (const auto row = Morvasta::ShopPackage::GetData(idx)) return row->order;
    if (const auto etc = Morvasta::ShopEtc::GetData(idx)) return etc->order;
    return 0;
}

/// The offer to show on this entry: the next by order after the one shown earlier today.
std::optional<int> ChoosePackageOffer() {
    // Reads state and writes none, so it can be asked once to decide on joining and again when the
    // entry runs. With orders 10, 20 and 30 and 20 shown earlier today, it gives 30; after that it
    // gives nothing until the day's reset.
    const ShopSystem& shop = GameRoot::ShopSystem();
    const ShopData& data = GameRoot::UserData().ShopData;
    std::vector<const Row*> candidates;
    int last = 0;
    if (shop.timerUpdate.empty()) {
        candidates = shop.GetAssignPackageList(ShopSystem::E_SHOPPACKAGE_TYPE::MAIN);
        last = data.LoginShowPopupLastIdx;
    } else {
        // While package timers run, only their packages compete. `last` stays 0, so the rotation
        // doesn't apply and the first one that fits comes again on each entry.
        for (const auto& timer : shop.timerUpdate) {
            if (const auto row = Morvasta::ShopPackage::GetData(timer->PackageIdx)) candidates.push_back(row.Get());
        }
    }
    std::erase(candidates, nullptr);
    const int stage = MainStage();
    const int adjust = Adjust();
    // From stage 3 up to the launch limit the category decides the sequence; elsewhere the order
    // does. With a limit of 10, stages 3 to 10 go by category. A limit below 3 leaves the order in
    // charge everywhere. The stable sort keeps ties in the list's own sequence.
    if (stage < 3 || stage > adjust) {
        std::ranges::stable_sort(candidates, {}, &Row::order);
    } else {
        std::ranges::stable_sort(candidates, {}, &Row::package_category);
    }
    int lastShowOrder = 0;
    // The last offer only counts until the reset that follows the day it was shown; after that the
    // rotation starts again from order 0.
    if (TimeSystem::GetCurTime() < ProjectUtility::GetNextResetTime(data.LoginShowPopupTime.Date(), 0) && last >= 1) {
        lastShowOrder = OrderOf(last);
    }
    const auto chosen = std::ranges::find_if(candidates, [lastShowOrder](const Row* row) {
        return row->order > lastShowOrder && row->package_type != kDaily && row->package_type != kOneTimeCustomer;
    });
    if (chosen == candidates.end()) return std::nullopt;
    int idx = (*chosen)->idx;
    // Past the launch stages the multi-revenue offer takes the turn when its order falls between
    // the last one shown and the chosen one: last 10, revenue 20, chosen 30 gives revenue. It
    // needs a chosen package to stand in for, so it never comes alone.
    if (stage > adjust) {
        const auto revenue = Morvasta::ShopEtc::GetData(ShopSystem::MultiRevenue);
        if (revenue && lastShowOrder < revenue->order && revenue->order < (*chosen)->order &&
            !ProjectUtility::IsBuyInappCheck(revenue->product_id)) {
            idx = ShopSystem::MultiRevenue;
        }
    }
    const auto lite = Morvasta::ShopEtc::GetData(ShopSystem::NoAdsLitePackage);
    // The lite no-ads pack stands in for the premium one from its stage on, for a player who owns
    // neither kind of no-ads. Once it has been shown today its own order is the last one, so the
    // strict comparison lets premium through.
    if (idx == ShopSystem::Premium && stage >= Morvasta::Define::ValueOr("noads_lite_on_stage", 0) && lite &&
        !shop.NoAds && !shop.NoAdsLite && lastShowOrder < lite->order) {
        idx = ShopSystem::NoAdsLitePackage;
    }
    return idx;
}

bool JoinsPackageOffer(const InGameSystem& flow, int) {
    if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, true) || flow.isEventChange) return false;
    // On the way into a next stage the offer joins only at the single stage that the define names.
    if (flow.isNextStage && MainStage() != Morvasta::Define::ValueOr("non_purchase_induce_stage", 0)) return false;
    return ChoosePackageOffer().has_value();
}

// Every path must end in exactly one call of `next`: at once when nothing is shown, or from the
// page's close callback. A path without it would leave the later entries of the queue waiting.
void RunPackageOffer(InGameSystem& flow) {
    const std::optional<int> chosen = ChoosePackageOffer();
    Callback<> next = flow.NextEntry();
    if (!chosen) return next();
    const int idx = *chosen;
    UserDataSystem& user = GameRoot::UserData();
    // Time and idx are written together, since `ChoosePackageOffer` reads them as a pair. This
    // comes before the checks below, so an offer that they skip still uses up its turn in the
    // rotation.
    user.ShopData.LoginShowPopupTime = TimeSystem::GetCurTime();
    user.ShopData.LoginShowPopupLastIdx = idx;
    user.AddRecordCount(Config::RecordCountKeys::ViewPackagePopup, 1);
    // On the launch stages the no-ads offer comes once a day, whichever way it came.
    if (Adjust() >= MainStage()) {
        const bool discount = user.LimitPackageData.IsFindLimitPackage(ShopSystem::PremiumDiscount, true) &&
                              MainStage() >= Morvasta::Define::ValueOr("premium_discount_on_stage", 0);
        // This call also sets the flag of the package it is asked about, so it must run once per
        // showing. It is asked about the no-ads offer whichever `idx` was chosen.
        if (ProjectUtility::CheckOneDayPackage(discount ? ShopSystem::PremiumDiscount : ShopSystem::Premium)) {
            return next();
        }
    }
    const bool opened = ProjectUtility::ShowPagePackage(
        ShopSystem::InAppPurchaseLocation::popup, idx,
        {GameRoot::Lifetime(),
         [idx, next] {
             // `idx` may name a `ShopEtc` offer that has no package row; the null row then means
             // that nothing flies to the HUD.
             const auto row = Morvasta::ShopPackage::GetData(idx);
             ProjectUtility::ShowPackageAreaAfterOffer(idx, row && (row->show_type == 4 || row->show_type == 2));
             next();
         }},
        true, PagePackage::Place::hud);
    if (!opened) next();
}

}  // namespace

REGISTER_STAGE_ENTRY("package offer", .joins = JoinsPackageOffer, .run = RunPackageOffer);
