#pragma once

#include "core/DateTime.h"

/// Try-out costumes: lent for a while, worn at once, and taken back when their time is up, after which every part
/// wears its best owned costume again and the offer they came from is shown once more.
namespace ProjectUtility {

/// Starts the one-second check for try-outs just lent, which end at `expire`.
void StartCostumeExpireCheck(DateTime expire);
/// Watches the try-outs again, on entering a stage: the countdown over the boss cat and the one-second check.
void InitExpireCostume();
/// The one-second check: at the first tick past the nearest end, every try-out goes.
void CostumeExpireCheck();
/// Stops the one-second check until the next stage is entered.
void StopCostumeExpireCheck();
/// Ends the try-outs: with `isForce` all of them, else those whose time is up.
void ExpireCostume(bool isForce);
/// Wears, in every part, the owned costume that adds the most.
void EquipBetterCostume();
/// Says that the try-outs went back, and offers their package once it closes.
void ExpireCostumeNotice();
/// The end the check waits for; none while nothing is lent.
DateTime FastestExpire();

}  // namespace ProjectUtility
