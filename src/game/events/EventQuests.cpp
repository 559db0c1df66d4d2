/*
 * Counts the quest week's progress in the save, with one record per quest type, and refreshes the
 * HUD's dot. Counts come in through ReportQuest, which drops them outside a running quest period;
 * UpdateQuest, driven once a second by the event system, feeds it play time and attendance.
 * ResetQuest rebuilds the records when a period ends or none are saved, while CheckQuestData fits
 * an existing save to the reward table. The record of type t sits at index t - 1, and the code
 * relies on that order.
 */
#include <climits>

#include "game/data/tables/Define.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace Morvasta {
namespace {

using Quest = QuestSystem::QuestType;

constexpr int kQuestTypes = 20;
/// The play-time counter counts every second; its red dot is refreshed at most this often.
constexpr double kPlayTimeDotSeconds = 10;

DateTime Now() {
    return TimeSystem::GetCurTime();
}

EventData& Saved() {
    return *GameRoot::UserData().userEventData;
}

bool CountsInAdventure(Quest qt) {
    return qt == Quest::PlayTime || qt == Quest::WatchAd || qt == Quest::DailyAdventureTicketUseCount;
}

void RefreshQuestDot() {
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::HudEventQuest);
}

}  // namespace

// In the daily adventure the count moves only for the types CountsInAdventure names, though the
// save and the dot are still handled.
void EventSystem::ReportQuest(QuestSystem::QuestType qt, int value, bool noti) {
    const int type = static_cast<int>(qt);
    if (!IsEnableQuest() || !ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::eventquest, true)) return;
    if (type < 1 || type > kQuestTypes) return;
    auto& quests = Saved().QuestEventData;
    // Fills the list up to the wanted type, keeping the order by type: with three records and type
    // 5, types 4 and 5 are added, and index 4 then exists.
    while (static_cast<int>(quests.size()) < type) {
        quests.push_back(std::make_shared<QuestEventData>(static_cast<int>(quests.size()) + 1, 0, 0));
    }
    if (GameRoot::CurGameType() != GameType::DailyAdventure || CountsInAdventure(qt)) {
        Reactive<int>& count = quests[type - 1]->countProperty;
        // Summed in 64 bits, since two ints may overflow; INT_MAX plus 1 stays INT_MAX, and a sum
        // below 0 becomes 0.
        const long long sum = static_cast<long long>(count.Value()) + value;
        count = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    }
    GameRoot::UserData().Save();
    if (noti) RefreshQuestDot();
}

void EventSystem::ResetQuest() {
    UserDataSystem& user = GameRoot::UserData();
    EventData& saved = Saved();
    saved.QuestPoint = 0;
    user.SetRecordCount(Config::RecordCountKeys::EventQuestShopAdCount, 0);
    saved.QuestReceiveReward.assign(EventQuestReward::DataList().size(), 0);
    saved.QuestEventData.clear();
    for (int type = 1; type <= kQuestTypes; ++type) {
        saved.QuestEventData.push_back(std::make_shared<QuestEventData>(type, 0, 0));
    }
    // Before the start, attendance is dated a day ahead of it, so the first day is still to be
    // counted. Otherwise today is counted at once.
    if (startDate > Now()) {
        saved.QuestAttendance = startDate.AddDays(-1);
    } else {
        saved.QuestAttendance = Now();
        // Written straight to the record, because ReportQuest would drop it while no quest period
        // is open.
        saved.QuestEventData[static_cast<int>(Quest::Attendance) - 1]->countProperty += 1;
    }
    saved.AdPointTime = DateTime();
    user.Save();
    RefreshQuestDot();
}

void EventSystem::UpdateQuest() {
    UserDataSystem& user = GameRoot::UserData();
    EventData& saved = Saved();
    const DateTime now = Now();
    // Stamping the current time makes attendance count once per reset.
    if (now >= ProjectUtility::GetNextResetTime(saved.QuestAttendance)) {
        ReportQuest(Quest::Attendance, 1, true);
        saved.QuestAttendance = now;
        user.Save();
    }
    // Strictly more than ten seconds: a tick exactly 10 s after the last refresh still counts play
    // time but leaves the dot alone.
    const bool noti = (now - lastUpdateNoti).TotalSeconds() > kPlayTimeDotSeconds;
    if (noti) lastUpdateNoti = now;
    ReportQuest(Quest::PlayTime, 1, noti);

    const int adsToday = user.GetRecordCount(Config::RecordCountKeys::EventQuestShopAdCount);
    if (!QuestAdOn.Value() && adsToday < Define::Value("event_quest_coin_ad_count") &&
        saved.AdPointTime.AddSeconds(Define::Value("event_quest_coin_ad_cooltime")) <= now) {
        QuestAdOn = true;
    }
    // adsToday was read before this, so a fresh allowance is seen on the next tick.
    if (ProjectUtility::GetNextResetTime(saved.AdPointTime) <= now) {
        user.SetRecordCount(Config::RecordCountKeys::EventQuestShopAdCount, 0);
    }
}

void EventSystem::CheckQuestData() {
    GameRoot::QuestSystem().ReportQuest(Quest::CostumeLevelUp, 0, true);
    // The list only grows: with 10 saved marks and 12 reward rows, two zeros are appended and the
    // old marks stay.
    auto& received = Saved().QuestReceiveReward;
    while (received.size() < EventQuestReward::DataList().size()) received.push_back(0);
}

}  // namespace Morvasta

// Holds the step at the last one: with three steps, 0, 1 and 2 rewards taken give that same step,
// and 3 or more give 2. An empty step list gives 0.
int Morvasta::EventQuestExtention::CurrentRewardStep(const EventQuestListData& data, int gettedCount) {
    const int last = static_cast<int>(data.quest_count.size()) - 1;
    return gettedCount > last ? std::max(last, 0) : gettedCount;
}
