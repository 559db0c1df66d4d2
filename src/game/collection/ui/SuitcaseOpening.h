#pragma once

#include <string_view>

#include "core/Lifetime.h"

/// One opening of a box offer, as its openers (the HUD's button and the shop's cards) all do it: draws and grants the
/// costumes, logs the daily box and a level reached, shows them on the opening page, reports the quest, and after the
/// page, the box's new level when it rose.
namespace SuitcaseOpening {

/// `onClose(levelledUp, newLevel)` runs once the opening page has closed; `place` is what the logs call the opener.
void Open(int shopBoxIdx, int boxIdx, int count, bool keyUse, std::string_view place, Callback<bool, int> onClose = {});

}  // namespace SuitcaseOpening
