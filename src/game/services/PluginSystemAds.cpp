/*
 * Decides when ads may come and passes the orders on to the ad wrappers. Owning the no-ads
 * purchase shuts out interstitials, the banner and the app-open ad; the main stage and the Define
 * table's rows settle much of the rest. Whether an ad is set up or loaded is asked of the
 * wrappers, not stored here.
 */
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"

namespace {

/// Without its row, interstitials never come.
constexpr int kNoInterstitialStage = 999;
constexpr int kStageOfTheTopBanner = 1;

bool OwnsNoAds() {
    return GameRoot::ShopSystem().NoAds;
}

int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

}  // namespace

bool PluginSystem::IsInitInterstitialAds() const {
    return !OwnsNoAds() && MainStage() >= Morvasta::Define::ValueOr("ad_interstial_main_stage", kNoInterstitialStage);
}

// Goes one step per call: one call sets the ads up, and a later one loads an ad if none is ready.
void PluginSystem::CheckMaxInterstitialAds() {
    if (!IsInitInterstitialAds()) return;
    if (!ADProp.IsInterstitialAds()) return ADProp.InitializeInterstitialAds();
    if (!ADProp.IsInterstitialAdsLoad()) ADProp.LoadInterstitial();
}

void PluginSystem::InitMaxInterstitialAds() {
    if (IsInitInterstitialAds() && initMax) ADProp.InitializeInterstitialAds();
}

bool PluginSystem::IsStage1Banner() const {
    // With the row missing, the default of 0 keeps the first stage's banner off.
    return Morvasta::Define::ValueOr("ads_banner_show_stage1", 0) == 1;
}

bool PluginSystem::CheckBannerInit() {
    if (OwnsNoAds() || MainStage() > kStageOfTheTopBanner || !IsStage1Banner()) return false;
    if (!ADProp.IsBanner()) ADProp.InitializeBannerAds(MvMaxProp::BannerPosition::TopCenter);
    return true;
}

void PluginSystem::ShowBanner(MvMaxProp::BannerPosition position) {
    if (OwnsNoAds()) return;
    if (!ADProp.IsBanner()) ADProp.InitializeBannerAds(position);
    ADProp.ShowBannerAD(position);
}

void PluginSystem::HideBanner(bool isDestroy) {
    ADProp.HideBannerAD();
    if (isDestroy) ADProp.DestroyBannerAD();
}

void PluginSystem::ShowAppOpenAdIfAvailable() {
    const UserDataSystem& user = GameRoot::UserData();
    // Coming back from a purchase, a sign-in, another ad or a review is a resume too, and must not
    // bring up an ad.
    if (OwnsNoAds() || GameRoot::ShopSystem().state != ShopSystem::ShopState::None || user.BuyInappIds.Count() > 0 ||
        MvPlatformLoginProp::State() != MvPlatformLoginProp::LoginState::None || ADProp.showingAd ||
        AdmobProp.isShowing || IsOnReview()) {
        return;
    }
    if (MainStage() < Morvasta::Define::ValueOr("appopen_ad_first_stage", kNoInterstitialStage)) return;
    AdmobProp.ShowAppOpenAd();
}
