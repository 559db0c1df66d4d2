/*
 * Carries out the tutorial steps that wait for the game or act on it: timed waits, guests, camera
 * moves, gifts, popups and lists. StartEntity calls the base and then either ends the step at once
 * or leaves a routine, a callback or OnFrame to call Done later; where something the step cannot
 * do without is missing, it calls GiveUp with the reason. Steps that look every frame keep a flag,
 * so that they end only once. The restaurant and the pages are looked up again after a wait, since
 * they may have gone meanwhile.
 */
#include "game/tutorial/TutorialGameSteps.h"

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Timers.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdSupplySystem.h"
#include "game/collection/ui/PageGacha.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/Define.h"
#include "game/events/ui/OneTimeEventShops.h"
#include "game/events/ui/PageCatDayEvent.h"
#include "game/events/ui/PageSeasonPass.h"
#include "game/events/ui/PopupEventQuest.h"
#include "game/frame/GameRoot.h"
#include "game/guests/BadgeSystem.h"
#include "game/guests/HelperSystem.h"
#include "game/guests/ui/PageAttendance.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/TreatSystem.h"
#include "game/progression/ui/BoostPopups.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

REGISTER_COMPONENT(TutorialEntityDefineWait);
REGISTER_COMPONENT(TutorialEntityEventProductTime);
REGISTER_COMPONENT(TutorialEntityWaitAni);
REGISTER_COMPONENT(TutorialEntityWaitCustomer);
REGISTER_COMPONENT(TutorialEntityWaitGacha);
REGISTER_COMPONENT(TutorialEntityForceTip);
REGISTER_COMPONENT(TutorialEntityFollowCustomer);
REGISTER_COMPONENT(TutorialEntityInGameCamera);
REGISTER_COMPONENT(TutorialEntityOutGameCamera);
REGISTER_COMPONENT(TutorialEntityTreatGive);
REGISTER_COMPONENT(TutorialEntityFunc);
REGISTER_COMPONENT(TutorialEntityShowAbilityBtn);
REGISTER_COMPONENT(TutorialEntityShowPopup);
REGISTER_COMPONENT(TutorialEntityCloseFloatingUpgradeUI);
REGISTER_COMPONENT(TutorialEntityFloatingUI);
REGISTER_COMPONENT(TutorialEntityForceMileage);
REGISTER_COMPONENT(TutorialEntityShopFocus);
REGISTER_COMPONENT(TutorialEntityWaitAutoScroll);

namespace {

/// How often the forced tip is looked for.
constexpr float kTipLookSeconds = 1;

// Null both without a restaurant and while the restaurant has no stage, so callers need only one
// check.
InGameRestaurantStage* CurrentStage() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    return restaurant ? restaurant->CurInGameStage.Get() : nullptr;
}

// Both states count, so a guest who has already moved on from ordering to waiting for the food is
// not missed.
bool WaitsAtTheCounter(const ICustomer& customer) {
    return customer.IsState(ICustomer::State::WaitOrder) || customer.IsState(ICustomer::State::WaitFood);
}

Vec2 ScreenCentre() {
    return Vec2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())} * 0.5f;
}

}  // namespace

// Waits

void TutorialEntityDefineWait::Describe(Fields& fields) {
    // The base's fields are described together with the step's own; without this call they would
    // be left out.
    TutorialEntity::Describe(fields);
    fields.Value("defineKey", defineKey);
}

void TutorialEntityDefineWait::StartEntity() {
    TutorialEntity::StartEntity();
    // An empty key means no wait and is no failure, while a key without a row makes the step give
    // up.
    if (defineKey.empty()) return Done();
    const auto row = Morvasta::Define::GetData(defineKey);
    if (!row) return GiveUp("the setting row " + defineKey + " is missing");
    StartRoutine(Wait(static_cast<float>(row->value)));
}

Routine TutorialEntityDefineWait::Wait(float seconds) {
    // Unscaled time runs on while the game is slowed or stopped, so the step cannot hang on a
    // paused game.
    co_await UnscaledSeconds(seconds);
    Done();
}

void TutorialEntityEventProductTime::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("Time", Time);
}

void TutorialEntityEventProductTime::StartEntity() {
    TutorialEntity::StartEntity();
    // The row's value replaces the step's own Time. Without the row that Time stands, so a missing
    // row is no failure here.
    if (const auto row = Morvasta::Define::GetData("event_gacha_tutorial_machine_time")) {
        Time = static_cast<float>(row->value);
    }
    StartRoutine(Wait());
}

Routine TutorialEntityEventProductTime::Wait() {
    co_await UnscaledSeconds(Time);
    Done();
}

