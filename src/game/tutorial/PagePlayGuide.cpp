/*
 * Leads a new player through the first two stages as a list of named steps, which `curActionIdx`
 * walks through. `StartGuide` waits for the stage, picks the list and the first step; `RunStep`
 * calls a step and `OnClickNext` moves to the one after it, or hides the page past the end. A step
 * either points at an object, closing a hole around it until it is tapped, or waits for a value or
 * a popup, or goes on at once. `target` and `bWait` hold the guide back meanwhile, and
 * `disposables` holds what the step listens to. Each step begins with `Clear`, which resets these
 * three.
 */
#include "game/tutorial/PagePlayGuide.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Timers.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/facilities/MachineUpgrades.h"
#include "game/restaurant/scene/ClickCallback.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/restaurant/ui/InGameGuides.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/tutorial/TutorialFrame.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/widgets/ButtonPressed.h"

REGISTER_COMPONENT(PagePlayGuide);

namespace {

const Setting<bool> kPlayGuide{"tutorial.play-guide", true, "Guides a new player through the first two stages"};

// Scale of the hole against its target's frame. `Clear` puts it back for each step, so a step that
// wants a closer hole sets its own after `Clear` and before `Mask`.
constexpr float kPadding = 1.6f;
/// Buttons get a closer hole: the padding scales both sides, and a wide button's hole would reach past its panel.
constexpr float kButtonPadding = 1.2f;
constexpr float kCloseInSeconds = 0.6f;
/// On a row of a list the paw stands under the button's far end and points up at it, small enough to stay off the
/// next row's name and price: this far along the hole, at this scale.
constexpr float kRowPawAlong = 0.8f;
constexpr float kRowPawScale = 0.7f;
/// The camera looks a little above the first machine, so that its guests show too.
constexpr float kFirstMachineLookUp = 0.9f;
// The guide goes on when the count passes this, so at the third dish.
constexpr int kServesBeforeTheUpgrades = 2;
/// The first machine's caption stands under it, clear of the paw, with the camera on the machine.
constexpr Vec2 kMachineToast{0, -440};
/// The slot goal's hint, under its tag: the tag's top hangs 95 below the slot and it is 126 high.
constexpr float kSlotGoalHintY = -282;

// Looked up afresh on each call, because it belongs to whichever mode is current.
StageData& Stage() {
    return GameRoot::UserData().CurMode->StageData;
}

// Uses `find` so that asking for a number the stage lacks adds no empty entry; the result is null
// then.
std::shared_ptr<SlotData> Machine(int number) {
    const auto found = Stage().SlotState.find(number);
    return found == Stage().SlotState.end() ? nullptr : found->second;
}

InGameRestaurantStage* CurrentStage() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    return restaurant ? restaurant->CurInGameStage.Get() : nullptr;
}

InGameRestaurantSlotGroup* FirstMachineGroup() {
    InGameRestaurantStage* stage = CurrentStage();
    return stage && !stage->GetSlotList().empty() ? stage->GetSlotList().front().Get() : nullptr;
}

HUDTotal* Hud() {
    return GameRoot::UISystem().GetUI<HUDTotal>();
}

/// Hides the HUD but for its top bar, and its bottom bar when asked, so that only the guide's target stands out.
void ShowOnlyHudBars(bool withBottom) {
    // Everything goes off first, so a step that also wants the next-stage button has to show it
    // after this call.
    HUDTotal* hud = Hud();
    if (!hud) return;
    hud->HideAll();
    hud->ShowTopRoot();
    if (withBottom) hud->ShowBottomRoot();
}

SceneObject* Registered(TutorialIdent ident) {
    return GameRoot::TutorialSystem().ResolveTarget(ident);
}

// A stage without a row counts as finished, and so does one without machines, so that the guide
// doesn't wait for a level that can't come. With a maximum of 25, levels 25 and 24 give false.
bool AllMachinesAtMaximum() {
    const auto row = Morvasta::StageSet::GetData(Stage().StageIdx);
    if (!row) return true;
    return std::ranges::none_of(Stage().SlotState,
                                [&row](const auto& machine) { return machine.second->Level() < row->machine_max_lv; });
}

