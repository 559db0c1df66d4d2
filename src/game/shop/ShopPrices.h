#pragma once

#include <string>
#include <string_view>

#include "core/Lifetime.h"
#include "game/data/ConfigEnums.h"
#include "game/shop/ShopSystem.h"
#include "kits/StoreKit.h"

/// The store's price texts, and the bought-product look-ups that the shop's screens share.
namespace ProjectUtility {

/// Tells a player who is short of gems: the gem shop once it is open, else a toast. The amount and the place change
/// nothing of what is shown.
void InsufficientGem(int needGem, ShopSystem::InAppPurchaseLocation location, Callback<> hideAction = {});
void InsufficientTargetGem(int idx, ShopSystem::InAppPurchaseLocation location);
void GotoShop(Config::CurrencyID currencyID);
/// The double-gem promotion is on and has not been used.
bool CheckCashPromotion();
/// Double-gem purchases left of a gem pack; may be 0 or below.
int GetShopCashPromotionCount(const std::string& pid, int maxCount);
/// Records a launch package as the day's, and tells whether one was recorded already.
bool CheckOneDayPackage(int idx);

bool IsBuyInappCheck(const std::string& productID);
/// Whether the product of a package (or else of another store offer) is owned; false without either row.
bool IsBuyInappPacakgeCheck(int packageIdx);
/// The product id of a package, else of another store offer, else empty.
std::string GetProductId(int idx);
/// The sale's index to send with a purchase of the product; 0 outside the sale.
int IsSpecialSale(const std::string& product_id);

/// The store's price text of a product; empty when the store does not know it.
std::string GetInappPrice(const std::string& product_id);
std::string GetInappPrice(const StoreKit::Product* product);
/// The product's price text with its number replaced by `price`, in the store's own style.
std::string FormatInappPrice(const StoreKit::Product* product, float price);
/// Replaces the first number of a localized price, keeping its symbols and words.
std::string ReplaceLocalizedPriceAmount(std::string_view localizedPriceString, double newPrice);
/// Writes `value` with the decimal digits and the marks that `sample` uses.
std::string FormatNumberLikeSample(std::string_view sample, double value);

}  // namespace ProjectUtility
