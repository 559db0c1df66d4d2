#pragma once

#include <cstdint>
#include <functional>

#include "core/DateTime.h"

/// What `Time` reads. Only the engine and whoever hosts it move these hands.
struct Clock {
    static Clock& Get();

    /// Starts a frame that took this much real time.
    void BeginFrame(double seconds);

    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    double scaled = 0;
    double unscaled = 0;
    double real = 0;
    std::int64_t frame = 0;

    /// The device's wall clock. When it is not set, the clock is virtual: `utcAtStart` plus the real time.
    std::function<DateTime()> readUtc;
    DateTime utcAtStart{2026, 1, 1};
    TimeSpan utcOffset;
};