// The numbers don't rise with the steps: a fresh first stage logs 0 at the start, 3 at the
// level-up, 1 at the upgrades button and 2 at the next-stage button. A resumed one starts with 1.
void LogOpening(int idx) {
    LogEvent("m_stage_opening", {{"idx", idx}});
}

using TutorialFrame::ScreenFrame;

}  // namespace

// `StartGuide` doesn't look at the setting itself, so the caller has to ask here first.
bool PagePlayGuide::IsOn() {
    return kPlayGuide.Get();
}

void PagePlayGuide::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("textSpeech", textSpeech);
    fields.Link("speechRoot", speechRoot);
    fields.Link("maskTrans", maskTrans);
    fields.Link("dimImage", dimImage);
    fields.Link("maskBtn", maskBtn);
    fields.Link("clickObj", clickObj);
    fields.Link("touchLock", touchLock);
    fields.Link("toast", toast);
    fields.Link("toastTitle", toastTitle);
    fields.Link("toastDesc", toastDesc);
    fields.Link("upTail", upTail);
    fields.Link("downTail", downTail);
}

void PagePlayGuide::OnCreate() {
    UIBase::OnCreate();
    toast->SetActive(false);
}

void PagePlayGuide::OnHideBefore() {
    UIBase::OnHideBefore();
    // Goes first, so that nothing the last step listened to moves the guide on while the page
    // closes. The watches in `guideWatches` are not touched and live on.
    disposables.Clear();
    // The HUD and the camera come back as the stage has them, whichever step the guide ended on.
    if (HUDTotal* hud = Hud()) {
        hud->ShowTopRoot();
        hud->ShowBottomRoot();
        hud->ShowNextStageRoot();
    }
    if (InGameRestaurant* restaurant = InGameRestaurant::Current(); restaurant && restaurant->IngameCamera()) {
        // Steps lock the camera on the way. It is freed here except on stage 1, where it stays
        // locked.
        restaurant->IngameCamera()->SetAllowMove(Stage().StageIdx != 1);
    }
    if (nextMachineUpText) nextMachineUpText->Destroy();
}

const InGameNextSlotGuide* PagePlayGuide::SlotGoal() const {
    return nextMachineUi.Get();
}

SceneObject* PagePlayGuide::SlotGoalHint() const {
    return nextMachineUpText.Get();
}

// The hint hangs under the slot marker and not under this page, so it doesn't go with the page by
// itself.
void PagePlayGuide::OnDestroy() {
    if (nextMachineUpText) nextMachineUpText->Destroy();
}

