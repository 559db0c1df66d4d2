#include "game/restaurant/facilities/MachineUpgrades.h"

#include "game/progression/StageMachineExtention.h"

namespace Machines = Morvasta::StageMachineExtention;

std::optional<MachineUpgrades::Row> MachineUpgrades::GetUpgradeData(int machine, int level) {
    const auto row = Machines::GetUpgradeData(machine, level);
    if (!row) return std::nullopt;
    return Row{row->ObjectValue, row->UpgradePrice};
}

int MachineUpgrades::MaxLevel() {
    return Machines::MaxLevel();
}

std::pair<int, int> MachineUpgrades::GetLimitLevel(int level) {
    int previous = 0;
    int next = 1;
    Machines::GetLimitLevel(level, previous, next);
    return {previous, next};
}

int MachineUpgrades::GetStep(int level) {
    return Machines::GetStep(level);
}

int MachineUpgrades::GetTotalStepLevel() {
    return Machines::GetTotalStepLevel();
}
