/*
 * Plays rewarded ads, interstitials and the banner through one ad kit, and turns the kit's events
 * into answers for the features that asked. A rewarded request is stored in `OnRewardResult` and
 * `adType`, shown now or after a load, and ended by `Deliver`, which empties the callback so that
 * later results find nothing to answer. Two timers work beside it: `waitCo` guards a shown ad, and
 * `showingCo` clears `showingAd` shortly after a close. `InitializeRewardedAds` has to run for
 * events of any format to arrive, since it alone registers the handler.
 */
#include "game/ads/MvMaxProp.h"
#include "game/ads/NoAds.h"
#include "game/ads/NoAdsOffer.h"
#include "game/data/Localization.h"
#include "game/progression/Economy.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/screens/Loading.h"
#include "game/ui/screens/Toasts.h"

#include <cmath>

#include "core/EnumNames.h"
#include "core/Text.h"
#include "engine/MainThread.h"
#include "engine/Settings.h"
#include "engine/scene/Timers.h"
#include "game/collection/StaffSkinRules.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/QuestSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "kits/Kits.h"

namespace {

const Setting<std::string> kRewardUnit{"ads.rewarded-unit", "vriskorn-rewarded", "The rewarded ad unit's id"};
const Setting<std::string> kInterstitialUnit{"ads.interstitial-unit", "vriskorn-interstitial",
                                             "The interstitial ad unit's id"};
const Setting<std::string> kBannerUnit{"ads.banner-unit", "vriskorn-banner", "The banner ad unit's id"};

/// A loaded rewarded ad older than this is loaded again before it is shown.
constexpr double kRewardedAdMaxAge = 3300;
/// How long a shown rewarded ad may take before the request is given up.
constexpr float kShowGuard = 60;
constexpr float kReloadAfterFailure = 64;
constexpr float kShowingAfterRewardedClose = 4;
constexpr float kShowingAfterInterstitialClose = 3;
/// Some networks report the reward only just after the close.
constexpr double kRewardAfterCloseGrace = 1;

AdsKit& Kit() {
    return *Kits::Get().ads;
}

bool OwnsNoAds() {
    return GameRoot::ShopSystem().NoAds;
}

/// No-ads lite with an ad-skip ticket left.
bool HasAdSkipTicket() {
    // The ticket count is looked up only for no-ads-lite owners.
    return GameRoot::ShopSystem().NoAdsLite &&
           GameRoot::UserData().GetItemData(Config::ItemIdx::AdSkip)->ItemCount() >= 1;
}

// The name is the enumerator's own spelling, so renaming a member changes what analytics receive.
// A new placement needs a line here, or it is logged as "none". The callers lower the case:
// `DailyAdventure_OneMore` is sent as "dailyadventure_onemore".
std::string PlacementName(MvMaxProp::AdRewardType type) {
    switch (type) {
#define NAME(member) \
    case MvMaxProp::AdRewardType::member: return #member
        NAME(Offline);
        NAME(Booster);
        NAME(AdSupply);
        NAME(FreeBox);
        NAME(RapidCat);
        NAME(Seller);
        NAME(OpenSlotAd);
        NAME(Treat101);
        NAME(Treat102);
        NAME(Treat103);
        NAME(Treat201);
        NAME(SewingCostumeRefresh);
        NAME(HelperContinue);
        NAME(EventContinueBoost);
        NAME(SewingCostumeRefreshResult);
        NAME(UniqueCustomer);
        NAME(EndSewingEvent);
        NAME(AttDoubleGem);
        NAME(MarcketingCooltimeReset);
        NAME(SewingFreePackage);
        NAME(Treat104);
        NAME(Stage2Investment);
        NAME(StageUpgradeStaff);
        NAME(CatDay);
        NAME(EventQuest);
        NAME(Ecpm);
        NAME(StaffSkin);
        NAME(MiniGameShop);
        NAME(TipCollecter);
        NAME(DailyAdventure);
        NAME(DailyAdventure_OneMore);
        NAME(GemMileage);
        NAME(OneTimeGoodsAdReward);
        NAME(MergeGameBubble);
        NAME(EnergyAdReward);
#undef NAME
        case MvMaxProp::AdRewardType::None: break;
    }
    return "none";
}

double FourDecimals(double revenue) {
    // Cuts rather than rounds: 0.12349 becomes 0.1234.
    return std::trunc(revenue * 10000) / 10000;
}

// The stage of the mode being played, which in an event differs from `MainStage`.
int Stage() {
    return GameRoot::UserData().CurMode->StageData.StageIdx;
}

int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

/// The live event's mission outside the main restaurant, else -1.
int Mission() {
    if (GameRoot::CurGameType() == GameType::Main) return -1;
    return GameRoot::UserData().userEventData->MissionOrderProperty.Value();
}

std::string ModeType() {
    return GameRoot::CurGameType() == GameType::Main ? "main" : "event";
}

}  // namespace