// Waits for the stage and for the page's opening to end before it touches the layout. The second
// stage's list starts at its first step; the first stage's can resume further on, judged by the
// level of its first machine.
Routine PagePlayGuide::StartGuide(GuideType type) {
    co_await Until([] { return CurrentStage() != nullptr; });
    // The page's show switches every part of it on as it begins, which would undo the first step's layout and lock
    // the screen: a returning player's guide finds its stage ready at once.
    co_await Until([this] { return !IsShown() || !IsOpening(); });
    co_await EndOfFrame();
    // A guide closed before its stage was ready does nothing.
    if (!IsShown() || IsClosing()) co_return;
    touchLock->SetActive(false);
    Clear(false);
    // Removed before it is added, so that a second start doesn't leave two listeners and make one
    // click skip a step.
    maskBtn->onClick.Remove(this);
    maskBtn->onClick.Add(this, &PagePlayGuide::OnClickNext);

    if (type == GuideType::StageSecond) {
        steps = SecondStageSteps();
        curActionIdx = 0;
        co_return RunStep();
    }
    if (InGameRestaurantSlotGroup* group = FirstMachineGroup(); group && InGameRestaurant::Current()->IngameCamera()) {
        PanAndZoom& camera = *InGameRestaurant::Current()->IngameCamera();
        // Keeps the camera's own x and takes just the height from the machine.
        const Vec2 at{camera.Object().Position().x, group->Object().Position().y + kFirstMachineLookUp};
        camera.FocusPosition(at, camera.ZoomOutSize(), false);
    }
    steps = FirstStageSteps();
    int start = 0;
    int idx = 0;
    const auto first = Stage().SlotState.empty() ? nullptr : Stage().SlotState.begin()->second;
    // Level 2 means that the first level-up was made in an earlier run, so the guide resumes at
    // `kResumeStep`, or ends at once when there is nothing left to level. Level 1 starts from the
    // beginning.
    if (first && first->Level() >= 2) {
        if (AllMachinesAtMaximum()) {
            LogOpening(2);
            co_return Hide();
        }
        // `IndexOf` searches `steps`, which therefore has to be set before. A start past the
        // marker step leaves `nextMachineUi` empty, which is why the slot goal's steps test it.
        start = IndexOf(kResumeStep);
        idx = 1;
    }
    curActionIdx = start;
    LogOpening(idx);
    RunStep();
}

// Does nothing while a step is waiting or has a target, so whoever ends a step must have reset
// both. The next step runs inside this call, so a step that goes on at once has to do it as its
// last act, or its remaining lines would work on the next step's state.
void PagePlayGuide::OnClickNext() {
    if (bWait || target) return;
    if (++curActionIdx >= static_cast<int>(steps.size())) return Hide();
    RunStep();
}

void PagePlayGuide::OnClickPrevious() {
    if (--curActionIdx < 0) return Hide();
    RunStep();
}

void PagePlayGuide::RunStep() {
    if (curActionIdx >= 0 && curActionIdx < static_cast<int>(steps.size())) (this->*steps[curActionIdx].run)();
}

std::string_view PagePlayGuide::CurrentStep() const {
    return curActionIdx >= 0 && curActionIdx < static_cast<int>(steps.size()) ? steps[curActionIdx].name : "";
}

std::vector<std::string_view> PagePlayGuide::FirstStageStepNames() {
    std::vector<std::string_view> names;
    for (const Step& step : FirstStageSteps()) names.push_back(step.name);
    return names;
}

// An unknown name falls back to 0, which starts the guide from the beginning instead of stopping
// it.
int PagePlayGuide::IndexOf(std::string_view name) const {
    const auto found = std::ranges::find(steps, name, &Step::name);
    if (found == steps.end()) {
        Log::Error("The play guide has no step " + std::string(name));
        return 0;
    }
    return static_cast<int>(found - steps.begin());
}

// Takes down the last step's parts and listeners. With false the mask stays as it was, so the
// screen doesn't brighten between two steps. `touchLock` is left alone: `MaskOn` and the fallback
// in `Mask` release it.
void PagePlayGuide::Clear(bool maskTransClear) {
    if (maskTransClear) maskTrans->SetActive(false);
    maskBtn->Object().SetActive(false);
    speechRoot->SetActive(false);
    clickObj->SetActive(false);
    toast->SetActive(false);
    target = {};
    disposables.Clear();
    bWait = false;
    paddingValue = kPadding;
    pawUnderTheRow = false;
    ChangeCanvasDepth(false);
}

// On top while a hole is shown, so that the mask covers popups and the HUD too, and back among the
// pages otherwise.
void PagePlayGuide::ChangeCanvasDepth(bool top) {
    Canvas* canvas = GetCanvas();
    if (!canvas) return;
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(top ? "Top" : "Page");
    canvas->SetSortingOrder(top ? 20000 : 101);
}

void PagePlayGuide::SetFrame(SceneObject& rect, Rect viewport) const {
    TutorialFrame::Fit(rect, viewport);
}

