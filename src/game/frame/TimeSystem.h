#pragma once

#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "engine/scene/Routine.h"

/// The game clock, in local time. It is set once at start-up, from a time page when there is one, and then runs on real
/// time, so that changing the device's clock moves nothing.
namespace TimeSystem {

DateTime GetCurTime();
/// What the clock read when the app started.
DateTime TimeUTC();
/// Where the clock was set from, for a message that it is wrong, such as "The device's clock".
std::string ClockName();

/// Sets the clock from the Date header of the time page, or from the device when that fails or there is no page.
Routine GetGoogleTime(Callback<> onLoad = {});
/// For the cheat window: the clock reads `date` plus the time since the app started.
void SetCheatTime(DateTime date);
/// A diagnostic: reports to analytics how the time page, this clock and the device's compare.
Routine TimeCheckLog();

/// A date as the design tables write it, or the empty time when it is none.
DateTime GetConvertUSTimeFromString(std::string_view strTime);

/// Calls `onNext` now and then every second with `countTime`, `countTime` - 1 ... while that is above 0, and then
/// `onCompleted`. It stops with the owner of `onNext`.
void CreateCountDownObservable(float countTime, Callback<float> onNext, Callback<> onCompleted = {});

}  // namespace TimeSystem
