/*
 * Sets up the player's record for a new seasonal event period, and keeps quest targets and
 * festival attendance. SetUserEventData is the entry point for a period; its two flags
 * independently decide whether theme progress is dropped and whether the once-a-period notices may
 * show again.
 */
#include "game/save/records/EventRecords.h"

#include <algorithm>

#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/save/UserDataSystem.h"

namespace {

constexpr std::string_view kEventStageTutorial = "7";

void ForgetTheme(EventData& event) {
    event.PremiumPassProperty = false;
    event.MissionOrderProperty = 0;
    event.EventStaffs.Clear();
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::SeasonalEventToastPopup, 0);
    event.buyContinue = false;
}

void RearmNotices(EventData& event) {
    event.continuityPageShown = false;
    event.isWeekInit = false;
    event.lastEventClearPopup = false;
    event.weekFirstEventRemaining = false;
    event.weekFirstEventEnter = false;
    // Without this tutorial the flag keeps its value, which is true on a fresh record, so the
    // start boost still counts as shown.
    if (GameRoot::UserData().HasTutorial(kEventStageTutorial)) event.StartBoostShown = false;
}

void AddOnce(ReactiveList<int>& days, int day) {
    if (!days.Contains(day)) days.Add(day);
}

}  // namespace

// Wipes the sewing event but carries ReturnClothDatas over. OneMoreDiscount is named because its
// default is true, while a period that has been set up starts with false.
void SewingEventData::Init() {
    *this = {.OneMoreDiscount = false, .ReturnClothDatas = ReturnClothDatas};
}

QuestEventData::QuestEventData(int type, int count, int stepsTaken)
    : typeIdx(type), countProperty(count), gettedCount(stepsTaken) {
    CalcData();
}

// Must run again whenever gettedCount changes. With counts of 5, 10 and 20, one step taken gives a
// target of 10, and three or more stay at the last, 20. If the quest has no row or no counts,
// maxCount is left alone; from its initial -1, IsComplete stays false.
void QuestEventData::CalcData() {
    const auto row = Morvasta::EventQuestList::Find([this](const auto& quest) { return quest.quest_type == typeIdx; });
    if (!row || row->quest_count.empty()) return;
    maxCount = row->quest_count[std::clamp<int>(gettedCount.Value(), 0, row->quest_count.size() - 1)];
}

void EventData::SetUserEventData(int idx, int theme, bool isThemeClear, bool isNextEventPeriod) {
    EventIdx = idx;
    if (theme > 0) EventTheme = theme;
    SewingEventData.Init();

    RapidCatPackageShown = false;
    RapidCatPurchaseCheck = false;
    const int rapidCatDelay = Morvasta::Define::Value("event_rapidcat_apeeartime");
    // The delay is in seconds from now. Without an event the time is left unset.
    EventStaffShowTime = idx >= 1 ? TimeSystem::GetCurTime().AddSeconds(rapidCatDelay) : DateTime();
    EventStaffAdTime = {};

    GameRoot::UserData().SetRecordValue(Config::RecordKeys::ShowSewingPackage, 0);
    if (isThemeClear) ForgetTheme(*this);
    if (isNextEventPeriod) RearmNotices(*this);
}

void FestivalSaveData::UpdateAtt() {
    if (AttendanceDate == DateTime()) AttendanceDate = TimeSystem::GetCurTime();
    // The first call stamps the date and so gives day 1; when two days have gone by, the count is
    // 3.
    AttendanceCount = ProjectUtility::GetDay_Subtract(AttendanceDate) + 1;
}

void FestivalSaveData::SetAttendance_Basic(int idx) {
    AddOnce(AttendanceReward_Basic, idx);
}

void FestivalSaveData::SetAttendance_Premium(int idx) {
    AddOnce(AttendanceReward_Premium, idx);
}

void FestivalSaveData::SetAttendance_Elite(int idx) {
    AddOnce(AttendanceReward_Elite, idx);
}