MvMaxProp::MvMaxProp() = default;

std::string MvMaxProp::RewardUnit() {
    return kRewardUnit.Get();
}

std::string MvMaxProp::InterstitialUnit() {
    return kInterstitialUnit.Get();
}

std::string MvMaxProp::BannerUnit() {
    return kBannerUnit.Get();
}

// Rewarded ads

void MvMaxProp::ShowRewardAD(AdRewardType type, Callback<bool> OnSuccess, bool noAdsIgnore) {
    if (const Ref<LoadingBasic> spinner = GameRoot::Loading()) spinner->Show(false, false);
    OnRewardResult = std::move(OnSuccess);
    adType = type;
    // Cancels the late "not earned" answer of an ad closed a moment ago, which would otherwise
    // land on this new request.
    closedEarly.Clear();
    if (!noAdsIgnore) {
        // A full no-ads owner never counts as using a ticket, even with some left over from no-ads
        // lite.
        const bool ticket = !OwnsNoAds() && HasAdSkipTicket();
        if (OwnsNoAds() || ticket) {
            NotifyReady(true);
            if (ticket) {
                // The tickets are read before the result is delivered, so the one this skip stands
                // on is still among them. With a skip count of 10 and 7 tickets left, the event
                // says 3.
                const int tickets = GameRoot::UserData().GetItemData(Config::ItemIdx::AdSkip)->ItemCount();
                LogEvent("m_ads_reward_skip",
                         {{"idx", Text::ToLower(PlacementName(type))},
                          {"stage", Stage()},
                          {"main_stage", MainStage()},
                          {"count", Morvasta::Define::ValueOr("noads_lite_skip_count", 0) - tickets}});
            }
            // Answers within this call: the caller's callback has already run when `ShowRewardAD`
            // returns.
            return onRewardResult(true, true);
        }
    }
    GameRoot::PluginSystem().InitMax({this, &MvMaxProp::ShowRewardedNow});
}

void MvMaxProp::ShowRewardedGrant(AdRewardType type, std::function<void()> grant, Callback<> repaint,
                                  bool noAdsIgnore) {
    ShowRewardedGrant(type, std::move(grant), std::move(repaint), {}, noAdsIgnore);
}

void MvMaxProp::ShowRewardedGrant(AdRewardType type, std::function<void()> grant, Callback<> repaint,
                                  Callback<> notEarned, bool noAdsIgnore) {
    ShowRewardAD(
        type,
        {GameRoot::Lifetime(),
         [grant = std::move(grant), repaint = std::move(repaint), notEarned = std::move(notEarned)](bool earned) {
             if (!earned) {
                 notEarned();
                 return;
             }
             ProjectUtility::UseNoAdSkipItem();
             grant();
             repaint();
         }},
        noAdsIgnore);
}

