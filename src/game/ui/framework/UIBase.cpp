/*
 * Carries a UI through its phases: Opening, Open, Closing and Hidden. Show locks the close button
 * and turns the children off, and activation starts the opening. From there the animator drives
 * the steps through its state changes; without one, OnActivate and Hide call the same steps
 * directly. Callbacks are run at four points, before and after showing and hiding, and are used up
 * as they run. The rest handles canvas sorting and small timers.
 */
#include "game/ui/framework/UIBase.h"

#include "engine/animation/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Timers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/SoundPlayer.h"

namespace Morvasta {
namespace {

constexpr const char* kPopupSound = "popup";

constexpr int kParticleOrderOffset = 88;
constexpr int kAutoRemoveTick = 61;

}  // namespace

void UIBase::Describe(Fields& fields) {
    fields.Value("ui-type", uiType);
    fields.Value("show-state", uiShowStateName);
    fields.Value("manual-animator", manualAnimator);
    fields.Value("touch-lock-time", touchLockTime);
    fields.Value("dont-close", DontCloseInteraction);
    fields.Value("batch-particle-order", batchParticleOrder);
    fields.Value("sorting-orders", sortingOrders);
    fields.Links("sortingObjects", sortingObjects);
    fields.OptionalLink("closeBtn", closeBtn);
    fields.Method("Hide", [this] { Hide(); });
}

Canvas* UIBase::GetCanvas() const {
    return Object().Get<Canvas>();
}

void UIBase::OnCreate() {
    activeAnimator = Object().Get<Animator>();
    if (activeAnimator) FollowAnimator();
    if (closeBtn) closeBtn->onClick.Add(this, &UIBase::Hide);
}

// States are matched by name, so an animator needs Init, Idle and Hide. If Hide is not left,
// OnHideAfter does not run and the UI stays active in the Closing phase.
void UIBase::FollowAnimator() {
    activeAnimator->stateEntered.Add(this, [this](const AnimatorStateInfo& state) {
        if (state.name == "Idle") OnShowAfter();
        if (state.name == "Hide") {
            phase = Phase::Closing;
            OnHideBefore();
        }
    });
    activeAnimator->stateExited.Add(this, [this](const AnimatorStateInfo& state) {
        if (state.name == "Init") OnShowBefore();
        if (state.name == "Hide") OnHideAfter();
    });
}

void UIBase::OnActivate() {
    phase = Phase::Opening;
    // Every popup chimes as it opens.
    if (uiType == UIBaseType::Popup) SoundPlayer::PlaySound(kPopupSound);
    SetInteractable(true);
    if (!activeAnimator) {
        OnShowBefore();
        OnShowAfter();
        LockCloseButton(false);
    } else if (!manualAnimator) {
        activeAnimator->SetEnabled(true);
        activeAnimator->PlayFromStart(uiShowStateName);
        // Opens the close button that Show locked, in unscaled time, so a changed game speed does
        // not stretch the wait. A manual animator gets neither the clip nor this timer, which is
        // why Show leaves its button unlocked.
        Timers::AfterUnscaled(touchLockTime, {WhileActive(), [this] { LockCloseButton(false); }});
    }
}

void UIBase::Show() {
    if (IsShown()) return;
    LockCloseButton(!manualAnimator);
    SetChildrenActive(false);
}

void UIBase::ShowImediately() {
    if (!activeAnimator) return;
    activeAnimator->ResetTrigger("Hide");
    activeAnimator->PlayFromStart(uiShowStateName);
}

void UIBase::OnShowBefore() {
    SetChildrenActive(true);
    hooks.showBefore.CallOnce();
    OnUIShowBefore.RaiseAndClear();
}

void UIBase::OnShowAfter() {
    // Entering Idle while the UI is already closing must not turn the phase back to Open.
    if (IsOpening()) phase = Phase::Open;
    OnUIShowAfter.RaiseAndClear();
}

void UIBase::Hide() {
    const bool wasShown = IsShown();
    // Set before the callbacks run: if one of them activates the UI again the phase becomes
    // Opening, and the check below sees that and leaves it open.
    if (wasShown) phase = Phase::Closing;
    LockCloseButton(true);
    RunHideCallbacks();
    // One of those callbacks may have opened this very UI again.
    if (!wasShown || !IsClosing()) return;
    SetInteractable(false);
    // On an inactive object the animator would not play Hide through to its exit, so the last step
    // is called directly.
    if (activeAnimator && Object().IsActiveInHierarchy()) {
        activeAnimator->PlayFromStart("Hide");
    } else {
        OnHideAfter();
    }
}

void UIBase::RunHideCallbacks() {
    Signal<> callers;
    // The list is moved out first, so a callback that hooks.hide or a caller adds meanwhile waits
    // for the next hide.
    callers.Swap(OnUIHide);
    hooks.hide.CallOnce();
    callers();
}

void UIBase::OnHideAfter() {
    // Phase and active state are settled before the callbacks, so one that shows this UI again is
    // not undone afterwards.
    phase = Phase::Hidden;
    SetActive(false);
    hooks.hideAfter.CallOnce();
    OnUIHideAfter.RaiseAndClear();
}

void UIBase::SetChildrenActive(bool active) {
    for (SceneObject* child : std::vector(Object().Children())) child->SetActive(active);
}

void UIBase::SetInteractable(bool value) const {
    if (CanvasGroup* group = Object().Get<CanvasGroup>()) group->interactable = value;
}

void UIBase::LockCloseButton(bool locked) const {
    if (closeBtn) closeBtn->acceptsTouches = !locked;
}

void UIBase::SaveOringSortingData() {
    if (const Canvas* canvas = GetCanvas()) originSortingData = {canvas->SortingLayerName(), canvas->SortingOrder()};
}

void UIBase::RecoverySortingData() {
    Canvas* canvas = GetCanvas();
    if (!canvas || originSortingData.sortingLayerName.empty()) return;
    canvas->SetSortingLayerName(originSortingData.sortingLayerName);
    canvas->SetSortingOrder(originSortingData.sortingOrder);
}

// Sorts relative to the canvas, so it has to run again after the canvas order changes. On a canvas
// at 100 with sortingOrders holding just 3, the first object gets 103, the second falls back to
// 101, and batched particles get 188. The batch comes last, so it overrides the order of a child
// emitter that is also listed.
void UIBase::ReOderParticleInUIBase() {
    const Canvas* canvas = GetCanvas();
    if (!canvas) return;
    const auto sortAbove = [canvas](Drawable* part, int offset) {
        if (!part) return;
        part->SetSortingLayerName(canvas->SortingLayerName());
        part->SetSortingOrder(canvas->SortingOrder() + offset);
    };
    for (std::size_t i = 0; i < sortingObjects.size(); ++i) {
        if (!sortingObjects[i]) continue;
        sortAbove(sortingObjects[i]->Get<Drawable>(), i < sortingOrders.size() ? sortingOrders[i] : 1);
    }
    if (!batchParticleOrder) return;
    for (ParticleEmitter* particles : Object().GetAllInChildren<ParticleEmitter>(Search::IncludeInactive)) {
        sortAbove(particles, kParticleOrderOffset);
    }
}

void UIBase::WaitCallback(float seconds, Callback<> callback) {
    if (IsRunning()) Timers::After(seconds, {WhileActive(), std::move(callback)});
}

void UIBase::StartAutoRemovePopup(Callback<> completeCB) {
    removeComplete = std::move(completeCB);
    removeTimer = 0;
}

void UIBase::CheckRemovePopup() {
    // Counts calls and not seconds: calls 1 to 60 return here and the 61st runs the callback. The
    // callback is used up by that, while the counter starts again from 0.
    if (++removeTimer < kAutoRemoveTick) return;
    removeTimer = 0;
    removeComplete.CallOnce();
}

}  // namespace Morvasta

REGISTER_COMPONENT(Morvasta::UIBase);
