/*
 * Watches lent costumes with a one-second timer and takes them back once the awaited end has
 * passed. InitExpireCostume rebuilds the watch from the owned costumes and StartCostumeExpireCheck
 * adds a new end to it; both subscribe CostumeExpireCheck through the same per-app scope. A tick
 * past the end runs ExpireCostume, which unequips, removes, dresses each part again and then
 * raises the notice, in that order. The notice leads from a toast to the package offer and carries
 * a `done` callback along to whichever step comes last.
 */
#include "game/collection/CostumeTryouts.h"

#include <algorithm>
#include <vector>

#include "core/AppScope.h"
#include "core/Lifetime.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/ui/PageCostume.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/frame/TimerSystem.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/restaurant/ui/InGameMarkers.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"

namespace {

constexpr int kStarterPackage = Morvasta::InAppPurchaseManager::Starter3_PackageIdx;

/// The running app's watch of the try-outs.
struct Watch {
    // A default DateTime means that no end is awaited; the check then stops itself.
    DateTime fastestExpire;
    // Owns the timer subscription, so clearing it is what stops the ticks.
    Scope ticking;
};

Watch& State() {
    return PerApp<Watch>();
}

// Both tests count: a costume flagged as expiring but without a date is not treated as lent.
bool IsTryOut(const CostumeData& costume) {
    return costume.hasExpire && costume.expireDate != DateTime();
}

void StartTicking() {
    Watch& watch = State();
    // Clearing first leaves a single subscription however often the check is started.
    watch.ticking.Clear();
    GameRoot::TimerSystem().OneSecondCall.Add(watch.ticking, [] { ProjectUtility::CostumeExpireCheck(); });
}

Sprite PackageIcon() {
    const auto row = Morvasta::ShopPackage::GetData(kStarterPackage);
    return row ? Config::GetHUDImage(row->icon) : Sprite();
}

void OpenStarterOffer(Callback<> done) {
    // When the page does not open, nothing there will report a close, so `done` is called here
    // instead.
    if (!ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::start_exp_end, kStarterPackage, done, false,
                                         PagePackage::Place::hud)) {
        done();
    }
}

/// The toast that the lent costumes have gone, then the starter package, unless it was bought; `done` once both
/// have closed.
void ShowExpiredNotice(Callback<> done) {
    // Read before the toast opens; the close handler works with this captured value.
    const bool bought = GameRoot::ShopSystem().IsPurchasePackagesContains(kStarterPackage);
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(), [bought, done](PopupToastmessage& toast) {
             toast.Show("", LocalizeExtention::GetString("str_starter_tryout_toast"), PackageIcon());
             // Added to whatever else waits for the toast, not in its place.
             toast.OnUIHide.Add(GameRoot::Lifetime(), [bought, done] {
                 if (bought) return done();
                 OpenStarterOffer(done);
             });
         }});
}

}  // namespace

DateTime ProjectUtility::FastestExpire() {
    return State().fastestExpire;
}

void ProjectUtility::StartCostumeExpireCheck(DateTime expire) {
    StartTicking();
    Watch& watch = State();
    // The default value is tested by itself because it stands for "none" and not for an early
    // date. With an end at 10:00 held, 12:00 changes nothing and 9:00 replaces it.
    if (watch.fastestExpire == DateTime() || expire < watch.fastestExpire) watch.fastestExpire = expire;
}

void ProjectUtility::StopCostumeExpireCheck() {
    State().ticking.Clear();
}

