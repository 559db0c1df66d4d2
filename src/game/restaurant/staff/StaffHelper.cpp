// The temporary cats: the visiting helper cat (its time in the restaurant, its wait for the player's decision, its
// leaving) and the rapid cats of an event stage (hired for a time or for good).
#include <algorithm>
#include <functional>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/input/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/collection/CostumeEquip.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/PopupRapidCat.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/HelperSystem.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/restaurant/ui/InGameMarkers.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"

namespace {

/// Two spots this close are one.
constexpr float kSameSpotSquared = 1e-10f;

/// The hire spot's cat swells this much, there and back, at a tap.
constexpr float kTapScale = 1.15f;
// The length of one leg. With two yoyo loops the whole swell takes 0.24 seconds.
constexpr float kTapSeconds = 0.12f;

void SetTappable(SceneObject& object, bool enabled) {
    if (auto* collider = object.Get<BoxCollider>()) collider->SetEnabled(enabled);
}

// Finds the saved hire by its Idx, passing over empty entries, and gives null if none matches. The
// shared pointer keeps the record alive even after it is taken off the list.
std::shared_ptr<EventStaffData> FindRapidHire(int idx) {
    for (const auto& hire : GameRoot::UserData().userEventData->EventStaffs) {
        if (hire && hire->Idx == idx) return hire;
    }
    return nullptr;
}

/// The tutorial's free cat has gone: the package of rapid cats is offered, once per event.
void OfferRapidPackageOnce() {
    UserDataSystem& user = GameRoot::UserData();
    if (user.userEventData->RapidCatPackageShown) return;
    // Marked and saved before the offer opens, so a second cat that leaves while the offer still
    // waits in the queue does not add another.
    user.userEventData->RapidCatPackageShown = true;
    user.Save();
    // The cat leaves on the clock: over a tutorial, a story or a mini game the offer waits for their end.
    const auto offer = [](Callback<> done) {
        if (PopupRapidCat* popup = GameRoot::UISystem().GetUI<PopupRapidCat>(); popup && popup->IsShown()) {
            popup->Hide();
        }
        const bool shown =
            ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::rapidcat, ShopSystem::AllRapidCat,
                                            {GameRoot::Lifetime(),
                                             [done] {
                                                 GameRoot::UISystem().OpenUI<PopupRapidCat>();
                                                 done();
                                             }},
                                            true, PagePackage::Place::hud);
        // With no package shown, done is called here instead of from the package's callback, so
        // that the queue's turn still ends.
        if (!shown) done();
    };
    // An offer that the queue does not take runs at once, with an empty callback because no turn
    // waits for it.
    if (!GameRoot::InGameSystem().QueueEntry(offer)) offer({});
}

/// Opens a toast now, or in its turn when something stands that it may not open over. The turn goes on at once: a
/// toast asks nothing of the player, and another toast of its kind would take over its close.
void ToastInTurn(std::function<void()> show) {
    const auto open = [show](Callback<> done) {
        show();
        done();
    };
    if (!GameRoot::InGameSystem().QueueEntry(open)) show();
}

}  // namespace

void ProjectUtility::ToastHelperLeft(int helper) {
    // The helper's number is captured by value, since the toast may open long after this call has
    // returned.
    ToastInTurn([helper] {
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {GameRoot::Lifetime(), [helper](PopupToastmessage& toast) { toast.ShowExitHelper(helper); }});
    });
}

void ProjectUtility::ToastRapidCatLeft() {
    ToastInTurn([] {
        GameRoot::UISystem().OpenUI<PopupToastSmall>(
            {GameRoot::Lifetime(), [](PopupToastSmall& toast) { toast.SetText("str_event_rapidcat_leave"); }});
    });
}

// Restores the visiting helper from the save: its end time, its bar and badge, and whether it
// stands waiting for the player's decision.
void IStaff::InitHelper() {
    const HelperData& saved = GameRoot::UserData().HelperData;
    ::HelperSystem& helpers = GameRoot::HelperSystem();
    const DateTime start = saved.IsAdsContinue ? saved.ContinueTime : saved.ResetTime;
    // The stay is counted from ContinueTime once it has been extended, otherwise from ResetTime.
    // With a timer of 300 and a start at 12:00:00, it ends at 12:05:00.
    EndTime = start.AddSeconds(helpers.invite_appear_timer);
    const bool waiting = helpers.IsAdsWaitContinue();
    if (waiting && !saved.IsAdsContinue) EndTime = saved.ResetTime;
    // The time is set from the load's callback because SetProgressEndTime does nothing until the
    // bar exists.
    LoadRapidProgress(true, {this, [this] { ShowHelperTime(); }});
    LoadHelperUI(waiting);
    if (waiting) {
        // A helper that waits for the decision does no work, but must take a tap, which opens its
        // popup in OnClick.
        state = State::Closed;
        SetTappable(Object(), true);
    }
    JoinAdTimes();
}