// Lays the mask and the paw's frame over the object's place on the screen; false when it has none
// there. Pixels become shares of the screen: on 1000 by 2000, a frame from (250, 500) to (750,
// 1000) becomes (0.25, 0.25) to (0.75, 0.5).
bool PagePlayGuide::FitHole(SceneObject& hole, float zoom) {
    const std::optional<Rect> frame = ScreenFrame(hole, zoom);
    if (!frame) return false;
    const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const Rect viewport{frame->min / screen, frame->max / screen};
    SetFrame(*maskTrans, viewport);
    SetFrame(*clickObj, viewport);
    TutorialFrame::PlacePaw(*clickObj, viewport);
    // Comes after `PlacePaw`, whose placement it overrides.
    if (pawUnderTheRow && clickObj->ChildCount() > 0) {
        SceneObject& paw = clickObj->Child(0);
        paw.SetAnchors({kRowPawAlong, 0}, {kRowPawAlong, 0});
        paw.SetLocalScale({kRowPawScale, kRowPawScale});
    }
    // Measured with the final padding, not with `zoom`, so the area for taps has its end size even
    // while the hole is still closing.
    if (const std::optional<Rect> area = ScreenFrame(hole, paddingValue)) ClickAble = *area;
    return true;
}

// Closes the hole from `zoomoutValue` to `paddingValue` within `time`, then shows the paw. `bWait`
// and the lock stay on until the end, so a tap during the closing doesn't count. The time is
// unscaled, so a paused game doesn't stop it.
Routine PagePlayGuide::MaskOn(Ref<SceneObject> hole, float finishWait, bool arrowOn, float time) {
    touchLock->SetActive(true);
    bWait = true;
    ChangeCanvasDepth(true);
    if (hole) {
        maskTrans->SetActive(true);
        maskBtn->Object().SetActive(true);
        if (target) target->SetActive(true);
        if (FitHole(*hole, zoomoutValue)) {
            // Ends early when the object is destroyed meanwhile. With a `time` of 0 the body is
            // skipped, so nothing is divided by it.
            for (float elapsed = 0; elapsed < time && hole; elapsed += Time::UnscaledDelta()) {
                // Fast at first, then slowing: half way, at 0.3 of 0.6 seconds, t is already 1 -
                // 0.5^4 = 0.94.
                const float t = Evaluate(Ease::OutQuart, elapsed / time);
                FitHole(*hole, zoomoutValue + (paddingValue - zoomoutValue) * t);
                co_await NextFrame();
            }
            if (hole && FitHole(*hole, paddingValue) && maskTrans->IsActive()) clickObj->SetActive(arrowOn);
        }
    }
    if (finishWait > 0) {
        co_await UnscaledSeconds(finishWait);
    } else {
        co_await NextFrame();
    }
    // From here on `OnFrame` keeps the hole on its object and `TapThrough` accepts taps.
    bWait = false;
    touchLock->SetActive(false);
}

void PagePlayGuide::Mask(SceneObject* hole) {
    if (!hole || !ScreenFrame(*hole, paddingValue)) {
        // Nothing on the screen to point at: the guide goes on rather than hold the player for ever.
        Log::Warning("The play guide's step " + std::to_string(curActionIdx) + " has no target on the screen");
        target = {};
        // Put off by a frame because callers such as `LevelUp` still show their toast after
        // `Mask`; going on at once would put that toast over the next step. The wait and the lock
        // are released here, as `MaskOn` doesn't run in this case.
        Timers::NextFrame({disposables, [this] {
                               bWait = false;
                               touchLock->SetActive(false);
                               OnClickNext();
                           }});
        return;
    }
    // Blocks `OnClickNext` until `TapThrough` has seen the tap, so clicks on the mask button don't
    // move the guide on.
    target = hole;
    StartRoutine(MaskOn(hole, 0, true, kCloseInSeconds));
}

void PagePlayGuide::OnFrame() {
    UIBase::OnFrame();
    // The window may change shape, or the camera move, while the hole waits for its tap.
    if (!bWait && target && maskTrans->IsActive()) FitHole(*target, paddingValue);
    // After the refit above, so that a tap is tested against where the object is now.
    TapThrough();
}

