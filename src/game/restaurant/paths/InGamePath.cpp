/*
 * Answers queries about one curve, by time, by ratio or by vertex number. The curve comes from
 * `SetPath` or is built from `points` on the first read, and is then kept, so a later move of the
 * object does not shift it. A time is first divided by `totalTime` and then handled as a ratio.
 */
#include "game/restaurant/paths/InGamePath.h"

#include <stdexcept>

REGISTER_COMPONENT(InGamePath);

namespace {

constexpr Vec2 kPastTheEnd{5000, 0};

}  // namespace

void InGamePath::Describe(Fields& fields) {
    fields.Value("points", points);
    fields.Value("totalTime", totalTime);
}

void InGamePath::SetPath(BezierPath path) {
    mainPath = std::move(path);
    built = true;
}

const BezierPath& InGamePath::Curve() const {
    // A path of the layout is placed with the stage, so its points become world points at the first use.
    if (!built) {
        std::vector<Vec2> world;
        for (Vec2 point : points) world.push_back(Object().ToWorld(point));
        // With no points laid out, the object's own position stands in, so `BezierPath` is not
        // given an empty list.
        if (world.empty()) world.push_back(Object().Position());
        mainPath = BezierPath(world);
        built = true;
    }
    return mainPath;
}

Vec2 InGamePath::GetPathByTime(float time, EndOfPath end) const {
    return Curve().PointAtRatio(GetPathRatioByTime(time), end);
}

Vec2 InGamePath::GetPathByRatio(float ratio, EndOfPath end) const {
    return Curve().PointAtRatio(ratio, end);
}

Vec2 InGamePath::GetPathIndex(int idx) const {
    if (idx >= Curve().VertexCount()) return kPastTheEnd;
    return Curve().Vertex(idx);
}

int InGamePath::GetPathIdxAtTime(float time, EndOfPath end) const {
    return Curve().IndexAtRatio(GetPathRatioByTime(time), end);
}

int InGamePath::GetPathIdxAtRatio(float ratio, EndOfPath end) const {
    return Curve().IndexAtRatio(ratio, end);
}

float InGamePath::GetTimebyIdx(int idx) const {
    if (idx < 0) throw std::out_of_range("InGamePath: a vertex before the first");
    return Curve().RatioOfIndex(idx);
}
