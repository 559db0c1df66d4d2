/*
 * Runs a timed rewarded-ad offer for players who have the no-ads state. Each frame drives the
 * timers; every fifth whole second a check may start an offer, which counts down, ends and leaves
 * a cool time before the next one. The countdown and the cool time live in this object, while the
 * day's watch count and the time stamps sit in the user data. Init has to run first, since the
 * lengths, limits and the gem amount all come from the constants it reads.
 */
#include "game/ads/EcpmAdsSystem.h"

#include <cmath>

#include "engine/Time.h"
#include "game/ads/PageECPMAds.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/SystemBook.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/SellerSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/reddot/GameNotificationSystem.h"

REGISTER_SYSTEM(EcpmAdsSystem, {.init = [] { GameRoot::EcpmAdsSystem().Init(); },
                                .frame = [] { GameRoot::EcpmAdsSystem().Update(); }});

::EcpmAdsSystem& GameRoot::EcpmAdsSystem() {
    return SystemBook::Get<::EcpmAdsSystem>();
}

namespace {

/// Seconds between the checks for a new offer.
constexpr float kCheckSeconds = 5;

bool InAdventure() {
    return GameRoot::CurGameType() == GameType::DailyAdventure;
}

// The floor matters to RecordWatch too: adding 1 to an unset -1 would store 0, and the first watch
// would not count.
int DailyCount() {
    // A record never set reads -1.
    return std::max(0, GameRoot::UserData().GetRecordValue(Config::RecordKeys::EcpmDailyCount));
}

// Cuts instead of rounding, so 0.01239 becomes 0.0123.
double FourDecimals(double revenue) {
    return std::trunc(revenue * 10000) / 10000;
}

}  // namespace

// A maximum count of 0 keeps CheckShowEcpmAds from ever starting an offer, because a count of 0
// already reaches it.
void EcpmAdsSystem::Init() {
    define_StartStage = Morvasta::Define::ValueOr("ads_reward_ecpm_stage", 0);
    define_RemianTime = Morvasta::Define::ValueOr("ads_reward_ecpm_appeartime", 0);
    define_NextCoolTime = Morvasta::Define::ValueOr("ads_reward_ecpm_cooltime", 0);
    define_MaxCount = Morvasta::Define::ValueOr("ads_reward_ecpm_max_count", 0);
    define_GemValue = Morvasta::Define::ValueOr("ads_reward_ecpm_gem_value", 0);
    shop_premium_gem_notification_refresh = Morvasta::Define::ValueOr("shop_premium_gem_notification_refresh", 0);
    RemainTimeProperty = 0;
    nextCoolTime = 0;
}

// In the daily adventure everything here stands still: the offer's countdown, the cool time and
// the daily reset go on only after the player leaves it.
void EcpmAdsSystem::Update() {
    if (InAdventure()) return;
    const float delta = Time::Delta();
    updateTimer += delta;
    if (updateTimer >= 1) {
        // Subtracting 1 instead of clearing keeps the surplus. After a frame of 3.5 seconds, the
        // seconds still owed are worked off one per frame.
        updateTimer -= 1;
        OnWholeSecond();
    }
    if (RemainTimeProperty > 0) {
        RemainTimeProperty -= delta;
        if (RemainTimeProperty <= 0) {
            RemainTimeProperty = 0;
            EndAds();
        }
    }
    // Comes after the countdown, so a cool time set by EndAds in this frame is already shortened
    // by the same delta.
    if (nextCoolTime > 0) nextCoolTime = std::max(0.0f, nextCoolTime - delta);
}

void EcpmAdsSystem::OnWholeSecond() {
    showAccTime += 1;
    updateTimer2 += 1;
    if (updateTimer2 >= kCheckSeconds) {
        updateTimer2 -= kCheckSeconds;
        CheckShowEcpmAds();
    }
    UserDataSystem& user = GameRoot::UserData();
    const DateTime now = TimeSystem::GetCurTime();
    // Stamping the current time moves the next reset into the future; without it the count would
    // be cleared again every second.
    if (ProjectUtility::GetNextResetTime(user.EcpmAdsTime, ProjectUtility::kDailyResetHour) <= now) {
        user.SetRecordValue(Config::RecordKeys::EcpmDailyCount, 0);
        user.EcpmAdsTime = now;
    }
    // Turns on once the refresh time has fully passed since SetEcpmNoti: with 3600 seconds it is
    // off at 3599 and on at 3600.
    EcpmGemNoti = !(now < user.EcpmAdsNoti + TimeSpan::FromSeconds(shop_premium_gem_notification_refresh));
}

