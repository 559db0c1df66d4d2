#pragma once

#include <string>

struct PlayerState;

/// Whether a state that the save file held fits the design tables that the game will look its numbers up in. The
/// file's own structure is `SaveBytes`' concern; this is about what the numbers name.
namespace SaveCheck {

/// Empty when the game can play the state; otherwise what is wrong, for the log. What the load rebuilds to fit the
/// tables, which may have changed since the save (a stage, machines or upgrades that they no longer have, levels and
/// slots above the stage's top), is not wrong here: only what no table and no play could give is.
std::string Unplayable(const PlayerState& state);

/// The main stage that a save on `stage` plays on: itself while the tables have it, else the last before it; 0 when
/// there is none.
int MainStageToGoOnAt(int stage);

/// Whether the event's restaurant is one that the player will enter again where they left it: the tables hold its
/// event, and it has a stage of its own.
bool HasEventRestaurant(const PlayerState& state);

}  // namespace SaveCheck