void TutorialEntityWaitAni::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("AniId", AniId);
    fields.Value("WaitAni", WaitAni);
}

void TutorialEntityWaitAni::StartEntity() {
    TutorialEntity::StartEntity();
    SceneObject* target = GameRoot::TutorialSystem().ResolveTarget(AniId);
    Animator* animator = target ? target->Get<Animator>() : nullptr;
    // A target that is not there, or has no animator, ends the step at once, since no update would
    // ever come to end it.
    if (!animator) return Done();
    animator->stateUpdated.Add(watch, [this](const AnimatorStateInfo& state) {
        // A normalized time of 1 is one full play of the state: 0.99 still waits, and a looping
        // state counts after its first round. The state is compared at each update, so it may have
        // begun before the step did.
        if (Complete || state.name != WaitAni || state.normalizedTime < 1) return;
        // Listening stops before Done, so later updates of the animator cannot end the step a
        // second time.
        watch.Clear();
        Done();
    });
}

void TutorialEntityWaitCustomer::StartEntity() {
    TutorialEntity::StartEntity();
    if (!InGameRestaurant::Current()) return GiveUp("the restaurant is not there");
    waiting = true;
}

void TutorialEntityWaitCustomer::OnFrame() {
    if (!waiting || Complete) return;
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    const ICustomer* first = restaurant ? restaurant->GetActiveCustomer(0) : nullptr;
    // With no guest yet, or with the restaurant gone, the step goes on waiting; only its start
    // treats a missing restaurant as a failure.
    if (!first || !WaitsAtTheCounter(*first)) return;
    waiting = false;
    Done();
}

void TutorialEntityWaitGacha::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("waitTime", waitTime);
}

void TutorialEntityWaitGacha::StartEntity() {
    TutorialEntity::StartEntity();
    StartRoutine(Wait());
}

Routine TutorialEntityWaitGacha::Wait() {
    // The clock runs only until the opening page is there; then the opening itself is waited for.
    for (double clock = 0; clock < waitTime; clock += Time::UnscaledDelta()) {
        // With a waitTime of 2, no page ends the wait after about two seconds, but a page shown at
        // 1.5 is waited for until its opening is done, however long that takes.
        const PageGacha* page = GameRoot::UISystem().GetUI<PageGacha>();
        if (page && page->IsShown()) {
            while (!page->GachaOpenDone()) {
                co_await NextFrame();
                // The page may be gone after the frame, so the old pointer must not be used again.
                // A page that has gone ends the wait just as a finished opening does.
                page = GameRoot::UISystem().GetUI<PageGacha>();
                if (!page) break;
            }
            break;
        }
        co_await NextFrame();
    }
    // Every way out of the loop passes through this extra frame, the timeout included.
    co_await NextFrame();
    Done();
}

void TutorialEntityForceTip::StartEntity() {
    TutorialEntity::StartEntity();
    InGameRestaurantStage* stage = CurrentStage();
    if (!stage) return GiveUp("the restaurant is not there");
    // A tip that is already there will do, so none is forced.
    if (stage->FindActiveTip()) return Done();
    // The next guest's tip decision throws one for sure.
    GameRoot::AbilitySystem().forceTip = true;
    deltaTime = 0;
    waiting = true;
}

void TutorialEntityForceTip::OnFrame() {
    if (!waiting || Complete) return;
    deltaTime += Time::Delta();
    // The look is taken about once a second, not every frame, so a tip may be noticed up to about
    // a second late. The clock runs on game time and stands still while the game is stopped.
    if (deltaTime <= kTipLookSeconds) return;
    deltaTime = 0;
    const InGameRestaurantStage* stage = CurrentStage();
    if (!stage || !stage->FindActiveTip()) return;
    waiting = false;
    Done();
}

void TutorialEntityFollowCustomer::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("type", type);
    fields.Value("zoomSize", zoomSize);
    fields.Value("waitState", waitState);
    fields.Value("basicZoom", basicZoom);
}

void TutorialEntityFollowCustomer::StartEntity() {
    TutorialEntity::StartEntity();
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    PanAndZoom* camera = restaurant ? restaurant->IngameCamera() : nullptr;
    if (!camera) return GiveUp("the restaurant's camera is not there");
    // Only the SewingEvent type follows the event's guest; any other value takes the first active
    // one.
    customer = type == customerType::SewingEvent ? restaurant->GetEventCustomer() : restaurant->GetActiveCustomer(0);
    if (!customer) return GiveUp("there is no guest to follow");
    camera->FollowCameraPos(customer->Object(), basicZoom ? camera->ZoomOutSize() : zoomSize,
                            PanAndZoom::FollowType::All);
    // Cleared last, once there is a camera and a guest, so that OnFrame can watch this guest even
    // if the step has run before.
    ending = false;
}

