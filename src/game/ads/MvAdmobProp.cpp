/*
 * Loads, shows and replaces a single app-open ad, driven by the ad kit's events. `InitAdmob`
 * registers the handler and starts the kit, whose callback begins the first load; each close or
 * failed display begins the next. `isShowing` outlasts the ad by a few seconds.
 */
#include "game/ads/MvAdmobProp.h"

#include "engine/Settings.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopSystem.h"
#include "kits/Kits.h"

namespace {

const Setting<std::string> kAppOpenUnit{"ads.app-open-unit", "vriskorn-app-open", "The app-open ad unit's id"};
constexpr double kAdLifeHours = 4;
constexpr float kShowingAfterClose = 3;

AdsKit& Kit() {
    return *Kits::Get().ads;
}

bool OwnsNoAds() {
    return GameRoot::ShopSystem().NoAds;
}

}  // namespace

void MvAdmobProp::InitAdmob() {
    if (OwnsNoAds()) {
        // No-ads owners get both flags set although no kit is started and no ad is loaded.
        isInit = true;
        isFirstLoad = true;
        return;
    }
    Kit().events.Add(this, &MvAdmobProp::OnAdEvent);
    Kit().Start({this, [this] {
                     LoadAppOpenAd();
                     isInit = true;
                 }});
}

void MvAdmobProp::LoadAppOpenAd() {
    // Nothing counts as held until the `Loaded` event arrives, even if the kit still reports an
    // older ad as ready.
    holdsAd = false;
    Kit().Load(AdsKit::Format::AppOpen, kAppOpenUnit.Get());
}

bool MvAdmobProp::IsAdAvailable() const {
    return holdsAd && Kit().IsReady(AdsKit::Format::AppOpen, kAppOpenUnit.Get());
}

void MvAdmobProp::ShowAppOpenAd() {
    // An ad loaded at 10:00 is good until just before 14:00. From then on this call shows nothing
    // and only loads a new one.
    if (!IsAdAvailable() || TimeSystem::GetCurTime() >= _expireTime) return LoadAppOpenAd();
    Kit().Show(AdsKit::Format::AppOpen, kAppOpenUnit.Get());
    isShowing = true;
}

void MvAdmobProp::OnAdEvent(const AdsKit::Event& event) {
    if (event.format != AdsKit::Format::AppOpen) return;
    switch (event.happening) {
        case AdsKit::Happening::Loaded:
            isFirstLoad = true;
            holdsAd = true;
            _expireTime = TimeSystem::GetCurTime() + TimeSpan::FromHours(kAdLifeHours);
            return;
        // A failure also settles the first load. No retry is timed here; the next `ShowAppOpenAd`
        // loads again.
        case AdsKit::Happening::LoadFailed: isFirstLoad = true; return;
        case AdsKit::Happening::RevenuePaid:
            // Revenue is logged in millionths, as a whole number: 0.25 becomes 250000.
            LogStageEvent("m_ads_appopen",
                          {{"mission", -1},
                           {"ad_value", std::to_string(static_cast<long long>(event.info.revenue * 1'000'000))}});
            return;
        case AdsKit::Happening::Dismissed:
            LoadAppOpenAd();
            GameRoot::WaitTimeAndCallback(kShowingAfterClose, {this, [this] { isShowing = false; }});
            return;
        case AdsKit::Happening::DisplayFailed:
            LoadAppOpenAd();
            isShowing = false;
            return;
        default: return;
    }
}
