/*
 * Recognizes a player who returns after a long absence, then runs the comeback quests and the
 * attendance track. CheckReturnUser writes the return time, a record count and the quest number to
 * the user data, and Init derives `curQuest` from them, so Init has to run again whenever they
 * change. Reports raise the saved count up to the target, and ClaimQuest pays the reward and moves
 * to the next row. The tick of each second feeds play time to the quest and restarts the
 * attendance when its reset is due.
 */
#include "game/guests/ReturnUserSystem.h"

#include <algorithm>
#include <cmath>

#include "game/data/ConfigEnums.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SystemBook.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/AttendanceSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/SavedInt.h"
#include "game/services/Analytics.h"

namespace {

// Stage numbers from here on are ignored when the last main stage is looked up.
constexpr int kFirstEventStage = 9000;
constexpr int kSecondsADay = 86400;
/// The comeback track was shown until this day when the constant below is left out.
constexpr int kDefaultAttendanceEnd = 20240521;

constexpr SystemBook::Hooks kReturnUserSteps{
    .init = [] { GameRoot::ReturnUserSystem().Init(); },
    .tick = [] { GameRoot::ReturnUserSystem().UpdateOneSecond(); },
};

int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

// Takes the last matching row in table order, not the highest number, so it relies on ascending
// rows: 1, 2, 3, 9001 gives 3. Without a match it gives 0.
int LastMainStage() {
    int last = 0;
    for (const Morvasta::StageSetData& row : Morvasta::StageSet::DataList()) {
        if (row.stage < kFirstEventStage) last = row.stage;
    }
    return last;
}

// Also serves as the highest quest number in IsReturnUser, which holds as long as the quests are
// numbered from 1 without gaps.
int QuestRows() {
    return static_cast<int>(Morvasta::ReturnUserQuestList::DataList().size());
}

std::int64_t PeriodSeconds() {
    return Morvasta::Define::Value("return_user_period");
}

/// Whether the comeback track is still shown: "return_user_attendance_end" is a day written yyyymmdd, 0 for none.
bool BeforeAttendanceEnd() {
    const int end = Morvasta::Define::ValueOr("return_user_attendance_end", kDefaultAttendanceEnd);
    if (end <= 0) return true;
    // 20240521 splits into 2024, 202405 % 100 = 5 and 21. The date stands for the start of that
    // day, so the last day on which the track shows is the 20th.
    const DateTime day(end / 10000, end / 100 % 100, end % 100);
    return TimeSystem::GetCurTime() < day;
}

}  // namespace

REGISTER_SYSTEM(ReturnUserSystem, kReturnUserSteps);

::ReturnUserSystem& GameRoot::ReturnUserSystem() {
    return SystemBook::Get<::ReturnUserSystem>();
}

void ReturnUserSystem::CheckReturnUser(std::int64_t lastLoginDiffTime) {
    UserDataSystem& user = GameRoot::UserData();
    const int stage = MainStage();
    if (stage < Morvasta::Define::Value("return_user_check_stage")) return;
    if (stage == LastMainStage()) return;
    // The absence is in seconds and is compared as it is, so the table value counts seconds too,
    // whatever its name says. An absence of exactly that length does not qualify.
    if (lastLoginDiffTime <= Morvasta::Define::Value("return_user_check_day")) return;
    if (user.GetRecordCount(Config::RecordCountKeys::ReturnUser) >= 1) return;
    // The count, the time and the quest number must all be set before Init below, because
    // IsReturnUser tests each of them before a quest is chosen.
    user.AddRecordCount(Config::RecordCountKeys::ReturnUser, 1);
    user.ReturnTime = TimeSystem::GetCurTime();
    if (user.ReturnUserQuestIdx.Value() < 1) user.ReturnUserQuestIdx = 1;
    LogStageEvent("m_comeback_user",
                  {{"time", lastLoginDiffTime},
                   {"day", lastLoginDiffTime < kSecondsADay ? 0 : lastLoginDiffTime / kSecondsADay}});
    Init();
}

// The window also closes when the quests run out: with 7 rows, claiming the last one moves the
// number to 8 and this turns false, however much time is left.
bool ReturnUserSystem::IsReturnUser() const {
    const UserDataSystem& user = GameRoot::UserData();
    return user.ReturnTime != DateTime() && MainStage() >= Morvasta::Define::Value("return_user_check_stage") &&
           user.ReturnTime.AddSeconds(static_cast<double>(PeriodSeconds())) > TimeSystem::GetCurTime() &&
           user.GetRecordCount(Config::RecordCountKeys::ReturnUser) > 0 &&
           user.ReturnUserQuestIdx.Value() <= QuestRows();
}

