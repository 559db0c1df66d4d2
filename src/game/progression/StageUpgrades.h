#pragma once

#include <optional>
#include <vector>

#include "core/BigInt.h"
#include "core/Lifetime.h"
#include "game/data/tables/StageTables.h"

/// The one-time upgrades of the stage being played: what they cost, which are left, and what buying one does. The
/// upgrades popup and the HUD's tooltip share these steps.
namespace StageUpgrades {

/// The most rows the popup lists at once.
inline constexpr int kListLimit = 50;

/// The row of an order of the current stage, from the main or the event table by the mode being played.
Morvasta::RowRef<Morvasta::StageUpgradeData> Row(int order);
/// The current stage's rows not bought yet, in table order, at most `limit`.
std::vector<const Morvasta::StageUpgradeData*> RowsLeft(int limit = kListLimit);
bool IsBought(int order);
/// A cost of -1 is paid by watching a rewarded ad.
bool IsAdPaid(const Morvasta::StageUpgradeData& row);

/// A cost after the stage-upgrade discount of the buffs.
BigInt Price(const BigInt& cost);
/// The gems that buy an upgrade of this price at once; 0 when the restaurant earns nothing.
int QuickCost(const BigInt& price);
/// The gems of the quick buy of an order, when it is offered: the player lacks its money, the restaurant earns more
/// than its price within the quick time, and its price is under a hundred gems' worth of income. Nothing otherwise.
/// The red dot lights by this, and the popup charges what it says.
std::optional<int> QuickOffer(int order);
/// The first order of the stage not bought yet, which the quick buy offers; -1 when all are bought.
int FirstLeft();
/// The order offered for gems, as its red dot shows it; -1 for none.
int QuickOrder();

/// Pays for an upgrade with money and applies it. False, and nothing changes, when it is bought already, is paid by
/// an ad, or the money is short.
bool BuyWithMoney(int order, bool fromPopup = true);
/// What became of a quick buy; anything but `Bought` changed nothing.
enum class QuickResult { Bought, Gone, GemsShort };
/// Pays an upgrade's quick price in gems (`gems` says how many it asks) and applies it. `Gone` when it is bought
/// already or not on this stage.
QuickResult BuyQuick(int order, int& gems);
/// After the gems of a quick buy, or a watched ad: records the order, applies its reward and introduces what it opens
/// (`ContentIntroductions`). False when it was bought meanwhile. The HUD's tooltip reports only the upgrade owned, not
/// a purchase in the popup.
bool Apply(int order, bool isQuick, int gem, bool fromPopup = true);
/// Plays the rewarded ad of an ad-paid upgrade; once it is watched the upgrade is applied, whatever became of the
/// screen that asked, and then `onApplied` runs if its owner is still there.
void BuyWithAd(int order, bool fromPopup, Callback<> onApplied);

}  // namespace StageUpgrades

namespace ProjectUtility {

/// One ability reward of an upgrade, on the current mode's restaurant. `awData` marks the staff it adds as paid by
/// an ad.
void SetAbilityReward(int type, int target, int value, const Morvasta::AdsWorkerData* awData);

}  // namespace ProjectUtility
