/*
 * Keeps the list of hired rapid cats in the user data in step with the cats in the restaurant. A
 * cat on offer is created first and held in EventStaffObj, with ShownEventStaff marking the offer
 * as taken up; accepting it records a hire and turns that same cat into a worker. Hires carry
 * either an end time or a default DateTime, which means they don't run out. Setting up the stage
 * spawns workers again from the list and drops the expired ones.
 */
#include <algorithm>

#include "game/events/EventSystem.h"
#include "game/events/ui/PopupRapidCat.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"

namespace {

constexpr int kCashier = static_cast<int>(Config::StaffType::Cashier);

// Returns the stored list by reference, so callers bind it with auto& and their Add and Remove
// change the user data itself.
auto& Hires() {
    return GameRoot::UserData().userEventData->EventStaffs;
}

int MaxCats() {
    return GameRoot::EventSystem().event_rapidcat_max_count;
}

// A default DateTime stands for no end time, so such a hire must not be compared with the clock
// alone.
bool IsTimed(const std::shared_ptr<EventStaffData>& hire) {
    return hire && hire->EndTime != DateTime();
}

/// A timed hire (an ad's or the tutorial's) still at work.
bool TimedHireWorks() {
    const DateTime now = TimeSystem::GetCurTime();
    return std::ranges::any_of(Hires(), [now](const auto& hire) { return IsTimed(hire) && hire->EndTime > now; });
}

// Counts on from the last entry, so it relies on hires being appended in rising Idx order. A last
// Idx of 4 gives 5; an empty list or a null last entry gives `whenNone`.
int NextIdx(int whenNone) {
    const auto& hires = Hires();
    return hires.Count() > 0 && hires[hires.Count() - 1] ? hires[hires.Count() - 1]->Idx + 1 : whenNone;
}

void ToastHired() {
    GameRoot::UISystem().OpenUI<PopupToastSmall>(
        {GameRoot::Lifetime(), [](PopupToastSmall& toast) { toast.SetText("str_desc_rapidcat_get"); }});
}

/// A working rapid cat: `index` picks its spawn spot, `idx` is its hire.
void HireWorkingCat(int index, int idx, bool sync) {
    if (InGameRestaurant* restaurant = InGameRestaurant::Current())
        restaurant->CreateStaff(kCashier, index, idx, false, false, false, {}, sync);
}

}  // namespace

void InGameRestaurantStage::SetUpEventStaff() {
    eventStaffDisposables.Clear();
    auto& hires = Hires();
    const DateTime now = TimeSystem::GetCurTime();
    if (hires.Count() < MaxCats() && GameRoot::EventSystem().EventStaffProperty.Value()) {
        const auto special = std::ranges::find_if(hires, [](const auto& hire) { return hire && hire->IsSpecialRapid; });
        if (special == hires.end()) {
            CreateEventStaff();
        } else if ((*special)->EndTime <= now) {
            hires.Remove(*special);
            CreateEventStaff();
        }
    }
    const auto crew = GameRoot::UserData().CurMode->StageData.FindStaff(kCashier);
    const int cashiers = crew ? crew->StaffCount : 0;
    // Expired hires are gathered here and removed after the loop, because removing one inside it
    // would shift the later entries and skip the next.
    std::vector<std::shared_ptr<EventStaffData>> expired;
    for (int n = 0; n < hires.Count(); ++n) {
        const auto& hire = hires[n];
        if (!hire) continue;
        if (hire->EndTime == DateTime() || hire->EndTime > now) {
            // Spawn spots follow those of the regular cashiers: with 2 cashiers, the hire at
            // position 1 gets index 3. Null and expired entries still use up a position.
            HireWorkingCat(cashiers + n, hire->Idx, true);
        } else {
            expired.push_back(hire);
        }
    }
    for (const auto& hire : expired) hires.Remove(hire);
}