bool EcpmAdsSystem::IsReadyAds() const {
    return nextCoolTime <= 0 && GameRoot::LoadComplete() &&
           GameRoot::UserData().mainData->StageData.StageIdx >= define_StartStage && GameRoot::ShopSystem().NoAds;
}

// The test for a running offer keeps StartAds from refilling the countdown every five seconds. The
// others hold an offer back during loading, a tutorial, an open popup or the seller's alarm, and
// once the day's limit is reached.
void EcpmAdsSystem::CheckShowEcpmAds() {
    if (!IsReadyAds() || RemainTimeProperty > 0 || GameRoot::IsLoading() || GameRoot::TutorialSystem().IsActive() ||
        GameRoot::UISystem().GetOpenPopupCount() != 0 || DailyCount() >= define_MaxCount ||
        GameRoot::SellerSystem().isHudAlarm.Value()) {
        return;
    }
    StartAds();
}

void EcpmAdsSystem::StartAds() {
    if (InAdventure()) return;
    RemainTimeProperty = static_cast<float>(define_RemianTime);
    showAccTime = 0;
    rewardValue = define_GemValue;
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->ShowEcpmBtn(true);
    // Cleared first, so that without ad info the log does not repeat the previous offer's source
    // and revenue. RecordWatch later reports these values, which are those known when the offer
    // started.
    ad_source = "";
    ad_revenue = 0;
    if (const auto& info = GameRoot::PluginSystem().ADProp.GetRewardAdInfo()) {
        ad_source = info->networkName;
        ad_revenue = info->revenue;
    }
    UserDataSystem& user = GameRoot::UserData();
    LogEvent("m_ads_reward_ecpm_start", {{"stage", user.CurMode->StageData.StageIdx},
                                         {"main_stage", user.mainData->StageData.StageIdx},
                                         {"value", FourDecimals(ad_revenue)},
                                         {"type", GameRoot::ShopSystem().NoAds ? 1 : 0}});
}

// Serves both the countdown's end and an early end; clearing the remaining time keeps Update from
// ending the same offer again and restarting the cool time.
void EcpmAdsSystem::EndAds() {
    if (InAdventure()) return;
    RemainTimeProperty = 0;
    nextCoolTime = static_cast<float>(define_NextCoolTime);
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->ShowEcpmBtn(false);
}

// Unlike IsReadyAds this does not ask for the no-ads state, and it needs no running offer.
void EcpmAdsSystem::ShowEcpmPopup() {
    if (nextCoolTime > 0 || !GameRoot::LoadComplete()) return;
    if (GameRoot::UserData().mainData->StageData.StageIdx < define_StartStage || InAdventure()) return;
    GameRoot::UISystem().OpenUI<PageECPMAds>();
}

// The flag is cleared at once instead of waiting for the next whole second to work it out from the
// new stamp.
void EcpmAdsSystem::SetEcpmNoti() {
    GameRoot::UserData().EcpmAdsNoti = TimeSystem::GetCurTime();
    EcpmGemNoti = false;
}

int EcpmAdsSystem::GetEcpmAdsIdx(double revenue) const {
    const auto& rows = Morvasta::EcpmAdsInfo::DataList();
    for (const auto& row : rows) {
        if (row.value >= revenue) return row.idx;
    }
    return rows.empty() ? 0 : rows.front().idx;
}

// Gives null when no row has that index, so callers must test the result.
const Morvasta::EcpmAdsInfoData* EcpmAdsSystem::GetEcpmAdsInfoData(double revenue) const {
    const auto row = Morvasta::EcpmAdsInfo::GetData(GetEcpmAdsIdx(revenue));
    return row ? row.Get() : nullptr;
}

// Only logs and counts the watch: it neither pays the gems nor ends the offer. The count and its
// stamp are set before the save so that both are in it, and the notification is refreshed last,
// when the new count is in place.
void EcpmAdsSystem::RecordWatch(const std::string& place) {
    UserDataSystem& user = GameRoot::UserData();
    LogEvent("m_ads_reward_ecpm", {{"stage", user.CurMode->StageData.StageIdx},
                                   {"main_stage", user.mainData->StageData.StageIdx},
                                   {"ad_source", ad_source},
                                   {"type", GameRoot::ShopSystem().NoAds ? 1 : 0},
                                   {"place", place},
                                   {"value", FourDecimals(ad_revenue)},
                                   {"time", showAccTime}});
    user.SetRecordValue(Config::RecordKeys::EcpmDailyCount, DailyCount() + 1);
    user.EcpmAdsTime = TimeSystem::GetCurTime();
    user.Save(false);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::EcpmNoti);
}
