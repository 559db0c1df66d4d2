/*
 * Gives a control its pressed and switched-off looks and turns taps into clicks. Pointer events
 * record only the pressed state and when it changed; `DrawnScale` works out the size from the
 * clock whenever `Affect` asks, so nothing has to be stepped each frame.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIHooks.h"

REGISTER_COMPONENT(Button);

namespace {

constexpr double kPressSeconds = 0.05;
constexpr double kReleaseSeconds = 0.22;
constexpr std::string_view kNoSound = "none";

}  // namespace

void Pressable::Describe(Fields& fields) {
    fields.Value("interactable", interactable);
    fields.Value("disabled-sprite", disabledSprite);
    fields.Value("pressed-scale", pressedScale);
}

void Pressable::SetInteractable(bool value) {
    if (std::exchange(interactable, value) != value) ShowState();
}

bool Pressable::AnswersTaps() const {
    return interactable && CanvasGroup::AllowsInteraction(Object());
}

void Pressable::Affect(Inherited& inherited) const {
    inherited.grey |= !interactable && !disabledSprite;
    const float scale = DrawnScale();
    if (scale == 1) return;
    const Vec2 centre = Object().WorldRect().Center();
    // Scales about the centre: with a centre at 100 and a scale of 0.92, the shift of 8 plus 92
    // leaves 100 in place.
    inherited.nudge = inherited.nudge * Affine::From(centre * (1 - scale), 0, {scale, scale});
}

void Pressable::OnDeactivate() {
    isDown = false;
    dipChangedAt = -1;
}

void Pressable::Dip(bool down) {
    // Only a real change restarts the clock, so a finger that leaves and then lifts does not
    // replay the release.
    if (std::exchange(isDown, down) != down) dipChangedAt = Time::Unscaled();
}

float Pressable::DrawnScale() const {
    const double share = (Time::Unscaled() - dipChangedAt) / (isDown ? kPressSeconds : kReleaseSeconds);
    if (share >= 1) return isDown ? pressedScale : 1;
    const auto t = static_cast<float>(share);
    // `OutBack` overshoots, so a released control swells slightly past full size before it
    // settles.
    return isDown ? std::lerp(1.0f, pressedScale, t) : std::lerp(pressedScale, 1.0f, Evaluate(Ease::OutBack, t));
}

void Pressable::ShowState() {
    if (auto* image = Object().Get<Image>()) image->overrideSprite = interactable ? Sprite() : disabledSprite;
}

void Button::Describe(Fields& fields) {
    Pressable::Describe(fields);
    fields.Value("sound", sound);
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!AnswersTaps()) return;
    if (sound != kNoSound) UIHooks::Get().onClickSound(sound);
    Clicked();
}
