#pragma once

#include "core/DateTime.h"

namespace ProjectUtility {

/// The game's day turns over at this hour of the game clock.
inline constexpr int kDailyResetHour = 9;

/// The first `hour`:00 after `date`.
DateTime GetNextResetTime(DateTime date, int hour = kDailyResetHour);
/// The next of the resets that come every `hour` hours from today's daily reset; without a step, the daily reset
/// itself.
DateTime GetNextResetHour(int hour);
/// How many daily resets lie between `date` and now.
int GetDay_Subtract(DateTime date);

/// The seconds left of `limittime`, negative once it has passed.
int RemainCalculatetime(DateTime starttime, int limittime);

}  // namespace ProjectUtility