void MvMaxProp::ShowRewardedNow() {
    const double age = (TimeSystem::GetCurTime() - adLoadedTime).TotalSeconds();
    // Shared by both paths below: run at once for a ready ad, or kept as the load callback for one
    // that has to be fetched.
    const auto start = [this] {
        NotifyReady(false);
        LogEvent("m_ads_start", {{"stage", Stage()},
                                 {"main_stage", MainStage()},
                                 {"mission", Mission()},
                                 {"ad_source", rewarded_AdInfo ? rewarded_AdInfo->networkName : ""},
                                 {"value", FourDecimals(GetRewardedAdRevenue())},
                                 {"noads", OwnsNoAds() ? 1 : 0},
                                 {"idx", Text::ToLower(PlacementName(adType))}});
        Kit().Show(AdsKit::Format::Rewarded, RewardUnit());
        // The previous ad's delayed clearing may still be running and would mark this ad as gone
        // while it is on screen.
        showingCo.Stop();
        showingAd = true;
        waitCo.Stop();
        waitCo = GameRoot::WaitTimeAndCallback(kShowGuard, {this, [this] {
                                                                // Answers only if `showingAd` has been cleared by
                                                                // then. An ad still marked as showing after 60
                                                                // seconds keeps its request.
                                                                if (!showingAd) onRewardResult(false, false);
                                                            }});
    };
    // An ad loaded 54 minutes ago (3240 seconds) is shown as it is; one loaded 56 minutes ago
    // (3360 seconds) is loaded again first.
    if (!IsRewardedAd() || age >= kRewardedAdMaxAge) {
        // Shown as soon as it has loaded, with the same mark and guard as one that was ready.
        cb_loadRewardedAd = {this, start};
        return LoadRewardedAd();
    }
    start();
}

bool MvMaxProp::IsRewardedAd() const {
    // The kit is tested for null because `Kit()` dereferences it, so this may be asked before
    // there is an ad kit.
    return Kits::Get().ads && Kit().IsReady(AdsKit::Format::Rewarded, RewardUnit());
}

void MvMaxProp::UpdateRewardedAd() {
    if (listenerRewardedAd.Count() > 0) NotifyReady(IsRewardedAd());
}

bool MvMaxProp::IsRewardedAdRevenuePopup() const {
    // The table holds revenue per thousand views, so it is divided to compare with one view: 25
    // asks for about 0.025. With no table value, any loaded ad of zero or more revenue passes;
    // with no ad info the answer is false.
    return rewarded_AdInfo && rewarded_AdInfo->revenue >=
                                  static_cast<float>(Morvasta::Define::ValueOr("ads_reward_ecpm_value", 0)) / 1000.0f;
}

void MvMaxProp::onRewardResult(bool value, bool isDirect) {
    if (isDirect) return Deliver(value, true);
    // Results from the kit's events are posted, so the waiting callback is looked up when the post
    // runs and not now.
    MainThread::Get().Post({this, [this, value] { Deliver(value, true); }});
}

void MvMaxProp::Deliver(bool value, bool toast) {
    // Keeps the promise of a single answer: once a request is settled, a second result, such as a
    // failed background load, stops here.
    if (!OnRewardResult) return;
    // A result ends the request: an ad that loads later must not play on its own.
    cb_loadRewardedAd = {};
    closedEarly.Clear();
    // Everything earned is counted here, including rewards given to no-ads owners and ticket
    // holders without an ad.
    if (value) {
        GameRoot::RemoveDelayAdTimeContents();
        GameRoot::UserData().AddRecordCount(Config::RecordCountKeys::AdWatchCount, 1);
        GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::WatchAd, 1, true);
        ProjectUtility::SetStaffSkinAdsCount();
    } else if (toast) {
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {GameRoot::Lifetime(),
             [](PopupToastmessage& notice) { notice.Show("", LocalizeExtention::GetString("str_toast_no_ads")); }});
    }
    // The callback is taken out, and the placement reset below, before it runs. It may ask for
    // another rewarded ad at once, and clearing afterwards would wipe that new request.
    const Callback<bool> callback = std::exchange(OnRewardResult, {});
    if (const Ref<LoadingBasic> spinner = GameRoot::Loading()) spinner->Hide(true, {});
    adType = AdRewardType::None;
    callback(value);
}

