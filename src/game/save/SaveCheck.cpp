#include "game/save/SaveCheck.h"

#include <fmt/core.h>

#include "game/data/tables/EventTables.h"
#include "game/data/tables/StageTables.h"
#include "game/save/PlayerState.h"

namespace {

/// Stage numbers above this one are adventure stages, and region numbers from this one on event themes.
constexpr int kLastMainStage = 1'000'000;
constexpr int kFirstEventTheme = 9000;
/// The stage that a new save's event restaurant holds before its first theme.
constexpr int kNewSaveStage = 1;
/// Far beyond any machine or cat of the tables, with every upgrade: larger numbers come only from damage, and would
/// overflow the sums made of them.
constexpr float kLongestDishSeconds = 86'400;
constexpr float kFastestStaff = 1000;

std::string CheckStage(int stage) {
    const auto row = Morvasta::StageSet::GetData(stage);
    if (!row) return fmt::format("stage {} is not in the tables", stage);
    if (stage > kLastMainStage || row->region >= kFirstEventTheme) {
        return fmt::format("stage {} is not a stage of the restaurant", stage);
    }
    return {};
}

std::string CheckEventStage(int stage) {
    const auto row = Morvasta::StageSet::GetData(stage);
    if (!row) return fmt::format("the event's stage {} is not in the tables", stage);
    if (stage > kLastMainStage || row->region < kFirstEventTheme) {
        return fmt::format("stage {} is not a stage of an event", stage);
    }
    return {};
}

std::string CheckSlots(const StageData& stage, int slotMax) {
    for (const auto& [machine, slot] : stage.SlotState) {
        // A machine that the stage lacks is left out by the load.
        if (!Morvasta::StageMachine::GetData(stage.StageIdx, machine)) continue;
        if (slot->SlotCount() < 0 || slot->SlotCount() > slotMax) {
            return fmt::format("machine {} has {} slots of at most {}", machine, slot->SlotCount(), slotMax);
        }
        if (slot->Level() < 1) return fmt::format("machine {} is at level {}", machine, slot->Level());
        if (!(slot->ProductionTime >= 0 && slot->ProductionTime <= kLongestDishSeconds)) {
            return fmt::format("machine {} takes {} seconds a dish", machine, slot->ProductionTime);
        }
    }
    return {};
}

std::string CheckStaff(const StageData& stage) {
    for (const auto& [type, staff] : stage.StaffDatas) {
        if (!IsDefined(static_cast<Config::StaffType>(type))) return fmt::format("there is no staff of type {}", type);
        if (!(staff->StaffSpeed() > 0 && staff->StaffSpeed() <= kFastestStaff) || staff->StaffCount < 0) {
            return fmt::format("{} staff of type {} walk at {}", staff->StaffCount, type, staff->StaffSpeed());
        }
    }
    return {};
}

template <class UpgradeTable>
std::string CheckUpgrades(const IUserDataMode& mode) {
    for (const int order : mode.UpdatedData) {
        if (!UpgradeTable::GetData(mode.StageData.StageIdx, order)) {
            return fmt::format("upgrade {} of stage {} is not in the tables", order, mode.StageData.StageIdx);
        }
    }
    return {};
}

/// The event restaurant is looked up in the tables as long as they hold its event, resumed or not: an event that
/// goes on is entered again where it was left. Once its event has left the tables, it is never opened again.
std::string CheckEvent(const PlayerState& state) {
    const auto event = Morvasta::EventInfo::GetData(state.userEventData->EventIdx);
    if (!event || event->type != static_cast<int>(Config::EventType::StageMap)) return {};
    const IUserDataMode& mode = *state.eventData;
    // Stage 0 is one that the event has yet to choose, and so is stage 1 with nothing bought, which a new save holds
    // until the player first enters a theme: entering prepares the theme's stage.
    if (mode.StageData.StageIdx == 0) return {};
    if (mode.StageData.StageIdx == kNewSaveStage && mode.UpdatedData.Count() == 0) return {};
    std::string problem = CheckEventStage(mode.StageData.StageIdx);
    if (problem.empty()) {
        problem = CheckSlots(mode.StageData, Morvasta::StageSet::GetData(mode.StageData.StageIdx)->machine_slot_max);
    }
    if (problem.empty()) problem = CheckStaff(mode.StageData);
    if (problem.empty()) problem = CheckUpgrades<Morvasta::EventStageUpgrade>(mode);
    return problem;
}

}  // namespace

std::string SaveCheck::Unplayable(const PlayerState& state) {
    // The main restaurant and the event's: an adventure is never resumed.
    const IUserDataMode& main = *state.mainData;
    std::string problem = CheckStage(main.StageData.StageIdx);
    if (problem.empty()) {
        problem = CheckSlots(main.StageData, Morvasta::StageSet::GetData(main.StageData.StageIdx)->machine_slot_max);
    }
    if (problem.empty()) problem = CheckStaff(main.StageData);
    if (problem.empty()) problem = CheckUpgrades<Morvasta::StageUpgrade>(main);
    if (problem.empty()) problem = CheckEvent(state);
    return problem;
}
