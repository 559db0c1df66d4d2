#pragma once

/// The analytics events that sum up a visit.
namespace VisitEvents {

/// Seconds played since the last resume, in each mode.
struct PlayTime {
    float logStageTime = 0;
    float logEventTime = 0;
    float logDailyAdvTime = 0;
};

void LogLaunch();
/// Counts and reports a visit, unless it was only a glance.
void LogHeartBeat(const PlayTime& played);
void LogFirstDayPlayTime(int seconds);

/// The "no_ads" parameter: 2 for no-ads lite, 1 for no-ads, else 0.
int NoAdsCode();

}  // namespace VisitEvents
