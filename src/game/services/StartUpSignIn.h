#pragma once

#include <string>

#include "core/Lifetime.h"
#include "engine/scene/Routine.h"

/// Shows the notice with the given text key and a retry button, and calls back when the player leaves it.
using AuthRetryNotice = Callback<std::string, Callback<>>;

/// The sign-in step of start-up. It ends only once a user is signed in, and then also reads the cloud save's date and
/// finishes an interrupted account migration.
Routine EnsureAuthReady(AuthRetryNotice showNotice);
