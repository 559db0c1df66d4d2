#pragma once

#include <vector>

#include "engine/input/PointerHandler.h"
#include "engine/scene/SceneObject.h"

struct Touch;

/// Turns each frame's touches and wheel turns into events for the interface under them.
class Pointers {
public:
    static Pointers& Get();

    /// Everything that blocks touches at a screen point, front to back.
    static std::vector<SceneObject*> RayCast(Vec2 screenPoint);
    static bool IsOverUI(Vec2 screenPoint) { return !RayCast(screenPoint).empty(); }
    /// The object whose handlers a press there would reach, or null.
    static SceneObject* PressTarget(Vec2 screenPoint);
    /// Gives an object's handlers a click from code, whatever covers it.
    static void Click(SceneObject& object);

    void Dispatch();

private:
    struct Press {
        PointerEvent event;
        Ref<SceneObject> hit;
        Ref<SceneObject> pressed;
        Ref<SceneObject> dragged;
        bool inside = true;
        bool hasLeftStart = false;
    };

    static Press Begin(const Touch& touch);
    static void Move(Press& press);
    static void BeginDrag(Press& press);
    static void End(Press& press);
    static void TurnWheel(Vec2 screenPoint, Vec2 notches);

    std::vector<Press> presses;
};
