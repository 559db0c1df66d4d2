/*
 * Starts limited shop packages when their conditions hold and pops up an offer for one of them.
 * `CheckLimitPackage` tests whether a package may be offered, picks its costume rewards and hands
 * over to `Start`, which records the offer, refreshes the shop's lists and calls
 * `CheckLimitPackageOpen`. That one chooses the package to show and passes it to `ShowOffer`,
 * directly, through the stage's entry queue or after open popups. The records of what was shown
 * today, kept in the user data, tie these steps together and stop the same package from popping up
 * twice in a day.
 */
#include "game/shop/LimitPackageOffers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "game/collection/ui/PageCostume.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;

// Packages whose row has this `show_type` are the ones that `CheckLimitPackageOpen` may pop up.
constexpr int kLimitShowType = 4;
// Grades are compared as plain numbers, so a higher number is a better costume. They serve both as
// bounds on the costumes owned and as the grade of the reward given.
constexpr int kEpicGrade = 4;
constexpr int kSixthGrade = 6;
constexpr int kLegendaryGrade = 7;
constexpr int kTenthGrade = 10;
constexpr int kCostumeReward = static_cast<int>(Config::RewardType::Costume);

int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

bool InAdventure() {
    return GameRoot::CurGameType() == GameType::DailyAdventure;
}

GameRewardData CostumeReward(int costumeIdx, int grade) {
    return GameRewardData(kCostumeReward, costumeIdx, 1, grade);
}

/// The costume of the highest grade, and of those the highest level, first in the order they were got.
const CostumeData* BestCostume() {
    const CostumeData* best = nullptr;
    for (const auto& costume : GameRoot::UserData().CostumeData.Items()) {
        // Both comparisons are strict, so a full tie keeps the earlier costume. With (grade 5,
        // level 9), (6, 1), (6, 4), (6, 4) the third wins: grade beats level, and the fourth is no
        // better. Without any costume the result is null.
        if (!best || costume->CostumeGrade > best->CostumeGrade ||
            (costume->CostumeGrade == best->CostumeGrade && costume->CostumeLevel > best->CostumeLevel)) {
            best = costume.get();
        }
    }
    return best;
}

/// The first costume of the highest grade from the legendary to the tenth.
const CostumeData* BestLegendary() {
    const CostumeData* best = nullptr;
    for (const auto& costume : GameRoot::UserData().CostumeData.Items()) {
        if (costume->CostumeGrade < kLegendaryGrade || costume->CostumeGrade > kTenthGrade) continue;
        // Level plays no part here, unlike in `BestCostume`. Grades 6, 8, 8 and 11 give the first
        // 8: 6 and 11 lie outside the range, and an equal grade does not replace. The result is
        // null when no costume is in range.
        if (!best || costume->CostumeGrade > best->CostumeGrade) best = costume.get();
    }
    return best;
}

void LogFirstCostume(const std::string& event, int epicIdx, int logPlace) {
    LogStageEvent(event, {{"place", logPlace}, {"idx", epicIdx}});
}

// The order matters: the offer is recorded first, the shop's package list is refreshed from it,
// and only then does `CheckLimitPackageOpen` read that list. The save comes last and so also takes
// in the popup records if the offer was shown at once.
void Start(int packageIdx, const std::vector<GameRewardData>& rewards) {
    UserDataSystem& user = GameRoot::UserData();
    user.LimitPackageData.StartLimitPackage(packageIdx, rewards, E_SHOPPACKAGE_TYPE::MAIN);
    GameRoot::ShopSystem().AssignPackage();
    ProjectUtility::CheckLimitPackageOpen();
    GameRoot::GameNotification().UpdateNotification(Category::FirstEpicPack);
    user.Save();
}

/// Whether 39 starts once more: its resale time has come and it was never resold.
bool ResaleDue(const LimitPackageInfo& offer) {
    UserDataSystem& user = GameRoot::UserData();
    const DateTime now = TimeSystem::GetCurTime();
    DateTime due;
    if (user.GetRecordValue(Config::RecordKeys::NoAdsDiscountOldUser) >= 1) {
        // The due time has three sources: the package row's own time for players with the old-user
        // record, a time set by this first check, or the one saved by an earlier check.
        due = offer.packageData->CoolTime;
    } else if (user.ShopData.NoAdsDiscountCoolTime == DateTime()) {
        // The first check starts the wait. With a define of 3600, a check at 10:00 saves 11:00 and
        // answers false, and one at 11:00 or later answers true. Without the define the wait is 0,
        // and the resale is due at once.
        due = now.AddSeconds(Morvasta::Define::ValueOr("ads_sale_onemoretime", 0));
        user.ShopData.NoAdsDiscountCoolTime = due;
        user.Save();
    } else {
        due = user.ShopData.NoAdsDiscountCoolTime;
    }
    return now >= due && user.GetRecordCount(Config::RecordCountKeys::NoAdsReSaleCount) <= 0;
}

