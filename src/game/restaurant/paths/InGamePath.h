#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/restaurant/paths/BezierPath.h"

/// A way that guests and cars follow, read by time: a mover at speed 1 takes `totalTime` seconds from end to end.
/// Its `points` are in the object's own space, or given whole by `SetPath` in the world's.
class InGamePath : public Component {
public:
    void Describe(Fields& fields) override;

    float TotalDuration() const { return totalTime; }
    void SetPath(BezierPath path);
    void SetTime(float time) { totalTime = time; }
    /// Lays the curve through the same points again; a short control length hugs them.
    void SetControlLength(float length) { SetPath(BezierPath(Curve().Anchors(), length)); }

    Vec2 GetPathByTime(float time, EndOfPath end = EndOfPath::Stop) const;
    Vec2 GetPathByRatio(float ratio, EndOfPath end = EndOfPath::Stop) const;
    float GetPathRatioByTime(float time) const { return totalTime > 0 ? time / totalTime : 1; }
    /// Far off the stage past the last vertex.
    Vec2 GetPathIndex(int idx) const;
    int GetPathIndexMax() const { return Curve().VertexCount(); }
    Vec2 GetPathFirst() const { return Curve().Vertex(0); }
    Vec2 GetPathLast() const { return Curve().Vertex(Curve().VertexCount() - 1); }
    int GetPathIdxAtTime(float time, EndOfPath end = EndOfPath::Stop) const;
    int GetPathIdxAtRatio(float ratio, EndOfPath end = EndOfPath::Stop) const;
    float GetTimebyIdx(int idx) const;
    int GetRatioByIdx(Vec2 point) const { return Curve().NearestIndex(point); }

private:
    const BezierPath& Curve() const;

    std::vector<Vec2> points;
    float totalTime = 5;
    mutable BezierPath mainPath;
    mutable bool built = false;
};
