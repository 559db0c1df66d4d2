#pragma once

#include <optional>
#include <string>

#include "core/DateTime.h"

/// The developer's event dates: a kind of seasonal event and a span of dates, kept as a preference until removed.
/// While it is kept, the game clock starts at the first moment within the span at which the calendar runs an event of
/// that kind, as though the game had been started on that date.
namespace CheatEventDate {

inline constexpr const char* kPreference = "CHEAT_EVENT_DATE";

struct Request {
    int type = 1;
    std::string start;
    std::string end;
};

/// The kept request, or none.
std::optional<Request> Read();
void Write(const Request& request);
void Remove();

/// The first moment between the request's start and end at which the calendar runs an event of its kind; none when no
/// such event runs in the span or a date is unreadable.
std::optional<DateTime> FirstRun(const Request& request);

/// Moves the game clock to the kept request's first run. Without a request, or with one that finds no run, the clock
/// stays as it is.
void Apply();

}  // namespace CheatEventDate
