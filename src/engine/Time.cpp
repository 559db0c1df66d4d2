/*
 * Advances the running app's clock once a frame and answers time queries from it.
 */
#include "engine/Time.h"

#include <algorithm>

#include "core/AppScope.h"
#include "engine/Clock.h"

namespace {

constexpr double kLongestFrame = 1.0 / 3;

}  // namespace

Clock& Clock::Get() {
    return PerApp<Clock>();
}

// A frame of 2 seconds at scale 0.5 adds 2 to `real`, but `unscaledDelta` is cut to 1/3 and
// `delta` becomes 1/6. The sums grow by the cut values, so they fall behind `real` after a hitch.
void Clock::BeginFrame(double seconds) {
    ++frame;
    real += seconds;
    unscaledDelta = static_cast<float>(std::min(seconds, kLongestFrame));
    delta = unscaledDelta * scale;
    unscaled += unscaledDelta;
    scaled += delta;
}

namespace Time {

float Delta() {
    return Clock::Get().delta;
}

float UnscaledDelta() {
    return Clock::Get().unscaledDelta;
}

double Scaled() {
    return Clock::Get().scaled;
}

double Unscaled() {
    return Clock::Get().unscaled;
}

double Real() {
    return Clock::Get().real;
}

std::int64_t Frame() {
    return Clock::Get().frame;
}

float Scale() {
    return Clock::Get().scale;
}

void SetScale(float scale) {
    // A negative scale becomes 0, so scaled time can stop but not run backwards.
    Clock::Get().scale = std::max(scale, 0.f);
}

DateTime DeviceNow() {
    return DeviceUtcNow() + DeviceUtcOffset();
}

DateTime DeviceUtcNow() {
    const Clock& clock = Clock::Get();
    return clock.readUtc ? clock.readUtc() : clock.utcAtStart.AddSeconds(clock.real);
}

TimeSpan DeviceUtcOffset() {
    return Clock::Get().utcOffset;
}

}  // namespace Time
