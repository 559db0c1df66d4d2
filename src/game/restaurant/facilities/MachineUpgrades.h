#pragma once

#include <optional>
#include <utility>

#include "core/BigInt.h"

/// What a machine's level is worth and costs, from the stage's computed upgrade table.
namespace MachineUpgrades {

struct Row {
    BigInt ObjectValue;
    BigInt UpgradePrice;
};

/// None when the table has no such machine or level.
std::optional<Row> GetUpgradeData(int machine, int level);
int MaxLevel();
/// The last step level at or below `level` (0 when none) and the first above it (1 when none).
std::pair<int, int> GetLimitLevel(int level);
/// How many step levels `level` has reached.
int GetStep(int level);
int GetTotalStepLevel();

}  // namespace MachineUpgrades
