#pragma once

#include "core/Lifetime.h"

/// The orders in which the systems are initialised and stepped.
namespace SystemSteps {

/// At start-up, once the save is loaded. For a new player it also sets up stage 1.
void InitSystem();
/// After a reload has put another state in place.
void ReInitSystem();
/// Until this has finished no save is written: one from before would be a restaurant with no staff.
void SetUpFirstStage(Callback<> onDone);

void Frame();
/// Once a second.
void Tick();

}  // namespace SystemSteps
