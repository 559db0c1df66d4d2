/*
 * Turns anchor points into a smooth curve of evenly spaced vertices and answers questions by
 * fraction of its length. The constructor does the heavy work once: it derives control points,
 * samples each cubic segment finely, measures the samples and lays the final vertices along them.
 * Lookups then wrap the ratio, find the two vertices around it and blend between them. Vertices
 * and ratios run in parallel, one ratio for each vertex.
 */
#include "game/restaurant/paths/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace {

/// Vertices are laid this far apart along the curve, in cells.
constexpr float kVertexSpacing = 0.05f;
constexpr int kSamplesPerSegment = 24;

float Cubic(float a, float b, float c, float d, float t) {
    // A straight run stays exactly straight, since cars choose their look by their exact heading.
    if (a == b && b == c && c == d) return a;
    const float u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

Vec2 Cubic(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    return {Cubic(a.x, b.x, c.x, d.x, t), Cubic(a.y, b.y, c.y, d.y, t)};
}

/// The two control points of each segment, placed along the line through each anchor's neighbours.
std::vector<Vec2> ControlPoints(const std::vector<Vec2>& anchors, float controlLength) {
    const int count = static_cast<int>(anchors.size());
    std::vector<Vec2> tangents(count);
    // An end anchor stands in for its missing neighbour, so the tangent there points straight
    // along the first or last segment.
    for (int i = 0; i < count; ++i) {
        const Vec2 before = anchors[std::max(i - 1, 0)];
        const Vec2 after = anchors[std::min(i + 1, count - 1)];
        tangents[i] = Normalized(after - before);
    }
    std::vector<Vec2> controls;
    for (int i = 0; i + 1 < count; ++i) {
        // Anchors 2 cells apart with a control length of 0.3 put each control point 0.6 cells from
        // its anchor.
        const float span = Distance(anchors[i], anchors[i + 1]) * controlLength;
        controls.push_back(anchors[i] + tangents[i] * span);
        // Lies on the same tangent as the next segment's first control point, on the other side of
        // the anchor, so the curve passes the anchor without a corner.
        controls.push_back(anchors[i + 1] - tangents[i + 1] * span);
    }
    return controls;
}

}  // namespace

BezierPath::BezierPath(const std::vector<Vec2>& anchors, float controlLength) : anchors(anchors) {
    // Too few anchors for a segment: one vertex at ratio 0, and the length stays 0.
    if (anchors.size() < 2) {
        vertices.push_back(anchors.empty() ? Vec2{0, 0} : anchors.front());
        ratios.push_back(0);
        return;
    }
    // Sample the curve finely, then lay the vertices out at even distances along it.
    const std::vector<Vec2> controls = ControlPoints(anchors, controlLength);
    std::vector<Vec2> fine{anchors.front()};
    for (size_t segment = 0; segment + 1 < anchors.size(); ++segment) {
        // Starts at 1 because the segment's start is already in the list as the previous end. The
        // last step has t = 1 and lands exactly on the next anchor.
        for (int step = 1; step <= kSamplesPerSegment; ++step) {
            // Two control points belong to each segment: segment 1 uses controls 2 and 3.
            fine.push_back(Cubic(anchors[segment], controls[segment * 2], controls[segment * 2 + 1],
                                 anchors[segment + 1], static_cast<float>(step) / kSamplesPerSegment));
        }
    }
    // Running distance from the start to each fine sample, with straight lines between them.
    std::vector<float> along{0};
    for (size_t i = 1; i < fine.size(); ++i) along.push_back(along.back() + Distance(fine[i - 1], fine[i]));
    length = along.back();

    vertices.push_back(fine.front());
    // All samples coincide, so a single vertex is kept and the divisions by length below are
    // avoided.
    if (length <= 0) {
        ratios.push_back(0);
        return;
    }
    // Rounding up keeps the spacing at or below the constant: a length of 1.02 gives 21 steps of
    // about 0.049 cells.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kVertexSpacing)));
    size_t fineIndex = 1;
    for (int step = 1; step < steps; ++step) {
        // Grows with each step, so fineIndex only moves forward and one pass over the samples is
        // enough.
        const float wanted = length * static_cast<float>(step) / static_cast<float>(steps);
        while (fineIndex + 1 < fine.size() && along[fineIndex] < wanted) ++fineIndex;
        const float segment = along[fineIndex] - along[fineIndex - 1];
        // Two samples at the same spot have no width between them; the earlier one is taken then.
        const float t = segment > 0 ? (wanted - along[fineIndex - 1]) / segment : 0;
        vertices.push_back(Mix(fine[fineIndex - 1], fine[fineIndex], t));
    }
    // The end is copied, not computed, so rounding cannot move it. That makes steps + 1 vertices,
    // matching the ratios below.
    vertices.push_back(fine.back());
    for (int i = 0; i <= steps; ++i) ratios.push_back(static_cast<float>(i) / static_cast<float>(steps));
}

float BezierPath::Wrap(float ratio, EndOfPath end) {
    switch (end) {
        // 1.25 becomes 0.25 and -0.25 becomes 0.75; exactly 1 goes back to 0.
        case EndOfPath::Loop: return ratio - std::floor(ratio);
        case EndOfPath::Reverse: {
            // One there-and-back trip is 2 long: 1.25 folds to 0.75, 2.5 to 0.5, and -0.25 to
            // 0.25.
            const float folded = std::fmod(std::fabs(ratio), 2.0f);
            return folded > 1 ? 2 - folded : folded;
        }
        case EndOfPath::Stop: break;
    }
    return std::clamp(ratio, 0.0f, 1.0f);
}

BezierPath::Span BezierPath::SpanAt(float ratio, EndOfPath end) const {
    const float t = Wrap(ratio, end);
    const int last = VertexCount() - 1;
    if (last <= 0) return {0, 0, 0};
    // Finds the first ratio greater than t. With ratios 0, 0.25, 0.5, 0.75 and 1, t = 0.6 gives
    // next 3, previous 2 and a blend of 0.4. At t = 1 there is none, so next is held at the last
    // vertex and the blend is 1.
    const auto next = std::upper_bound(ratios.begin(), ratios.end(), t);
    const int nextIndex = std::min(static_cast<int>(next - ratios.begin()), last);
    const int previous = std::max(nextIndex - 1, 0);
    const float width = ratios[nextIndex] - ratios[previous];
    const float blend = width > 0 ? std::clamp((t - ratios[previous]) / width, 0.0f, 1.0f) : 0;
    return {previous, nextIndex, blend};
}

Vec2 BezierPath::PointAtRatio(float ratio, EndOfPath end) const {
    const Span span = SpanAt(ratio, end);
    return Mix(vertices[span.previous], vertices[span.next], span.blend);
}

int BezierPath::IndexAtRatio(float ratio, EndOfPath end) const {
    // A ratio exactly on a vertex gives the one after it, except at the last.
    return SpanAt(ratio, end).next;
}

float BezierPath::RatioOfIndex(int index) const {
    if (index >= VertexCount()) return 0;
    // A negative index throws here.
    return ratios.at(index);
}

int BezierPath::NearestIndex(Vec2 point) const {
    int best = 0;
    float bestDistance = 0;
    for (int i = 0; i < VertexCount(); ++i) {
        // The squared distance gives the same order without a square root.
        const float distance = Dot(vertices[i] - point, vertices[i] - point);
        if (i == 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
