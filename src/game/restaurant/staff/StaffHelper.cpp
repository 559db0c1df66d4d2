// The visiting helper cat: its time in the restaurant, its wait for the player's decision, its leaving.
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/input/BoxCollider.h"
#include "game/collection/CostumeEquip.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/HelperSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/restaurant/ui/InGameMarkers.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"

namespace {

/// Two spots this close are one.
constexpr float kSameSpotSquared = 1e-10f;

void SetTappable(SceneObject& object, bool enabled) {
    if (auto* collider = object.Get<BoxCollider>()) collider->SetEnabled(enabled);
}

}  // namespace

void IStaff::InitHelper() {
    const HelperData& saved = GameRoot::UserData().HelperData;
    ::HelperSystem& helpers = GameRoot::HelperSystem();
    const DateTime start = saved.IsAdsContinue ? saved.ContinueTime : saved.ResetTime;
    EndTime = start.AddSeconds(helpers.invite_appear_timer);
    const bool waiting = helpers.IsAdsWaitContinue();
    if (waiting && !saved.IsAdsContinue) EndTime = saved.ResetTime;
    LoadRapidProgress(true, {this, [this] { ShowHelperTime(); }});
    LoadHelperUI(waiting);
    if (waiting) {
        state = State::Closed;
        SetTappable(Object(), true);
    }
    auto& timed = GameRoot::AdsContentsList();
    if (std::ranges::find(timed, this) == timed.end()) timed.push_back(this);
}

void IStaff::ShowHelperTime() {
    SetProgressEndTime(static_cast<float>(GameRoot::HelperSystem().invite_appear_timer), EndTime);
}

void IStaff::WearHelperCostumes(SceneObject& look) const {
    CostumeEquip* wardrobe = look.Get<CostumeEquip>();
    if (!wardrobe) return;
    wardrobe->InitUserCostume();
    if (const auto entry = HelperSystem::FindListEntry(HelperIndex)) wardrobe->WearCostumes(entry->EquipCostumes);
}

bool IStaff::isHelperRemoveable() const {
    return state == State::Closed || state == State::Wait || (state == State::Idle && !stateChanged);
}

void IStaff::RemoveStaff() {
    if (removing) return;
    removing = true;
    ChangeState(State::Closed);
    SetTappable(Object(), false);
    ShowHelperUI(false);
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (!CharAni || !CharAni->HasState("Hide")) {
        if (restaurant) restaurant->RemoveStaff(*this);
        return;
    }
    CharAni->stateUpdated.Add(this, [this](const AnimatorStateInfo& info) {
        if (info.name != "Hide" || info.normalizedTime < 1) return;
        if (InGameRestaurant* current = InGameRestaurant::Current()) current->RemoveStaff(*this);
    });
    CharAni->PlayFromStart("Hide");
}

void IStaff::EndStaff(bool isSpecialRapid) {
    if (isHelperStaff && !GameRoot::UserData().HelperData.IsAdsContinue) {
        if (GameRoot::HelperSystem().IsCheckContinue()) {
            SetWaitForHelper();
            return;
        }
        const int helper = HelperIndex;
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {GameRoot::Lifetime(), [helper](PopupToastmessage& toast) { toast.ShowExitHelper(helper); }});
    }
    auto& timed = GameRoot::AdsContentsList();
    timed.erase(std::remove(timed.begin(), timed.end(), this), timed.end());
    // TODO(events): a leaving rapid cat's toast "str_event_rapidcat_leave", the next hire spot and, with
    // isSpecialRapid, the package offer 100002 once.
    static_cast<void>(isSpecialRapid);
    if (RapidProgress) RapidProgress->Object().SetActive(false);
    RemoveStaff();
}

void IStaff::SetWaitForHelper() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    SceneObject* spot = restaurant ? restaurant->FindStaffEmptyPos(this) : nullptr;
    if (!spot) {
        SetChangeStateWaitForHelper();
        return;
    }
    CurPos = spot->Position();
    TargetPosition = CurPos;
    NextAction = {this, [this] { SetChangeStateWaitForHelper(); }};
    const Vec2 offset = Object().Position() - CurPos;
    if (offset.x * offset.x + offset.y * offset.y < kSameSpotSquared) {
        NextAction.CallOnce();
    } else {
        ChangeState(State::Move);
    }
}

void IStaff::SetChangeStateWaitForHelper() {
    if (GameRoot::UserData().HelperData.IsAdsContinue) {
        ChangeState(State::Idle);
    } else {
        SetAni(State::Wait, Direction::Front);
        ChangeState(State::Closed);
        SetTappable(Object(), true);
        ShowHelperUI(true);
    }
    CheckRemoveStaffHelper();
}

void IStaff::CheckRemoveStaffHelper() {
    if (isHelperStaff && GameRoot::UserData().HelperData.InviteHelper() < 0) RemoveStaff();
}

void IStaff::SetHelperContinue() {
    ShowHelperUI(false);
    if (state == State::Closed) {
        ChangeState(State::Idle);
        stateChanged = false;
    }
    SetTappable(Object(), false);
    EndTime = GameRoot::UserData().HelperData.ContinueTime.AddSeconds(GameRoot::HelperSystem().invite_appear_timer);
    ShowHelperTime();
    // Back at work, it must ask for a task, or the restaurant may stand idle.
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
}
