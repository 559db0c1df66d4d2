/*
 * Follows each touch from its beginning to its lift as a Press, and sends the matching notices to
 * the objects under it. Begin fixes the hit object and the press target, Move may hand the touch
 * over to a drag handler once it has travelled far enough, and End decides whether it was a click.
 * A press and a drag can go to different objects, and when they do, the drag takes the press away.
 * Wheel turns keep no state and go straight to the first handler that accepts them.
 */
#include "engine/ui/Pointers.h"

#include <algorithm>

#include "core/AppScope.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIStack.h"

namespace {

/// In reference pixels.
constexpr float kDragThreshold = 24;

template <class Handler>
std::vector<Handler*> RunningHandlers(const SceneObject& object) {
    std::vector<Handler*> handlers;
    for (const auto& component : object.Components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && component->IsRunning()) handlers.push_back(handler);
    }
    return handlers;
}

/// Goes to handlers that have stopped accepting touches too, so that a press always gets its release.
template <class Handler>
void Send(const Ref<SceneObject>& target, void (Handler::*notice)(const PointerEvent&), const PointerEvent& event) {
    if (!target) return;
    for (Handler* handler : RunningHandlers<Handler>(*target)) Guarded([&] { (handler->*notice)(event); });
}

// Walks from the object up through its parents and stops at the first running handler that passes.
// The test may itself do the work, as with OnWheel, so nothing beyond that handler is asked.
template <class Test>
SceneObject* FindDragHandler(SceneObject* from, Test test) {
    while (from && !std::ranges::any_of(RunningHandlers<DragHandler>(*from), test)) from = from->Parent();
    return from;
}

/// A drag that starts across the only way anything scrolls still belongs to that thing.
SceneObject* DragTarget(SceneObject* hit, Vec2 direction) {
    // A drag of (30, 5) over a list that scrolls only vertically finds no taker at first; the
    // swapped (5, 30) then reaches the list.
    for (Vec2 wanted : {direction, Vec2{direction.y, direction.x}}) {
        SceneObject* target =
            FindDragHandler(hit, [wanted](DragHandler* handler) { return handler->WantsDrag(wanted); });
        if (target) return target;
    }
    return nullptr;
}

}  // namespace

Pointers& Pointers::Get() {
    return PerApp<Pointers>();
}

std::vector<SceneObject*> Pointers::RayCast(Vec2 screenPoint) {
    return UIStack().RayCast(screenPoint);
}

SceneObject* Pointers::PressTarget(Vec2 screenPoint) {
    return UIStack::PressTarget(UIStack().Topmost(screenPoint));
}

void Pointers::Click(SceneObject& object) {
    const Vec2 centre = Canvas::ScreenRect(object).Center();
    Send(object, &PointerHandler::OnPointerClick, {.position = centre, .pressPosition = centre});
}

void Pointers::Dispatch() {
    const Input& input = Input::Get();
    for (const Touch& touch : input.Touches()) {
        if (touch.phase == TouchPhase::Began) presses.push_back(Begin(touch));
        const auto press = std::ranges::find(presses, touch.id, [](const Press& p) { return p.event.pointerId; });
        // A touch whose beginning was never seen here has no press to continue.
        if (press == presses.end()) continue;

        press->event.position = touch.position;
        press->event.delta = touch.delta;
        if (touch.delta != Vec2{0, 0} && press->hit) Move(*press);
        if (!touch.IsLifted()) continue;
        // Has to be set before End, which gives no click for a canceled touch.
        press->event.canceled = touch.phase == TouchPhase::Canceled;
        End(*press);
        presses.erase(press);
    }
    if (input.Wheel() != Vec2{0, 0}) TurnWheel(input.PointerPosition(), input.Wheel());
}

Pointers::Press Pointers::Begin(const Touch& touch) {
    Press press;
    press.event = {.pointerId = touch.id, .position = touch.position, .pressPosition = touch.position};
    press.hit = UIStack().Topmost(touch.position);
    press.pressed = UIStack::PressTarget(press.hit.Get());
    // All the ancestors hear of a possible drag, so a scroll view that is still gliding stops
    // under the finger even if no drag follows.
    for (SceneObject* above = press.hit.Get(); above; above = above->Parent()) {
        Send(above, &DragHandler::OnDragPossible, press.event);
    }
    Send(press.pressed, &PointerHandler::OnPointerDown, press.event);
    return press;
}

void Pointers::Move(Press& press) {
    const PointerEvent& event = press.event;
    // The threshold grows with the canvas: at a scale factor of 2 it is 48 screen pixels. It is
    // passed once per press, so if no handler wants that first direction, the press never becomes
    // a drag.
    if (!press.hasLeftStart &&
        Distance(event.position, event.pressPosition) >= kDragThreshold * Canvas::ScaleFactor()) {
        press.hasLeftStart = true;
        BeginDrag(press);
    }
    Send(press.dragged, &DragHandler::OnDrag, event);

    if (!press.pressed) return;
    const bool inside = press.pressed == PressTarget(event.position);
    // Enter and exit are sent only when the state flips; a press starts as inside.
    if (std::exchange(press.inside, inside) == inside) return;
    Send(press.pressed, inside ? &PointerHandler::OnPointerEnter : &PointerHandler::OnPointerExit, event);
}

void Pointers::BeginDrag(Press& press) {
    press.dragged = DragTarget(press.hit.Get(), press.event.position - press.event.pressPosition);
    if (!press.dragged) return;
    // Another object taking the drag ends the press with a canceled release, and clearing the
    // target rules out a later click. If the same object takes both, it still gets its normal
    // release in End.
    if (press.pressed != press.dragged) {
        PointerEvent release = press.event;
        release.canceled = true;
        Send(std::exchange(press.pressed, nullptr), &PointerHandler::OnPointerUp, release);
    }
    Send(press.dragged, &DragHandler::OnDragBegin, press.event);
}

void Pointers::End(Press& press) {
    const PointerEvent& event = press.event;
    // Decided before the release is sent, since a handler may change what lies under the finger.
    const bool clicks =
        press.pressed && !press.dragged && !event.canceled && press.pressed == PressTarget(event.position);
    Send(press.pressed, &PointerHandler::OnPointerUp, event);
    if (clicks) Send(press.pressed, &PointerHandler::OnPointerClick, event);
    Send(press.dragged, &DragHandler::OnDragEnd, event);
}

void Pointers::TurnWheel(Vec2 screenPoint, Vec2 notches) {
    Guarded([&] {
        FindDragHandler(UIStack().Topmost(screenPoint),
                        [notches](DragHandler* handler) { return handler->OnWheel(notches); });
    });
}
