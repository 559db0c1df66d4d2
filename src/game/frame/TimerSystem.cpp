/*
 * Does the work of each second: it adds to the stage's play time, tells the listeners of
 * OneSecondCall, looks for a new day and counts the first day's play. InitLastGameTime has to set
 * `nextTime` before StartNextDay opens the day check, or the check would compare with an unset
 * time. RecordFirstDay opens the first-day count, which closes when a day has passed or all
 * milestones are reported.
 */
#include "game/frame/TimerSystem.h"

#include <array>

#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/frame/VisitEvents.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Config::RecordCountKeys;
using Config::RecordKeys;

/// The first day's play times that are reported.
constexpr std::array logSeconds{300, 600, 1200, 2400};

constexpr std::array kDailyRecords{
    RecordKeys::OfflineGuideShowCount_Main,
    RecordKeys::OfflineGuideShowCount_Land,
    RecordKeys::World_ShowDailyAdventurePetPackage,
    RecordKeys::World_ShowPetInventory,
    RecordKeys::ShowNoAdsPackage,
    RecordKeys::ShowStarterPackage,
    RecordKeys::ShowDailyPackgae,
    RecordKeys::ShowSoftPackage,
    RecordKeys::ShowNoAdsDiscount,
    RecordKeys::ShowCustomerChancePackage,
};

bool IsWithinFirstDay(const UserDataSystem& user) {
    return TimeSystem::GetCurTime() - user.GameStartTime < TimeSpan::FromDays(1);
}

// Tops up to one of two targets, depending on whether the adventure has been entered, and never
// takes tickets away: with a target of 3 and 5 held, `missing` is -2 and nothing is added. The
// challenge record goes back to 0 only on the second path.
void RefillAdventureTickets(UserDataSystem& user) {
    const auto tickets = user.GetItemData(Config::ItemIdx::DailyAdventureTicket);
    if (user.dailyAdventureData->enterCount == 0) {
        const int missing = Morvasta::Define::Value("daily_dungeon_start_ticket") - tickets->ItemCount();
        if (missing > 0) tickets->AddCount(missing);
        return;
    }
    const int missing = Morvasta::Define::Value("daily_dungeon_charging") - tickets->ItemCount();
    if (missing > 0) user.SetReward(Config::ItemIdx::DailyAdventureTicket, missing);
    user.SetRecordValue(RecordKeys::DailyAdventureChallenge, 0);
}

}  // namespace

void TimerSystem::UpdateOneSeconds() {
    StageData& stage = GameRoot::UserData().CurMode->StageData;
    // A negative stored time counts as 0, so the first second always gives 1.
    stage.SetStagePlayTime(std::max(stage.StagePlayTime(), 0) + 1);
    // Listeners run before the day check, so in the second of a reset they still see the old day's
    // records.
    OneSecondCall();
    if (isInitDate) Check_NextDay();
    UpdateFirstDayPlayTime();
}

void TimerSystem::InitLastGameTime() {
    const UserDataSystem& user = GameRoot::UserData();
    // The later login decides; the earlier one could put the reset in the past and refresh a day
    // that has already been refreshed.
    SetNextDay(std::max(user.mainData->LastLoginTime, user.eventData->LastLoginTime));
}

void TimerSystem::StartNextDay() {
    isInitDate = true;
    Check_NextDay();
}

void TimerSystem::SetNextDay(DateTime dateTime) {
    nextTime = ProjectUtility::GetNextResetTime(dateTime);
}

void TimerSystem::Check_NextDay() {
    const DateTime now = TimeSystem::GetCurTime();
    // In the middle of a reload the refresh would go to a state that is about to be replaced.
    const GameType mode = GameRoot::CurGameType();
    // Leaving here keeps `nextTime`, so a reset that falls in one of these modes is only put off
    // until a later check. At exactly `nextTime` nothing happens yet.
    if (mode == GameType::DailyAdventure || mode == GameType::None || now <= nextTime) return;
    // Counted from now and not from the old reset, so three days away bring one refresh, not
    // three.
    SetNextDay(now);
    RefreshDay();
}

// Records and marks are cleared before the reddots are updated, so an update that reads them sees
// the new day. The save comes last to take in all of it.
void TimerSystem::RefreshDay() {
    UserDataSystem& user = GameRoot::UserData();
    RefillAdventureTickets(user);
    for (const RecordKeys key : kDailyRecords) user.SetRecordValue(key, 0);
    user.badgeData.showedPackage.clear();
    user.dailyRefreshReddot.clear();
    GameNotificationSystem& reddots = GameRoot::GameNotification();
    for (const NotificationCategory category :
         {NotificationCategory::EquipCostumeUpgradable, NotificationCategory::CriticInvitable,
          NotificationCategory::MiniGamePlayable, NotificationCategory::BetterCostume, NotificationCategory::OpenSlotAd,
          NotificationCategory::PiggyBank}) {
        reddots.UpdateNotification(category);
    }
    user.Save();
}

void TimerSystem::RecordFirstDay() {
    UserDataSystem& user = GameRoot::UserData();
    const bool hasStarted = user.GameStartTime != DateTime();
    const bool hasPlayed = user.CurMode->LastLoginTime != DateTime();
    // Both times unset means a new player, both set a returning one. A save with only one of them
    // is neither given a start time nor counted.
    if (hasStarted != hasPlayed) return;
    if (!hasStarted) user.GameStartTime = TimeSystem::GetCurTime();
    // The day is 24 hours from the start, not a calendar day: a start at 23:00 still counts at
    // 22:59 the next evening.
    if (!IsWithinFirstDay(user)) return;
    user.AddRecordCount(RecordCountKeys::FirstDayGameEnterCount, 1);
    isFirstDay = true;
}

void TimerSystem::UpdateFirstDayPlayTime() {
    if (isAppPaused || !isFirstDay) return;
    UserDataSystem& user = GameRoot::UserData();
    const int seconds = std::max(user.GetRecordValue(RecordKeys::FirstDayPlayTime), 0) + 1;
    user.SetRecordValue(RecordKeys::FirstDayPlayTime, seconds);
    LogPlayTime(seconds);
    // Checked after the second has been stored and reported, so the second in which the day runs
    // out still counts.
    if (user.GameStartTime != DateTime() && !IsWithinFirstDay(user)) isFirstDay = false;
}

// The number of reports made is also the index of the next milestone: after one report it waits
// for 600. At most one goes out per call, so with none reported at 1300 seconds, the reports for
// 300, 600 and 1200 follow in three successive seconds.
void TimerSystem::LogPlayTime(int seconds) {
    UserDataSystem& user = GameRoot::UserData();
    const auto logged = static_cast<std::size_t>(user.GetRecordCount(RecordCountKeys::FirstDayPlayTimeLogCount));
    if (logged >= logSeconds.size()) {
        // With all milestones reported, the play time need not be counted further in this run.
        isFirstDay = false;
    } else if (seconds >= logSeconds[logged]) {
        user.AddRecordCount(RecordCountKeys::FirstDayPlayTimeLogCount, 1);
        VisitEvents::LogFirstDayPlayTime(seconds);
    }
}
