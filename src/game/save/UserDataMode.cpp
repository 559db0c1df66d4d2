/*
 * Starts a daily adventure run and keeps the best difficulty cleared, with lookups that fall back
 * to a default where a type, level or adventure has no entry.
 */
#include "game/save/UserDataMode.h"

#include "game/frame/TimeSystem.h"

void UserDataDailyAdventure::InitStageData() {
    upgradeData.clear();
    adventureIdx = 0;
    difficulty = 1;
    lastGameDate = TimeSystem::GetCurTime();
    playTime = 0;
    missionValue = BigInt(0);
    tipRatio = 0;
}

int UserDataDailyAdventure::GetUpgradeLevel(int type) const {
    return ValueOr(upgradeData, type);
}

int UserDataDailyAdventure::GetClearDifficulty(int adventure) const {
    return ValueOr(clearDifficulty, adventure);
}

int UserDataDailyAdventure::GetLastClearDifficulty(int adventure) const {
    return ValueOr(lastClearDifficulty, adventure);
}

void UserDataDailyAdventure::SetClearAdventure() {
    // Without an earlier clear the fallback is the current difficulty, so a first clear at 3
    // stores 3; after a best of 5, clearing 3 leaves 5.
    const int best = std::max(difficulty, ValueOr(clearDifficulty, adventureIdx, difficulty));
    clearDifficulty[adventureIdx] = best;
}

bool UserDataDailyAdventure::GetQuestRewardStep(int level) const {
    return ValueOr(questRewards, level);
}
