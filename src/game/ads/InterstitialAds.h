#pragma once

#include "core/Lifetime.h"
#include "game/ads/MvMaxProp.h"

namespace ProjectUtility {

/// Whether interstitials are shown on this stage: from the stage after their threshold, and never to no-ads owners.
bool IsInterAdPage();
/// Shows an interstitial where they are shown, and runs `Callback` at once without waiting for it. Returns
/// `IsInterAdPage()`.
bool ShowInterAdPage(MvMaxProp::AdInterType type, Callback<> Callback = {});

}  // namespace ProjectUtility
