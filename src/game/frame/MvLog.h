#pragma once

#include <string_view>

#include "core/Log.h"

/// Developers' logging. Call it as `MV_LOG(LogWarning, text)`: unless the build defines MORVASTA_LOG, the call is left
/// out together with the work of making its text.
struct MvLog {
#ifdef MORVASTA_LOG
    static constexpr bool kEnabled = true;
#else
    static constexpr bool kEnabled = false;
#endif

    static void Log(std::string_view text) {
        ::Log::Info(text);
    }
    static void LogWarning(std::string_view text) {
        ::Log::Warning(text);
    }
    static void LogError(std::string_view text) {
        ::Log::Error(text);
    }
};

#define MV_LOG(operation, ...) (MvLog::kEnabled ? MvLog::operation(__VA_ARGS__) : void())
