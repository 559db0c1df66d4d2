#pragma once

#include "app/AppOptions.h"

/// Plays the game in a window, on the machine's clocks, until the player or a signal ends it. Throws when it cannot.
void PlayInWindow(const AppOptions& options);
