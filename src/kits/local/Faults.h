#pragma once

#include <limits>
#include <string_view>

#include "core/Lifetime.h"

/// The switches that make the built-in kits go offline, fail or stall (see docs/settings.md). All are read live.
namespace Faults {

/// A kit as the switches know it.
struct Service {
    std::string_view name;
    bool needsNetwork = true;
};

bool IsOffline();

/// Runs `answer` on a later frame, once the service is not stalled, and tells it whether the call should succeed.
/// A stall that outlasts the time-out is a failure.
void Answer(Service service, Callback<bool> answer, double timeoutSeconds = std::numeric_limits<double>::infinity());

}  // namespace Faults
