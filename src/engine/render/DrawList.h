#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/Geometry.h"
#include "engine/render/Sprite.h"

/// How a sprite is coloured: turned grey first, when asked, then multiplied by `color`.
struct Tint {
    Color color{1, 1, 1, 1};
    bool grey = false;
};

enum class FillMethod { Horizontal, Vertical, Radial };

/// The part of a sprite that is shown. It grows from the left, from the bottom, or clockwise from the top.
struct Fill {
    FillMethod method = FillMethod::Horizontal;
    float amount = 1;
    /// From the right, from the top, or anticlockwise.
    bool reversed = false;
};

/// One piece of a picture, or of plain colour, at its place on the screen.
struct DrawCommand {
    /// Null for plain colour.
    std::shared_ptr<const Picture> picture;
    /// In screen pixels: a parallelogram from what was its bottom-left corner, anticlockwise, or a triangle.
    std::array<Vec2, 4> points;
    /// The same corners within the picture, from 0 to 1 and with y up.
    std::array<Vec2, 4> texels;
    bool isTriangle = false;
    /// The size in screen pixels at which the whole picture would be sharp.
    Vec2 resolution;
    Tint tint;
    Rect clip;
    /// Interface is aligned to the pixels to stay crisp; the world is not, to move smoothly.
    bool snapToPixels = false;
};

/// What one frame shows, back to front, as plain data. What falls outside the clip rectangle is dropped.
/// Each shape is a `rect` in an object's own space together with that object's local-to-world transform.
class DrawList {
public:
    /// Room is made for as many shapes as expected, such as the last frame's.
    explicit DrawList(Vec2 targetSize, std::size_t expectedShapes = 0);

    void AddSolid(const Affine& toWorld, const Rect& rect, Color color);
    /// Stretches the whole sprite over the rectangle.
    void AddSprite(const Sprite& sprite, const Affine& toWorld, const Rect& rect, Tint tint = {});
    /// Keeps the sprite's border, each pixel of it `pixelSize` local units large. Without a border, as `AddSprite`.
    void AddSliced(const Sprite& sprite, const Affine& toWorld, const Rect& rect, Tint tint = {}, float pixelSize = 1);
    /// Repeats the sprite from the bottom-left corner, shifted by `offset` tiles.
    void AddTiled(const Sprite& sprite, const Affine& toWorld, const Rect& rect, Tint tint = {}, float pixelSize = 1,
                  Vec2 offset = {0, 0});
    /// A horizontal or vertical fill keeps the sprite's border, so a bar can be a nine-slice.
    void AddFilled(const Sprite& sprite, const Affine& toWorld, const Rect& rect, Fill fill, Tint tint = {});
    /// Draws again what another list recorded, with its target stretched over the rectangle.
    void AddRecording(const DrawList& recording, const Affine& toWorld, const Rect& rect, Tint tint = {});

    /// Lets drawing reach this rectangle of the target's space, which may stand out past the target: what a recording
    /// holds beyond its target shows where it is drawn again. Before anything is clipped.
    void SetBounds(const Rect& bounds);
    /// Whether the rectangle covers the whole target on the screen, where the bounds reach past it.
    bool CoversTargetWithin(const Affine& toWorld, const Rect& rect) const;
    /// Plain colour over all of the bounds that lies past the target, whatever the clip.
    void AddSolidPastTarget(Color color);
    /// What lies past the target before anything is drawn: plain ink with a picture tiled over it from the bounds'
    /// corner, each of its pixels `pixelSize` large, and a shadow `shadowWidth` wide along the target's edges, such
    /// as the ground around a play area.
    void SetPastTargetGround(Color ink, Sprite tile, Tint shade, float pixelSize, Color shadow, float shadowWidth);
    /// Draws that ground again over all of the bounds past the target, whatever the clip: what covers the whole
    /// target hides what stood beside it.
    void CoverPastTarget();
    /// Narrows drawing to the rectangle's upright bounds on the screen, until the matching `PopClip`.
    void PushClip(const Affine& toWorld, const Rect& rect);
    void PopClip();
    /// Whether any of the rectangle would show; lets costly drawing be skipped.
    bool IsVisible(const Affine& toWorld, const Rect& rect) const;

    /// What follows is seen through a camera.
    void SetView(const Affine& worldToScreen);
    /// What follows has screen pixels for world coordinates. A new list starts so.
    void SetScreenView();

    Vec2 TargetSize() const { return size; }
    const std::vector<DrawCommand>& Commands() const { return commands; }

private:
    void AddPiece(const std::shared_ptr<const Picture>& picture, const Affine& toScreen, const Rect& rect,
                  const Rect& part, Vec2 resolution, Tint tint);
    void AddSlices(const Sprite& sprite, const Affine& toWorld, const Rect& rect, const Rect& shown, Tint tint,
                   float pixelSize);
    void AddRadial(const Sprite& sprite, const Affine& toWorld, const Rect& rect, Fill fill, Tint tint);
    /// Adds the shape in the current clip and view, made in place, unless none of it would show.
    void Append(const std::shared_ptr<const Picture>& picture, const std::array<Vec2, 4>& points,
                const std::array<Vec2, 4>& texels, bool isTriangle, Vec2 resolution, const Tint& tint);

    Vec2 size;
    Affine view;
    bool inScreenView = true;
    std::vector<Rect> clips;
    struct Ground {
        Color ink;
        Sprite tile;
        Tint shade;
        float pixelSize = 1;
        Color shadow;
        float shadowWidth = 0;
    };
    Ground ground;
    std::vector<DrawCommand> commands;
};
