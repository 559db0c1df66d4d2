#pragma once

#include <vector>

#include "core/Geometry.h"

/// What a point past either end of a path means.
enum class EndOfPath { Loop, Reverse, Stop };

/// A smooth open curve through its anchor points, sampled into evenly spaced vertices. Whatever it is given, it
/// answers: with one anchor it is that point, and with none the origin.
class BezierPath {
public:
    /// How far the control points reach towards the neighbouring anchors, as a share of the distance to them.
    static constexpr float kDefaultControlLength = 0.3f;

    BezierPath() = default;
    explicit BezierPath(const std::vector<Vec2>& anchors, float controlLength = kDefaultControlLength);

    const std::vector<Vec2>& Anchors() const { return anchors; }

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    Vec2 Vertex(int index) const { return vertices.at(index); }
    float Length() const { return length; }

    /// The point at that fraction of the length.
    Vec2 PointAtRatio(float ratio, EndOfPath end) const;
    /// The vertex just past that fraction of the length.
    int IndexAtRatio(float ratio, EndOfPath end) const;
    /// The fraction of the length at which a vertex lies; 0 past the last.
    float RatioOfIndex(int index) const;
    /// The vertex nearest to a point; the lower index when two are as near.
    int NearestIndex(Vec2 point) const;

private:
    struct Span {
        int previous = 0;
        int next = 0;
        float blend = 0;
    };

    static float Wrap(float ratio, EndOfPath end);
    Span SpanAt(float ratio, EndOfPath end) const;

    std::vector<Vec2> anchors;
    std::vector<Vec2> vertices;
    /// Each vertex's distance along the curve, as a fraction of its length.
    std::vector<float> ratios;
    float length = 0;
};
