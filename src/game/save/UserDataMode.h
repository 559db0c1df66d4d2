#pragma once

#include <memory>
#include <vector>

#include "core/BigInt.h"
#include "core/DateTime.h"
#include "core/OrderedMap.h"
#include "core/Reactive.h"
#include "core/ReactiveList.h"
#include "game/save/records/RestaurantRecords.h"
#include "game/save/records/StageData.h"

/// Whose restaurant is being played.
enum class DataState { None, Main, Event, DailyAdventure };

/// What each mode has of its own. Everything else in the player's state is shared by the three.
struct IUserDataMode {
    Reactive<BigInt> Money;
    ::StageData StageData;
    DateTime LastLoginTime;
    ReactiveList<int> UpdatedData;  // orders of the stage upgrades bought
    ::MainFoodData MainFoodData;
};

struct UserDataMain : IUserDataMode {};
struct UserDataEvent : UserDataMain {};

/// One of the permanent adventure quests.
struct DailyAdventureQuestData {
    int questIdx = 0;
    int questProgress = 0;
    bool getReward = false;
    int rewardStep = 0;
};

/// The daily adventure: the current run, which is never saved, and what outlives it. Nothing here asks for a save.
struct UserDataDailyAdventure : UserDataMain {
    bool IsEmpty() const { return adventureIdx == 0; }
    void InitStageData();  // starts a run
    int GetUpgradeLevel(int type) const;
    void AddUpgradeLevel(int type) { ++upgradeData[type]; }

    int GetClearDifficulty(int adventure) const;
    int GetLastClearDifficulty(int adventure) const;
    void SetClearAdventure();
    void SetLastClearAdventure() { lastClearDifficulty[adventureIdx] = difficulty - 1; }
    bool GetQuestRewardStep(int level) const;
    void SetQuestRewardStep(int level) { questRewards[level] = true; }

    // The run.
    OrderedMap<int, int> upgradeData;  // level by upgrade type
    int adventureIdx = 0;
    int difficulty = 1;
    Reactive<int> playTime{0};
    Reactive<BigInt> missionValue;
    float tipRatio = 0;

    // Saved.
    DateTime lastGameDate;
    int enterCount = 0;
    bool opened = false;
    OrderedMap<int, int> clearDifficulty;      // the best, by adventure
    OrderedMap<int, int> lastClearDifficulty;  // one less than the latest, by adventure
    int clearTotalQuestPoint = 0;
    OrderedMap<int, bool> questRewards;
    std::vector<std::shared_ptr<DailyAdventureQuestData>> questDatas;
};
