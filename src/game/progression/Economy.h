#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/data/ConfigEnums.h"
#include "game/services/LogCostCashType.h"

class BigInt;

/// The economy's shared answers: what is unlocked, what time is worth, whether the player can pay, and how rewards
/// look.
namespace ProjectUtility {

/// Whether a content is unlocked: for the main restaurant with `checkMain`, else for the mode being played.
bool ContentsOpenCheck(Config::ContentsOpenType opentype, bool checkMain);

/// What the restaurant earns in that many seconds, without boosts; for the main restaurant with `isMainBackUp`.
BigInt GetOfflineValue(int timeSeconds, bool isMainBackUp);
/// The revenue in percent, 100 with no bonus.
int GetRealTotalValue();

/// Whether the player holds at least `cost` of a reward type and index.
bool CheckCost(int type, int idx, const BigInt& cost);

// How rewards look and are called; null or empty for an unknown one.
Sprite GetRewardIconImg(Config::RewardType type, int idx, int grade);
Sprite GetBadgeImg(int idx, int rank);
Sprite GetItemImg(int idx);
std::string GetItemName(int idx);
std::string GetRewardString(int type, int idx);

/// Grants a reward, costumes included.
void SetRewardWithCostume(int type, int idx, int grade, const BigInt& count, int logPlace);
/// Logs gems spent, and remembers where for the gem mileage.
void ConsumeCashLog(int consumeCash, LogCostCashType idx);

/// The stage to write into logs.
int GetRunStage();
/// Whole seconds since the current stage started.
std::int64_t GetDiffTimeByStageStartTime();
/// The region whose art a stage uses.
int ConvertStageToPrefabRegion(int stage);
/// The dishes of a stage's machines, in table order.
std::vector<std::string> GetStageFoodIconList(int stage, bool isRenovate);

}  // namespace ProjectUtility