// Interstitials

void MvMaxProp::ShowInterstitialAD(AdInterType idx) {
    if (OwnsNoAds()) return;
    GameRoot::PluginSystem().InitMax({this, [this, idx] { ShowInterstitialNow(idx); }});
}

void MvMaxProp::ShowInterstitialNow(AdInterType idx) {
    // Without a ready ad this request is dropped, not kept: the load serves a later call.
    if (!Kit().IsReady(AdsKit::Format::Interstitial, InterstitialUnit())) return LoadInterstitial();
    const int events = idx == AdInterType::QuestEvent_Reward ? 2 : idx == AdInterType::OneTimeGoodsFreeReward ? 1 : 0;
    LogEvent("m_ads_inter_start", {{"stage", Stage()},
                                   {"main_stage", MainStage()},
                                   {"mission", Mission()},
                                   {"ad_source", inter_AdInfo ? inter_AdInfo->networkName : ""},
                                   {"value", FourDecimals(inter_AdInfo ? inter_AdInfo->revenue : 0)},
                                   {"events", events}});
    Kit().Show(AdsKit::Format::Interstitial, InterstitialUnit());
    // Stays false while the ad is up. The close or a failed display starts the next load, which
    // sets it again.
    isInterstitialAdsLoad = false;
    showingCo.Stop();
    showingAd = true;
    LogEvent("m_ads_inter", {{"idx", InterName(idx)},
                             {"stage", Stage()},
                             {"main_stage", MainStage()},
                             {"type", ModeType()},
                             {"events", events},
                             {"mission", Mission()}});
    UserDataSystem& user = GameRoot::UserData();
    // Counted when the ad is shown, not when it is closed, and saved at once together with the
    // quest's progress.
    user.AddRecordCount(Config::RecordCountKeys::InterstitialWatchCount, 1);
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::WatchAd, 1, true);
    user.Save(false);
}

// These names are written out, so unlike the rewarded placements they do not follow the
// enumerators' spelling.
std::string MvMaxProp::InterName(AdInterType type) {
    switch (type) {
        case AdInterType::NextStage: return "nextstage";
        case AdInterType::EventMission: return "eventmission";
        case AdInterType::QuestEvent_Reward: return "questevent_reward";
        case AdInterType::OneTimeGoodsFreeReward: return "onetimegoodsfreereward";
        case AdInterType::DailyAdventure: return "dailyadventure";
        case AdInterType::MiniGame: return "minigame";
        case AdInterType::None: break;
    }
    return "none";
}

// Set-up and the networks' events

void MvMaxProp::InitializeRewardedAds() {
    // Removing first keeps a single registration when set-up runs again; two would handle each
    // event twice. The handler serves interstitials and the banner too.
    Kit().events.Remove(this);
    Kit().events.Add(this, &MvMaxProp::OnAdEvent);
    LoadRewardedAd();
}

void MvMaxProp::InitializeInterstitialAds() {
    isInterstitialAds = true;
    LoadInterstitial();
}

void MvMaxProp::LoadRewardedAd() {
    Kit().Load(AdsKit::Format::Rewarded, RewardUnit());
}

void MvMaxProp::LoadInterstitial() {
    // Set as the load starts, so true means loading or loaded. Whether an ad can be shown is asked
    // of the kit itself.
    isInterstitialAdsLoad = true;
    Kit().Load(AdsKit::Format::Interstitial, InterstitialUnit());
}