void TutorialEntityFollowCustomer::OnFrame() {
    if (ending || Complete) return;
    // Without the guest the awaited state could never come, so the step gives up instead of
    // waiting for good.
    if (!customer) {
        ending = true;
        return GiveUp("the followed guest has gone");
    }
    // The state has to match exactly; one that comes later in the guest's visit does not count.
    if (static_cast<int>(customer->CurState()) != waitState) return;
    // Set before the timer starts. Otherwise each frame of the linger would start another timer,
    // and each of those would call Done.
    ending = true;
    Timers::After(kLinger, {this, [this] {
                                // The restaurant may have closed during the linger, so it is
                                // looked up again; the step ends whether or not there is still a
                                // camera to release.
                                InGameRestaurant* restaurant = InGameRestaurant::Current();
                                if (PanAndZoom* camera = restaurant ? restaurant->IngameCamera() : nullptr) {
                                    camera->EndFollow();
                                }
                                Done();
                            }});
}

void TutorialEntityInGameCamera::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("basicZoom", basicZoom);
    fields.Value("noZoom", noZoom);
    fields.Value("Immediately", Immediately);
    fields.Value("ident", id);
    fields.Value("targetIdx", targetIdx);
}

PanAndZoom* TutorialEntityInGameCamera::Camera() const {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    return restaurant ? restaurant->IngameCamera() : nullptr;
}

PanAndZoom* TutorialEntityOutGameCamera::Camera() const {
    ::Camera* main = ::Camera::Main();
    // The main camera serves only if it carries a PanAndZoom; otherwise the restaurant's is used,
    // and null is left only when neither is there.
    if (PanAndZoom* camera = main ? main->Object().Get<PanAndZoom>() : nullptr) return camera;
    // A full-screen page over the restaurant switches its camera off meanwhile; the view to set back is still its.
    return TutorialEntityInGameCamera::Camera();
}

void TutorialEntityInGameCamera::StartEntity() {
    TutorialEntity::StartEntity();
    PanAndZoom* camera = Camera();
    if (!camera) return GiveUp("the camera is not there");
    const float base = camera->ZoomOutSize();
    // Without an ident the camera keeps its place and only its size changes, to the zoomed-out
    // size or to that size times kZoom.
    Vec2 point = camera->Object().Position();
    float size = basicZoom ? base : base * kZoom;
    if (id != TutorialIdent::None) {
        SceneObject* target = GameRoot::TutorialSystem().ResolveTarget(id, targetIdx);
        // Only a dynamic target may be missing; the camera then goes to the origin. For any other
        // ident a missing target ends the step.
        if (!target && !TutorialSystem::IsDynamaicTarget(id)) return GiveUp("its target is not registered");
        point = target ? target->Position() : Vec2{0, 0};
        // With an ident this replaces the size worked out above.
        size = TargetSize(base);
    }
    if (Immediately) {
        camera->FocusPositionImmediately(point, size);
        return Done();
    }
    // The callback is set before the glide starts, so that a glide with no way to go, ending at
    // once, is still heard.
    camera->OnFoucusEnd = {this, [this] { Done(); }};
    // The camera glides there; its size would stay as it was unless it is given at once.
    camera->FocusPosition(point, size, true);
}

// Game actions

void TutorialEntityTreatGive::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("defineValue", defineValue);
}

void TutorialEntityTreatGive::StartEntity() {
    TutorialEntity::StartEntity();
    const auto row = Morvasta::Define::GetData(defineValue);
    if (!row) return GiveUp("the setting row " + defineValue + " is missing");
    const auto item = static_cast<int>(Config::RewardType::Item);
    // Without a restaurant on the screen the effect grants and never ends, so the step does not wait for it.
    if (!InGameRestaurant::Current()) {
        ProjectUtility::PlayRewardEffect(ScreenCentre(), item, row->value, -1, BigInt(1));
        return Done();
    }
    // Done is handed over as the effect's end callback, so the step lasts as long as the effect.
    ProjectUtility::PlayRewardEffect(ScreenCentre(), item, row->value, -1, BigInt(1), {this, [this] { Done(); }});
}

