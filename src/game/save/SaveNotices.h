#pragma once

#include <filesystem>

/// What the player is told of their save: that a start had to go back to the periodic copy or begin anew, and that
/// progress cannot be saved. Each is told once, when the restaurant is on the screen.
namespace SaveNotices {

/// Tells what the last load had to do, and what could not be told during start-up.
void ShowAfterLoad();
/// Writes keep failing in this folder.
void CannotSave(const std::filesystem::path& folder);

}  // namespace SaveNotices
