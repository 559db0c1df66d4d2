#include "game/save/SaveCheck.h"

#include <fmt/core.h>

#include <algorithm>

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

// A stage that has left the tables is one that the load moves the player on from (LoadRebuild.cpp); a stage that the
// tables hold as another kind comes only from damage.
std::string CheckStage(int stage) {
    if (stage > kLastMainStage || SaveCheck::MainStageToGoOnAt(stage) == 0)
        return fmt::format("stage {} is not a stage of the restaurant", stage);
    const auto row = Morvasta::StageSet::GetData(stage);
    if (row && row->region >= kFirstEventTheme) return fmt::format("stage {} is not a stage of the restaurant", stage);
    return {};
}

std::string CheckEventStage(int stage) {
    if (stage < 0 || stage > kLastMainStage) return fmt::format("stage {} is not a stage of an event", stage);
    const auto row = Morvasta::StageSet::GetData(stage);
    if (row && row->region < kFirstEventTheme) return fmt::format("stage {} is not a stage of an event", stage);
    return {};
}

// What the tables bound (the slots, the levels, the machines), the load fits to them: the tables may have changed
// since the save. What no table and no play gives is damage.
std::string CheckSlots(const StageData& stage) {
    for (const auto& [machine, slot] : stage.SlotState) {
        // A machine that the stage lacks is left out by the load.
        if (!Morvasta::StageMachine::GetData(stage.StageIdx, machine)) continue;
        if (slot->SlotCount() < 0) return fmt::format("machine {} has {} slots", machine, slot->SlotCount());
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

/// The event restaurant is looked up in the tables as long as they hold its event, resumed or not: an event that
/// goes on is entered again where it was left. Once its event has left the tables, it is never opened again.
std::string CheckEvent(const PlayerState& state) {
    if (!SaveCheck::HasEventRestaurant(state)) return {};
    const IUserDataMode& mode = *state.eventData;
    std::string problem = CheckEventStage(mode.StageData.StageIdx);
    if (problem.empty()) problem = CheckSlots(mode.StageData);
    if (problem.empty()) problem = CheckStaff(mode.StageData);
    return problem;
}

}  // namespace

int SaveCheck::MainStageToGoOnAt(int stage) {
    int found = 0;
    for (const Morvasta::StageSetData& row : Morvasta::StageSet::DataList()) {
        if (row.stage >= 1 && row.stage <= stage && row.region < kFirstEventTheme) found = std::max(found, row.stage);
    }
    return found;
}

bool SaveCheck::HasEventRestaurant(const PlayerState& state) {
    const auto event = Morvasta::EventInfo::GetData(state.userEventData->EventIdx);
    if (!event || event->type != static_cast<int>(Config::EventType::StageMap)) return false;
    const IUserDataMode& mode = *state.eventData;
    // Stage 0 is one that the event has yet to choose, and so is stage 1 with nothing bought, which a new save holds
    // until the player first enters a theme: entering prepares the theme's stage.
    if (mode.StageData.StageIdx == 0) return false;
    return mode.StageData.StageIdx != kNewSaveStage || mode.UpdatedData.Count() > 0;
}

std::string SaveCheck::Unplayable(const PlayerState& state) {
    // The main restaurant and the event's: an adventure is never resumed.
    const IUserDataMode& main = *state.mainData;
    std::string problem = CheckStage(main.StageData.StageIdx);
    if (problem.empty()) problem = CheckSlots(main.StageData);
    if (problem.empty()) problem = CheckStaff(main.StageData);
    if (problem.empty()) problem = CheckEvent(state);
    return problem;
}
