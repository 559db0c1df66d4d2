#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/save/PlayerState.h"

/// The player's state to and from the bytes of a save file, as `schema/UserData.fbs` lays them out.
namespace SaveBytes {

/// The buffer and its checksum. Changes nothing but a mini game's empty list of orders, which gets its default.
std::string Write(PlayerState& state);

/// Whether the bytes are well formed, match their checksum when they have one (older saves have none), and hold a
/// playable game: money, options, a stage and a known mode.
bool Verify(std::string_view bytes);

/// A new state with what the bytes hold, or nothing when they are damaged. Any bytes are safe to pass.
std::optional<PlayerState> Read(std::string_view bytes);

/// One line of JSON under the schema's field names, with default values and empty lists spelt out.
std::string ToJson(PlayerState& state);

}  // namespace SaveBytes
