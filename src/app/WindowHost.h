#pragma once

#include "app/AppOptions.h"
#include "app/FrameReport.h"

/// Runs an app in a window, on the machine's clocks, until the player or a signal ends it. `start` fills its scene.
/// Throws when it cannot. `probe` serves the setting `bench.report`.
void PlayInWindow(const AppOptions& options, void (*start)(), const GameProbe& probe = {});