std::int64_t ReturnUserSystem::RemainSeconds() const {
    const DateTime end = GameRoot::UserData().ReturnTime.AddSeconds(static_cast<double>(PeriodSeconds()));
    const double left = std::trunc((end - TimeSystem::GetCurTime()).TotalSeconds());
    if (!std::isfinite(left) || left <= 0) return 0;
    // Any value from 9.0e18 up is replaced before the cast, since a double beyond the range of
    // int64 cannot be converted.
    return left >= 9.0e18 ? INT64_MAX : static_cast<std::int64_t>(left);
}

void ReturnUserSystem::Init() {
    InitAttendance();
    curQuest = nullptr;
    if (IsReturnUser())
        curQuest = Morvasta::ReturnUserQuestList::GetData(GameRoot::UserData().ReturnUserQuestIdx.Value());
}

void ReturnUserSystem::ReportQuest(QuestSystem::QuestType qt, int value) {
    // Stricter than QuestSystem::ReportQuest, which holds back only the daily adventure: here
    // nothing but the main game counts.
    if (!curQuest || GameRoot::CurGameType() != GameType::Main) return;
    if (static_cast<int>(qt) != curQuest->quest_type) return;
    UserDataSystem& user = GameRoot::UserData();
    const int target = curQuest->quest_count;
    // Once the target is reached, further reports end here and request no more saves.
    if (user.ReturnUserQuestCount.Value() >= target) return;
    // Added in 64 bits and then cut to the target, so a large report cannot overflow: 8 plus 5
    // with a target of 10 is stored as 10.
    user.ReturnUserQuestCount = static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(user.ReturnUserQuestCount.Value()) + value, target));
    RequestSave();
}

// Does not ask for a save itself; ClaimQuest does so after calling it.
void ReturnUserSystem::NextQuest() {
    UserDataSystem& user = GameRoot::UserData();
    user.ReturnUserQuestIdx += 1;
    user.ReturnUserQuestCount = 0;
    Init();
}

bool ReturnUserSystem::CanClaimQuest() const {
    // The window is tested again because `curQuest` is not cleared when the time runs out, only at
    // the next Init.
    return curQuest && IsReturnUser() && GameRoot::UserData().ReturnUserQuestCount.Value() >= curQuest->quest_count;
}

bool ReturnUserSystem::ClaimQuest() {
    if (!CanClaimQuest()) return false;
    const Morvasta::ReturnUserQuestListData& quest = *curQuest;
    UserDataSystem& user = GameRoot::UserData();
    // The reward and the log read the current row, so they come before NextQuest, which replaces
    // `curQuest` and resets the count.
    user.SetReward(quest.reward_type, quest.reward_idx, BigInt(quest.reward_count), true);
    const double since = (TimeSystem::GetCurTime() - user.ReturnTime).TotalSeconds();
    LogStageEvent("m_comeback_mission", {{"idx", quest.Idx}, {"time", since}});
    NextQuest();
    RequestSave();
    return true;
}

void ReturnUserSystem::InitAttendance() {
    isAttInit = false;
    disposables.Clear();
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::attendance, false)) {
        // Set before UpdateAttData, which turns it off again if the track has ended.
        isAttInit = true;
        UpdateAttData();
    } else {
        AttendanceSystem::WatchOpening(disposables, [this] {
            isAttInit = true;
            UpdateAttData();
        });
    }
    isActiveAttendance = BeforeAttendanceEnd();
}

void ReturnUserSystem::UpdateAttData() {
    // Also drops the opening watch when called from its callback, so the watch has done its work
    // after firing once.
    disposables.Clear();
    ReturnUserAttendanceData& track = GameRoot::UserData().ReturnUserAttData;
    bool ended = false;
    NextResetTime = AttendanceSystem::AdvanceDay(
        track, [&track] { return track.UpdateAtt(); }, ended);
    if (ended) isAttInit = false;
}

void ReturnUserSystem::UpdateOneSecond() {
    if (curQuest && curQuest->quest_type == static_cast<int>(QuestSystem::QuestType::PlayTime)) {
        ReportQuest(QuestSystem::QuestType::PlayTime, 1);
    }
    // `isAttInit` is false once the track has ended, and the zero date means that no reset is
    // scheduled; in both cases the tick leaves the attendance alone.
    if (isAttInit && NextResetTime != DateTime() && AttendanceSystem::IsDue(NextResetTime)) InitAttendance();
}
