#pragma once

#include <string>
#include <utility>

/// The rules of the unique customers, the named guests that the player collects: what each level of one brings.
namespace ProjectUtility {

/// The ability, as (type, value), that a customer gains at a level from 1 to 4; (0, 0) at any other level.
std::pair<int, int> GetUniqueCustomerAbility(int customerIdx, int level);
/// The address of the tile shown behind a customer.
std::string GetUniqueCustomerTileNum(int uniqueIdx);

/// Whether every mission of a seasonal theme is cleared; the first theme's also counts once any theme is.
bool IsSeasonCleared(int theme);
/// A seasonal customer (its theme + 1) is within reach once the themes before its own are cleared.
bool IsSeasonalCustomerReached(int customerIdx);
/// A seasonal customer can be invited once its own theme is cleared.
bool IsSeasonalCustomerInvitable(int customerIdx);

}  // namespace ProjectUtility
