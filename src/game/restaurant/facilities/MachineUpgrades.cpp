#include "game/restaurant/facilities/MachineUpgrades.h"

// TODO(progression): each of these reads Morvasta::StageMachineExtention over the StageMachine table: GetUpgradeData
// (the current cache, not the main backup), MaxLevel, GetLimitLevel, GetStep and GetTotalStepLevel.

std::optional<MachineUpgrades::Row> MachineUpgrades::GetUpgradeData(int, int) {
    return std::nullopt;
}

int MachineUpgrades::MaxLevel() {
    return 0;
}

std::pair<int, int> MachineUpgrades::GetLimitLevel(int) {
    return {0, 1};
}

int MachineUpgrades::GetStep(int) {
    return 0;
}

int MachineUpgrades::GetTotalStepLevel() {
    return 0;
}
