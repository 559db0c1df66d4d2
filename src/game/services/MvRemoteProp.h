#pragma once

#include <string_view>

#include "engine/scene/Routine.h"

/// Lets the operators change design constants without a new build.
namespace MvRemoteProp {

/// Lays the remote values over `Morvasta::Define`. On a failure or a time-out the constants stay as they are.
Routine FetchRemote();
/// Does nothing for a name that is no constant.
void SetChangeDefineValue(std::string_view key, int value);

}  // namespace MvRemoteProp
