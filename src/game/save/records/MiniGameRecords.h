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

    // The treasure hunt's board: N x N cells of MiniGameList.argument1. A closed cell holds 0 (empty), an ornament's
    // number (1 to 99) or a MiniGameMapReward idx (above 100); an opened one holds the negated value, and an opened
    // empty cell kOpenedEmpty.
    static constexpr int kOpenedEmpty = -2147483647 - 1;
    /// Deals a new board for idx and clearCount; nothing without the MiniGameList row.
    void ResetMap();
    /// Writes `value` into a random cell of `free` and gives that cell, or -1 when `free` is empty.
    int SetRewardRandomSpace(int value, const std::vector<int>* free);
    /// Opens a closed cell; an open cell or one off the board is left alone.
    void Flip(int cell);
    /// A: the ornaments of a treasure hunt, which make one cycle of boards.
    static int OrnamentCount(int minigameIdx);
    /// L: the last numbered cycle reward of a treasure hunt; 0 without one.
    static int LastRewardIdx(int minigameIdx);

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
