#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "core/Signal.h"
#include "engine/scene/Routine.h"
#include "kits/AdsKit.h"

/// Every rewarded ad and interstitial of the game, and the banner. A feature asks for a rewarded ad by placement and
/// is told once whether the player earned the reward; no-ads owners, and no-ads-lite owners with a ticket, earn it
/// without an ad.
class MvMaxProp : public Tracked {
public:
    /// Rewarded placements; the numbers are the analytics' and the tables'.
    enum class AdRewardType {
        None = -1,
        Offline = 0,
        Booster = 1,
        AdSupply = 2,
        FreeBox = 3,
        RapidCat = 4,
        Seller = 5,
        OpenSlotAd = 6,
        Treat101 = 7,
        Treat102 = 8,
        Treat103 = 9,
        Treat201 = 10,
        SewingCostumeRefresh = 11,
        HelperContinue = 12,
        EventContinueBoost = 13,
        SewingCostumeRefreshResult = 14,
        UniqueCustomer = 15,
        EndSewingEvent = 16,
        AttDoubleGem = 17,
        MarcketingCooltimeReset = 18,
        SewingFreePackage = 19,
        Treat104 = 20,
        Stage2Investment = 21,
        StageUpgradeStaff = 22,
        CatDay = 23,
        EventQuest = 24,
        Ecpm = 25,
        StaffSkin = 26,
        MiniGameShop = 27,
        TipCollecter = 28,
        DailyAdventure = 29,
        DailyAdventure_OneMore = 30,
        GemMileage = 31,
        OneTimeGoodsAdReward = 32,
        MergeGameBubble = 33,
        EnergyAdReward = 34,
    };
    enum class AdInterType {
        None = -1,
        NextStage,
        EventMission,
        QuestEvent_Reward,
        OneTimeGoodsFreeReward,
        DailyAdventure,
        MiniGame
    };
    using BannerPosition = AdsKit::BannerPosition;

    MvMaxProp();

    // Rewarded ads
    /// `OnSuccess` is told once: true when the reward is earned, false when no ad could be shown or the player left it
    /// early. A request that is still waiting is replaced, and its callback never runs.
    void ShowRewardAD(AdRewardType type, Callback<bool> OnSuccess, bool noAdsIgnore = false);
    /// The ad that pays a reward. Once it is earned, spends the ad-skip ticket that stood in for it, if one did, and
    /// runs `grant` whatever became of the screen that asked, so `grant` holds values and never the screen, nor a
    /// record of the save, which a reload while the ad plays replaces (it finds the record again by its id); then
    /// `repaint`, while its owner lives. Nothing runs when the ad is not earned.
    /// `noAdsIgnore` plays the ad for no-ads owners too, as the eCPM offer's ad does.
    void ShowRewardedGrant(AdRewardType type, std::function<void()> grant, Callback<> repaint = {},
                           bool noAdsIgnore = false);
    /// As above; `notEarned` runs instead, while its owner lives, when no reward came (no ad to show, or it was left
    /// early), for a screen that waits on the answer.
    void ShowRewardedGrant(AdRewardType type, std::function<void()> grant, Callback<> repaint, Callback<> notEarned,
                           bool noAdsIgnore = false);
    bool IsRewardedAd() const;
    /// Told whether a rewarded ad is ready, whenever that may have changed.
    void AddRewardedAdEvent(Callback<bool> cb) { listenerRewardedAd.Add(std::move(cb)); }
    void RemoveRewardedAdEvent(Owner owner) { listenerRewardedAd.Remove(owner); }
    void UpdateRewardedAd();
    double GetRewardedAdRevenue() const { return rewarded_AdInfo ? rewarded_AdInfo->revenue : 0; }
    bool IsRewardedAdRevenuePopup() const;
    const std::optional<AdsKit::AdInfo>& GetRewardAdInfo() const { return rewarded_AdInfo; }

    // Interstitials
    void ShowInterstitialAD(AdInterType idx);
    /// The placement's name as the analytics write it: "nextstage".
    static std::string InterName(AdInterType type);
    bool IsInterstitialAds() const { return isInterstitialAds; }
    bool IsInterstitialAdsLoad() const { return isInterstitialAdsLoad; }

    // Banner
    void InitializeBannerAds(BannerPosition position);
    void ShowBannerAD(BannerPosition position);
    void HideBannerAD();
    void DestroyBannerAD();
    bool IsBanner() const { return isBanner; }
    bool IsShowBanner() const { return isShowBanner; }
    /// The banner's rectangle on the screen as the ad network reports it, in pixels from the bottom-left; empty while
    /// it is not shown.
    Rect GetBannerLayout() const;

    // Set-up, from the start of the ad networks on
    void InitializeRewardedAds();
    void InitializeInterstitialAds();
    void LoadRewardedAd();
    void LoadInterstitial();

    /// An ad is on screen, or was a moment ago.
    bool showingAd = false;

    // The ad units, which are settings
    static std::string RewardUnit();
    static std::string InterstitialUnit();
    static std::string BannerUnit();

    /// A revenue figure that the developer's window sets; nothing reads it.
    float testRevenue = 0;

private:
    void ShowRewardedNow();
    /// The no-ads offer after enough rewarded ads, at most once a game day; only after an ad that was watched.
    void CheckNoAdsPack();
    /// The no-ads offer after the ads; `done` runs once its page has closed, or at once when it does not open.
    static void ShowNoAdsPack(Callback<> done);
    void ShowInterstitialNow(AdInterType idx);
    /// Delivers a result to the waiting request, if any: at once, or on a later frame.
    void onRewardResult(bool value, bool isDirect);
    void Deliver(bool value, bool toast);
    void OnAdEvent(const AdsKit::Event& event);
    void OnRewardedEvent(const AdsKit::Event& event);
    void OnInterstitialEvent(const AdsKit::Event& event);
    void LogRevenue(const AdsKit::AdInfo& info) const;
    void NotifyReady(bool ready) { listenerRewardedAd(ready); }

    Callback<bool> OnRewardResult;
    AdRewardType adType = AdRewardType::None;
    DateTime adLoadedTime;
    /// The guard of a shown rewarded ad, and the clearing of `showingAd` after a close.
    RoutineHandle waitCo;
    RoutineHandle showingCo;
    /// An ad closed without its reward so far: the reward may still come a moment later.
    Scope closedEarly;
    Callback<> cb_loadRewardedAd;
    bool isInterstitialAds = false;
    bool isInterstitialAdsLoad = false;
    bool isBanner = false;
    bool isShowBanner = false;
    std::optional<BannerPosition> pendingBanner;
    std::optional<AdsKit::AdInfo> rewarded_AdInfo;
    std::optional<AdsKit::AdInfo> inter_AdInfo;
    Signal<bool> listenerRewardedAd;
};
