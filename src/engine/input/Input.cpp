/*
 * Queues input events as they are fed and turns them into one state per frame. BeginFrame first
 * clears what held for the last frame only, then applies events in order until an Apply overload
 * returns false because the event would hide something the frame has yet to show. That event and
 * all behind it wait for the next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "core/AppScope.h"

Input& Input::Get() {
    return PerApp<Input>();
}

void Input::FeedPointerDown(int id, Vec2 position) {
    pending.emplace_back(PointerEvent{id, TouchPhase::Began, position});
}

void Input::FeedPointerMove(int id, Vec2 position) {
    pending.emplace_back(PointerEvent{id, TouchPhase::Moved, position});
}

void Input::FeedPointerUp(int id, Vec2 position) {
    pending.emplace_back(PointerEvent{id, TouchPhase::Ended, position});
}

void Input::FeedCancel() {
    pending.emplace_back(CancelEvent{});
}

void Input::FeedWheel(Vec2 notches) {
    pending.emplace_back(WheelEvent{notches});
}

void Input::FeedKey(Key key, bool down) {
    pending.emplace_back(KeyEvent{key, down});
}

void Input::FeedText(std::string text) {
    pending.emplace_back(TextEvent{std::move(text), true});
}

void Input::FeedComposition(std::string text) {
    pending.emplace_back(TextEvent{std::move(text), false});
}

void Input::BeginFrame() {
    ForgetLastFrame();
    // The front event is removed only once applied. ForgetLastFrame has just cleared every state
    // that causes a refusal, so at least one waiting event gets through each frame.
    while (!pending.empty() && std::visit([this](const auto& event) { return Apply(event); }, pending.front())) {
        pending.pop_front();
    }
    if (!touches.empty()) pointerPosition = touches.front().position;
}

bool Input::PointerPressed() const {
    return !touches.empty() && touches.front().phase == TouchPhase::Began;
}

bool Input::PointerHeld() const {
    return !touches.empty() && !touches.front().IsLifted();
}

bool Input::PointerReleased() const {
    return !touches.empty() && touches.front().IsLifted();
}

void Input::ForgetLastFrame() {
    // A lifted touch stays for the one frame that reports it and goes here.
    std::erase_if(touches, [](const Touch& touch) { return touch.IsLifted(); });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    wheel = {};
    keysPressed = keysReleased = 0;
    typedText.clear();
}

bool Input::Apply(const PointerEvent& event) {
    const auto touch = std::ranges::find(touches, event.id, &Touch::id);
    if (touch == touches.end()) {
        if (event.phase == TouchPhase::Began) touches.push_back({event.id, TouchPhase::Began, event.position, {}});
        // A move without a touch, as from a hovering mouse, only moves the pointer.
        pointerPosition = event.position;
        return true;
    }
    // Down, move and up fed together take three frames: Began, Moved, then Ended. A quick tap thus
    // shows both its press and its release.
    if (touch->phase == TouchPhase::Began || touch->IsLifted()) return false;
    if (event.phase == TouchPhase::Ended && touch->phase == TouchPhase::Moved) return false;

    // Several moves in a frame add up: from x 0 to 3 to 5 gives a delta of 5.
    touch->delta += event.position - touch->position;
    touch->position = event.position;
    touch->phase = event.phase == TouchPhase::Ended ? TouchPhase::Ended : TouchPhase::Moved;
    return true;
}

bool Input::Apply(const CancelEvent&) {
    // A touch that has just begun is shown as pressed for a frame before it is canceled.
    if (std::ranges::any_of(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Began; })) return false;
    for (Touch& touch : touches) {
        if (!touch.IsLifted()) touch.phase = TouchPhase::Canceled;
    }
    // Held keys are dropped without being reported in `keysReleased`.
    keysHeld = 0;
    return true;
}

bool Input::Apply(const WheelEvent& event) {
    wheel += event.notches;
    return true;
}

bool Input::Apply(const KeyEvent& event) {
    // One editing step a frame keeps keys and typed text in the order they came.
    if (keysPressed != 0 || !typedText.empty()) return false;
    const unsigned bit = Bit(event.key);
    if (event.down) {
        keysPressed |= bit;
        keysHeld |= bit;
    } else {
        keysReleased |= bit;
        keysHeld &= ~bit;
    }
    return true;
}

bool Input::Apply(const TextEvent& event) {
    // Text fed after a key press waits a frame, but successive texts join up in one.
    if (keysPressed != 0) return false;
    if (event.finished) {
        typedText += event.text;
        composition.clear();
    } else {
        composition = event.text;
    }
    return true;
}
