#pragma once

#include <string>

#include "core/Lifetime.h"
#include "core/Reactive.h"

namespace Morvasta {
struct EcpmAdsInfoData;
}

/// The eCPM offer: a no-ads owner may still choose to watch rewarded ads, for gems. Every 5 seconds, when nothing else
/// is on screen, a timed offer may appear on the HUD; a daily count caps the watches, shared with the shop's premium
/// tab, and a cool time separates offers. The offer itself lives in memory only.
class EcpmAdsSystem : public Tracked {
public:
    EcpmAdsSystem() = default;
    EcpmAdsSystem(const EcpmAdsSystem&) = delete;

    /// Reads the constants; no offer and no cool time.
    void Init();
    /// The frame step, after start-up.
    void Update();
    bool IsReadyAds() const;
    void CheckShowEcpmAds();
    void StartAds();
    void EndAds();
    /// The HUD's button.
    void ShowEcpmPopup();
    /// The shop page was closed: the premium tab's gem dot waits a while before it comes back.
    void SetEcpmNoti();
    int GetEcpmAdsIdx(double revenue) const;
    const Morvasta::EcpmAdsInfoData* GetEcpmAdsInfoData(double revenue) const;
    int GetRewardValue() const { return rewardValue; }
    /// The watch of one offer's ad, from the HUD's page ("hud") or the premium tab ("shop"): the count, the stamp and
    /// the log. The gems are the caller's.
    void RecordWatch(const std::string& place);
    bool IsCooling() const { return nextCoolTime > 0; }

    Reactive<float> RemainTimeProperty{0};
    float nextCoolTime = 0;
    float updateTimer = 0;
    float updateTimer2 = 0;
    int rewardValue = 0;
    int showAccTime = 0;
    std::string ad_source;
    double ad_revenue = 0;
    Reactive<bool> EcpmGemNoti{false};
    int define_StartStage = 0;
    int define_RemianTime = 0;
    int define_NextCoolTime = 0;
    int define_MaxCount = 0;
    int define_GemValue = 0;
    int shop_premium_gem_notification_refresh = 0;

private:
    void OnWholeSecond();
};

namespace GameRoot {
::EcpmAdsSystem& EcpmAdsSystem();
}  // namespace GameRoot
