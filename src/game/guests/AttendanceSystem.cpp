/*
 * Unlocks attendance days against the daily reset and raises the red dots for days not yet
 * claimed. Init either advances the track at once or waits for the opening upgrade; from then on
 * the one-second tick goes back through Init whenever NextResetTime is due. AdvanceDay,
 * WatchOpening and IsDue hold no state of their own, so another track can use them.
 */
#include "game/guests/AttendanceSystem.h"

#include <algorithm>
#include <cmath>

#include "game/data/ConfigEnums.h"
#include "game/data/tables/CoreTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/SystemBook.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/ReturnUserSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

constexpr SystemBook::Hooks kAttendanceSteps{
    .init = [] { GameRoot::AttendanceSystem().Init(); },
    .tick = [] { GameRoot::AttendanceSystem().UpdateOneSeconds(); },
};

}  // namespace

REGISTER_SYSTEM(AttendanceSystem, kAttendanceSteps);

::AttendanceSystem& GameRoot::AttendanceSystem() {
    return SystemBook::Get<::AttendanceSystem>();
}

DateTime AttendanceSystem::AdvanceDay(const AttendanceTrack& track, const std::function<bool()>& advance, bool& ended) {
    ended = false;
    const DateTime reset = ProjectUtility::GetNextResetTime(track.LastAttTime);
    // The zero date marks a track that never moved, which must not wait for a reset.
    if (track.LastAttTime != DateTime() && TimeSystem::GetCurTime() < reset) return reset;
    if (!advance()) {
        ended = true;
        return {};
    }
    // LastAttTime is read again here because `advance` is expected to have moved it; the reset
    // computed above belongs to the previous day.
    return ProjectUtility::GetNextResetTime(track.LastAttTime);
}

void AttendanceSystem::WatchOpening(Scope& scope, std::function<void()> onOpen) {
    const auto row = Morvasta::ContentsOpen::GetData(Config::ContentsOpenType::attendance);
    IUserDataMode& mode = *GameRoot::UserData().CurMode;
    if (!row || mode.StageData.StageIdx != row->open_stage) return;
    const int order = row->open_upgrade_order;
    // `onOpen` may clear the scope that holds this very watch, which a scope allows.
    mode.UpdatedData.added.Add(scope, [order, onOpen = std::move(onOpen)](int bought) {
        if (bought == order) onOpen();
    });
}

bool AttendanceSystem::IsDue(DateTime next) {
    // Truncation makes the last fraction of a second count as due: 0.9 s left gives 0, 1.0 s gives
    // 1. When that comes early, AdvanceDay still sees the reset ahead and returns the same time,
    // so a later tick tries again.
    const double remaining = (next - TimeSystem::GetCurTime()).TotalSeconds();
    return !std::isfinite(remaining) || std::trunc(remaining) < 1;
}

void AttendanceSystem::Init() {
    isInit = false;
    disposables.Clear();
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::attendance, false)) {
        isInit = true;
        UpdateAttData();
        return;
    }
    // Opened by an upgrade during play: that day unlocks at once, and the next ones come with the tick from then on.
    WatchOpening(disposables, [this] {
        isInit = true;
        UpdateAttData();
    });
}

void AttendanceSystem::UpdateAttData() {
    // Drops the opening watch, including when this runs from inside that watch's own callback.
    disposables.Clear();
    AttendanceData& track = GameRoot::UserData().AttData;
    bool ended = false;
    NextResetTime = AdvanceDay(
        track, [&track] { return track.UpdateAtt(); }, ended);
    // Disarms the tick once the track has run out; NextResetTime is the zero date by then as well.
    if (ended) isInit = false;
}

void AttendanceSystem::UpdateOneSeconds() {
    if (isInit && NextResetTime != DateTime() && IsDue(NextResetTime)) Init();
}

namespace {

using Category = GameNotificationSystem::NotificationCategory;

bool DayWaits(const AttendanceTrack& track) {
    // Days count from 1 and AttIdx is the last one unlocked. With AttIdx 3 and days 1 and 3
    // claimed, day 2 still waits.
    for (int day = 1; day <= track.AttIdx; ++day) {
        if (std::ranges::find(track.RewardIdx, day) == track.RewardIdx.end()) return true;
    }
    return false;
}

void Attendance(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::Attendance, DayWaits(GameRoot::UserData().AttData));
}

void AttendanceReturn(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::Attendance_Return, GameRoot::ReturnUserSystem().IsActiveAttendance() &&
                                                                   DayWaits(GameRoot::UserData().ReturnUserAttData));
}

const bool kRegistered = [] {
    GameNotificationSystem::RuleBook::Add(Category::Attendance, Attendance);
    return GameNotificationSystem::RuleBook::Add(Category::Attendance_Return, AttendanceReturn);
}();

}  // namespace