void MvMaxProp::OnAdEvent(const AdsKit::Event& event) {
    // Taken before the split by format, so revenue from app-open ads is logged here as well,
    // although their other events are ignored below.
    if (event.happening == AdsKit::Happening::RevenuePaid) return LogRevenue(event.info);
    switch (event.format) {
        case AdsKit::Format::Rewarded: return OnRewardedEvent(event);
        case AdsKit::Format::Interstitial: return OnInterstitialEvent(event);
        case AdsKit::Format::Banner:
            if (event.happening == AdsKit::Happening::Loaded && pendingBanner) {
                // The wish is emptied before the call, because `ShowBannerAD` sets it again if the
                // banner still has no height.
                ShowBannerAD(*std::exchange(pendingBanner, std::nullopt));
            }
            return;
        case AdsKit::Format::AppOpen: return;
    }
}

void MvMaxProp::OnRewardedEvent(const AdsKit::Event& event) {
    using Happening = AdsKit::Happening;
    switch (event.happening) {
        case Happening::Loaded:
            rewarded_AdInfo = event.info;
            adLoadedTime = TimeSystem::GetCurTime();
            NotifyReady(true);
            // A request was waiting for this load. `CallOnce` uses the callback up, so the reload
            // after the ad does not start another.
            if (cb_loadRewardedAd) cb_loadRewardedAd.CallOnce();
            return;
        case Happening::LoadFailed:
            // Ends a request that was waiting for this load, and does nothing when the load was
            // only for stock. The next try comes 64 seconds later.
            onRewardResult(false, false);
            GameRoot::WaitTimeAndCallback(kReloadAfterFailure, {this, &MvMaxProp::LoadRewardedAd});
            return;
        case Happening::DisplayFailed:
            showingAd = false;
            // The guard has nothing left to watch, as the result is given right here.
            waitCo.Stop();
            onRewardResult(false, false);
            LoadRewardedAd();
            return;
        case Happening::Dismissed:
            // The next ad is fetched straight away, before it is known whether this one paid.
            LoadRewardedAd();
            if (showingAd) waitCo.Stop();
            showingCo.Stop();
            showingCo =
                GameRoot::WaitTimeAndCallback(kShowingAfterRewardedClose, {this, [this] { showingAd = false; }});
            if (OnRewardResult) {
                // Left before the reward: no toast, since the player chose to.
                Timers::AfterUnscaled(kRewardAfterCloseGrace, {closedEarly, [this] { Deliver(false, false); }});
            }
            return;
        case Happening::Rewarded:
            // No-ads owners are left out of this event except for the eCPM placement, whose ad is
            // played for them too. It is logged before delivery, which resets `adType`.
            if (adType != AdRewardType::None && (!OwnsNoAds() || adType == AdRewardType::Ecpm)) {
                LogEvent("m_ads_reward", {{"idx", Text::ToLower(PlacementName(adType))},
                                          {"stage", Stage()},
                                          {"main_stage", MainStage()},
                                          {"type", ModeType()},
                                          {"mission", Mission()}});
            }
            closedEarly.Clear();
            onRewardResult(true, false);
            CheckNoAdsPack();
            return;
        case Happening::Displayed:
        case Happening::Clicked:
        case Happening::RevenuePaid: return;
    }
}

void MvMaxProp::CheckNoAdsPack() {
    // Nobody who already skips ads is offered the pack, but a no-ads-lite owner whose tickets have
    // run out can be.
    if (OwnsNoAds() || HasAdSkipTicket() || GameRoot::CurGameType() == GameType::DailyAdventure ||
        !ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, false)) {
        return;
    }
    if (GameRoot::UISystem().GetShownUI<PopupUpgrades>()) return;
    if (!ProjectUtility::CheckShowNoAdsPackage()) return;
    // Stamped once the offer is decided, before the page opens, so an offer still waiting in the
    // entry queue already counts.
    GameRoot::UserData().ShowNoAdsPackData.SetLastTime();
    // An ad watched while a stage is being entered brings the offer in its turn.
    if (GameRoot::InGameSystem().QueueEntry([](Callback<> done) { ShowNoAdsPack(std::move(done)); })) return;
    ShowNoAdsPack({});
}

