#pragma once

#include "core/DateTime.h"
#include "core/Signal.h"

/// The one-second timer: it counts play time, runs the daily refresh at the reset hour, and reports the first day's
/// milestones.
class TimerSystem : public Tracked {
public:
    void UpdateOneSeconds();

    /// After every load: the next reset is the first one after the player was last here.
    void InitLastGameTime();
    /// Turns the checks for a new day on, and makes the first.
    void StartNextDay();
    void RefreshDay();

    /// At start-up: notes a new player's first start, and counts the starts of the first day.
    void RecordFirstDay();

    Signal<> OneSecondCall;
    bool isFirstDay = false;
    bool isAppPaused = false;

private:
    void SetNextDay(DateTime dateTime);
    void Check_NextDay();
    void UpdateFirstDayPlayTime();
    void LogPlayTime(int seconds);

    bool isInitDate = false;
    DateTime nextTime;
};
