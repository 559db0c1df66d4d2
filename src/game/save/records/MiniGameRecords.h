#pragma once

#include <vector>

#include "core/DateTime.h"
#include "core/OrderedMap.h"
#include "core/Reactive.h"

/// The board and counters of one treasure hunt or merge game.
struct MiniGameData {
    void AddAdsCount() { ++adCount; }
    void ResetAdsCount() { adCount = 0; }
    bool IsAdsCoolTime() const;  // true when the cool-down is over
    void BubbleAddAdsCount() { ++bubbleAdCount; }
    void BubbleResetAdsCount() { bubbleAdCount = 0; }

    // The setters ask for a save.
    int GetPackageBuyCount(int package) const;
    void SetPackageBuyCount(int package, int count);
    void AddPackageBuyCount(int package, int count) {
        SetPackageBuyCount(package, GetPackageBuyCount(package) + count);
    }
    int GetBubbleTime(int cell) const;
    void SetBubbleTime(int cell, int time);

    // An empty list is first filled with the orders that follow clearCount.
    std::vector<int>& GetProgressOrder();

    int idx = 0;  // a MiniGameList row
    std::vector<int> map;
    Reactive<int> clearCount{0};
    DateTime refreshTime;
    std::vector<int> progressOrder;
    OrderedMap<int, int> bubbleRemainTime;  // seconds, by cell
    int bubbleAdCount = 0;
    DateTime bubbleAdTime;
    int adCount = 0;
    DateTime adTime;
    DateTime adCoolTime;
    OrderedMap<int, int> packageBuyCount;
    DateTime dayNoticePopupTime;
};

/// The score and daily times of one step-by-step game.
struct MiniGameStepByStepData {
    int idx = 0;
    int totalScore = 0;
    std::vector<int> rewardList;
    DateTime refreshTime;
    DateTime attLastTime;
    DateTime attBuffEndTime;
};
