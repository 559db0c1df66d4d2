/*
 * Draws a sprite at its scene object in one of three ways: at its own pixel size, tiled over the
 * object's size, or sliced to it. `LocalArea` gives the rectangle to fill and `Placement` where it
 * lies in the world; `Bounds` joins the two, so it follows what `Draw` shows.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(Fields& fields) {
    Drawable::Describe(fields);
    fields.Value("sprite", sprite);
    fields.Value("color", color);
    fields.Value("alpha", color.a);
    fields.Value("grey", grey);
    fields.Value("flip-x", flipX);
    fields.Value("flip-y", flipY);
    fields.Value("tiled", tiled);
    fields.Value("tile-offset", tileOffset);
}

void SpriteRenderer::Draw(DrawList& list) const {
    if (!sprite) return;
    constexpr float kPixelSize = 1 / kPixelsPerCell;
    const Tint tint{color, grey};
    if (!IsSized()) {
        list.AddSprite(sprite, Placement(), LocalArea(), tint);
    } else if (tiled) {
        list.AddTiled(sprite, Placement(), LocalArea(), tint, kPixelSize, tileOffset);
    } else {
        list.AddSliced(sprite, Placement(), LocalArea(), tint, kPixelSize);
    }
}

bool SpriteRenderer::IsSized() const {
    return Object().Size().x > 0 && Object().Size().y > 0;
}

Rect SpriteRenderer::Bounds() const {
    return Placement().Apply(LocalArea());
}

Rect SpriteRenderer::LocalArea() const {
    if (IsSized()) return Object().LocalRect();
    // The pivot, a fraction of the size, falls on the origin: 4 cells with a pivot of 0.25 span -1
    // to 3.
    const Vec2 size = sprite.Size() / kPixelsPerCell;
    return {-size * sprite.Pivot(), size * (1.0f - sprite.Pivot())};
}

Affine SpriteRenderer::Placement() const {
    Affine placement = Object().LocalToWorld();
    // Negating an axis mirrors about the object's origin, so an off-centre area changes sides.
    if (flipX) placement.x = -placement.x;
    if (flipY) placement.y = -placement.y;
    return placement;
}
