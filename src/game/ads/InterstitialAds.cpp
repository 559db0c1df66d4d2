/*
 * Gates interstitials by no-ads ownership and main-restaurant stage, and lets the caller carry on
 * at once either way.
 */
#include "game/ads/InterstitialAds.h"

#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"

namespace {

constexpr int kNoInterstitialStage = 999;

}  // namespace

bool ProjectUtility::IsInterAdPage() {
    return !GameRoot::ShopSystem().NoAds &&
           GameRoot::UserData().mainData->StageData.StageIdx >
               Morvasta::Define::ValueOr("ad_interstial_main_stage", kNoInterstitialStage);
}

bool ProjectUtility::ShowInterAdPage(MvMaxProp::AdInterType type, Callback<> Callback) {
    // True means an interstitial was asked for, not that one played: with none loaded,
    // `ShowInterstitialAD` only starts a load.
    const bool shows = IsInterAdPage();
    if (shows) GameRoot::PluginSystem().ADProp.ShowInterstitialAD(type);
    if (Callback) Callback();
    return shows;
}
