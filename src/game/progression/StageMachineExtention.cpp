/*
 * Turns each machine's level-1 row into a table of dish values and upgrade prices, and answers
 * lookups from the result. CalculateUpgradeTable first sets the top level, then the step levels
 * that fit under it, then builds the machines; each part reads the one before, so the order
 * matters. The lookups read the same shared state and describe the stage worked out last. For a
 * daily adventure the main stage is worked out first and its machine rows are kept aside.
 */
#include "game/progression/StageMachineExtention.h"

#include <algorithm>

#include "core/AppScope.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/tables/AdventureTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"

namespace Morvasta::StageMachineExtention {

namespace {

/// Stage numbers above this one are daily adventure stages.
constexpr int kAdventureStageFloor = 1000000;
constexpr std::string_view kStepLevelKey = "machine_value_doubleup";

// Both sets of machine rows share one maxLevel and one stepLevels. Once an adventure is worked out
// these two are the adventure's, and only the rows in mainBackUp still describe the main stage.
struct State {
    int maxLevel = 0;
    std::map<int, Levels> current;  // by machine number
    std::map<int, Levels> mainBackUp;
    std::vector<int> stepLevels;
};

State& Tables() {
    return PerApp<State>();
}

/// Every level is worth, and costs, at least one more than the one before.
BigInt Grow(const BigInt& x, int increment) {
    // Rates count in thousandths: 100 at a rate of 1100 becomes 110. A value of 5 gives 5500 /
    // 1000 = 5, which has not grown, so 6 is returned instead.
    const BigInt grown = x * increment / 1000;
    return grown > x ? grown : x + 1;
}

// Reads maxLevel, so the stage's top level must be set before this runs.
void SetStepLevels(bool isDailyAdventure) {
    State& state = Tables();
    state.stepLevels.clear();
    if (!isDailyAdventure) {
        for (const DefineData& row : Define::DataList()) {
            if (row.idx.find(kStepLevelKey) == std::string::npos) continue;
            // The first value above the top level ends the scan, and rows after it are not looked
            // at.
            if (row.value > state.maxLevel) break;
            state.stepLevels.push_back(row.value);
        }
    } else {
        const int stage = GameRoot::DailyAdventureSystem().stageIdx;
        for (const DailyAdventure_SlotOpenData& row : DailyAdventure_SlotOpen::DataList()) {
            if (row.stage != stage) continue;
            if (row.slot_add_lv > state.maxLevel) break;
            state.stepLevels.push_back(row.slot_add_lv);
        }
    }
    // BuildMachine climbs from step to step, and GetLimitLevel stops at the first step above a
    // level; both need ascending order.
    std::ranges::sort(state.stepLevels);
}

/// The price growth of the levels below step level `step`: an event stage's first machine has its own.
int PriceRate(const StageMachineData& machine, int step, bool isEvent, const int (&eventRates)[3]) {
    if (!isEvent || machine.machine_num != 1) return machine.cost_increment;
    // A step closes the band of levels below it: step 10 prices levels 2 to 9, step 25 levels 10
    // to 24, step 50 levels 25 to 49.
    if (step == 10) return eventRates[0];
    if (step == 25) return eventRates[1];
    if (step == 50) return eventRates[2];
    return machine.cost_increment;
}

// With steps 10 and 25, levels 2 to 9 grow from level 1, levels 10 to 24 from the doubled level 9,
// and the top row from the doubled level 24.
Levels BuildMachine(const StageMachineData& machine, bool isEvent, const int (&eventRates)[3]) {
    const State& state = Tables();
    Levels levels;
    int rate = machine.cost_increment;
    auto prev =
        std::make_shared<StageMachineAlreadyData>(StageMachineAlreadyData{1, 2, machine.value, machine.upgrade_cost});
    levels[1] = prev;
    int next = 2;
    for (const int step : state.stepLevels) {
        rate = PriceRate(machine, step, isEvent, eventRates);
        for (int level = next; level < step; ++level) {
            auto row = prev->Clone();
            row->level = level;
            row->nextlevel = level + 1;
            row->ObjectValue = Grow(prev->ObjectValue, machine.value_increment);
            row->UpgradePrice = Grow(prev->UpgradePrice, rate);
            levels[level] = row;
            prev = row;
        }
        // The value doubles at the step level, and every later level grows from the doubled value.
        auto doubled = prev->Clone();
        // Only the value doubles, not the price. The copy is never stored itself, and changing
        // prev directly would alter the row already filed for the level below. A value of 100 at
        // level 9 with growth 1100 gives 200 * 1.1 = 220 at level 10.
        doubled->ObjectValue = doubled->ObjectValue * 2;
        prev = doubled;
        next = step;
    }
    auto top = prev->Clone();
    top->level = state.maxLevel;
    top->nextlevel = state.maxLevel;
    top->ObjectValue = prev->ObjectValue * machine.value_increment / 1000;
    // Uses the rate of the last step's band, and plain growth without the extra one that Grow
    // guarantees.
    top->UpgradePrice = prev->UpgradePrice * rate / 1000;
    levels[next] = top;
    return levels;
}

}  // namespace

void CalculateUpgradeTable(int stage_idx, bool isMainCache) {
    State& state = Tables();
    if (stage_idx <= kAdventureStageFloor) {
        state.mainBackUp.clear();
    } else {
        // Has to come first: the inner call overwrites maxLevel and stepLevels and empties
        // current, and the lines below then set all three for the adventure.
        CalculateUpgradeTable(GameRoot::UserData().mainData->StageData.StageIdx, true);
    }
    state.current.clear();
    const bool isEvent = GameRoot::CurGameType() == GameType::Event;
    const auto stage = StageSet::GetData(stage_idx);
    const int eventRates[3] = {Define::Value("event_machine1_cost_increment_lv1"),
                               Define::Value("event_machine1_cost_increment_lv10"),
                               Define::Value("event_machine1_cost_increment_lv25")};
    // A stage without a row gets a top level of 0, so no positive step level is kept.
    state.maxLevel = stage ? stage->machine_max_lv : 0;
    SetStepLevels(stage_idx > kAdventureStageFloor);
    std::map<int, Levels>& target = isMainCache ? state.mainBackUp : state.current;
    for (const StageMachineData& machine : StageMachine::DataList()) {
        if (machine.stage == stage_idx) target[machine.machine_num] = BuildMachine(machine, isEvent, eventRates);
    }
}

// The caller shares ownership of the row, so one it still holds outlives a rebuild of the tables.
std::shared_ptr<const StageMachineAlreadyData> GetUpgradeData(int machineIdx, int level, bool isMainBackUp) {
    const std::map<int, Levels>& tables = isMainBackUp ? Tables().mainBackUp : Tables().current;
    const auto machine = tables.find(machineIdx);
    if (machine == tables.end()) return nullptr;
    const auto row = machine->second.find(level);
    return row == machine->second.end() ? nullptr : row->second;
}

// Read from the game data, not from the worked-out levels. The machine must have a row on the
// current mode's stage.
BigInt GetInstallPrice(int machineIdx) {
    return StageMachine::GetData(GameRoot::UserData().CurMode->StageData.StageIdx, machineIdx)->install_cost;
}

void GetLimitLevel(int curLv, int& preLimitValue, int& limitValue) {
    preLimitValue = 0;
    limitValue = 1;
    // With steps 10, 25 and 50, level 7 gives (0, 10), level 10 gives (10, 25), and level 50 runs
    // off the end and keeps the initial limit of 1.
    for (const int step : Tables().stepLevels) {
        if (step <= curLv) {
            preLimitValue = step;
        } else {
            limitValue = step;
            return;
        }
    }
}

int GetTotalStepLevel() {
    return static_cast<int>(Tables().stepLevels.size());
}

// With steps 10, 25 and 50, level 30 has 25 as its highest step, at index 1, so the answer is 2.
int GetStep(int level) {
    const std::vector<int>& steps = Tables().stepLevels;
    int highest = -1;
    for (const int step : steps) {
        if (step <= level) highest = step;
    }
    if (highest < 0) return 0;
    return static_cast<int>(std::ranges::find(steps, highest) - steps.begin()) + 1;
}

int MaxLevel() {
    return Tables().maxLevel;
}

// Changes the top level alone: rows and step levels already built stay as they are, and the next
// CalculateUpgradeTable replaces it.
void SetMaxLevel(int level) {
    Tables().maxLevel = level;
}

const std::vector<int>& StepLevels() {
    return Tables().stepLevels;
}

}  // namespace Morvasta::StageMachineExtention
