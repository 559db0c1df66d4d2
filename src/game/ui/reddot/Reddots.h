#pragma once

#include "core/BigInt.h"

/// What the red-dot rules share.
namespace Reddots {

/// A price less a discount buff: `b` is a share, 0.25 for a quarter off, taken in whole percent.
BigInt DiscountedPrice(const BigInt& cost, float b);

}  // namespace Reddots
