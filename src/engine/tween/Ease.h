#pragma once

#include "core/EnumNames.h"

/// The standard easing curves. `Unset` eases like `OutQuad`.
// clang-format off
NAMED_ENUM(Ease,
    Unset, Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash);
// clang-format on

/// How far the `Back` eases swing past their end: about a tenth of the way.
inline constexpr float kDefaultOvershoot = 1.70158f;

/// The eased share of the way at `t`: exactly 0 up to 0, and exactly 1 from 1 on.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
