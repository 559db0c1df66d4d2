/*
 * Works out daily and stepped reset times from the game clock.
 */
#include "game/frame/ResetTime.h"

#include "core/Numbers.h"
#include "game/frame/TimeSystem.h"

namespace ProjectUtility {

DateTime GetNextResetTime(DateTime date, int hour) {
    // With hour 9, 08:59 gives 09:00 the same day, and 09:00 itself gives the next day.
    return date.Date().AddDays(date.Hour() < hour ? 0 : 1).AddHours(hour);
}

DateTime GetNextResetHour(int hour) {
    const DateTime now = TimeSystem::GetCurTime();
    if (hour <= 0) return GetNextResetTime(now);
    // At 14:30 with a step of 4 this goes 09:00, 13:00, 17:00.
    DateTime reset = now.Date().AddHours(kDailyResetHour);
    while (reset < now) reset = reset.AddHours(hour);
    return reset;
}

int GetDay_Subtract(DateTime date) {
    const DateTime now = TimeSystem::GetCurTime();
    if (date > now) return 0;
    // From 08:00 yesterday to 10:00 today is 2.
    return (GetNextResetTime(now) - GetNextResetTime(date)).Days();
}

int RemainCalculatetime(DateTime starttime, int limittime) {
    return limittime - ToInt((TimeSystem::GetCurTime() - starttime).TotalSeconds());
}

}  // namespace ProjectUtility
