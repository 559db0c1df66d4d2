#pragma once

#include <string>

/// When a staff skin may be taken, and the ads that count towards the ones unlocked by watching.
namespace ProjectUtility {

/// Whether the skin may be claimed, bought or paid for now. An owned skin always may, whatever its dates.
bool IsUnlockStaffSkin(int skinIdx);
/// Counts one watched rewarded ad towards every ad-unlocked skin not owned yet, up to its need.
void SetStaffSkinAdsCount();
/// "m_staff_skin_buy": `place` 0 the skin tab, 1 a reward or event shop, 2 the skin offer, 3 the sale's skin card.
void SkinBuyLog(int skinIdx, int unlock_type, int price_type, int place, int special_sale);

/// The skin's own product on the running sale, when the sale's bundle switches the package that gives it (its first
/// reward); empty otherwise.
std::string StaffSkinSaleProduct(int skinIdx);

}  // namespace ProjectUtility