void MvMaxProp::ShowNoAdsPack(Callback<> done) {
    const int idx = ProjectUtility::GetNoAdsPackageIdx();
    const bool opened = ProjectUtility::ShowPagePackage(
        ShopSystem::InAppPurchaseLocation::popup, idx,
        {GameRoot::Lifetime(),
         [done] {
             // Called before the HUD is looked for, so whoever waits is released even when there
             // is no HUD.
             done();
             HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
             if (!hud) return;
             ShowNoAdsPackData& offer = GameRoot::UserData().ShowNoAdsPackData;
             if (offer.isShowFirstTime) return hud->ShowNoAdsArea(true);
             // The first close plays the effect towards the HUD's no-ads spot and shows the area
             // when it ends; later closes show the area directly.
             offer.isShowFirstTime = true;
             // Held as a `Ref` and tested again, since the HUD may be gone when the effect ends.
             const Ref<HUDTotal> target = hud;
             ProjectUtility::PackageGetEffect(hud->GetNoAdsPos(), ProjectUtility::GetNoAdsPackageIdx(),
                                              {GameRoot::Lifetime(), [target] {
                                                   if (target) target->ShowNoAdsArea(true);
                                               }});
         }},
        true, PagePackage::Place::hud);
    // A page that did not open will not report its close, so `done` has to run here.
    if (!opened) done();
}

void MvMaxProp::OnInterstitialEvent(const AdsKit::Event& event) {
    using Happening = AdsKit::Happening;
    switch (event.happening) {
        case Happening::Loaded:
            inter_AdInfo = event.info;
            isInterstitialAdsLoad = true;
            return;
        // No retry is timed, unlike for rewarded ads: the next request for an interstitial starts
        // the load.
        case Happening::LoadFailed: isInterstitialAdsLoad = false; return;
        case Happening::DisplayFailed:
            // Nothing appeared, so the mark goes at once instead of after the 3 seconds that
            // follow a real close.
            showingAd = false;
            LoadInterstitial();
            return;
        case Happening::Dismissed:
            LoadInterstitial();
            showingCo.Stop();
            showingCo =
                GameRoot::WaitTimeAndCallback(kShowingAfterInterstitialClose, {this, [this] { showingAd = false; }});
            return;
        default: return;
    }
}

void MvMaxProp::LogRevenue(const AdsKit::AdInfo& info) const {
    LogEvent("ad_impression", {{"ad_source", info.networkName},
                               {"ad_format", info.adFormat},
                               {"value", FourDecimals(info.revenue)},
                               {"currency", "USD"},
                               {"stage", Stage()},
                               {"main_stage", MainStage()}});
    // This call gets the full revenue, while the event above carries it cut to four decimals.
    LogAdRevenue(info.networkName, info.revenue, info.adUnitId, info.adFormat, info.placement);
}

// Banner

void MvMaxProp::InitializeBannerAds(BannerPosition position) {
    isBanner = true;
    Kit().CreateBanner(BannerUnit(), position);
}

void MvMaxProp::ShowBannerAD(BannerPosition position) {
    if (OwnsNoAds()) return;
    Kit().ShowBanner(position);
    // The banner made a moment ago may not be there yet: it shows once it has loaded.
    if (Kit().BannerHeight() <= 0) pendingBanner = position;
    // True as soon as the banner is wanted, even while it is still pending.
    isShowBanner = true;
}

void MvMaxProp::HideBannerAD() {
    // Without this, a banner that finishes loading after the hide would bring itself back.
    pendingBanner.reset();
    Kit().HideBanner();
    isShowBanner = false;
}

Rect MvMaxProp::GetBannerLayout() const {
    return Kit().BannerLayout();
}

void MvMaxProp::DestroyBannerAD() {
    // A pending wish must not outlive the banner, or the next one created would show itself on
    // loading.
    pendingBanner.reset();
    Kit().DestroyBanner();
    isBanner = false;
    isShowBanner = false;
}
