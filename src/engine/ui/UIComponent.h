#pragma once

#include <optional>

#include "engine/scene/SceneObject.h"

class DrawList;

/// What an interface object takes over from those above it.
struct Inherited {
    float alpha = 1;
    bool grey = false;
    bool blocksTouches = true;
    /// In the world.
    std::optional<Rect> clip;
    /// Moves what is drawn, in the world, and not what is touched.
    Affine nudge;
};

/// Base of the components that a canvas draws, ray casts against or passes through on its way down.
class UIComponent : public Component {
public:
    static constexpr bool kPartOfDrawing = true;

    /// Changes what this object and everything below it inherit.
    virtual void Affect(Inherited&) const {}
    virtual void Draw(DrawList&, const Affine& /*toWorld*/, const Inherited&) const {}
    /// Whether a touch at this point of the object's own space stops here.
    virtual bool Blocks(Vec2 /*local*/) const { return false; }
};
