#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/Routine.h"

/// The app's version against those that the design constants ask for.
namespace AppVersion {

/// The last number of a version text: 52 for "1.4.52".
std::optional<int> NumberOf(std::string_view version);

bool InduceUpdateByAppVersion();
bool ForceUpdateByAppVersion();

/// A build that the player has updated to, at or past the one that was asked for, earns its gift once.
bool IsUpdateRewardDue();
/// Notes this build as seen, so that its gift is not offered again.
void StoreNumber();

/// Offers an update when one is due, and ends once the player may go on. A first start is never checked.
Routine InitLastVersionCheck();

}  // namespace AppVersion
