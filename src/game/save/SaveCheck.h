#pragma once

#include <string>

struct PlayerState;

/// Whether a state that the save file held fits the design tables that the game will look its numbers up in. The
/// file's own structure is `SaveBytes`' concern; this is about what the numbers name.
namespace SaveCheck {

/// Empty when the game can play the state; otherwise what is wrong, for the log. What the load rebuilds to fit the
/// tables (machines that a stage lacks or misses, levels above its top) is not wrong here.
std::string Unplayable(const PlayerState& state);

}  // namespace SaveCheck
