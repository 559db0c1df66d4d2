#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

/// Draws a sprite in the world with its pivot on the object, `kPixelsPerCell` of its pixels to a cell.
class SpriteRenderer : public Drawable {
public:
    void Describe(Fields& fields) override;
    void Draw(DrawList& list) const override;

    /// Whether the object's size, in cells, replaces the sprite's own: sliced when the sprite has a border, or tiled.
    bool IsSized() const;
    /// The upright bounds of what is drawn, in the world.
    Rect Bounds() const;

    Sprite sprite;
    Color color;
    bool grey = false;
    bool flipX = false;
    bool flipY = false;
    bool tiled = false;
    /// Where a tiled sprite's tiles start, in tiles from the area's bottom-left corner: two tiled areas side by side
    /// line up their tiles so.
    Vec2 tileOffset{0, 0};

private:
    Rect LocalArea() const;
    Affine Placement() const;
};
