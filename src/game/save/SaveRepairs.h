#pragma once

struct PlayerState;

/// Corrects what earlier versions of the game could leave in a save. Run after every load, before any system starts.
namespace SaveRepairs {

void RunAll(PlayerState& player);

/// Stage 3 without cars has no customers: it starts over.
void CheckMainUserData(PlayerState& player);
/// A continued event stage gets back the effects of the upgrades bought on it.
void CompareEventContiuneUserData(PlayerState& player);
/// A costume without a grade becomes epic.
void CheckUserCostume(PlayerState& player);

}  // namespace SaveRepairs
