#pragma once

#include <string>
#include <utility>

/// The rules of the unique customers, the named guests that the player collects: what each level of one brings.
namespace ProjectUtility {

/// The ability, as (type, value), that a customer gains at a level from 1 to 4; (0, 0) at any other level.
std::pair<int, int> GetUniqueCustomerAbility(int customerIdx, int level);
/// The address of the tile shown behind a customer.
std::string GetUniqueCustomerTileNum(int uniqueIdx);

}  // namespace ProjectUtility
