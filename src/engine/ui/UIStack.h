#pragma once

#include <vector>

#include "engine/input/PointerHandler.h"
#include "engine/ui/UIComponent.h"

/// All of the interface as it lies on the screen at one moment, for asking what is at a point. Not to be kept.
class UIStack {
public:
    struct Surface {
        /// The part of the object's rectangle that is on the screen and inside its masks.
        Rect VisibleRect() const;
        /// In a wide window's margins only what its canvas lets stand there is touched, and what covers the whole
        /// play area, as a popup's dim, which covers the margins too.
        bool Blocks(Vec2 screenPoint) const;

        SceneObject* object;
        Affine worldToScreen;
        Inherited inherited;
        /// Its canvas reaches the margins.
        bool margins = false;
    };

    UIStack();

    /// Back to front.
    const std::vector<Surface>& Surfaces() const { return surfaces; }
    /// Front to back.
    std::vector<SceneObject*> RayCast(Vec2 screenPoint) const;
    SceneObject* Topmost(Vec2 screenPoint) const;

    /// The object's running handlers that accept touches.
    static std::vector<PointerHandler*> PointerHandlers(const SceneObject& object);
    /// The nearest object at or above `hit` that has any; null for none.
    static SceneObject* PressTarget(SceneObject* hit);

private:
    std::vector<Surface> surfaces;
};