void TutorialEntityForceMileage::StartEntity() {
    TutorialEntity::StartEntity();
    // One invitation's worth, straight into the bar.
    const int mileage = GameRoot::BadgeSystem().badge_mileage;
    // The saved mileage goes up before the effect starts, and the step does not wait for the
    // effect. With a badge_mileage of 10, a saved 35 becomes 45.
    GameRoot::UserData().badgeData.mileage += mileage;
    ProjectUtility::PlayGemMileageEffect(ScreenCentre(), mileage);
    Done();
}

void TutorialEntityFunc::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("Func", Func);
}

void TutorialEntityFunc::StartEntity() {
    TutorialEntity::StartEntity();
    // Each case only sets its system going. Done follows the switch at once, so a step that needs
    // the result on the screen has to be preceded by a wait of its own.
    switch (Func) {
        case FuncType::ShowGemAdSupply: GameRoot::AdSupplySystem().SetDirectGemSupply(); break;
        case FuncType::CancelAdSupply:
            // A supply in any other state is left alone; the step ends all the same.
            if (GameRoot::AdSupplySystem().AdSupplyProperty == AdSupplySystem::Status::Show) {
                GameRoot::AdSupplySystem().CancelSupply();
            }
            break;
        case FuncType::RewardCloth: break;
        case FuncType::ShowHelper: GameRoot::HelperSystem().SetDirectAppearanceHelper(); break;
        case FuncType::ShowUnifiedTreat: GameRoot::TreatSystem().SetDirectAppearanceUnifiedTreat(); break;
    }
    Done();
}

void TutorialEntityShowAbilityBtn::StartEntity() {
    TutorialEntity::StartEntity();
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->ShowAbilityBtn();
    // The button is asked for in any case, but the camera moves only while a tutorial is active,
    // so running the step outside one leaves the view alone.
    if (GameRoot::TutorialSystem().IsActive()) {
        if (const InGameRestaurantStage* stage = CurrentStage()) stage->FocusAbilityTutorialCamera();
    }
    Done();
}

void TutorialEntityShopFocus::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("focusType", focusType);
}

void TutorialEntityShopFocus::StartEntity() {
    TutorialEntity::StartEntity();
    // Only a shop that is on the screen is focused. With the shop closed the step ends without
    // effect and does not hold up the tutorial.
    if (PageShop* shop = GameRoot::UISystem().GetShownUI<PageShop>()) {
        shop->SetFocusContents(focusType);
        shop->RunShowAfter();
    }
    Done();
}

void TutorialEntityShowPopup::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("popup", popup);
}

void TutorialEntityShowPopup::StartEntity() {
    TutorialEntity::StartEntity();
    // Done comes right after the switch, without waiting for the popup to close. The callbacks are
    // therefore tied to the game root's lifetime and not to the step's, since they may run long
    // after the step has ended.
    switch (popup) {
        case WaitPopups::TutorialBoostGive:
            GameRoot::UISystem().OpenUI<PopupTutorialBoostGive>(
                {GameRoot::Lifetime(), [](PopupTutorialBoostGive& given) { given.Init(); }});
            break;
        case WaitPopups::PageAttendance:
            GameRoot::UISystem().OpenUI<PageAttendance>(
                {GameRoot::Lifetime(), [](PageAttendance& page) { page.ShowAtt(0); }},
                {GameRoot::Lifetime(), [] {
                     // The HUD is looked up when the callback runs; without one no icon flies, and
                     // the refresh that follows the flight is skipped too.
                     HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
                     if (!hud) return;
                     ProjectUtility::IconGetEffect(
                         Screen::Size() * 0.5f, hud->GetAttPos(), "DynamicShop_Icon_Attendance",
                         {GameRoot::Lifetime(), [] { PageAttendance::RefreshHudButton(); }}, false, "Show");
                 }});
            break;
        case WaitPopups::Page_OneTimeEvent_Attendance:
            GameRoot::UISystem().OpenUI<PageOneTimeAttendance>(
                {}, {GameRoot::Lifetime(), [] {
                         // With the event page closed the icon still flies, to the origin, as rewards with no place
                         // on screen do.
                         PageCatDayEvent* page = GameRoot::UISystem().GetShownUI<PageCatDayEvent>();
                         // The button stays hidden while its icon flies towards it, and the
                         // effect's callback shows it again.
                         if (page) page->ShowAttendanceBtn(false);
                         const Vec2 target = page ? page->GetAttendanceBtnPos() : Vec2{0, 0};
                         const Sprite icon = page ? page->GetAttendanceBtnImg()
                                                  : Config::GetDynamicImg(PageCatDayEvent::kAttendanceIcon);
                         // The page can close during the flight, so the callback holds a Ref and
                         // checks it before touching the button.
                         Ref<PageCatDayEvent> shown = page;
                         ProjectUtility::IconGetEffect(Screen::Size() * 0.5f, target, icon,
                                                       {GameRoot::Lifetime(), [shown] {
                                                            if (shown) shown->ShowAttendanceBtn(true);
                                                        }});
                     }});
            break;
    }
    Done();
}

