#pragma once

#include "core/BigInt.h"
#include "core/Lifetime.h"

/// What the restaurant earned while the player was away, as the offline reward pays it.
namespace OfflineReward {

/// The most seconds paid for, after the offline-time ability.
int Cap();
/// The badges and the bought x2 revenue, cut to a whole factor.
int RevenueFactor();
/// The idle income of some seconds times the revenue factor: what the ability and the percentage apply to.
BigInt BaseValue(int seconds);
/// The reward paid for a base value: the ability, then the offline percentage.
BigInt RewardOf(const BigInt& base);
/// What the ad adds to a reward.
BigInt BonusOf(const BigInt& reward);

/// Whether time away of that many seconds earns a reward in the mode being played.
bool IsEarned(double awaySeconds);
/// Opens the reward for that time away, or adds it to the reward already showing. `onClose` runs when the popup
/// closes, at once when it is not opened.
void Show(double awaySeconds, Callback<> onClose);

}  // namespace OfflineReward
