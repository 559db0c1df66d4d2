/*
 * Keeps the shop's dated sale in step with the clock. CheckDate picks one row of the sale table
 * and stores it with its dates; StartWindow or ClearOffers then sets the reactive flags to match.
 * UpdateOneSeconds carries that state on as the window opens, runs down and closes. The day checks
 * and bundle checks go through Runs, so they answer false while the sale flag is off or no row is
 * held.
 */
#include "game/shop/SpecialSaleSystem.h"

#include <cmath>

#include "core/Numbers.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

constexpr int kMultiRevenueDay = 1;
constexpr int kStaffSkinDay = 3;
constexpr int kSkinReward = 5;

DateTime Now() {
    return TimeSystem::GetCurTime();
}

// The clamp keeps an end that has passed at 0, so the remaining time does not go negative.
int SecondsLeft(DateTime end) {
    return std::max(ToInt((end - Now()).TotalSeconds()), 0);
}

}  // namespace

void SpecialSaleSystem::Init() {
    CheckDate();
    UpdateOneSeconds();
}

void SpecialSaleSystem::ClearOffers() {
    // Outside a window no offer keeps its sale price, also between two windows.
    IsSpecialSale = false;
    IsNoAds = false;
    IsPiggy = false;
    IsSeller = false;
    RemainTimeProperty = 0;
}

void SpecialSaleSystem::StartWindow() {
    IsSpecialSale = true;
    IsNoAds = curInfo->no_ads_off == 1;
    IsPiggy = curInfo->piggy_off == 1;
    IsSeller = curInfo->seller_off == 1;
    RemainTimeProperty = SecondsLeft(endTime);
    curDay = Now().Day();
    isOverDate = false;
}

void SpecialSaleSystem::CheckDate() {
    if (Morvasta::Define::ValueOr("special_deal_enable", 0) == 1) {
        const DateTime now = Now();
        for (const auto& row : Morvasta::SpecialSaleInfo::DataList()) {
            const DateTime start = TimeSystem::GetConvertUSTimeFromString(row.start_date);
            const DateTime end = TimeSystem::GetConvertUSTimeFromString(row.end_date);
            // Rows are tried in table order and the first that has not ended is taken, so the
            // order matters: a later window listed first would hide one that runs now. An end
            // equal to now counts as over.
            if (now >= end) continue;
            curInfo = &row;
            startTime = start;
            endTime = end;
            if (start <= now) {
                StartWindow();
            } else {
                ClearOffers();
                isOverDate = false;
            }
            return;
        }
    }
    isOverDate = true;
    ClearOffers();
    startTime = DateTime();
    endTime = DateTime();
    curInfo = nullptr;
    curDay = 0;
}

void SpecialSaleSystem::UpdateOneSeconds() {
    if (isOverDate || !curInfo || Now() < startTime) return;
    if (!IsSpecialSale.Value()) StartWindow();
    if (Now() >= endTime) {
        // Dropping the row and running CheckDate again readies the next window, or sets isOverDate
        // so that further calls return at the top.
        ClearOffers();
        curInfo = nullptr;
        CheckDate();
    } else {
        RemainTimeProperty = SecondsLeft(endTime);
    }
    if (Now().Day() != curDay) {
        curDay = Now().Day();
        GameRoot::GameNotification().UpdateNotification(NotificationCategory::IsBlackFridaySkin);
    }
}

// Days are 24-hour spans from startTime, not calendar days: 36 hours in gives floor(1.5) = 1. The
// staff-skin day, 3, therefore runs from hour 72 up to hour 96.
int SpecialSaleSystem::GetDay() const {
    const DateTime now = Now();
    if (now < startTime || now > endTime) return -1;
    return static_cast<int>(std::floor((now - startTime).TotalDays()));
}

bool SpecialSaleSystem::IsMultiRevenuePackageDay() const {
    return Runs() && GetDay() == kMultiRevenueDay && curInfo->x2_rev_off > 0 && curInfo->daily_rotation_last_order > 0;
}

bool SpecialSaleSystem::IsStaffSkinDay() const {
    return Runs() && GetDay() == kStaffSkinDay && curInfo->daily_rotation_last_order > 0;
}

bool SpecialSaleSystem::IsStaffSkinDaySaleSkin(int skinIdx) const {
    return IsStaffSkinDay() && skinIdx == curInfo->skin_off;
}

bool SpecialSaleSystem::CheckCurBundleAllBuy() const {
    if (!Runs() || curInfo->purchase_reward_type < 0) return false;
    const int bundle = curInfo->bundle;
    const auto rows = Morvasta::SpecialSaleList::FindAll(
        [bundle](const Morvasta::SpecialSaleListData& row) { return row.bundle == bundle && row.show_type >= 0; });
    if (rows.empty()) return false;
    for (const Morvasta::SpecialSaleListData* row : rows) {
        // Once a row's own package is bought, the row that switch_bundle names in the same bundle
        // takes its place, and the rest of the check is made on that one.
        if (row->switch_bundle > 0 && ProjectUtility::IsBuyInappCheck(ProjectUtility::GetProductId(row->package_idx))) {
            const auto switched = Morvasta::SpecialSaleList::GetData(bundle, row->switch_bundle);
            if (switched) row = switched.Get();
        }
        const auto package = Morvasta::ShopPackage::GetData(row->package_idx);
        // For a skin package, owning the skin is what counts, and its product is not looked at.
        if (package && package->element_type1 == kSkinReward) {
            if (!GameRoot::UserData().StaffSkinData.IsSkin(package->element_idx1)) return false;
            continue;
        }
        const std::string product =
            row->switch_product_id.empty() ? ProjectUtility::GetProductId(row->package_idx) : row->switch_product_id;
        if (!ProjectUtility::IsBuyInappCheck(product)) return false;
    }
    return true;
}

bool SpecialSaleSystem::CheckCurBundleAllBuyAndGiftReceive() const {
    if (!CheckCurBundleAllBuy()) return false;
    // A reward type of 0 has no gift to wait for; from 1 up, the gift's record under this sale's
    // idx must be above zero.
    if (curInfo->purchase_reward_type < 1) return true;
    return GameRoot::UserData().GetRecordValue(Config::RecordKeys::SpecialSaleAllBuyGift, curInfo->idx) > 0;
}

void SpecialSaleSystem::Cheat(bool isOn) {
    IsSpecialSale = isOn;
    UpdateOneSeconds();
}
