/*
 * Answers questions about the mode being played by going through the user data's CurMode on each
 * call, so nothing is cached and the answers follow a change of mode.
 */
#include "game/restaurant/facilities/StageRecords.h"

#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"

namespace {

constexpr int kLastLoggedStage = 4;

}  // namespace

StageData& StageRecords::CurStage() {
    return GameRoot::UserData().CurMode->StageData;
}

int StageRecords::CurStageIdx() {
    return CurStage().StageIdx;
}

std::shared_ptr<SlotData> StageRecords::FindSlot(int machine) {
    return CurStage().FindSlot(machine);
}

Morvasta::RowRef<Morvasta::StageMachineData> StageRecords::MachineRow(int machine) {
    return Morvasta::StageMachine::GetData(CurStageIdx(), machine);
}

Morvasta::RowRef<Morvasta::FoodData> StageRecords::FoodOf(int machine) {
    const auto row = MachineRow(machine);
    // The dish takes two lookups, machine row then menu_idx, and a missing machine row ends it
    // with null.
    if (!row) return nullptr;
    return Morvasta::Food::GetData(row->menu_idx);
}

bool StageRecords::IsDailyAdventure() {
    return GameRoot::CurGameType() == GameType::DailyAdventure;
}

bool StageRecords::IsMainGame() {
    return GameRoot::CurGameType() == GameType::Main;
}

bool StageRecords::LogsEarlyStage() {
    const int stage = CurStageIdx();
    // Both ends count: stages 1 and 4 log, 0 and 5 do not.
    return stage >= 1 && stage <= kLastLoggedStage;
}
