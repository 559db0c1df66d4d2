#pragma once

namespace ProjectUtility {

/// Starts the game over in place, from the save file; with `freshInstall`, from the state that the caller has put in
/// place with `GameRoot::ResetUserDataForNewAccount`. `changeQuality` also rebuilds the loading screens.
void ReLoadGame(bool changeQuality, bool freshInstall = false);

}  // namespace ProjectUtility
