#pragma once

#include <memory>
#include <vector>

#include "core/DateTime.h"
#include "core/OrderedMap.h"
#include "core/ReactiveList.h"

/// One level of a one-time event's skin pass.
struct SkinPassData {
    int passLevel = 0;
    bool getNormalReward = false;
    bool getPremiumReward = false;
};

/// The player's level, attendance and purchases in one one-time event.
struct OneTimeEventSaveData {
    int GetCurTheme() const;

    // Levels. None of these asks for a save.
    bool AddPoint(int point);  // true when it completed a level; one at most
    void IncreaseLv() { ++CurLv; }
    int GetLastLv() const;
    bool IsFinished(int lv) const;
    void SetFinish(int lv);
    int GetFinishedMaxLv() const;

    // The material shop's ads.
    void AddAdsCount() { ++adCount; }
    void ResetAdsCount() { adCount = 0; }
    bool IsAdsCoolTime() const;  // true when the cool-down is over

    bool UpdateAtt();  // counts a day; false after the table's last
    void SetAttReward(int day);
    void SetAttTotalReward(int day);
    bool IsAttReddot() const;

    int GetPackageBuyCount(int idx) const;
    void SetPackageBuyCount(int idx, int count);
    void AddPackageBuyCount(int idx, int count) { SetPackageBuyCount(idx, GetPackageBuyCount(idx) + count); }

    int Idx = 0;
    DateTime StartDate;
    int AddEndTime = 0;
    int CurLv = 1;
    int CurPoint = 0;
    std::vector<int> EndSteps;  // levels whose reward was claimed
    DateTime adResetTime;
    int adCount = 0;
    DateTime adCountCoolTime;
    ReactiveList<int> PurchaseItems;  // one entry for each purchase
    int totalItemCount = 0;
    bool buySkinPass = false;
    std::vector<std::shared_ptr<SkinPassData>> skinPassDatas;
    int attendance_Count = 0;
    ReactiveList<int> attendance_Reward;
    ReactiveList<int> attendance_TotalReward;
    DateTime attendance_Time;
    int enterCount = 0;
    DateTime showInappPopup_Time;
    OrderedMap<int, int> packageBuyCount;
};