void TutorialEntityCloseFloatingUpgradeUI::StartEntity() {
    TutorialEntity::StartEntity();
    // The step starts the panel's hiding and ends at once; it does not wait for the animation.
    GameRoot::UISystem().SetFloatingUITargetAniHide<InGameUpgradeUI>();
    Done();
}

void TutorialEntityFloatingUI::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("On", On);
}

void TutorialEntityFloatingUI::StartEntity() {
    TutorialEntity::StartEntity();
    // Applies to all the floating UI together, and the step does not put it back when it ends.
    GameRoot::UISystem().SetFloatingUIActiveAll(On);
    Done();
}

// Lists

void TutorialEntityWaitAutoScroll::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("popup", popup);
    fields.Value("duration", duration);
    fields.Value("delay", delay);
}

void TutorialEntityWaitAutoScroll::StartEntity() {
    TutorialEntity::StartEntity();
    // Drops the list of an earlier run, so that the routine works only on the one it finds itself.
    scrollRect = nullptr;
    StartRoutine(Run());
}

ScrollView* TutorialEntityWaitAutoScroll::FindList() const {
    Morvasta::UISystem& ui = GameRoot::UISystem();
    // Any popup value but SeasonPass means the event quest. The casts give both branches the one
    // base type that the conditional needs.
    const Morvasta::UIBase* shown = popup == PopupType::SeasonPass
                                        ? static_cast<Morvasta::UIBase*>(ui.GetShownUI<PageSeasonPass>())
                                        : static_cast<Morvasta::UIBase*>(ui.GetShownUI<PopupEventQuest>());
    return shown ? shown->Object().GetInChildren<ScrollView>() : nullptr;
}

Routine TutorialEntityWaitAutoScroll::Run() {
    while (!FindList()) {
        // Tells a screen that is not open yet, which is waited for without limit, from one that is
        // open but has no list. The choice of screen must stay the same as in FindList, or the
        // wait might never end.
        const bool screenShown = popup == PopupType::SeasonPass
                                     ? GameRoot::UISystem().GetShownUI<PageSeasonPass>() != nullptr
                                     : GameRoot::UISystem().GetShownUI<PopupEventQuest>() != nullptr;
        // A screen without a list has nothing to show.
        if (screenShown) {
            Done();
            co_return;
        }
        co_await NextFrame{};
    }
    scrollRect = FindList();
    co_await UnscaledSeconds(delay);
    // The screen may have closed during the delay, and the list with it.
    if (!scrollRect) {
        Done();
        co_return;
    }
    // A list that scrolls both ways counts as vertical.
    const int axis = scrollRect->vertical ? 1 : 0;
    const auto set = [this, axis](float position) {
        // Checked inside the setter, so that it can be called after any frame, even if the list
        // went away during it.
        if (!scrollRect) return;
        if (axis == 1) {
            scrollRect->SetVerticalPosition(position);
        } else {
            scrollRect->SetHorizontalPosition(position);
        }
    };
    set(1);
    // A list that fits reads back 0: it does not scroll.
    const Vec2 at = scrollRect->NormalizedPosition();
    // The position was just set to 1, so a list that scrolls reads back about 1 and 0.5 parts the
    // two cases. No frame passes between this trial and the setting of the start, so the jump is
    // not seen.
    if ((axis == 1 ? at.y : at.x) < 0.5f) {
        Done();
        co_return;
    }
    // A vertical list runs from its top down and back; a horizontal one from its start across and back.
    const float from = axis == 1 ? 1.f : 0.f;
    const float to = 1 - from;
    set(from);
    // The duration covers both ways. With a duration of 4 each way takes 2 seconds, and half a
    // second into the first a vertical list stands at 1 - 0.25 = 0.75.
    const float half = duration / 2;
    for (const auto& [start, end] : {std::pair{from, to}, std::pair{to, from}}) {
        // The last frame stops short of the end, so the exact end is set after the loop. With a
        // duration of 0 the loop is never entered and nothing is divided by zero. A list that goes
        // away ends both ways early, and Done still follows.
        for (float t = 0; t < half && scrollRect; t += Time::UnscaledDelta()) {
            set(start + (end - start) * (t / half));
            co_await NextFrame{};
        }
        set(end);
    }
    Done();
}
