#pragma once

#include "core/EnumNames.h"
#include "core/Geometry.h"

/// Which way a character faces; Back is up the screen. The names end the names of its animator's states.
NAMED_ENUM(Facing, Front, Back, Left, Right);

/// Any sideways difference at all decides.
inline Facing GetDir(Vec2 curPos, Vec2 nextPos) {
    if (curPos.x != nextPos.x) return curPos.x < nextPos.x ? Facing::Right : Facing::Left;
    return curPos.y < nextPos.y ? Facing::Back : Facing::Front;
}

/// The longer axis decides.
inline Facing GetDirByLength(Vec2 curPos, Vec2 nextPos) {
    const bool sideways = std::abs(nextPos.x - curPos.x) > std::abs(nextPos.y - curPos.y);
    return GetDir(curPos, {sideways ? nextPos.x : curPos.x, nextPos.y});
}

inline bool IsSameSpot(Vec2 a, Vec2 b) {
    constexpr float kSquaredTolerance = 9.99999944e-11f;
    return Dot(a - b, a - b) < kSquaredTolerance;
}
