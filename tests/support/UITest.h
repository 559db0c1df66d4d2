#pragma once

#include "engine/ui/Canvas.h"
#include "support/EngineTest.h"

/// An engine test with a screen of the reference size, a canvas on it, and a finger.
class UITest : public EngineTest {
protected:
    UITest();

    /// Puts a template on the canvas and lets it lay itself out.
    SceneObject& Show(std::string_view xml);
    template <class T>
    T& Get(std::string_view name) {
        return *Ref<T>(Find(name).Get<T>());
    }
    Rect RectOf(std::string_view name) { return Canvas::ScreenRect(Find(name)); }

    void Tap(Vec2 point);
    /// At the object's centre, whatever is there.
    void Tap(std::string_view name) { Tap(RectOf(name).Center()); }
    /// Leaves the finger down at the end.
    void DragAndHold(Vec2 from, Vec2 to);
    void Lift();

    Ref<SceneObject> canvas;
};