/// The calendar day of the game clock as a number that a record keeps.
int DayNumber(DateTime time) {
    // The time of day is cut off first, so 23:59 and 00:01 two minutes later give numbers one
    // apart. `ShowOffer` writes this number and `ShownToday` compares it, so both must use the
    // same function.
    return (time.Date() - DateTime()).Days();
}

/// `done` runs once the offer's page has closed, or at once when it does not open.
void ShowOffer(int idx, Callback<> done = {}) {
    // `done` still has to run when nothing is shown, since a stage's entry queue may be waiting
    // for it.
    if (InAdventure()) return done();
    UserDataSystem& user = GameRoot::UserData();
    // Recorded before the page is asked to open, so a check made while it opens already finds the
    // package shown today.
    user.ShopData.LoginShowPopupTime = TimeSystem::GetCurTime();
    user.ShopData.LoginShowPopupLastIdx = idx;
    user.SetRecordValue(Config::RecordKeys::LimitPackagePopupDay, DayNumber(TimeSystem::GetCurTime()), idx);
    user.AddRecordCount(Config::RecordCountKeys::ViewPackagePopup, 1);
    const PageCostume* wardrobe = GameRoot::UISystem().GetUI<PageCostume>();
    const auto location = wardrobe && wardrobe->Object().IsActiveInHierarchy()
                              ? ShopSystem::InAppPurchaseLocation::costume
                              : ShopSystem::InAppPurchaseLocation::popup;
    const bool opened = ProjectUtility::ShowPagePackage(location, idx,
                                                        {GameRoot::Lifetime(),
                                                         [idx, done] {
                                                             ProjectUtility::ShowPackageAreaAfterOffer(idx);
                                                             done();
                                                         }},
                                                        true, PagePackage::Place::hud);
    // When the page did not open, its close callback cannot be relied on to call `done`, so it is
    // called here.
    if (!opened) done();
}

/// Whether the package popped up today. The pair of the last popup is shared with the stage entry's own offer, which
/// may have written another package over it since, so each package's own day counts as well: one started again later
/// that day (the no-ads discount's resale) waits for the next day.
bool ShownToday(int idx) {
    const UserDataSystem& user = GameRoot::UserData();
    const ShopData& data = user.ShopData;
    const DateTime now = TimeSystem::GetCurTime();
    // Either record is enough. Example: package 39 is shown in the morning and another package
    // then overwrites the last-popup pair. The first test fails for 39, but its own day record
    // still equals today's number, so it is not shown again.
    if (data.LoginShowPopupTime.Date() == now.Date() && data.LoginShowPopupLastIdx == idx) return true;
    return user.GetRecordValue(Config::RecordKeys::LimitPackagePopupDay, idx) == DayNumber(now);
}

}  // namespace

