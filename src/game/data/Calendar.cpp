/*
 * Turns the pattern rows of calendar sheets into dated table rows around a given clock. Each row
 * is read into a Pattern, CyclesOf picks the cycles whose runs matter now, and each of them yields
 * a copy of the row with its own idx and, if the table has dates, its start and end. A faulty row
 * is reported in the problems and skipped, so the others still come through. The clock must not be
 * later than LastClock, or the walk over the cycles would not end.
 */
#include "game/data/Calendar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/Files.h"

namespace Morvasta::Calendar {
namespace {

// Columns whose names begin with this steer the calendar and are left out of the made table.
constexpr std::string_view kMarker = "@";
constexpr int kMonday = 1;

// Cycle n begins n times cycleDays after the Monday; its run begins day days into it and lasts
// days days. With a cycle of 14, day 7 and days 3, the run goes from the second Monday up to the
// start of that Thursday.
struct Pattern {
    DateTime monday;
    int cycleDays = 0;
    int day = 0;
    int days = 0;
    int idx = 0;
    int idxStep = 0;
    std::string startColumn;  // empty for a table without dates
    std::string endColumn;
    std::string idxColumn = "idx";
    /// Only the current or next run is made, under the idx its cycle gives.
    bool once = false;
};

/// A run made from a pattern row: its cells, and when it begins, for the order of the made rows.
struct Run {
    DateTime start;
    Csv::Row row;
};

// The whole text must be the number: "7" and "-7" are read, while an empty text, "7 ", "+7" and a
// value too large for an int give nothing.
std::optional<int> Number(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// The calendar's own columns of one row, and the problems with them.
std::optional<Pattern> ReadPattern(const Sheet& sheet, const Csv::Row& row, ContentProblems& problems) {
    Pattern pattern;
    // Points to the row's own text, or is null when the sheet has no such column, so a missing
    // column can be told from an empty cell. The row needs a cell for each column of the header.
    const auto cell = [&](std::string_view name) -> const std::string* {
        for (size_t column = 0; column < sheet.header.cells.size(); ++column) {
            if (sheet.header.cells[column] == name) return &row.cells[column];
        }
        return nullptr;
    };
    // Records the problem and gives the empty result, so each check can report and leave in one
    // statement. Only the first problem of a row is reported.
    const auto fail = [&](std::string_view what) {
        problems.push_back(sheet.Where(row).Describe(std::string(what)));
        return std::nullopt;
    };
    const std::string* monday = cell("@monday");
    if (!monday) return fail("a calendar sheet needs the column @monday");
    const auto parsed = DateTime::ParseExact(*monday, "yyyy-MM-dd");
    if (!parsed || parsed->DayOfWeek() != kMonday) return fail("@monday \"" + *monday + "\" is not a Monday");
    pattern.monday = *parsed;
    struct NumberColumn {
        const char* name;
        int* value;
        int least;
    };
    const NumberColumn numbers[] = {{"@cycle_days", &pattern.cycleDays, 1},
                                    {"@day", &pattern.day, 0},
                                    {"@days", &pattern.days, 1},
                                    {"@idx", &pattern.idx, 0},
                                    {"@idx_step", &pattern.idxStep, 0}};
    for (const NumberColumn& number : numbers) {
        const std::string* text = cell(number.name);
        const auto value = text ? Number(*text) : std::nullopt;
        // A missing column, an unreadable number and one that is too small all end in the same
        // message.
        if (!value || *value < number.least) {
            return fail(std::string(number.name) + " must be a whole number of at least " +
                        std::to_string(number.least));
        }
        *number.value = *value;
    }
    // Keeps a run inside its cycle, so that runs of neighbouring cycles never overlap. With a
    // cycle of 7 and day 5, 2 days fit and 3 are refused.
    if (pattern.day + pattern.days > pattern.cycleDays) return fail("the run is longer than what is left of its cycle");
    const std::string* start = cell("@start");
    const std::string* end = cell("@end");
    if (!start || !end) return fail("a calendar sheet needs the columns @start and @end");
    if (start->empty() != end->empty()) return fail("@start and @end are both named or both left empty");
    pattern.startColumn = *start;
    pattern.endColumn = *end;
    // @key and @once may be missing or empty, unlike the columns above; the defaults of Pattern
    // then stand.
    if (const std::string* key = cell("@key"); key && !key->empty()) pattern.idxColumn = *key;
    if (const std::string* once = cell("@once"); once && !once->empty()) {
        if (*once != "0" && *once != "1") return fail("@once must be 0 or 1");
        pattern.once = *once == "1";
    }
    return pattern;
}

/// Cycles are counted from the Monday, also backwards.
std::int64_t CycleOf(const Pattern& pattern, DateTime time) {
    const double days = (time - pattern.monday).TotalDays();
    // Rounding down and not towards zero matters before the Monday: with a cycle of 7, the day
    // before gives -1/7 and so cycle -1, not 0.
    return static_cast<std::int64_t>(std::floor(days / pattern.cycleDays));
}

DateTime StartOf(const Pattern& pattern, std::int64_t cycle) {
    return pattern.monday.AddDays(static_cast<double>(cycle * pattern.cycleDays + pattern.day));
}

/// The cycles whose runs are made: every one around the clock, or for a fixed idx (or a row made once) the current or
/// next run.
std::vector<std::int64_t> CyclesOf(const Pattern& pattern, DateTime now) {
    // With a step of 0 every cycle gives the same idx, so more than one run would make rows that
    // share it.
    if (pattern.idxStep == 0 || pattern.once) {
        std::int64_t cycle = CycleOf(pattern, now);
        // The end is not part of the run: one that ends exactly now is over, and the next cycle's
        // is taken.
        if (StartOf(pattern, cycle).AddDays(pattern.days) <= now) ++cycle;
        return {cycle};
    }
    std::vector<std::int64_t> cycles;
    const DateTime from = now.AddDays(-kDaysBefore);
    const DateTime to = now.AddDays(kDaysAfter);
    // Beginning a cycle early adds no stale row, as runs over by the start of the window are
    // dropped below. The loop ends because each start is later than the one before.
    for (std::int64_t cycle = CycleOf(pattern, from) - 1; StartOf(pattern, cycle) <= to; ++cycle) {
        const DateTime start = StartOf(pattern, cycle);
        if (start.AddDays(pattern.days) > from) cycles.push_back(cycle);
    }
    return cycles;
}

Sheet ExpandSheet(const Sheet& patterns, DateTime now, ContentProblems& problems) {
    Sheet made{patterns.file + " (made for " + now.Date().ToString("yyyy-MM-dd") + ")", {}, {}};
    std::vector<size_t> kept;
    for (size_t column = 0; column < patterns.header.cells.size(); ++column) {
        if (!patterns.header.cells[column].starts_with(kMarker)) {
            kept.push_back(column);
            made.header.cells.push_back(patterns.header.cells[column]);
        }
    }
    made.header.line = patterns.header.line;
    // Looks in the made header, where dropping the marked columns has moved the others: after
    // @monday, the column idx is second in the pattern but first here.
    const auto columnOf = [&made](const std::string& name) -> std::optional<size_t> {
        const auto found = std::ranges::find(made.header.cells, name);
        if (found == made.header.cells.end()) return std::nullopt;
        return static_cast<size_t>(found - made.header.cells.begin());
    };
    std::vector<Run> runs;
    for (const Csv::Row& row : patterns.rows) {
        const auto pattern = ReadPattern(patterns, row, problems);
        if (!pattern) continue;
        const bool dated = !pattern->startColumn.empty();
        const auto idxColumn = columnOf(pattern->idxColumn);
        const auto startColumn = dated ? columnOf(pattern->startColumn) : std::optional<size_t>();
        const auto endColumn = dated ? columnOf(pattern->endColumn) : std::optional<size_t>();
        // The idx column is always needed, the date columns only when the pattern names them.
        if (!idxColumn || (dated && (!startColumn || !endColumn))) {
            problems.push_back(patterns.Where(row).Describe("the columns " + pattern->idxColumn + ", " +
                                                            pattern->startColumn + " and " + pattern->endColumn +
                                                            " must be the table's"));
            continue;
        }
        for (const std::int64_t cycle : CyclesOf(*pattern, now)) {
            // The made row keeps the line of its pattern, so it can be traced back to the sheet.
            Run run{StartOf(*pattern, cycle), {row.line, {}}};
            for (const size_t column : kept) run.row.cells.push_back(row.cells[column]);
            // With idx 100 and a step of 10, cycle 3 gets 130 and cycle -1 gets 90. The number
            // depends on the cycle alone, so a run keeps its idx whenever the sheet is expanded.
            run.row.cells[*idxColumn] = std::to_string(pattern->idx + cycle * pattern->idxStep);
            if (dated) {
                run.row.cells[*startColumn] = run.start.ToString();
                run.row.cells[*endColumn] = run.start.AddDays(pattern->days).ToString();
            }
            runs.push_back(std::move(run));
        }
    }
    // Sorted by the dates kept in the runs, as the cells hold only text. Runs that start together
    // stay in the order of the sheet.
    std::ranges::stable_sort(runs, {}, &Run::start);
    for (Run& run : runs) made.rows.push_back(std::move(run.row));
    return made;
}

}  // namespace

DateTime LastClock() {
    // A day to spare, so that no run's start or end is ever cut off at the end of time.
    return DateTime::MaxValue().Date().AddDays(-kDaysAfter - 1);
}

// Empty when the clock can be used, with LastClock itself still allowed; otherwise the message to
// show.
std::optional<std::string> ClockProblem(DateTime now, std::string_view clockName) {
    if (now <= LastClock()) return std::nullopt;
    return std::string(clockName) + " says " + now.ToString() + ", which is later than the game can count: the sales " +
           "and events are dated to " + LastClock().ToString() + " at the latest. Set the clock right and start again";
}

std::vector<Sheet> Expand(const std::filesystem::path& contentDir, std::string_view table, DateTime now,
                          ContentProblems& problems) {
    std::vector<Sheet> made;
    // Around a later clock the cycles would run on for ever, as the end of time holds the dates still.
    if (now > LastClock()) return made;
    const std::filesystem::path base = contentDir / "calendar" / table;
    // A table with neither a calendar file nor a folder of them simply has no calendar, which is
    // not reported as a problem.
    if (!Files::Exists(base.string() + ".csv") && Files::List(base, ".csv").empty()) return made;
    for (const Sheet& patterns : Sheet::LoadAll(base, problems)) {
        // Each pattern sheet gives one made sheet, so the order by start holds within a sheet and
        // not across them.
        made.push_back(ExpandSheet(patterns, now, problems));
    }
    return made;
}

}  // namespace Morvasta::Calendar
