#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Elastic(float t, float) {
    constexpr float kPeriod = 0.3f;
    return -std::exp2(10 * (t - 1)) * std::sin((t - 1 - kPeriod / 4) * 2 * kPi / kPeriod);
}

// A ball dropped at t = 1, seen backwards: one fall and three ever smaller hops, all on the same parabola.
float Bounce(float t, float) {
    struct Hop {
        float end, apex, height;
    };
    constexpr Hop kHops[] = {{1, 0, 1}, {2, 1.5f, 0.25f}, {2.5f, 2.25f, 0.0625f}, {2.75f, 2.625f, 0.015625f}};
    const float x = (1 - t) * kHops[3].end;
    for (const Hop& hop : kHops) {
        if (x <= hop.end) return hop.height - (x - hop.apex) * (x - hop.apex);
    }
    return 0;
}

// The "in" form of each family, in the order of `Ease`; the other two forms are its mirror images.
using Shape = float (*)(float t, float overshoot);
constexpr Shape kFamilies[] = {
    [](float t, float) { return 1 - std::cos(t * kPi / 2); },
    [](float t, float) { return t * t; },
    [](float t, float) { return t * t * t; },
    [](float t, float) { return t * t * t * t; },
    [](float t, float) { return t * t * t * t * t; },
    [](float t, float) { return std::exp2(10 * (t - 1)); },
    [](float t, float) { return 1 - std::sqrt(1 - t * t); },
    Elastic,
    [](float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); },
    Bounce,
};
constexpr int kFormsPerFamily = 3;

// There, back and there again, each leg with an ease of its own.
float Flash(Ease ease, float t) {
    constexpr Ease kLegEases[] = {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad};
    const float zigzag = std::abs(std::fmod(3 * t + 1, 2.0f) - 1);
    return Evaluate(kLegEases[static_cast<int>(ease) - static_cast<int>(Ease::Flash)], zigzag);
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    if (ease == Ease::Unset) ease = Ease::OutQuad;
    if (ease >= Ease::Flash) return Flash(ease, t);

    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const Shape in = kFamilies[index / kFormsPerFamily];
    switch (index % kFormsPerFamily) {
        case 0: return in(t, overshoot);
        case 1: return 1 - in(1 - t, overshoot);
        default: return t < 0.5f ? in(2 * t, overshoot) / 2 : 1 - in(2 - 2 * t, overshoot) / 2;
    }
}
