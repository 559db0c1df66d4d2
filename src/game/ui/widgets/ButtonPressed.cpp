/*
 * Turns a hold into repeated presses. OnPointerDown arms the hold, OnFrame adds up unscaled time
 * and calls Press for each interval that has passed, and a release, a deactivation or a
 * switched-off button ends it. OnPointerClick serves the short tap: repeats is reset only on
 * pointer down, so a release after a repeat does not press once more.
 */
#include "game/ui/widgets/ButtonPressed.h"

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/ui/UIHooks.h"

REGISTER_COMPONENT(ButtonPressed);

namespace {

constexpr std::string_view kNoSound = "none";
/// Quick repeats tick at this share, or the click would become a buzz.
constexpr int kFastRepeatsPerClick = 4;

}  // namespace

void ButtonPressed::Describe(Fields& fields) {
    Pressable::Describe(fields);
    fields.Value("click_interval", click_interval);
    fields.Value("click_interval_fast", click_interval_fast);
    fields.Value("fastPressCnt", fastPressCnt);
    fields.Value("sound", sound);
}

void ButtonPressed::SetInteractable(bool value) {
    const bool changed = value != Interactable();
    Pressable::SetInteractable(value);
    if (!value) isHeld = false;
    if (!changed) return;
    if (Animator* animator = Object().Get<Animator>()) animator->Play(value ? "Normal" : "Disabled", 0);
}

void ButtonPressed::OnPointerDown(const PointerEvent& event) {
    Pressable::OnPointerDown(event);
    if (!AnswersTaps()) return;
    isHeld = true;
    heldFor = 0;
    repeats = 0;
}

void ButtonPressed::OnPointerUp(const PointerEvent& event) {
    Pressable::OnPointerUp(event);
    isHeld = false;
}

void ButtonPressed::OnPointerClick(const PointerEvent&) {
    if (repeats == 0 && AnswersTaps()) Press();
}

void ButtonPressed::OnDeactivate() {
    Pressable::OnDeactivate();
    isHeld = false;
}

void ButtonPressed::OnFrame() {
    if (!isHeld) return;
    if (!AnswersTaps()) {
        isHeld = false;
        return;
    }
    heldFor += Time::UnscaledDelta();
    // One frame may cover several intervals: 0.1 s at 0.03 gives three presses and carries about
    // 0.01 over. The conditions are tested on each pass because a listener of OnPressed may end
    // the hold or switch the button off.
    for (;;) {
        const float interval = repeats >= fastPressCnt ? click_interval_fast : click_interval;
        if (heldFor < interval || !isHeld || !AnswersTaps()) break;
        heldFor -= interval;
        ++repeats;
        Press();
    }
}

void ButtonPressed::Press() {
    // With fastPressCnt at 10, a tap (repeats 0) and repeats 1 to 10 each sound; after that only
    // 12, 16, 20 and so on do.
    const bool fast = repeats > fastPressCnt;
    if (sound != kNoSound && (!fast || repeats % kFastRepeatsPerClick == 0)) UIHooks::Get().onClickSound(sound);
    OnPressed();
}
