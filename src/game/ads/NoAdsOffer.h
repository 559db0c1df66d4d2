#pragma once

/// Which no-ads package to offer, and when: after enough rewarded ads, at most once a game day, and after the
/// interstitial between stages.
namespace ProjectUtility {

/// Counts one rewarded ad and tells whether the no-ads offer is due now.
bool CheckShowNoAdsPackage();
/// The no-ads package for this player: the upgrade of no-ads lite, the discount while it runs, no-ads, or no-ads
/// lite on the later stages.
int GetNoAdsPackageIdx();

}  // namespace ProjectUtility
