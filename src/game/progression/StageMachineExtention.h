#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/BigInt.h"

namespace Morvasta {

/// One level of one machine: its dish's value and the price of the next level.
struct StageMachineAlreadyData {
    std::shared_ptr<StageMachineAlreadyData> Clone() const { return std::make_shared<StageMachineAlreadyData>(*this); }

    int level = 1;
    int nextlevel = 2;  // the top level names itself
    BigInt ObjectValue;
    BigInt UpgradePrice;
};

/// The level table of every machine of the stage being played, worked out from the machines' level-1 rows, their
/// growth rates and the step levels at which a dish's value doubles. Rebuilt whenever a stage or mode is entered.
namespace StageMachineExtention {

using Levels = std::map<int, std::shared_ptr<const StageMachineAlreadyData>>;

/// Rebuilds the tables for a stage. With `isMainCache` they go aside, as the main stage's while an adventure runs.
void CalculateUpgradeTable(int stage_idx, bool isMainCache = false);
/// The row of a machine at a level, or null.
std::shared_ptr<const StageMachineAlreadyData> GetUpgradeData(int machineIdx, int level, bool isMainBackUp = false);
/// The price of opening a machine of the current mode's stage.
BigInt GetInstallPrice(int machineIdx);
/// The step levels on either side of a level: (0, first) below the first, (last, 1) from the last on.
void GetLimitLevel(int curLv, int& preLimitValue, int& limitValue);
int GetTotalStepLevel();
/// How many step levels a level has reached.
int GetStep(int level);

/// The machines' top level on the stage last worked out: from there on a machine shows "MAX".
int MaxLevel();
void SetMaxLevel(int level);
const std::vector<int>& StepLevels();

}  // namespace StageMachineExtention

}  // namespace Morvasta
