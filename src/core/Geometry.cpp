/*
 * Works out steps along vectors, the overlap and bounds of rectangles, and the making, applying
 * and undoing of transforms. The rectangle code rests on taking the lowest and highest of each
 * coordinate separately.
 */
#include "core/Geometry.h"

#include <algorithm>

namespace {

constexpr float kShortestDirection = 1e-5f;

Vec2 Lowest(Vec2 a, Vec2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
Vec2 Highest(Vec2 a, Vec2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

Vec2 Normalized(Vec2 v) {
    const float length = Length(v);
    return length > kShortestDirection ? v / length : Vec2{0, 0};
}

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDistance) {
    const float distance = Distance(from, to);
    // The test for zero matters when `maxDistance` is negative: without it the division below
    // would be by zero.
    if (distance == 0 || distance <= maxDistance) return to;
    return from + (to - from) / distance * maxDistance;
}

Rect Rect::Intersection(const Rect& other) const {
    // For rectangles apart, `min` ends up beyond `max`; `IsEmpty` reports that, and `Overlaps`
    // relies on it.
    return {Highest(min, other.min), Lowest(max, other.max)};
}

Rect Rect::Union(const Rect& other) const {
    return {Lowest(min, other.min), Highest(max, other.max)};
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float cosine = std::cos(degrees * kDegreesToRadians);
    const float sine = std::sin(degrees * kDegreesToRadians);
    return {{cosine * scale.x, sine * scale.x}, {-sine * scale.y, cosine * scale.y}, position};
}

Rect Affine::Apply(const Rect& rect) const {
    const Vec2 corner = Apply(rect.min);
    const Vec2 across = x * rect.Width();
    const Vec2 up = y * rect.Height();
    const Vec2 none{0, 0};
    // Each edge vector pushes the bounds down or up by its own sign, so turned and mirrored
    // rectangles need no corner-by-corner comparison.
    return {corner + Lowest(across, none) + Lowest(up, none), corner + Highest(across, none) + Highest(up, none)};
}

Affine Affine::Inverse() const {
    const float determinant = Determinant();
    if (determinant == 0) return {{0, 0}, {0, 0}, {0, 0}};
    Affine inverse{Vec2{y.y, -x.y} / determinant, Vec2{-y.x, x.x} / determinant, {0, 0}};
    // Chosen so that the old origin lands on zero.
    inverse.origin = -inverse.ApplyToVector(origin);
    return inverse;
}