void ProjectUtility::InitExpireCostume() {
    Watch& watch = State();
    // The old watch is dropped before the search, so that with nothing lent no earlier end or tick
    // lives on.
    watch.fastestExpire = DateTime();
    watch.ticking.Clear();
    const auto& owned = GameRoot::UserData().CostumeData;
    const auto first = std::ranges::find_if(owned, [](const auto& costume) { return IsTryOut(*costume); });
    if (first == owned.end()) return;
    StartTicking();
    if (!Morvasta::ShopPackage::GetData(kStarterPackage)) return;
    // The countdown needs both a restaurant and its main staff. Without them the end is still set
    // below and the check runs with no display.
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) {
        if (IStaff* boss = restaurant->GetMainStaff()) {
            boss->LoadExpireCostumeProgress(PackageIcon(), Morvasta::Define::Value("starter_package_tryout_duration"),
                                            (*first)->expireDate);
        }
    }
    watch.fastestExpire = (*first)->expireDate;
}

void ProjectUtility::CostumeExpireCheck() {
    Watch& watch = State();
    if (watch.fastestExpire == DateTime()) {
        watch.ticking.Clear();
        return;
    }
    // A costume is still lent at the exact moment of its end; it goes at a later tick.
    if (TimeSystem::GetCurTime() <= watch.fastestExpire) return;
    ExpireCostume(true);
    // Worked out afresh from what is still owned. If no try-out is left it stays at the default,
    // and the next tick ends the ticking.
    watch.fastestExpire = DateTime();
    for (const auto& costume : GameRoot::UserData().CostumeData) {
        if (!IsTryOut(*costume)) continue;
        if (watch.fastestExpire == DateTime() || costume->expireDate < watch.fastestExpire)
            watch.fastestExpire = costume->expireDate;
    }
}

void ProjectUtility::ExpireCostume(bool isForce) {
    UserDataSystem& user = GameRoot::UserData();
    const DateTime now = TimeSystem::GetCurTime();
    // The ids are gathered first, so that the list is not changed while it is being walked.
    std::vector<int> ended;
    for (const auto& costume : user.CostumeData) {
        if (IsTryOut(*costume) && (isForce || costume->expireDate < now)) ended.push_back(costume->Idx);
    }
    if (ended.empty()) return;
    // Off first, so that the cats and the buffs let go of them while they still exist.
    for (const int id : ended) user.UnEquipCostume(id);
    user.RemoveCostume(ended);
    // Has to follow the removal, or a lent costume could be picked as the best of its part.
    EquipBetterCostume();
    ExpireCostumeNotice();
    if (auto* countdown = GameRoot::UISystem().GetActiveFloatingUI<InGameExpireCostumeProgress>()) countdown->Hide();
}

void ProjectUtility::EquipBetterCostume() {
    UserDataSystem& user = GameRoot::UserData();
    for (const auto part : {Config::CostumeParts::Hair, Config::CostumeParts::Body, Config::CostumeParts::Hand}) {
        std::shared_ptr<CostumeData> best;
        int bestValue = 0;
        for (const auto& costume : user.CostumeData) {
            const auto row = Morvasta::CostumeInfo::GetData(costume->CostumeIdx);
            if (!row || row->parts != static_cast<int>(part)) continue;
            const auto entry =
                Morvasta::CostumeUpgradeExtention::GetUpgradeData(costume->CostumeGrade, costume->CostumeLevel);
            // A costume without a table entry counts as 0 but can still be worn if nothing better
            // turns up. Values of 0, 20 and 20 pick the second costume. A part with no owned
            // costume is left as it is.
            const int value = entry ? entry->BuffValue : 0;
            // The first of the best, in the order they were got.
            if (!best || value > bestValue) {
                best = costume;
                bestValue = value;
            }
        }
        if (best) user.EquipCostume(best->Idx);
    }
}

// A false result from QueueEntry means that the notice was not queued, so it is shown at once with
// an empty `done`.
void ProjectUtility::ExpireCostumeNotice() {
    // The lending ends on the clock: over a tutorial, a story or a run the notice waits for their end.
    if (!GameRoot::InGameSystem().QueueEntry(ShowExpiredNotice)) ShowExpiredNotice({});
    if (PageCostume* wardrobe = GameRoot::UISystem().GetUI<PageCostume>();
        wardrobe && wardrobe->Object().IsActiveInHierarchy())
        wardrobe->Hide();
}
