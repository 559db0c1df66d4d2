/*
 * Keeps a requested event kind and date span as one preference string and turns it into a clock
 * setting. Write joins the three parts with underscores and Read splits them again. Apply reads
 * the request, has FirstRun search the event calendar for it, and moves the clock only if a run is
 * found.
 */
#include "game/debug/CheatEventDate.h"

#include <algorithm>
#include <vector>

#include "core/Log.h"
#include "core/Text.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "game/data/tables/EventTables.h"
#include "game/frame/TimeSystem.h"

std::optional<CheatEventDate::Request> CheatEventDate::Read() {
    if (!Preferences::HasKey(kPreference)) return std::nullopt;
    const std::vector<std::string> parts = Text::Split(Preferences::GetString(kPreference), '_');
    Request request;
    // A kind that isn't a number becomes 1. Missing dates stay empty strings.
    if (!parts.empty()) request.type = Text::ParseInt(parts[0]).value_or(1);
    if (parts.size() > 1) request.start = parts[1];
    if (parts.size() > 2) request.end = parts[2];
    return request;
}

void CheatEventDate::Write(const Request& request) {
    // Neither date may contain an underscore, because Read splits the string there.
    Preferences::SetString(kPreference, std::to_string(request.type) + "_" + request.start + "_" + request.end);
}

void CheatEventDate::Remove() {
    Preferences::DeleteKey(kPreference);
}

std::optional<DateTime> CheatEventDate::FirstRun(const Request& request) {
    const std::optional<DateTime> from = DateTime::Parse(request.start);
    const std::optional<DateTime> to = DateTime::Parse(request.end);
    if (!from || !to) return std::nullopt;
    // The calendar's rows follow in date order: the first of the kind that overlaps the span.
    for (const Morvasta::EventInfoData& row : Morvasta::EventInfo::DataList()) {
        if (row.type != request.type) continue;
        const DateTime start = TimeSystem::GetConvertUSTimeFromString(row.start_date);
        const DateTime end = TimeSystem::GetConvertUSTimeFromString(row.end_date);
        // Both comparisons are strict, so an event that ends exactly when the span starts doesn't
        // count. For an event from the 10th to the 20th, a span from the 15th to the 30th gives
        // the 15th, and one from the 5th to the 12th gives the 10th.
        if (start < *to && *from < end) return std::max(start, *from);
    }
    return std::nullopt;
}

void CheatEventDate::Apply() {
    const std::optional<Request> request = Read();
    if (!request) return;
    const std::optional<DateTime> run = FirstRun(*request);
    if (!run) {
        return Log::Warning("No event of kind " + std::to_string(request->type) + " runs between " + request->start +
                            " and " + request->end + "; the clock stays");
    }
    // The seconds on Time::Real are taken off first: at 12 seconds, the time handed over is 12
    // seconds before the run.
    TimeSystem::SetCheatTime(run->AddSeconds(-Time::Real()));
    Log::Info("The event dates put the clock at " + run->ToString());
}