// Counts a press seen while the hole is open, followed by a release inside `ClickAble`. The tap is
// then handed to the real object, so the player's action takes effect as usual.
void PagePlayGuide::TapThrough() {
    if (bWait || !target) return;
    const Input& input = Input::Get();
    if (input.PointerPressed()) isClicked = true;
    if (!isClicked || !input.PointerReleased()) return;
    const Vec2 point = input.PointerPosition();
    if (!TutorialFrame::Contains(ClickAble, point)) return;
    isClicked = false;
    // `target` is still set while the tap is handed on, so an `OnClickNext` set off by it is
    // ignored and one tap moves one step. It is cleared next, or the call below would be ignored
    // as well.
    TutorialFrame::PassTap(*target, point);
    target = {};
    OnClickNext();
}

// The position counts from the middle of the parent, whatever anchors the layout gave the toast.
// Both tails are switched off, and `Clear` hides the toast again.
void PagePlayGuide::ShowToast(const std::string& titleKey, const std::string& descKey, Vec2 position) {
    toastTitle->SetKey(titleKey);
    toastDesc->SetKey(descKey);
    toast->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    toast->SetPivot({0.5f, 0.5f});
    toast->SetAnchoredPosition(position);
    upTail->SetActive(false);
    downTail->SetActive(false);
    toast->SetActive(true);
    if (Animator* fade = toast->Get<Animator>()) fade->PlayFromStart("Show_Opacity");
}

// `bWait` makes clicks on the mask button count for nothing until the panel is there and half a
// second has passed.
Routine PagePlayGuide::WaitIngameUpgradeUI() {
    bWait = true;
    maskBtn->Object().SetActive(true);
    co_await Until([] { return GameRoot::UISystem().GetActiveFloatingUI<InGameUpgradeUI>() != nullptr; });
    co_await UnscaledSeconds(0.5);
    bWait = false;
}

// The list has to have an item before its first button can be found. The padding is set here
// because the step's `Clear` has already reset it.
Routine PagePlayGuide::MaskPopupUpgradeBtn() {
    co_await Until([] {
        const auto* popup = GameRoot::UISystem().GetShownUI<PopupUpgrades>();
        return popup && popup->GetItemCount() >= 1;
    });
    paddingValue = kButtonPadding;
    pawUnderTheRow = true;
    Mask(GameRoot::TutorialSystem().GetTarget(TutorialIdent::PopupUpgrade_FirstBtn, 1, -1));
}

void PagePlayGuide::HookUpgradesPopup(bool show) {
    const auto hook = [this, show](PopupUpgrades& popup) {
        (show ? popup.OnUIShowBefore : popup.OnUIHideAfter).Add(disposables, [this] { OnClickNext(); });
    };
    // A popup that is returned at once is hooked here; the callback is handed over for one that
    // comes later. The hook belongs to `disposables`, so it goes with the step.
    if (PopupUpgrades* popup = GameRoot::UISystem().GetUI<PopupUpgrades>({disposables, hook})) hook(*popup);
}

