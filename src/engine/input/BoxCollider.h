#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"

/// A box in the world that a point query can find. It moves, turns and scales with its object.
class BoxCollider : public Component {
public:
    /// The running collider at a world point that is nearest the player: the highest `priority`, then the lowest on
    /// the screen. Null when there is none.
    static BoxCollider* At(Vec2 worldPoint);
    static const std::vector<BoxCollider*>& All();

    void Describe(Fields& fields) override;

    Rect LocalBox() const { return Rect::Around(offset, size); }
    Rect WorldBox() const { return Object().LocalToWorld().Apply(LocalBox()); }
    bool Contains(Vec2 worldPoint) const;

    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    int priority = 0;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};
