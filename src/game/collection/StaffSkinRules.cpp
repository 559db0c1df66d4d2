/*
 * Decides from a skin's table row, the save, the clock and the shop whether a staff skin is open,
 * and keeps the ad progress that this decision reads. SetStaffSkinAdsCount raises a value per skin
 * in the save, and IsUnlockStaffSkin later compares it with the row's unlock_value. The sale
 * look-up and the purchase log stand apart and change neither.
 */
#include "game/collection/StaffSkinRules.h"

#include <algorithm>

#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/UniqueCustomers.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

/// How a skin becomes available.
enum UnlockType {
    // Compared with the unlock_type column, so the numbers must stay in step with the table. A
    // type not listed here leaves an unowned skin locked.
    kFree = 0,
    kStage = 1,
    kSeasonMissions = 2,
    kAds = 3,
    kOneTimeEvent = 4,
    kBought = 5,
    kFromDate = 6,
};

// An index found among the packages is settled there; ShopEtc is asked only when no package has
// it.
bool Bought(int idx) {
    const UserDataSystem& user = GameRoot::UserData();
    if (const auto package = Morvasta::ShopPackage::GetData(idx)) {
        return user.BuyInappIds.Contains(package->product_id) || GameRoot::ShopSystem().IsPurchasePackagesContains(idx);
    }
    if (const auto etc = Morvasta::ShopEtc::GetData(idx)) return user.BuyInappIds.Contains(etc->product_id);
    return false;
}

constexpr int kSkinReward = 5;

}  // namespace

std::string ProjectUtility::StaffSkinSaleProduct(int skinIdx) {
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    if (!sale.IsSpecialSale.Value() || !sale.curInfo) return {};
    // Two steps: find the package whose first reward is this skin, then its entry in the running
    // bundle. Failing either gives an empty string.
    const auto package = Morvasta::ShopPackage::Find(
        [skinIdx](const auto& row) { return row.element_type1 == kSkinReward && row.element_idx1 == skinIdx; });
    if (!package) return {};
    const int bundle = sale.curInfo->bundle;
    const auto listed = Morvasta::SpecialSaleList::Find(
        [bundle, &package](const auto& row) { return row.bundle == bundle && row.package_idx == package->idx; });
    return listed ? listed->switch_product_id : std::string();
}

bool ProjectUtility::IsUnlockStaffSkin(int skinIdx) {
    const auto row = Morvasta::StaffSkin::GetData(skinIdx);
    if (!row) return false;
    const UserDataSystem& user = GameRoot::UserData();
    // Must come before the dates, or a free or owned skin would lock again once its period ended.
    if (row->unlock_type == kFree || user.StaffSkinData.IsSkin(skinIdx)) return true;
    const DateTime now = TimeSystem::GetCurTime();
    // The period counts only when both dates are set, and both ends belong to it. A row with a
    // start date alone passes here and is judged by its type.
    if (!row->start_date.empty() && !row->end_date.empty()) {
        if (now < TimeSystem::GetConvertUSTimeFromString(row->start_date) ||
            TimeSystem::GetConvertUSTimeFromString(row->end_date) < now) {
            return false;
        }
    }
    switch (row->unlock_type) {
        // The stage itself is not enough: a value of 5 opens at stage 6.
        case kStage: return user.mainData->StageData.StageIdx > row->unlock_value;
        case kSeasonMissions: return ProjectUtility::IsSeasonCleared(row->unlock_value);
        case kAds: return user.StaffSkinData.IsUnlockValue(skinIdx, row->unlock_value);
        case kOneTimeEvent: {
            const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
            return events.IsOpened || events.IsLockOpen || events.IsExchange;
        }
        case kBought: return Bought(row->unlock_value);
        case kFromDate:
            return !row->start_date.empty() && TimeSystem::GetConvertUSTimeFromString(row->start_date) < now;
        default: return false;
    }
}

void ProjectUtility::SetStaffSkinAdsCount() {
    UserDataSystem& user = GameRoot::UserData();
    for (const Morvasta::StaffSkinData& row : Morvasta::StaffSkin::DataList()) {
        if (row.unlock_type != kAds || user.StaffSkinData.IsSkin(row.idx)) continue;
        // Stops at the need: with a need of 3 the count goes 1, 2, 3 and then stays.
        if (user.StaffSkinData.GetUnlockValue(row.idx) < row.unlock_value) {
            user.StaffSkinData.AddUnlockValue(row.idx, 1, false);
        }
    }
    user.Save(false);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::StaffSkin_Unlock);
}

void ProjectUtility::SkinBuyLog(int skinIdx, int unlock_type, int price_type, int place, int special_sale) {
    LogStageEvent("m_staff_skin_buy", {{"idx", skinIdx},
                                       {"unlock", unlock_type},
                                       {"price", price_type},
                                       {"place", place},
                                       {"special_sale", special_sale}});
}
