/*
 * Flattens sprites, plain rectangles, tiles, slices and wedges into one list of four-cornered
 * commands in target pixels. Shapes are placed through the current view and end in `Append`, which
 * drops those that would not show and stores the current clip with the rest; recordings have their
 * ready commands remapped instead. The first clip is the bounds and stays at the bottom of the
 * stack, so there is always a clip to read.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const Rect kUnitSquare{{0, 0}, {1, 1}};
/// Tiles smaller than this on the screen would be countless, and show nothing.
constexpr float kSmallestTile = 2;

// Points and texels both use this order, so that each corner meets its own texel.
std::array<Vec2, 4> CornersOf(const Rect& rect) {
    return {rect.min, Vec2{rect.max.x, rect.min.y}, rect.max, Vec2{rect.min.x, rect.max.y}};
}

/// The transform that lays one rectangle over another.
Affine Mapping(const Rect& from, const Rect& to) {
    // `from` must have a size on both axes, as it divides. Laying 10 to 20 over 0 to 1 gives a
    // scale of 0.1 and an offset of -1, so 15 lands on 0.5.
    const Vec2 scale = to.Size() / from.Size();
    return {{scale.x, 0}, {0, scale.y}, to.min - from.min * scale};
}

// Pixels to a unit along each axis. As lengths, they are not changed by turning or mirroring.
Vec2 AxisScales(const Affine& transform) {
    return {Length(transform.x), Length(transform.y)};
}

std::array<Vec2, 4> Transformed(const Affine& transform, std::array<Vec2, 4> points) {
    for (Vec2& point : points) point = transform.Apply(point);
    return points;
}

bool Shows(const std::array<Vec2, 4>& points, float alpha, const Rect& clip) {
    const auto& [a, b, c, d] = points;
    // The determinant is zero for shapes squashed flat and not normal for infinite or NaN corners,
    // so all of these are dropped. Three corners are enough, which also suits wedges, whose fourth
    // repeats the first.
    if (alpha <= 0 || !std::isnormal(Affine{b - a, c - a}.Determinant())) return false;
    const auto [left, right] = std::minmax({a.x, b.x, c.x, d.x});
    const auto [bottom, top] = std::minmax({a.y, b.y, c.y, d.y});
    // This tests the box around the corners, so a turned shape just outside the clip may be kept.
    return clip.Overlaps({{left, bottom}, {right, top}});
}

/// Where a ray from the unit square's centre leaves it, a fraction of a turn clockwise from the top.
/// Worked out in double, so that the wedges' ends at whole eighths fall exactly on the square's corners and the middles
/// of its sides: a texel an ulp short of a texel's edge is drawn from the texel before it where texels are not
/// filtered.
Vec2 RimPoint(float turn, bool anticlockwise) {
    const double angle = turn * 2 * std::numbers::pi;
    const double across = anticlockwise ? -std::sin(angle) : std::sin(angle);
    const double up = std::cos(angle);
    // Stretches the direction until its longer part is 0.5, which puts it on the rim: an eighth of
    // a turn gives the corner (1, 1), or (0, 1) anticlockwise. Sine and cosine are never both
    // zero, so the division holds.
    const double reach = 0.5 / std::max(std::abs(across), std::abs(up));
    return {static_cast<float>(0.5 + across * reach), static_cast<float>(0.5 + up * reach)};
}

Rect FilledPart(const Rect& rect, Fill fill) {
    const int axis = fill.method == FillMethod::Horizontal ? 0 : 1;
    // An amount of 0.25 over a width of 8 hides 6: the left 2 remain, or the right 2 when
    // reversed.
    const float hidden = rect.Size()[axis] * (1 - fill.amount);
    Rect part = rect;
    if (fill.reversed) {
        part.min[axis] += hidden;
    } else {
        part.max[axis] -= hidden;
    }
    return part;
}

}  // namespace

DrawList::DrawList(Vec2 targetSize, std::size_t expectedShapes) : size(targetSize), clips{Rect{{0, 0}, targetSize}} {
    commands.reserve(expectedShapes);
}

void DrawList::AddSolid(const Affine& toWorld, const Rect& rect, Color color) {
    if (rect.IsEmpty()) return;
    Append({}, Transformed(view * toWorld, CornersOf(rect)), {}, false, {}, {color});
}

void DrawList::AddSprite(const Sprite& sprite, const Affine& toWorld, const Rect& rect, Tint tint) {
    const Sprite::Data& described = sprite.Described();
    if (const auto& record = described.recording) {
        // Checked before recording, as that can mean drawing a whole scene, as with a camera's
        // texture. The recording may also be null, and then nothing is added.
        if (!IsVisible(toWorld, rect)) return;
        if (const auto recording = record()) AddRecording(*recording, toWorld, rect, tint);
        return;
    }
    const Affine toScreen = view * toWorld;
    // The resolution is the size in pixels at which the whole picture appears, even where only a
    // part of it is drawn.
    AddPiece(described.picture, toScreen, rect, kUnitSquare, AxisScales(toScreen) * rect.Size(), tint);
}

void DrawList::AddSliced(const Sprite& sprite, const Affine& toWorld, const Rect& rect, Tint tint, float pixelSize) {
    if (sprite.Border().IsEmpty()) return AddSprite(sprite, toWorld, rect, tint);
    AddSlices(sprite, toWorld, rect, rect, tint, pixelSize);
}

void DrawList::AddTiled(const Sprite& sprite, const Affine& toWorld, const Rect& rect, Tint tint, float pixelSize,
                        Vec2 offset) {
    const Affine toScreen = view * toWorld;
    const Sprite::Data& described = sprite.Described();
    const Vec2 tileSize = described.size * pixelSize;
    const Vec2 resolution = AxisScales(toScreen) * tileSize;
    // The clip is brought back into the rectangle's own space, so that only tiles in view are
    // walked, however large the rectangle is.
    const Rect shown = rect.Intersection(toScreen.Inverse().Apply(clips.back()));
    if (shown.IsEmpty() || std::min(resolution.x, resolution.y) < kSmallestTile) return;

    const Vec2 origin = rect.min + offset * tileSize;
    const Vec2 first = (shown.min - origin) / tileSize;
    const Vec2 last = (shown.max - origin) / tileSize;
    // With tiles of 2 from an origin of 0, showing 2.5 to 6 gives 1.25 to 3, so cells 1 and 2 are
    // drawn.
    for (float row = std::floor(first.y); row < last.y; ++row) {
        for (float column = std::floor(first.x); column < last.x; ++column) {
            const Vec2 cell{column, row};
            const Rect tile{origin + cell * tileSize, origin + (cell + 1.0f) * tileSize};
            const Rect piece = tile.Intersection(rect);
            // A tile cut by the rectangle's edge shows only the matching part of the picture: one
            // from 4 to 6 cut at 5 takes texels 0 to 0.5. Whole tiles skip the mapping and its
            // rounding.
            const Rect part = piece == tile ? kUnitSquare : Mapping(tile, kUnitSquare).Apply(piece);
            AddPiece(described.picture, toScreen, piece, part, resolution, tint);
        }
    }
}

void DrawList::AddFilled(const Sprite& sprite, const Affine& toWorld, const Rect& rect, Fill fill, Tint tint) {
    if (fill.amount >= 1) return AddSliced(sprite, toWorld, rect, tint);
    // Written as a negation so that NaN is turned away too.
    if (!(fill.amount > 0) || rect.IsEmpty()) return;
    if (fill.method == FillMethod::Radial) return AddRadial(sprite, toWorld, rect, fill, tint);

    const Rect shown = FilledPart(rect, fill);
    if (!sprite.Border().IsEmpty()) return AddSlices(sprite, toWorld, rect, shown, tint, 1);
    const Affine toScreen = view * toWorld;
    // The picture is cut just as the rectangle is, so a partial fill crops it instead of squeezing
    // it.
    AddPiece(sprite.Described().picture, toScreen, shown, FilledPart(kUnitSquare, fill),
             AxisScales(toScreen) * rect.Size(), tint);
}

void DrawList::AddRecording(const DrawList& recording, const Affine& toWorld, const Rect& rect, Tint tint) {
    // Stretches the recording's whole target over the rectangle, then through the current view.
    const Affine toScreen = view * toWorld * Mapping({{0, 0}, recording.size}, rect);
    for (DrawCommand command : recording.commands) {
        command.points = Transformed(toScreen, command.points);
        command.resolution *= AxisScales(toScreen);
        command.tint = {command.tint.color * tint.color, command.tint.grey || tint.grey};
        // A recorded clip is in the recording's pixels, so it moves with the shapes before the
        // current clip narrows it. The screen-view mark stays as recorded.
        command.clip = toScreen.Apply(command.clip).Intersection(clips.back());
        if (Shows(command.points, command.tint.color.a, command.clip)) commands.push_back(std::move(command));
    }
}

void DrawList::SetBounds(const Rect& bounds) {
    // This drops pushed clips too, so it belongs outside any push and pop.
    clips = {bounds};
}

bool DrawList::CoversTargetWithin(const Affine& toWorld, const Rect& rect) const {
    // As sums round.
    constexpr float kSlack = 1;
    const Rect target{{0, 0}, size};
    // When the bounds do not reach past the target there is nothing outside to cover, so the
    // answer is no whatever the rectangle.
    if (clips.front().Intersection(target) == clips.front()) return false;
    const Rect onScreen = (view * toWorld).Apply(rect);
    return onScreen.min.x <= kSlack && onScreen.min.y <= kSlack && onScreen.max.x >= size.x - kSlack &&
           onScreen.max.y >= size.y - kSlack;
}

void DrawList::AddSolidPastTarget(Color color) {
    const Rect bounds = clips.front();
    const Rect target{{0, 0}, size};
    // The side strips take the full height and the other two only the target's width, so no corner
    // is painted twice, which would show with a translucent colour. A side where the bounds do not
    // pass the target gives an empty strip.
    const Rect strips[] = {{bounds.min, {target.min.x, bounds.max.y}},
                           {{target.max.x, bounds.min.y}, bounds.max},
                           {{target.min.x, bounds.min.y}, {target.max.x, target.min.y}},
                           {{target.min.x, target.max.y}, {target.max.x, bounds.max.y}}};
    // The strips lie outside the target, where a narrower current clip could drop them.
    clips.push_back(bounds);
    for (const Rect& strip : strips) {
        if (!strip.IsEmpty()) Append({}, CornersOf(strip), {}, false, {}, {color});
    }
    clips.pop_back();
}

void DrawList::SetPastTargetGround(Color ink, Sprite tile, Tint shade, float pixelSize, Color shadow,
                                   float shadowWidth) {
    ground = {ink, std::move(tile), shade, pixelSize, shadow, shadowWidth};
}

void DrawList::CoverPastTarget() {
    const Rect bounds = clips.front();
    const Rect target{{0, 0}, size};
    if (bounds.Intersection(target) == bounds) return;
    const Affine before = view;
    const bool wasInScreenView = inScreenView;
    // The strips and bounds are already in target pixels, so the view must be the identity until
    // it is put back below.
    view = {};
    AddSolidPastTarget(ground.ink);
    const Rect strips[] = {{bounds.min, {target.min.x, bounds.max.y}},
                           {{target.max.x, bounds.min.y}, bounds.max},
                           {{target.min.x, bounds.min.y}, {target.max.x, target.min.y}},
                           {{target.min.x, target.max.y}, {target.max.x, bounds.max.y}}};
    const Vec2 shadow{ground.shadowWidth, ground.shadowWidth};
    for (const Rect& strip : strips) {
        if (strip.IsEmpty()) continue;
        clips.push_back(strip);
        // Tiles are laid from the corner of the bounds for every strip and only clipped to it, so
        // the pattern runs on from one strip to the next.
        if (ground.tile) AddTiled(ground.tile, {}, bounds, ground.shade, ground.pixelSize);
        // The rectangle reaches `shadowWidth` past the target on each side; the clip leaves just
        // the rim, drawn above the tiles.
        if (ground.shadowWidth > 0) AddSolid({}, {target.min - shadow, target.max + shadow}, ground.shadow);
        clips.pop_back();
    }
    view = before;
    inScreenView = wasInScreenView;
}

void DrawList::PushClip(const Affine& toWorld, const Rect& rect) {
    // Intersecting means that a nested clip can only narrow the one around it.
    clips.push_back(clips.back().Intersection((view * toWorld).Apply(rect)));
}

void DrawList::PopClip() {
    // The bounds stay even after a pop too many.
    if (clips.size() > 1) clips.pop_back();
}

bool DrawList::IsVisible(const Affine& toWorld, const Rect& rect) const {
    return clips.back().Overlaps((view * toWorld).Apply(rect));
}

void DrawList::SetView(const Affine& worldToScreen) {
    // Commands already added keep their places, as points are transformed when added.
    view = worldToScreen;
    inScreenView = false;
}

void DrawList::SetScreenView() {
    view = {};
    inScreenView = true;
}

void DrawList::AddPiece(const std::shared_ptr<const Picture>& picture, const Affine& toScreen, const Rect& rect,
                        const Rect& part, Vec2 resolution, Tint tint) {
    // A missing picture must stop here, as `Append` takes a null one to mean plain colour.
    if (!picture || rect.IsEmpty() || part.IsEmpty()) return;
    Append(picture, Transformed(toScreen, CornersOf(rect)), CornersOf(part), false, resolution, tint);
}

void DrawList::AddSlices(const Sprite& sprite, const Affine& toWorld, const Rect& rect, const Rect& shown, Tint tint,
                         float pixelSize) {
    if (rect.IsEmpty() || !IsVisible(toWorld, shown)) return;
    const Sprite::Data& described = sprite.Described();
    const Vec2 low{described.border.left, described.border.bottom};
    const Vec2 high{described.border.right, described.border.top};
    // Corners that do not fit shrink on both axes, so that round ones stay round.
    for (const int axis : {0, 1}) {
        const float margins = low[axis] + high[axis];
        // Borders of 6 and 6 on a rectangle 9 wide bring the pixel size down to 9 / 12 = 0.75. It
        // only ever shrinks, and the tighter axis decides for both.
        if (margins > 0) pixelSize = std::min(pixelSize, rect.Size()[axis] / margins);
    }

    const Affine toScreen = view * toWorld;
    const Vec2 resolution = AxisScales(toScreen) * described.size * pixelSize;
    // A border that leaves no middle still needs a line to stretch.
    const Vec2 sliver = 0.25f / described.size;
    // With 16 texels and borders of 8 and 8, both cuts would fall on 0.5; a quarter texel each way
    // makes them 0.484 and 0.516.
    const std::array<Vec2, 4> cuts{Vec2{0, 0}, low / described.size - sliver, 1.0f - high / described.size + sliver,
                                   Vec2{1, 1}};
    const std::array<Vec2, 4> edges{rect.min, rect.min + low * pixelSize, rect.max - high * pixelSize, rect.max};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect slice{{edges[column].x, edges[row].y}, {edges[column + 1].x, edges[row + 1].y}};
            const Rect part{{cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y}};
            const Rect piece = slice.Intersection(shown);
            // An empty slice must be skipped before `Mapping`, which would divide by its size.
            // Mapping from the whole slice keeps the texels in place when `shown` cuts it.
            if (!piece.IsEmpty())
                AddPiece(described.picture, toScreen, piece, Mapping(slice, part).Apply(piece), resolution, tint);
        }
    }
}

void DrawList::AddRadial(const Sprite& sprite, const Affine& toWorld, const Rect& rect, Fill fill, Tint tint) {
    const auto& picture = sprite.Described().picture;
    if (!picture) return;
    constexpr float kWedge = 1.0f / 8;
    const Affine placement = view * toWorld * Mapping(kUnitSquare, rect);
    // Within an eighth of a turn the rim follows one side of the square, so a triangle fits it
    // exactly. An amount of 0.3 makes three wedges, ending at 0.125, 0.25 and 0.3.
    for (float from = 0; from < fill.amount; from += kWedge) {
        const float to = std::min(from + kWedge, fill.amount);
        const std::array wedge{kUnitSquare.Center(), RimPoint(from, fill.reversed), RimPoint(to, fill.reversed),
                               kUnitSquare.Center()};
        // The wedge serves as both points and texels, as the placement starts from the unit
        // square; its axis scales are therefore the whole picture's size in pixels.
        Append(picture, Transformed(placement, wedge), wedge, true, AxisScales(placement), tint);
    }
}

void DrawList::Append(const std::shared_ptr<const Picture>& picture, const std::array<Vec2, 4>& points,
                      const std::array<Vec2, 4>& texels, bool isTriangle, Vec2 resolution, const Tint& tint) {
    if (!Shows(points, tint.color.a, clips.back())) return;
    // The clip is copied into the command, so later pushes and pops leave it alone.
    commands.push_back({picture, points, texels, isTriangle, resolution, tint, clips.back(), inScreenView});
}
