#pragma once

#include "engine/scene/Routine.h"

/// The way from a bare root object to the restaurant. A reload goes part of it again.
namespace StartUp {

Routine Run();

/// Loads the save and repairs it.
void LoadUserData();
/// Full or half resolution, by the player's low-graphics option.
void ApplyResolution();

}  // namespace StartUp
