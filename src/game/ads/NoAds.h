#pragma once

class Image;
class Label;

/// The two ways out of ads: full no-ads, and no-ads lite with its daily stock of ad-skip tickets.
namespace ProjectUtility {

/// Full no-ads: rewards without ads, a boost without end, and the gems of the boost-time ability refunded once.
void SetNoAds();
/// No-ads lite, unless full no-ads is owned; tops the tickets up.
void SetNoAdsLite(bool timeCheck);
void PurchaseNoAdsRefundAbility7();
/// Spends one ticket, for the reward that it stood in for.
void UseNoAdSkipItem();
/// Shows an ad button's tickets. False: show its ad look.
bool CheckNoAdsLite(Image* liteIcon, Label* liteText);

}  // namespace ProjectUtility