// The order of this table is the order of the guide. Resuming finds its step by name, so a step
// can be put in without moving that point, but a renamed one has to be renamed in `kResumeStep`
// too.
std::span<const PagePlayGuide::Step> PagePlayGuide::FirstStageSteps() {
    static constexpr Step kSteps[] = {
        {"slot-marker", &PagePlayGuide::MakeSlotMarker},
        {"earn-level-up", &PagePlayGuide::EarnTheLevelUp},
        {"tap-machine", &PagePlayGuide::TapTheMachine},
        {"wait-for-panel", &PagePlayGuide::WaitForThePanel},
        {"level-up", &PagePlayGuide::LevelUp},
        {"level-up-done", &PagePlayGuide::EndTheLevelUp},
        {"serve-dishes", &PagePlayGuide::ServeDishes},
        {"tap-upgrades", &PagePlayGuide::TapTheUpgrades},
        {"afford-upgrade", &PagePlayGuide::AffordTheUpgrade},
        {"buy-upgrade", &PagePlayGuide::BuyTheUpgrade},
        {"close-upgrades", &PagePlayGuide::CloseTheUpgrades},
        {"meet-new-cat", &PagePlayGuide::MeetTheNewCat},
        {"show-slot-goal", &PagePlayGuide::ShowTheSlotGoal},
        {"hide-slot-goal", &PagePlayGuide::HideTheSlotGoal},
        {"top-levels", &PagePlayGuide::TopLevels},
        {"next-stage", &PagePlayGuide::NextStage},
    };
    return kSteps;
}

// None of these waits for a tap: each calls `OnClickNext` at its end, so the whole list runs
// through in one call and the page hides.
std::span<const PagePlayGuide::Step> PagePlayGuide::SecondStageSteps() {
    static constexpr Step kSteps[] = {
        {"open-first-machine", &PagePlayGuide::OpenTheFirstMachine},
        {"settle", &PagePlayGuide::Settle},
        {"point-to-next-stage", &PagePlayGuide::PointToTheNextStage},
    };
    return kSteps;
}

// Loads the marker for the first machine's second slot and goes on when it has arrived. It is kept
// hidden until `ShowTheSlotGoal`; without a second slot it isn't set up, but the guide goes on all
// the same.
void PagePlayGuide::MakeSlotMarker() {
    Clear(false);
    GameRoot::UISystem().LoadFloatingUI<InGameNextSlotGuide>(
        {disposables, [this](InGameNextSlotGuide& guide) {
             guide.Object().SetActive(false);
             InGameRestaurantSlotGroup* group = FirstMachineGroup();
             if (group && group->GetSlots().size() > 1 && group->GetSlots()[1]) {
                 guide.Init(&group->GetSlots()[1]->Object(), 1,
                            Morvasta::Define::ValueOr("machine_value_doubleup_lv1", 10));
             }
             nextMachineUi = &guide;
             OnClickNext();
         }});
}

void PagePlayGuide::EarnTheLevelUp() {
    Clear(true);
    ShowOnlyHudBars(false);
    // The first level-up as the machine's panel prices it.
    const auto upgrade = MachineUpgrades::GetUpgradeData(1, 1);
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
    // Without a price row the price is 0, so a balance of 0 is already enough.
    const BigInt price = upgrade ? upgrade->UpgradePrice : BigInt(0);
    GameRoot::UserData().CurMode->Money.Subscribe(disposables, [this, price](const BigInt& money) {
        // Goes on in the next frame, since the next step's `Clear` drops the very subscription
        // that is running here.
        if (money >= price) Timers::NextFrame({disposables, [this] { OnClickNext(); }});
    });
}

void PagePlayGuide::TapTheMachine() {
    Clear(false);
    if (PanAndZoom* camera = InGameRestaurant::Current()->IngameCamera()) camera->SetAllowMove(false);
    InGameRestaurantSlotGroup* group = FirstMachineGroup();
    // With the panel already open there is nothing left to tap.
    if (GameRoot::UISystem().GetActiveFloatingUI<InGameUpgradeUI>()) return OnClickNext();
    SceneObject* slot = Registered(TutorialIdent::Stage1_FirstSlot);
    // No registered slot: the first slot of the first machine stands in for it.
    if (!slot && group && !group->GetSlots().empty() && group->GetSlots().front()) {
        slot = &group->GetSlots().front()->Object();
    }
    if (!slot) return OnClickNext();
    // `Mask` measures the slot as it stands, so it gets its full size first.
    slot->SetLocalScale(1);
    Mask(slot);
    ShowToast("str_tutorial_machine_title1", "str_tutorial_machine_desc1", kMachineToast);
}