void IStaff::JoinAdTimes() {
    auto& timed = GameRoot::AdsContentsList();
    // Keeps a single entry for this cat, however often it joins. EndStaff takes the entry out
    // again.
    if (std::ranges::find(timed, this) == timed.end()) timed.push_back(this);
}

void IStaff::InitRapidCat() {
    const auto hire = FindRapidHire(EventStaffIdx);
    if (!hire) {
        Log::Warning(Format("Rapid cat {0} has no saved hire", EventStaffIdx));
        // Without a saved hire there is no end time to count to, so the cat gets no bar and does
        // not join the timed list.
        return;
    }
    EndTime = hire->EndTime;
    LoadRapidProgress(true, {this, [this] { ShowRapidTime(); }});
    JoinAdTimes();
}

void IStaff::ShowRapidTime() {
    SetProgressEndTime(static_cast<float>(GameRoot::EventSystem().event_rapidcat_ad_activetime), EndTime);
}

// Turns the cat at the hire spot into a working one. The state must change before SetLockObj,
// which reads it, and EndTime must be set before ShowRapidTime, which passes it to the bar.
void IStaff::StartPartTime(int eventstaffIdx, DateTime endTime) {
    EndTime = endTime;
    EventStaffIdx = eventstaffIdx;
    ChangeState(State::Wait);
    SetLockObj();
    ShowRapidTime();
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
}

void IStaff::PlayTween() {
    SceneObject* look = CharacterObj ? CharacterObj.Get() : &Object();
    // A running swell is stopped and the scale put back to 1, so quick taps do not start from a
    // half-swollen size and leave the cat too large.
    Tweens::Kill(look);
    look->SetLocalScale({1, 1});
    Tweens::Scale(look, kTapScale, kTapSeconds).SetLoops(2, LoopType::Yoyo);
}

// Removes and saves the hire, and tells whether it was a special one. False also comes back when
// no hire was found, so it does not prove that one was removed.
bool IStaff::ForgetRapidHire() {
    const auto hire = FindRapidHire(EventStaffIdx);
    if (!hire) return false;
    const bool special = hire->IsSpecialRapid;
    GameRoot::UserData().userEventData->EventStaffs.Remove(hire);
    GameRoot::UserData().Save();
    return special;
}

void IStaff::ExtendRapidHire() {
    const auto hire = FindRapidHire(EventStaffIdx);
    // A default EndTime marks a hire with no end, which has nothing to extend.
    if (!hire || hire->EndTime == DateTime()) return;
    EndTime = EndTime.AddSeconds(kAdExtraSeconds);
    // The cat's clock and the saved hire must carry the same end, because InitRapidCat restores
    // the clock from the hire.
    hire->EndTime = EndTime;
    ShowRapidTime();
}

void IStaff::ShowHelperTime() {
    SetProgressEndTime(static_cast<float>(GameRoot::HelperSystem().invite_appear_timer), EndTime);
}

void IStaff::WearHelperCostumes(SceneObject& look) const {
    CostumeEquip* wardrobe = look.Get<CostumeEquip>();
    if (!wardrobe) return;
    wardrobe->InitUserCostume();
    // A helper without a list entry keeps what InitUserCostume gave it.
    if (const auto entry = HelperSystem::FindListEntry(HelperIndex)) wardrobe->WearCostumes(entry->EquipCostumes);
}

// Tells whether the helper may be taken away without breaking off a task. Idle counts only while
// stateChanged is false; SetHelperContinue clears that flag when it sends the helper back to work.
bool IStaff::isHelperRemoveable() const {
    return state == State::Closed || state == State::Wait || (state == State::Idle && !stateChanged);
}