void InGameRestaurantStage::CreateEventStaff(Callback<> callback) {
    if (ShownEventStaff || TimedHireWorks()) return;
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (!restaurant) return;
    // Set before the cat is requested, so another call made before the callback runs returns early
    // instead of ordering a second cat.
    ShownEventStaff = true;
    restaurant->CreateEventStaff({this, [this, callback](IStaff& staff) {
                                      EventStaffObj = staff;
                                      Morvasta::MvUtility::SetActiveCheck(&staff.Object(), true);
                                      staff.ShowRapidUI(true);
                                      staff.Object().GetOrAdd<TutorialRegister>().AddData(TutorialIdent::RapidCat);
                                      callback();
                                  }});
}

void InGameRestaurantStage::OnClickEventStaff() {
    const auto& hires = Hires();
    if (hires.Count() >= MaxCats()) return;
    // The end time is not checked against the clock here, so a timed hire blocks the popup for as
    // long as it stays on the list.
    const bool specialOrTimed =
        std::ranges::any_of(hires, [](const auto& hire) { return hire && (hire->IsSpecialRapid || IsTimed(hire)); });
    if (specialOrTimed || !GameRoot::EventSystem().EventStaffProperty.Value()) return;
    if (EventStaffObj) EventStaffObj->PlayTween();
    GameRoot::UISystem().OpenUI<PopupRapidCat>();
}

DateTime InGameRestaurantStage::RecordEventStaff(bool isAd, bool isSpecial) {
    const DateTime now = TimeSystem::GetCurTime();
    // Only an ad hire gets an end time; the default value otherwise makes it permanent.
    const DateTime end = isAd ? now.AddSeconds(GameRoot::EventSystem().event_rapidcat_ad_activetime) : DateTime();
    auto hire = std::make_shared<EventStaffData>();
    hire->Init(NextIdx(0), end, isSpecial);
    Hires().Add(hire);
    UserDataSystem& user = GameRoot::UserData();
    user.userEventData->EventStaffShowTime = now.AddSeconds(GameRoot::EventSystem().event_rapidcat_cooltime);
    user.Save();
    return end;
}

void InGameRestaurantStage::AddEventStaff(bool isAd, bool isSpecial) {
    // Must be read before RecordEventStaff appends the hire. With a last Idx of 2 both use 3,
    // whereas reading it afterwards would give 4 and the cat would not match its record.
    const int idx = NextIdx(0);
    const DateTime end = RecordEventStaff(isAd, isSpecial);
    auto& hires = Hires();
    if (EventStaffObj) {
        Morvasta::MvUtility::SetActiveCheck(&EventStaffObj->Object(), true);
        EventStaffObj->StartPartTime(idx, end);
        EventStaffObj->ShowRapidUI(false);
    } else {
        HireWorkingCat(idx, idx, false);
    }
    // The offer has to be cleared before the CreateEventStaff call below, which returns at once
    // while ShownEventStaff is true.
    ShownEventStaff = false;
    EventStaffObj = nullptr;
    eventStaffDisposables.Clear();
    ToastHired();
    if (std::ranges::none_of(hires, IsTimed) && hires.Count() < MaxCats()) CreateEventStaff();
}

void InGameRestaurantStage::AddAllEventStaff() {
    const int count = MaxCats();
    const int first = NextIdx(1);
    auto& hires = Hires();
    for (int i = 0; i < count; ++i) {
        auto hire = std::make_shared<EventStaffData>();
        hire->Init(first + i, DateTime(), false);
        hires.Add(hire);
    }
    GameRoot::UserData().Save();
    // With 3 cats and an empty list the hires are 1, 2 and 3. A cat on offer takes 1 and the loop
    // spawns 2 and 3; with none on offer the loop spawns all three.
    int next = first;
    if (EventStaffObj && count > 0) {
        EventStaffObj->StartPartTime(first, DateTime());
        EventStaffObj->ShowRapidUI(false);
        ++next;
    }
    for (; next < first + count; ++next) HireWorkingCat(next, next, false);
    ToastHired();
    ShownEventStaff = false;
    EventStaffObj = nullptr;
    eventStaffDisposables.Clear();
}

void InGameRestaurantStage::UpdateEventStaff() {
    if (ShownEventStaff) return;
    eventStaffDisposables.Clear();
    if (Hires().Count() < MaxCats()) CreateEventStaff();
}
