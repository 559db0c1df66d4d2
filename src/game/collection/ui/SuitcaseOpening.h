#pragma once

#include <memory>
#include <string_view>

#include "core/Lifetime.h"
#include "game/services/LogCostCashType.h"

struct ItemData;

/// One opening of a box offer, as its openers (the HUD's button and the shop's cards) all do it: draws and grants the
/// costumes, logs the daily box and a level reached, shows them on the opening page, reports the quest, and after the
/// page, the box's new level when it rose.
namespace SuitcaseOpening {

/// A box offer's `price_type` that opens for free once a day and then for ads.
inline constexpr int kFreeOrAdBox = 2;
/// A box offer's `type` that sells only in its period.
inline constexpr int kEventBox = 2;
/// The luxury box; offers above it are the event boxes.
inline constexpr int kLuxuryBox = 103;
/// The most boxes that held keys open in one tap.
inline constexpr int kMostAtOnce = 100;

/// How a box was bought, as the purchase log names it.
inline constexpr int kNothingOpened = -1;
inline constexpr int kBoxBuy = 0;
inline constexpr int kKeyBuy = 1;
inline constexpr int kGemBuy = 2;
inline constexpr int kEventBuy = 3;

/// The player's stack of the box's keys, if any.
std::shared_ptr<ItemData> KeysOf(int keyIdx);
/// What the gem log calls the gems paid for the offer's boxes.
LogCostCashType GemUseOf(int shopBoxIdx);
/// Whether the free box, or else an ad box, may open now; when neither may, a toast says why (none left today, or
/// the time until the next).
bool FreeOrAdBoxReady();

/// `onClose(levelledUp, newLevel)` runs once the opening page has closed; `place` is what the logs call the opener.
void Open(int shopBoxIdx, int boxIdx, int count, bool keyUse, std::string_view place, Callback<bool, int> onClose = {});

}  // namespace SuitcaseOpening