void IStaff::RemoveStaff() {
    // Several paths lead here, such as EndStaff and CheckRemoveStaffHelper, so a second call must
    // not start the leaving again.
    if (removing) return;
    removing = true;
    ChangeState(State::Closed);
    SetTappable(Object(), false);
    ShowHelperUI(false);
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    // A look that is not loaded, or has no "Hide" motion, would never report its end, so the cat
    // is removed at once.
    if (!CharAni || !CharAni->HasState("Hide")) {
        if (restaurant) restaurant->RemoveStaff(*this);
        return;
    }
    CharAni->stateUpdated.Add(this, [this](const AnimatorStateInfo& info) {
        // A normalizedTime of 1 means that the motion has played through once; before that the cat
        // is still fading from view.
        if (info.name != "Hide" || info.normalizedTime < 1) return;
        if (InGameRestaurant* current = InGameRestaurant::Current()) current->RemoveStaff(*this);
    });
    CharAni->PlayFromStart("Hide");
}

// Ends a temporary cat's stay. A helper not yet extended may stay to wait for the player's
// decision; otherwise the cat leaves the timed list, its bar is hidden and it is removed.
void IStaff::EndStaff(bool isSpecialRapid) {
    if (isHelperStaff && !GameRoot::UserData().HelperData.IsAdsContinue) {
        if (GameRoot::HelperSystem().IsCheckContinue()) {
            SetWaitForHelper();
            // Returns before the list is touched, so a waiting helper remains among the timed
            // ones.
            return;
        }
        ProjectUtility::ToastHelperLeft(HelperIndex);
    }
    auto& timed = GameRoot::AdsContentsList();
    timed.erase(std::remove(timed.begin(), timed.end(), this), timed.end());
    // Kept in a local because the answer is needed again after RemoveStaff.
    const bool rapid = IsRapidCat();
    if (rapid) {
        ProjectUtility::ToastRapidCatLeft();
        // A new hire spot appears only below the limit: with a limit of 3, two saved hires allow
        // one and three do not.
        if (GameRoot::UserData().userEventData->EventStaffs.Count() <
                GameRoot::EventSystem().event_rapidcat_max_count &&
            IngameStage) {
            IngameStage->CreateEventStaff();
        }
    }
    if (RapidProgress) RapidProgress->Object().SetActive(false);
    RemoveStaff();
    if (rapid && isSpecialRapid) OfferRapidPackageOnce();
}

void IStaff::SetWaitForHelper() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    SceneObject* spot = restaurant ? restaurant->FindStaffEmptyPos(this) : nullptr;
    if (!spot) {
        // With no free spot the helper waits where it stands.
        SetChangeStateWaitForHelper();
        return;
    }
    CurPos = spot->Position();
    TargetPosition = CurPos;
    NextAction = {this, [this] { SetChangeStateWaitForHelper(); }};
    const Vec2 offset = Object().Position() - CurPos;
    // The limit is a squared distance, so 1e-10 stands for 0.00001 units. A helper already on its
    // spot skips the walk and acts at once.
    if (offset.x * offset.x + offset.y * offset.y < kSameSpotSquared) {
        NextAction.CallOnce();
    } else {
        ChangeState(State::Move);
    }
}

void IStaff::SetChangeStateWaitForHelper() {
    // The player may have extended the stay while the helper was still walking, so the decision is
    // read again on arrival.
    if (GameRoot::UserData().HelperData.IsAdsContinue) {
        ChangeState(State::Idle);
    } else {
        // The motion is set before the state because SetAni plays nothing for Closed; the cat thus
        // goes on showing Wait while it is closed.
        SetAni(State::Wait, Direction::Front);
        ChangeState(State::Closed);
        SetTappable(Object(), true);
        ShowHelperUI(true);
    }
    CheckRemoveStaffHelper();
}

void IStaff::CheckRemoveStaffHelper() {
    // A negative InviteHelper means that no helper is invited any more, so the cat has no reason
    // to wait.
    if (isHelperStaff && GameRoot::UserData().HelperData.InviteHelper() < 0) RemoveStaff();
}

void IStaff::SetHelperContinue() {
    ShowHelperUI(false);
    // A helper still on its way to the waiting spot is not closed yet and keeps walking;
    // SetChangeStateWaitForHelper then finds the extension and makes it idle.
    if (state == State::Closed) {
        ChangeState(State::Idle);
        stateChanged = false;
    }
    SetTappable(Object(), false);
    // Counts from ContinueTime, which must therefore be written before this call.
    EndTime = GameRoot::UserData().HelperData.ContinueTime.AddSeconds(GameRoot::HelperSystem().invite_appear_timer);
    ShowHelperTime();
    // Back at work, it must ask for a task, or the restaurant may stand idle.
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
}
