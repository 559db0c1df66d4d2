#pragma once

#include "core/Lifetime.h"

namespace ProjectUtility {

/// Shares the player's invite link. A share pays the share gems the first time, and again for each invite bonus of
/// the attendance; `successAction` runs after a share, `endAction` whatever came of it.
void FriendInvite(Callback<> successAction, Callback<> endAction, bool placeSetting);

}  // namespace ProjectUtility
