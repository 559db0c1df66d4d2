#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "game/data/Sheet.h"

namespace Morvasta {

/// The dated rows of the design tables, made from pattern sheets as the tables load, so that sales and events always
/// lie around the game clock. A pattern sheet `content/calendar/<Table>.csv` (or every sheet of the folder
/// `content/calendar/<Table>/`) holds the table's own columns, and these, which say when each row runs:
///
/// | column | meaning |
/// |---|---|
/// | `@monday` | the fixed Monday from which the cycles are counted, as yyyy-MM-dd |
/// | `@cycle_days` | the length of a cycle, in days |
/// | `@day`, `@days` | the day of the cycle on which the row begins (at 00:00), and how many days it runs |
/// | `@idx` | the row's idx in the first cycle; each cycle adds `@idx_step`. With a step of 0 the row is made once, for
/// its current or else its next run |
/// | `@start`, `@end` | the columns that get the beginning and the end, as yyyy-MM-dd HH:mm:ss; both empty for rows
/// that belong to a dated row of another table and only follow its idx |
/// | `@key` | optional: the column that gets the idx, `idx` when left out |
///
/// A row with a step is made for every cycle that runs within a year before the clock and two years after it, so the
/// same run keeps its idx across restarts and days. The made rows follow the table's own, in date order.
namespace Calendar {

/// How far around the clock the runs are made.
inline constexpr int kDaysBefore = 365;
inline constexpr int kDaysAfter = 730;

/// The latest clock that the runs can be made around: two years on from it, time as the game counts it ends.
DateTime LastClock();
/// Why no runs can be made around `now`, a clock that `clockName` names, or nothing when they can.
std::optional<std::string> ClockProblem(DateTime now, std::string_view clockName);

/// The sheets of dated rows for one table, or none when it has no pattern sheet or the clock is past `LastClock`.
std::vector<Sheet> Expand(const std::filesystem::path& contentDir, std::string_view table, DateTime now,
                          ContentProblems& problems);

}  // namespace Calendar
}  // namespace Morvasta
