#pragma once

#include <optional>
#include <string_view>

#include "core/Log.h"
#include "engine/scene/Component.h"

/// Counts the errors logged in this run, so that a run that went wrong never replaces the save's last good backup.
class ExceptionManager : public Component {
public:
    int ErrorCount = 0;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void LogcaughtException(LogLevel level, std::string_view text);

    std::optional<Log::Listener> listener;
};