// Returns without a change when costumes are not open yet, during an adventure, or for an index
// without a row. `epicIdx` and `logPlace` matter only to the two costume packs that use them
// below.
void ProjectUtility::CheckLimitPackage(int packageIdx, int epicIdx, int logPlace) {
    if (!ContentsOpenCheck(Config::ContentsOpenType::costume, true) || InAdventure()) return;
    const auto row = Morvasta::ShopPackage::GetData(packageIdx);
    if (!row) return;
    UserDataSystem& user = GameRoot::UserData();
    ShopSystem& shop = GameRoot::ShopSystem();
    // A package is offered only if its product was not bought, no limited offer of it is found and
    // it is not among the purchased packages.
    bool offerable = !IsBuyInappCheck(row->product_id) &&
                     !user.LimitPackageData.IsFindLimitPackage(packageIdx, false) &&
                     !shop.IsPurchasePackagesContains(packageIdx);
    // These two also need a special sale that is running and names the package in its list.
    if (packageIdx == ShopSystem::BlackFriday_1 || packageIdx == ShopSystem::BlackFriday_2) {
        const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
        const bool listed =
            sale.IsSpecialSale.Value() && sale.curInfo &&
            std::ranges::find(sale.curInfo->limit_package, packageIdx) != sale.curInfo->limit_package.end();
        offerable = offerable && listed;
    }
    if (packageIdx == ShopSystem::PremiumDiscount) {
        if (MainStage() < Morvasta::Define::ValueOr("premium_discount_on_stage", 0) || shop.NoAds || shop.NoAdsLite) {
            return;
        }
        // The resale is decided before the `offerable` test, because an offer that was made before
        // has to be able to start again.
        if (const auto offer = user.LimitPackageData.GetLimitPackage(packageIdx)) {
            if (ResaleDue(*offer)) {
                // Counted before `Start`, whose save then holds the count. `ResaleDue` wants a
                // count of zero, so there is one resale at most.
                user.AddRecordCount(Config::RecordCountKeys::NoAdsReSaleCount, 1);
                return Start(packageIdx, {});
            }
        }
    }
    if (!offerable) return;

    std::vector<GameRewardData> rewards;
    switch (packageIdx) {
        case ShopSystem::FirstEpicPack:
            rewards.push_back(CostumeReward(epicIdx, kEpicGrade));
            LogFirstCostume("m_first_epic", epicIdx, logPlace);
            break;
        case ShopSystem::LegendJumpPack:
            rewards.push_back(CostumeReward(epicIdx, kSixthGrade));
            LogFirstCostume("m_first_epic_2 ", epicIdx, logPlace);
            break;
        case ShopSystem::BlackFriday_1: {
            const CostumeData* best = BestCostume();
            // Nothing starts for a player without costumes or with one above the sixth grade.
            // Otherwise the pack holds the best costume twice at the epic grade, whatever grade is
            // owned: a best costume of grade 5 still gives two of grade 4.
            if (!best || best->CostumeGrade > kSixthGrade) return;
            rewards.assign(2, CostumeReward(best->CostumeIdx, kEpicGrade));
            break;
        }
        case ShopSystem::BlackFriday_2: {
            const CostumeData* best = BestLegendary();
            // Needs an owned costume of grade 7 to 10 and gives it twice at the legendary grade. A
            // player whose best is grade 8 is refused the first pack above and gets two of grade 7
            // here.
            if (!best) return;
            rewards.assign(2, CostumeReward(best->CostumeIdx, kLegendaryGrade));
            break;
        }
        // Other packages start with an empty reward list.
        default: break;
    }
    Start(packageIdx, rewards);
}

void ProjectUtility::ShowPackageAreaAfterOffer(int packageIdx, bool flies) {
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    if (!hud) return;
    // The flight effect is left out when the caller does not want it or when the player already
    // has a purchased package; the area is then simply shown and redrawn.
    if (!flies || !GameRoot::UserData().ShopData.PurchasePackages.IsEmpty()) {
        hud->ShowPackageArea(true, false);
        hud->RedrawAreaPackage();
        return;
    }
    hud->ShowPackageArea(true, true);
    hud->RedrawAreaPackage();
    // The effect ends later, when the HUD may be gone, so the reference is tested before use. The
    // last call leaves the area in the same state as the branch without the effect.
    const Ref<HUDTotal> ref(hud);
    PackageGetEffect(hud->GetPackagePos(), packageIdx, {hud, [ref] {
                                                            if (ref) ref->ShowPackageArea(true, false);
                                                        }});
}

void ProjectUtility::CheckLimitPackageOpen() {
    if (InAdventure() || !ContentsOpenCheck(Config::ContentsOpenType::package, false)) return;
    auto rows = GameRoot::ShopSystem().GetAssignPackageList(ShopSystem::E_SHOPPACKAGE_TYPE::MAIN);
    // Null rows go first, because the sort and the search below read members through each pointer.
    std::erase(rows, nullptr);
    std::ranges::stable_sort(rows, {}, &Morvasta::ShopPackageData::order);
    // The first match in display order is the only candidate. With orders 30 (type 4), 10 (type 1)
    // and 20 (type 4), the package of order 20 is chosen; if it was shown today, 30 is not tried
    // in its place.
    const auto found = std::ranges::find(rows, kLimitShowType, &Morvasta::ShopPackageData::show_type);
    if (found == rows.end()) return;
    const int idx = (*found)->idx;
    if (ShownToday(idx)) return;
    // While a stage is being entered the offer takes its turn in the stage's queue; over a tutorial, a story or a
    // run it waits for their end.
    const auto inTurn = [idx](Callback<> done) {
        // Asked again because the turn may come long after the first test, and the package may
        // have popped up meanwhile. `done` runs even then, so the queue can go on.
        if (ShownToday(idx)) return done();
        ShowOffer(idx, std::move(done));
    };
    if (GameRoot::InGameSystem().QueueEntry(inTurn)) return;
    Morvasta::UISystem& ui = GameRoot::UISystem();
    if (ui.GetOpenPopupCount() > 0) {
        // With popups open, the offer is left as a callback for when none is open any more, so it
        // does not cover them.
        ui.SetPopupHideNoneOpenCB({GameRoot::Lifetime(), [idx] { ShowOffer(idx); }});
        return;
    }
    ShowOffer(idx);
}
