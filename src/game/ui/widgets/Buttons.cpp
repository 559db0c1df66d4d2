/*
 * Behaviour laid over engine buttons and toggles: a reward button with an optional one-tap guard,
 * a menu button with an animated lock, a scale effect while pressed, and an on/off switch.
 * ButtonIconText and SwitchController subscribe to their widget in OnCreate and pass its events on
 * to a callback that the caller sets. For the lock, StateMachineObserver republishes the
 * animator's updates, and BottomComponent listens to them to learn when the unlock animation has
 * ended.
 */
#include "game/ui/widgets/Buttons.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Toggle.h"
#include "game/frame/MvUtility.h"
#include "game/progression/Economy.h"

REGISTER_COMPONENT(ButtonIconText);
REGISTER_COMPONENT(StateMachineObserver);
REGISTER_COMPONENT(BottomComponent);
REGISTER_COMPONENT(ButtonScale);
REGISTER_COMPONENT(SwitchController);

namespace {

constexpr std::string_view kUnlockState = "UnLock";
/// The reward's own icon, whatever its grade.
constexpr int kAnyGrade = -1;

}  // namespace

void ButtonIconText::Describe(Fields& fields) {
    fields.Value("OneClick", OneClick);
    fields.OptionalLink("btn", btn);
    fields.OptionalLink("icon", icon);
    fields.OptionalLink("text", text);
    fields.OptionalLink("layout", layout);
}

void ButtonIconText::OnCreate() {
    if (btn) btn->onClick.Add(this, &ButtonIconText::OnClickBtn);
}

void ButtonIconText::OnActivate() {
    if (OneClick && btn) btn->SetInteractable(true);
    CheckLayout();
}

void ButtonIconText::CheckLayout() {
    // Only a hidden icon removes the side padding; top and bottom keep their values.
    if (!layout || !icon || icon->Object().IsActive()) return;
    Padding padding = layout->Padding();
    padding.left = 0;
    padding.right = 0;
    layout->SetPadding(padding);
}

void ButtonIconText::SetData(Config::RewardType rewardType, int rewardIdx, const BigInt& amount, bool shortCnt) {
    if (btn) btn->SetInteractable(true);
    if (icon) icon->SetSprite(ProjectUtility::GetRewardIconImg(rewardType, rewardIdx, kAnyGrade));
    SetCnt(amount, shortCnt);
}

void ButtonIconText::SetCnt(const BigInt& amount, bool shortCnt) {
    SetCnt(shortCnt ? Morvasta::MvUtility::CalculateMoneyToString(amount) : amount.ToString());
}

void ButtonIconText::SetCnt(std::string_view value) {
    if (text) text->SetText(value);
}

void ButtonIconText::SetIcon(Sprite sprite) {
    if (btn) btn->SetInteractable(true);
    if (icon) icon->SetSprite(std::move(sprite));
}

void ButtonIconText::SetBtnEnable(bool value) {
    if (btn) btn->SetInteractable(value);
}

void ButtonIconText::OnClickBtn() {
    // Held while it runs: the click may set a new one, or close the screen.
    const Callback<> click = OnClick;
    // OnActivate can turn a one-tap button on again while its callback is still empty from the
    // last run, so a tap may find nothing to call.
    if (click) click();
    if (!OneClick) return;
    OnClick = {};
    // Stays off until OnActivate, SetData, SetIcon or SetBtnEnable turns it on again.
    if (btn) btn->SetInteractable(false);
}

Image* ButtonIconText::GetImage() const {
    return icon.Get();
}

Label* ButtonIconText::GetText() const {
    return text.Get();
}

Button* ButtonIconText::GetBtn() const {
    return btn.Get();
}

void StateMachineObserver::OnCreate() {
    Animator* animator = Object().Get<Animator>();
    if (!animator) return;
    animator->stateUpdated.Add(this, [this](const AnimatorStateInfo& state) { onStateUpdate(state); });
}

void BottomComponent::Describe(Fields& fields) {
    fields.Link("btn", btn);
    fields.OptionalLink("lockAni", lockAni);
    fields.OptionalLink("lockObj", lockObj);
    fields.OptionalLink("TimeObj", TimeObj);
}

void BottomComponent::Set(bool locked) {
    lockState = locked;
    // Drops the watch of an earlier call first: locking twice must not leave two listeners, and an
    // unlocked button needs none.
    unlockWatch.Clear();
    btn->SetInteractable(!locked);
    Morvasta::MvUtility::SetActiveCheck(lockObj, locked);
    if (TimeObj) TimeObj->SetActive(!locked);
    if (locked) WatchUnlock();
}

