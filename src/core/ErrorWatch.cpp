/*
 * Listens to the log and sorts errors, as they arrive, into declared and undeclared ones, which
 * Problems then reports.
 */
#include "core/ErrorWatch.h"

#include <algorithm>

#include "core/Text.h"

ErrorWatch::ErrorWatch()
    : listener([this](LogLevel level, std::string_view text) {
          // The listener holds a pointer to this object, which must stay where it is.
          if (level == LogLevel::Error) Hear(text);
      }) {}

void ErrorWatch::Expect(std::string text) {
    expected.push_back({std::move(text)});
}

void ErrorWatch::Hear(std::string_view error) {
    bool declared = false;
    for (Expected& entry : expected) {
        // The loop goes on after a match, so one error can satisfy several declarations.
        if (Text::Contains(error, entry.text)) declared = entry.seen = true;
    }
    // A repeated error is kept once.
    if (!declared && std::ranges::count(undeclared, error) == 0) undeclared.emplace_back(error);
}

std::vector<std::string> ErrorWatch::Problems() const {
    std::vector<std::string> problems;
    for (const std::string& error : undeclared) problems.push_back("undeclared error: " + error);
    for (const Expected& entry : expected) {
        if (!entry.seen) problems.push_back("the declared error never came: " + entry.text);
    }
    return problems;
}
