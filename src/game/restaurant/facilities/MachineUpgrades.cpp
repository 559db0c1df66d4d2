/*
 * Forwards upgrade queries to the stage's computed table and turns its rows and out-parameters
 * into plain values.
 */
#include "game/restaurant/facilities/MachineUpgrades.h"

#include "game/progression/StageMachineExtention.h"

namespace Machines = Morvasta::StageMachineExtention;

std::optional<MachineUpgrades::Row> MachineUpgrades::GetUpgradeData(int machine, int level) {
    const auto row = Machines::GetUpgradeData(machine, level);
    if (!row) return std::nullopt;
    // The two columns are copied out, so callers do not depend on the table's own row type.
    return Row{row->ObjectValue, row->UpgradePrice};
}

int MachineUpgrades::MaxLevel() {
    return Machines::MaxLevel();
}

std::pair<int, int> MachineUpgrades::GetLimitLevel(int level) {
    // Zeroed first; the call fills the pair through its two out-parameters, lower limit first.
    std::pair<int, int> limits;
    Machines::GetLimitLevel(level, limits.first, limits.second);
    return limits;
}

int MachineUpgrades::GetStep(int level) {
    return Machines::GetStep(level);
}

int MachineUpgrades::GetTotalStepLevel() {
    return Machines::GetTotalStepLevel();
}