void BottomComponent::WatchUnlock() {
    // The observer must sit on the same object as lockAni. Without one, nothing here hides the
    // lock when the animation ends.
    StateMachineObserver* observer = lockAni ? lockAni->Object().Get<StateMachineObserver>() : nullptr;
    if (!observer) return;
    observer->onStateUpdate.Add(unlockWatch, [this](const AnimatorStateInfo& state) {
        // A normalizedTime of 1 means played through once, so 0.6 in the unlock state is passed
        // over, as is any progress in another state.
        if (state.name != kUnlockState || state.normalizedTime < 1) return;
        btn->SetInteractable(true);
        // Makes this a one-time step, even if the animator goes on reporting the finished state.
        unlockWatch.Clear();
        Morvasta::MvUtility::SetActiveCheck(lockObj, false);
    });
}

void BottomComponent::UnLock() {
    // The lock object stays visible here so that the animation can be seen; the watch started by
    // Set(true) hides it at the end.
    if (lockAni) lockAni->Play(kUnlockState);
    if (TimeObj) TimeObj->SetActive(true);
    btn->SetInteractable(true);
}

void BottomComponent::Lock() {
    btn->SetInteractable(false);
    Morvasta::MvUtility::SetActiveCheck(lockObj, true);
}

void ButtonScale::Describe(Fields& fields) {
    fields.OptionalLink("tweenTarget", tweenTarget);
    fields.Value("pressed", pressed);
    fields.Value("duration", duration);
}

void ButtonScale::OnCreate() {
    button = Object().Get<Button>();
    if (!button) {
        // Leaves before isInit is set, so OnDeactivate will not apply a scale that was never read.
        Destroy();
        return;
    }
    if (isInit) return;
    isInit = true;
    if (!tweenTarget) tweenTarget = Ref<SceneObject>(&Object());
    // The resting scale is read once, before any press. Read again during a tween, it would take a
    // shrunken size for the normal one.
    mScale = tweenTarget->LocalScale();
}

void ButtonScale::OnDeactivate() {
    // Jumps back without a tween, so that an object hidden in mid-press does not come back
    // shrunken.
    if (isInit) InitScale();
}

void ButtonScale::OnPointerDown(const PointerEvent&) {
    isPress = true;
    StartAni(true);
}

void ButtonScale::OnPointerUp(const PointerEvent&) {
    isPress = false;
    StartAni(false);
}

void ButtonScale::OnPointerEnter(const PointerEvent&) {
    // isPress outlasts sliding off the button, so a finger that slides back on shrinks it again,
    // while a pointer merely passing over does nothing.
    if (isPress) StartAni(true);
}

void ButtonScale::OnPointerExit(const PointerEvent&) {
    if (isPress) StartAni(false);
}

void ButtonScale::StartAni(bool down) {
    if (!tweenTarget) return;
    // Ends the running tween so that two never drive the same scale. A resting scale of (1, 1)
    // gives a goal of (0.9, 0.9) by default.
    tweenerCore.Kill();
    const Vec2 goal = down ? mScale * pressed : mScale;
    tweenerCore = Tweens::Scale(tweenTarget, goal, duration).SetEase(Ease::Linear).SetUnscaled();
}

void ButtonScale::InitScale() {
    tweenerCore.Kill();
    if (tweenTarget) tweenTarget->SetLocalScale(mScale);
}

void SwitchController::Describe(Fields& fields) {
    fields.Link("switchToggle", switchToggle);
    fields.Links("onIcon", onIcon);
    fields.Links("offIcon", offIcon);
}

void SwitchController::OnCreate() {
    switchToggle->onValueChanged.Add(this, &SwitchController::OnClickSwitch);
}

void SwitchController::SetToggle(bool on) {
    // Setting the toggle can call OnClickSwitch, which must update the icons but not tell onClick.
    // The flag is lowered again below in case the toggle raises no event; left up, it would
    // swallow the player's next tap.
    skipEventTrigger = true;
    switchToggle->SetOn(on);
    skipEventTrigger = false;
}

void SwitchController::SetObject(bool on) {
    for (const Ref<SceneObject>& object : onIcon) {
        if (object) object->SetActive(on);
    }
    for (const Ref<SceneObject>& object : offIcon) {
        if (object) object->SetActive(!on);
    }
}

void SwitchController::OnClickSwitch(bool on) {
    SetObject(on);
    // Only turning on is told; turning off just swaps the icons.
    if (!skipEventTrigger && on && onClick) onClick();
    skipEventTrigger = false;
}
