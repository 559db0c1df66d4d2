/*
 * Works out when shop offers run out and when daily shows and gifts come due, measuring stored
 * times against TimeSystem's clock. For a package, Create fixes the end once and Update then only
 * refreshes the seconds left, so Create has to come first.
 */
#include "game/save/records/ShopRecords.h"

#include "core/Numbers.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/save/UserDataSystem.h"

PackageData::PackageData(int package, int rewardGroup, DateTime start, int buyCount)
    : PackageIdx(package), PackagedRewardGroup(rewardGroup), StartTime(start), BuyCount(buyCount) {
    Create();
}

void PackageData::Create() {
    const auto row = Morvasta::ShopPackage::GetData(PackageIdx);
    // A package without a row or a duration keeps its end and remaining time as they were.
    if (!row || row->time < 1) return;
    EndTime = StartTime.AddSeconds(row->time);
    if (PackageIdx == kNoAdsDiscount) {
        // The cool-down is counted from the end of the offer: an offer of 3600 seconds and a
        // define of 600 give 4200 seconds after the start.
        CoolTime = EndTime.AddSeconds(Morvasta::Define::Value("ads_sale_onemoretime"));
        if (TimeSystem::GetCurTime() <= CoolTime) {
            GameRoot::UserData().SetRecordValue(Config::RecordKeys::NoAdsDiscountOldUser, 1);
        }
    }
    Update();
}

void PackageData::Update() {
    RemainTimeProperty = std::max(ToInt((EndTime - TimeSystem::GetCurTime()).TotalSeconds()), 0);
}

bool ShopData::GetSuitCaseRewardStep(int level) const {
    return ValueOr(SuitCaseRewardSteps, level);
}

bool ShowNoAdsPackData::CheckShowTime() const {
    return TimeSystem::GetCurTime() > ProjectUtility::GetNextResetTime(lastShowTime);
}

void ShowNoAdsPackData::SetLastTime() {
    adsShowCount = 0;
    lastShowTime = TimeSystem::GetCurTime();
}

bool BlackFridayData::IsDailyCheck() const {
    // Only the calendar dates count, so a reward taken at 23:59 is due again at midnight.
    return TimeSystem::GetCurTime().Date() > dailyRewardTime.Date();
}

bool PiggyBankData::GetPiggyBankReward(int level) const {
    return ValueOr(piggyBankRewards, level);
}