void PagePlayGuide::WaitForThePanel() {
    Clear(true);
    maskBtn->Object().SetActive(true);
    // The page is passed as an argument, not captured: a coroutine keeps its arguments, while the
    // lambda's captures would be gone at its first pause.
    StartRoutine([](PagePlayGuide* self) -> Routine {
        co_await self->WaitIngameUpgradeUI();
        self->OnClickNext();
    }(this));
}

void PagePlayGuide::LevelUp() {
    Clear(true);
    bWait = true;
    touchLock->SetActive(true);
    paddingValue = kButtonPadding;
    // The tap goes through to the real button, so one tap ends this step.
    Mask(Registered(TutorialIdent::Machine_UpgradeBtn));
    LogOpening(3);
    ShowToast("str_tutorial_lvup_title1", "str_tutorial_lvup_desc1", {-155, -180});
}

void PagePlayGuide::EndTheLevelUp() {
    Clear(true);
    OnClickNext();
}

void PagePlayGuide::ServeDishes() {
    Clear(true);
    IStaff* own = InGameRestaurant::Current() ? InGameRestaurant::Current()->GetMainStaff() : nullptr;
    // Without a main staff member there is nothing to count, so the step is passed over.
    if (!own) return OnClickNext();
    own->ServeCount.Set(0);
    // The restaurant stays the player's while the cat serves; the screen is taken only as the guide goes on.
    own->ServeCount.Subscribe(disposables, [this](int served) {
        // The count started again at 0 above, so earlier dishes don't matter: 0, 1 and 2 return
        // here and 3 goes on.
        if (served <= kServesBeforeTheUpgrades) return;
        maskBtn->Object().SetActive(true);
        Timers::NextFrame({disposables, [this] { OnClickNext(); }});
    });
}

void PagePlayGuide::TapTheUpgrades() {
    Clear(true);
    GameRoot::UISystem().SetFloatingUITargetAniHide<InGameUpgradeUI>();
    maskBtn->Object().SetActive(true);
    if (PanAndZoom* camera = InGameRestaurant::Current()->IngameCamera()) camera->SetAllowMove(false);
    // The bars come back before `Mask`, which needs its button on the screen.
    ShowOnlyHudBars(true);
    LogOpening(1);
    paddingValue = kButtonPadding;
    Mask(Registered(TutorialIdent::HUD_UpgradeBtn));
}

void PagePlayGuide::AffordTheUpgrade() {
    Clear(true);
    if (const auto row = Morvasta::StageUpgrade::GetData(1, 1)) {
        Reactive<BigInt>& money = GameRoot::UserData().CurMode->Money;
        // Tops the money up to the price and no further: with a cost of 100, 30 becomes 100 and
        // 150 stays.
        if (money.Value() < row->cost) money.Set(row->cost);
    }
    HookUpgradesPopup(true);
}

void PagePlayGuide::BuyTheUpgrade() {
    Clear(true);
    // Holds the guide while the routine waits for the popup's list; `MaskOn` or the fallback in
    // `Mask` releases it.
    bWait = true;
    dimImage->SetActive(false);
    StartRoutine(MaskPopupUpgradeBtn());
}

void PagePlayGuide::CloseTheUpgrades() {
    Clear(true);
    dimImage->SetActive(false);
    // The player closes the popup in their own time; the guide goes on after it has hidden.
    HookUpgradesPopup(false);
}

void PagePlayGuide::MeetTheNewCat() {
    Clear(true);
    // The two steps before switched the dimming off for the popup.
    dimImage->SetActive(true);
    bWait = true;
    Mask(Registered(TutorialIdent::Stage1_FirstStaff));
}

