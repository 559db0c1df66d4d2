#pragma once

#include <optional>

#include "core/Lifetime.h"
#include "engine/assets/Operation.h"
#include "game/ads/Billboards.h"
#include "game/ads/MvAdmobProp.h"
#include "game/ads/MvMaxProp.h"
#include "game/ads/MvTapjoyProp.h"
#include "game/save/cloud/VoZivedevoVizuVora.h"
#include "game/services/MvAnalyticsProp.h"
#include "game/services/MvPlatformLoginProp.h"
#include "game/services/mail/VtMailProp.h"
#include "kits/AttributionKit.h"
#include "kits/ReviewKit.h"

/// The hub of the outside services: it owns one wrapper for each, starts them in order and passes on pause and resume.
class DownloadProgress;
namespace Morvasta {
struct EventInfoData;
}

class PluginSystem : public Tracked {
public:
    /// Whether the content is on the device or coming (false when the player declined), and the download, if any.
    using DownloadResult = Callback<bool, Operation>;

    // Start-up, in the order in which the root calls them
    /// Tells whether the cloud back end can be used. Start-up goes on either way.
    void InitFirebase(Callback<bool> callback);
    void Init();
    /// The first call starts the ad kits and runs `action` when they are up; later calls run it at once.
    void InitMax(Callback<> action = {});
    void StartFirebaseMessagingIfNeeded();

    // Attribution
    /// Starts the kit once, as soon as both it and a user are there.
    void StartAppsFlyerIfNeeded();
    void UpdateAppsFlyerCustomerUserId();
    /// Whether the kit takes events yet.
    bool IsInitAppsflyer() const { return appsFlyerReady; }

    // Friend invites (PluginSystemInvites.cpp)
    /// The player's invite link.
    void AppsflyerInviteUrl(Callback<std::string> onCallback);
    /// A friend who came by a link reports its inviter.
    void OnDeepLink(const AttributionKit::DeepLink& link);
    void PostInviteFriend(std::string user_id);
    /// Asks how many friends came; `callBack` runs when the count changed.
    void GetFriendCount(Callback<> callBack);
    /// When the invite popup last asked.
    DateTime friendCountRequestTime;

    // Store review
    /// Shows the store's review sheet the first time, and the game's store page after that.
    void StartReview();
    /// App-open ads hold back while the player may be away reviewing.
    bool IsOnReview() const { return onReview; }

    // Interstitials and the banner (PluginSystemAds.cpp)
    /// Interstitials load from the threshold stage on, and show from the next.
    bool IsInitInterstitialAds() const;
    void CheckMaxInterstitialAds();
    void InitMaxInterstitialAds();
    bool IsStage1Banner() const;
    /// Makes the first stage's banner, unshown, for a player who may see it.
    bool CheckBannerInit();
    void ShowBanner(MvMaxProp::BannerPosition position);
    void HideBanner(bool isDestroy);
    /// On resume, after more than a few seconds away.
    void ShowAppOpenAdIfAvailable();

    // Stage content
    /// Makes sure that a region's stage atlases are on the device, asking the player before anything is downloaded.
    /// Forced, it waits for the network and cannot be declined. `onResult` is answered at most once.
    void DownloadResource(int region, bool force, DownloadResult onResult);
    Routine WaitDownLoad(int region, bool force, std::vector<std::string> keys, DownloadResult onResult);
    /// Keeps the error popup up until the device is online again, and then calls `OnConnect`.
    Routine WaitInternet(bool force, Callback<> OnConnect);
    /// Downloads the keys of the last size request again, into `progress`.
    void RetryDownload(DownloadProgress& progress);
    /// The atlases of the last size request.
    std::vector<std::string> prevDownloadKeys;

    // Life cycle
    void Update() { LoginProp.Update(); }
    void OnPauseChanged(bool paused);
    /// Seconds until a live event's reminder of row `elementIdx` is due, or -1 (PluginSystemLocalPush.cpp).
    static double GetEventLocalPushRemainTime(int elementIdx, const Morvasta::EventInfoData* eData);

    MvMaxProp ADProp;
    MvAdmobProp AdmobProp;
    MvImmersiveInGameProp ImmersiveADProp;
    MvAnzuProp AnzuProp;
    MvTapjoyProp TapjoyProp;
    MvAnalyticsProp AnalyticsProp;
    MvPlatformLoginProp LoginProp;
    VoZivedevoVizuVora DataProp;
    VtMailProp MailProp;

    /// Set once the save is connected; a friend's invite waits for it.
    bool WaitUserData = false;

private:
    void OnMediationInitialized(const Callback<>& action);
    void InitSocialKit();
    void InitAttribution();
    void AppsFlyerOnRequestResponse(int statusCode);
    void RequestReviewInfo();
    void OnPause();
    void OnResume();
    /// Cancels the reminders, and sets those of the LocalPush rows anew.
    void ScheduleLocalPushes();

    std::optional<ReviewKit::Info> reviewInfo;
    Scope reviewPeriod;
    bool onReview = false;
    bool initMax = false;
    bool appsFlyerSdkInited = false;
    bool appsFlyerStarted = false;
    bool appsFlyerReady = false;
};
