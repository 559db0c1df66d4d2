#pragma once

#include <functional>

#include "core/DateTime.h"
#include "core/Lifetime.h"

struct AttendanceTrack;

/// The daily attendance: one more day of the `Attendance` track unlocks at each 09:00 reset while the content is
/// open, and the player claims the unlocked days on the attendance page.
class AttendanceSystem : public Tracked {
public:
    void Init();
    void UpdateOneSeconds();
    /// Unlocks the next day when it is due, and schedules the one after.
    void UpdateAttData();

    bool isInit = false;     // the content is open and the tick is armed
    DateTime NextResetTime;  // the zero date while nothing is scheduled
    Scope disposables;       // the watch for the content's opening upgrade

    // Shared with the comeback track.
    /// Unlocks a day of `track` through `advance` when the track never moved or its last day is a reset behind.
    /// Gives the time of the next unlock, the zero date once the track has run out (`ended`).
    static DateTime AdvanceDay(const AttendanceTrack& track, const std::function<bool()>& advance, bool& ended);
    /// On the stage where the attendance opens, calls `onOpen` once its opening upgrade is bought.
    static void WatchOpening(Scope& scope, std::function<void()> onOpen);
    /// Whether the reset time has come, by the one-second tick's rule.
    static bool IsDue(DateTime next);
};

namespace GameRoot {
/// The running game's daily attendance.
::AttendanceSystem& AttendanceSystem();
}  // namespace GameRoot