void PagePlayGuide::ShowTheSlotGoal() {
    Clear(true);
    if (nextMachineUi) nextMachineUi->Object().SetActive(true);
    const auto first = Machine(1);
    // The hint is for a machine still short of level 10: it shows at 9 and not at 10.
    if (first && first->Level() <= 9 && nextMachineUi) {
        // Under the goal's tag, which hangs below the slot: both stay in front of the counter, clear of the cats.
        SceneObject& hint = Templates::Instantiate("UI/InGame/TextTutorial_LevelUp", &nextMachineUi->Object());
        hint.SetSiblingIndex(0);
        hint.SetLocalPosition({0, kSlotGoalHintY});
        nextMachineUpText = &hint;
    }
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->CreateMannequin();
    OnClickNext();
}

// Runs in the same call as `ShowTheSlotGoal`, so it takes the goal away just when the second slot
// is already open. Otherwise the goal stays, and `TopLevels` hides it when that slot opens.
void PagePlayGuide::HideTheSlotGoal() {
    Clear(true);
    ShowOnlyHudBars(true);
    const auto first = Machine(1);
    if (first && first->SlotCount() > 1) {
        if (nextMachineUi) nextMachineUi->Object().SetActive(false);
        if (nextMachineUpText) nextMachineUpText->SetActive(false);
    }
    OnClickNext();
}

void PagePlayGuide::TopLevels() {
    Clear(true);
    ShowOnlyHudBars(true);
    if (HUDTotal* hud = Hud()) hud->ShowNextStageRoot();
    for (const auto& [number, machine] : Stage().SlotState) {
        machine->LevelProperty.Subscribe(disposables, [this](int) {
            // A change on one machine tests them all again, so the order in which they reach the
            // top doesn't matter.
            if (AllMachinesAtMaximum()) Timers::NextFrame({disposables, [this] { OnClickNext(); }});
        });
    }
    const auto first = Machine(1);
    if (nextMachineUi && first && first->SlotCount() <= 1) {
        // The goal is still open here, so it is hidden when the count rises from 1 to 2.
        first->SlotCountProperty.Subscribe(disposables, [this](int open) {
            if (open <= 1) return;
            if (nextMachineUi) nextMachineUi->Object().SetActive(false);
            if (nextMachineUpText) nextMachineUpText->SetActive(false);
        });
    }
}

void PagePlayGuide::NextStage() {
    Clear(true);
    ShowOnlyHudBars(true);
    if (HUDTotal* hud = Hud()) hud->ShowNextStageRoot();
    LogOpening(2);
    // The last step: its tap moves the index past the end, and the page hides.
    Mask(Registered(TutorialIdent::HUD_NextStageBtn));
}

void PagePlayGuide::OpenTheFirstMachine() {
    Clear(true);
    const auto first = Machine(1);
    InGameRestaurantSlotGroup* group = FirstMachineGroup();
    // A machine that already has an open slot is left as it is, so running the guide again opens
    // nothing twice.
    if (first && first->SlotCount() == 0 && group) {
        group->Tutorial_OpenSlot();
        if (!group->GetSlots().empty() && group->GetSlots().front()) group->GetSlots().front()->OpenBox();
    }
    OnClickNext();
}

void PagePlayGuide::Settle() {
    Clear(true);
    OnClickNext();
}

void PagePlayGuide::PointToTheNextStage() {
    Clear(true);
    // Captures nothing, because the watches below call it after this page is gone.
    const auto showArrow = [] {
        if (HUDTotal* hud = Hud()) hud->ShowClearBtnArrow(true);
    };
    if (AllMachinesAtMaximum()) {
        showArrow();
    } else {
        // These outlive the page: the arrow waits for the last machine's top level.
        Scope& watches = GameRoot::TutorialSystem().guideWatches;
        // Drops the watches of an earlier run, so that they don't pile up.
        watches.Clear();
        for (const auto& [number, machine] : Stage().SlotState) {
            machine->LevelProperty.OnChange(watches, [showArrow](int) {
                if (!AllMachinesAtMaximum()) return;
                showArrow();
                // Comes last, as it also removes the watch that is running; the arrow is thus
                // switched on once.
                GameRoot::TutorialSystem().guideWatches.Clear();
            });
        }
    }
    OnClickNext();
}
