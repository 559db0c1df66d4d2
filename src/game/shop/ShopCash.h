#pragma once

#include "core/Geometry.h"
#include "core/Lifetime.h"
#include "game/shop/ShopSystem.h"

namespace ProjectUtility {

/// Buys a `ShopCurrency` pack through the store and grants its gems, twice over while the pack's double-gem
/// purchases last, flying from `effectStartPos`. `refreshAction` runs after a doubled purchase, `completeAction`
/// after every one that succeeded; a failed or cancelled purchase runs neither.
void PurchaseShopCash(int itemIdx, ShopSystem::InAppPurchaseLocation purchaseLocation, Vec2 effectStartPos,
                      Callback<> refreshAction = {}, Callback<> completeAction = {}, bool flyEffect = true);

}  // namespace ProjectUtility
