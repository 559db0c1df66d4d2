#pragma once

#include <cstdint>

class DateTime;
class TimeSpan;

/// The app's clocks. Nothing else reads the system clock, so the same inputs always give the same game.
namespace Time {

/// Seconds since the last frame, times the time scale. A long hitch is cut short.
float Delta();
float UnscaledDelta();

/// Sums of the frame times so far; time in the background is in neither.
double Scaled();
double Unscaled();
/// Seconds since the app started, time in the background included.
double Real();
/// Counts the frames, from 1.
std::int64_t Frame();

float Scale();
void SetScale(float scale);

/// The device's wall clock, in its own zone and in UTC.
DateTime DeviceNow();
DateTime DeviceUtcNow();
TimeSpan DeviceUtcOffset();

}  // namespace Time
