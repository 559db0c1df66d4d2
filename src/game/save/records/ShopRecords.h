#pragma once

#include <memory>
#include <vector>

#include "core/DateTime.h"
#include "core/OrderedMap.h"
#include "core/Reactive.h"
#include "core/ReactiveList.h"
#include "core/ReactiveMap.h"

/// A package offer with its own timer.
struct PackageData {
    static constexpr int kNoAdsDiscount = 39;

    PackageData() = default;
    PackageData(int package, int rewardGroup, DateTime start, int buyCount);  // runs Create

    void Create();  // works out the end of the offer from StartTime and the package's row
    void Update();  // once a second

    int PackageIdx = -1;
    int PackagedRewardGroup = 0;
    DateTime StartTime;
    int BuyCount = 0;

    DateTime EndTime;
    DateTime CoolTime;  // the no-ads discount is not offered again before this
    Reactive<int> RemainTimeProperty{0};
};

/// The shop's offers, purchases and daily gifts.
struct ShopData {
    bool GetSuitCaseRewardStep(int level) const;
    void SetSuitCasetRewardStep(int level) { SuitCaseRewardSteps[level] = true; }

    std::vector<std::shared_ptr<PackageData>> timePackageDatas;
    Reactive<int> LastPurchasePackage{-1};
    ReactiveList<int> PurchasePackages;
    Reactive<DateTime> DailyBuyTime;
    DateTime LoginShowPopupTime;
    int LoginShowPopupLastIdx = 0;
    DateTime NoAdsDiscountCoolTime;

    DateTime AdCreateTime;     // start of the ad box's cool-down
    DateTime AdBoxChargeTime;  // the last daily refill
    Reactive<int> AdBoxCount{0};
    Reactive<bool> FreeBoxProperty{false};  // still there to take
    Reactive<bool> FreeGemProperty{false};
    OrderedMap<int, bool> SuitCaseRewardSteps;
};

/// The chapter pass rewards claimed: by stage on the two tracks, by region for the bonus.
struct ChapterPassData {
    void Clear() { *this = {}; }
    bool IsNewbie() const { return ReceiveStagePass.empty() && ReceiveStageNormal.empty() && ReceiveBonus.empty(); }

    std::vector<int> ReceiveStagePass;
    std::vector<int> ReceiveStageNormal;
    std::vector<int> ReceiveBonus;
};

/// When the no-ads offer was last shown between ads.
struct ShowNoAdsPackData {
    bool CheckShowTime() const;  // a daily reset has passed since
    void AddShowCount(int value) { adsShowCount += value; }
    void SetLastTime();

    int adsShowCount = 0;
    DateTime lastShowTime;
    bool isShowFirstTime = false;
};

/// The gem offers that appear when a machine opens.
struct OpenSlotAdData {
    void Init() { OpenTimeDict.Clear(); }

    ReactiveMap<int, DateTime> OpenTimeDict;
};

/// The counters of the dated special sale.
struct BlackFridayData {
    bool IsDailyCheck() const;  // the daily reward was last taken on an earlier date
    void Clear() { *this = {}; }

    int enterPopupCount = 0;
    DateTime enterPopupTime;
    int dailyRewardCount = 0;
    DateTime dailyRewardTime;
};

/// One of today's pet piece offers in the world shop.
struct WorldShopDayLimitData {
    int itemIdx = 0;
    bool soldOut = false;
};

/// The piggy bank's level and level rewards. Its gems are PlayerState::PiggyCash.
struct PiggyBankData {
    bool GetPiggyBankReward(int level) const;
    void SetPiggyBankReward(int level) { piggyBankRewards[level] = true; }

    bool oldUser = true;
    int piggyBankLevel = 1;
    OrderedMap<int, bool> piggyBankRewards;
};
