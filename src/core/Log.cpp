/*
 * Passes each message through `Write`, which prints warnings and errors to standard error and then
 * tells the listeners of the calling thread. A listener enters the thread's list when constructed
 * and leaves it when destroyed, so both must happen on the same thread.
 */
#include "core/Log.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Not per app: a test listens from outside the apps that it starts and ends.
thread_local std::vector<const Log::Listener*> listeners;

void Write(LogLevel level, std::string_view text) {
    if (level != LogLevel::Info) {
        std::string line = fmt::format("{}: {}\n", level == LogLevel::Error ? "error" : "warning", text);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // A handler may create or destroy listeners, so the loop walks a copy and skips those that
    // have since left the list.
    for (const Log::Listener* listener : std::vector(listeners)) {
        if (std::ranges::count(listeners, listener) > 0) listener->Hear(level, text);
    }
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}

void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}

void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

Log::Listener::Listener(Handler handler) : handler(std::move(handler)) {
    listeners.push_back(this);
}

Log::Listener::~Listener() {
    std::erase(listeners, this);
}
