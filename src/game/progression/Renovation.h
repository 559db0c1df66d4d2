#pragma once

#include "core/Lifetime.h"

/// The main game's chain of stages, seven to a region, and the move from a finished stage to the next.
namespace Renovation {

inline constexpr int kStagesPerRegion = 7;

/// A stage's place in its region, from 1 to 7.
int PositionInRegion(int stage);
/// How far the main stage's machines are on their way to the top level, from 0 to 1.
float Progress();
/// Every machine of the main stage is at the stage's top level.
bool IsProgressMax();
/// The tables have a stage after this one.
bool HasNextStage(int stage);
/// The highest stage of its region, with another stage after it: moving on fetches the next region first.
bool IsLastOfRegion(int stage);
/// Whether the main stage may be renovated now: finished, and with a stage to move to.
bool CanRenovate();

/// Clears the finished main stage and moves on: the clear popup, the clear sequence, then the next stage. False,
/// and nothing happens, when the stage cannot be renovated.
bool Renovate();

/// The last step: starts the next stage, and counts the move for the quests. Also run by a retry after a failed
/// download of the next region.
void Advance();

}  // namespace Renovation
