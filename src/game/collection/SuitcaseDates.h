#pragma once

namespace Morvasta {
struct ShopSuitCaseData;
}

/// When a box offer is on sale. A box without both dates always is; a dated one between them, both excluded.
namespace ProjectUtility {

bool IsShopSuitCaseInPeriod(const Morvasta::ShopSuitCaseData* data);
/// On sale, or past its dates while the player still holds its keys.
bool IsShopSuitCaseVisible(const Morvasta::ShopSuitCaseData* data);

}  // namespace ProjectUtility
