/*
 * Tracks one event's progress against its tables: points that complete levels, days attended with
 * their rewards, and package purchases. Idx leads to a theme, and the theme with CurLv picks the
 * row that prices the current level. UpdateAtt raises the day count, the two reward setters note
 * claimed days through Claim, and IsAttReddot weighs those lists against the count.
 */
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/frame/GameRoot.h"

#include <algorithm>

#include "game/data/tables/EventTables.h"
#include "game/frame/TimeSystem.h"
#include "game/save/records/SavedInt.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

// Each day goes in once, because IsAttReddot compares the number of entries with the days attended
// and a duplicate would hide a reward still due.
void Claim(ReactiveList<int>& days, int day) {
    if (days.Contains(day)) return;
    days.Add(day);
    RequestSave();
}

}  // namespace

int OneTimeEventSaveData::GetCurTheme() const {
    const auto row = Morvasta::OneTimeEvent::GetData(Idx);
    return row ? row->theme : 0;
}

bool OneTimeEventSaveData::AddPoint(int point) {
    const auto level = Morvasta::OneTimeEventReward::GetData(GetCurTheme(), CurLv);
    // Without a row for the current level, such as after the last one, the points are dropped and
    // not banked.
    if (!level) return false;
    CurPoint += point;
    if (CurPoint < level->mission_count) return false;
    // The surplus carries over. If a level costs 100 and 90 points are held, adding 130 leaves 120
    // and raises the level once, even if 120 would also pay for the next level, which waits for
    // another call.
    CurPoint -= level->mission_count;
    IncreaseLv();
    return true;
}

int OneTimeEventSaveData::GetLastLv() const {
    const int theme = GetCurTheme();
    int last = 0;
    for (const auto& row : Morvasta::OneTimeEventReward::DataList()) {
        if (row.event_theme == theme) last = std::max(last, row.level);
    }
    return last;
}

bool OneTimeEventSaveData::IsFinished(int lv) const {
    return std::ranges::count(EndSteps, lv) > 0;
}

void OneTimeEventSaveData::SetFinish(int lv) {
    if (!IsFinished(lv)) EndSteps.push_back(lv);
}

int OneTimeEventSaveData::GetFinishedMaxLv() const {
    return EndSteps.empty() ? 0 : std::ranges::max(EndSteps);
}

bool OneTimeEventSaveData::IsAdsCoolTime() const {
    return TimeSystem::GetCurTime() >= adCountCoolTime;
}

bool OneTimeEventSaveData::UpdateAtt() {
    // The next day needs a row of its own, so the count stops at the last consecutive day in the
    // table.
    if (!Morvasta::OneTimeEventAttendance::GetData(Idx, attendance_Count + 1)) return false;
    ++attendance_Count;
    attendance_Time = TimeSystem::GetCurTime();
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::OneTimeEventAtt);
    RequestSave();
    return true;
}

void OneTimeEventSaveData::SetAttReward(int day) {
    Claim(attendance_Reward, day);
}

void OneTimeEventSaveData::SetAttTotalReward(int day) {
    Claim(attendance_TotalReward, day);
}

bool OneTimeEventSaveData::IsAttReddot() const {
    if (attendance_Reward.Count() < attendance_Count) return true;
    // With the daily rewards all claimed, a cumulative reward can still be due: its day has been
    // reached and is not yet in the total list.
    return std::ranges::any_of(Morvasta::OneTimeEventAttendance::DataList(), [this](const auto& row) {
        return row.event_idx == Idx && row.acc_reward_type > 0 && row.day <= attendance_Count &&
               !attendance_TotalReward.Contains(row.day);
    });
}

int OneTimeEventSaveData::GetPackageBuyCount(int idx) const {
    return ValueOr(packageBuyCount, idx);
}

void OneTimeEventSaveData::SetPackageBuyCount(int idx, int count) {
    packageBuyCount[idx] = count;
    RequestSave();
}
