#pragma once

#include <memory>

#include "game/data/tables/StageTables.h"
#include "game/frame/GameType.h"

struct SlotData;
struct StageData;

/// What the furniture reads of the mode being played: its stage, its machines and their rows.
namespace StageRecords {

StageData& CurStage();
int CurStageIdx();
/// Null when the stage has no record of that machine.
std::shared_ptr<SlotData> FindSlot(int machine);
Morvasta::RowRef<Morvasta::StageMachineData> MachineRow(int machine);
/// The dish that the machine makes, when the tables have it.
Morvasta::RowRef<Morvasta::FoodData> FoodOf(int machine);
bool IsDailyAdventure();
bool IsMainGame();
/// On stages 1 to 4 the machines report how the first minutes go.
bool LogsEarlyStage();

}  // namespace StageRecords
