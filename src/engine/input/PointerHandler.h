#pragma once

#include "core/Geometry.h"

/// One finger or the mouse, as a handler sees it. Points are screen pixels.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
    Vec2 pressPosition{0, 0};
    /// Set on a release that the player did not mean as one: a scroll took the finger over, or the window lost it.
    bool canceled = false;
};

/// Derive a component from this too, and its object's rectangle takes the presses on it and on what lies below it.
class PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After the release, when it came over the same object and no drag took the finger.
    virtual void OnPointerClick(const PointerEvent&) {}
    /// The finger that pressed the object slides off it, or back on.
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}

    /// Whether a tap would do anything just now.
    virtual bool AnswersTaps() const { return true; }

    /// When off, touches pass as if the handler were not there; its look does not change.
    bool acceptsTouches = true;

protected:
    ~PointerHandler() = default;
};

/// As `PointerHandler`, for drags and the wheel. The innermost handler that wants a direction gets it.
class DragHandler {
public:
    virtual bool WantsDrag(Vec2 /*direction*/) const { return true; }
    /// A finger came down, and may or may not go on to drag.
    virtual void OnDragPossible(const PointerEvent&) {}
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}
    /// Answers whether it used the turn.
    virtual bool OnWheel(Vec2 /*notches*/) { return false; }

protected:
    ~DragHandler() = default;
};
