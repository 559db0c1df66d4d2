/*
 * Counts ticks towards a reminder about the restaurant mode that is not being played and opens its
 * popup once the gates let it through. `Init` reads the limits and has to run first, as ticks and
 * touches do nothing before it. `UpdateOneSecond` holds the gates of time and number: touch delay,
 * check interval, count per mode and cool-down. `ShowOfflineGuide` then looks at the state of the
 * game and may still refuse. The cool-down starts over when the popup is opened, so a refusal is
 * tried again at a later check.
 */
#include "game/tutorial/OfflineGuideSystem.h"

#include <algorithm>

#include "core/OrderedMap.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SystemBook.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/BadgeSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/ui/PopupOfflineRewardsGuide.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/ui/framework/UISystem.h"

namespace {

using Config::RecordKeys;

constexpr SystemBook::Hooks kOfflineGuideSteps{
    .init = [] { GameRoot::OfflineGuideSystem().Init(); },
    .tick = [] { GameRoot::OfflineGuideSystem().UpdateOneSecond(); },
};

/// How often the quiet player is looked at.
constexpr int kCheckSeconds = 5;
/// The event stages are numbered from here.
constexpr int kFirstEventStage = 9000;

RecordKeys ShownToday(GameType mode) {
    return mode == GameType::Main ? RecordKeys::OfflineGuideShowCount_Main : RecordKeys::OfflineGuideShowCount_Land;
}

}  // namespace

REGISTER_SYSTEM(OfflineGuideSystem, kOfflineGuideSteps);

::OfflineGuideSystem& GameRoot::OfflineGuideSystem() {
    return SystemBook::Get<::OfflineGuideSystem>();
}

void OfflineGuideSystem::Init() {
    // Each field is its own fallback: a key missing from the table leaves the value it had, which
    // is 0 on the first run.
    const auto read = [](const char* key, int& field) { field = Morvasta::Define::ValueOr(key, field); };
    read("offline_notice_time_cnt_main", offline_notice_time_cnt_main);
    read("offline_notice_time_cnt_island", offline_notice_time_cnt_island);
    read("offine_notice_cooltime_main", offine_notice_cooltime_main);
    read("offine_notice_cooltime_island", offine_notice_cooltime_island);
    read("offline_notice_time", offline_notice_time);
    read("offine_notice_touch_delay", offine_notice_touch_delay);
    eventTheme = GameRoot::UserData().userEventData->EventTheme;
    eventMaxTheme = 0;
    for (const auto& map : Morvasta::EventMap::DataList()) eventMaxTheme = std::max(eventMaxTheme, map.theme);
    eventMissionCount = Morvasta::EventSystem::MissionCount(eventTheme);
    maxStage = 0;
    for (const auto& stage : Morvasta::StageSet::DataList()) {
        // Event stages stay out, or the main mode would seem to have stages left at its end:
        // stages 1, 40 and 9001 give 40.
        if (stage.stage < kFirstEventStage) maxStage = std::max(maxStage, stage.stage);
    }
    isCoolTime = false;
    coolTime = 0;
    isInit = true;
    // This run needs `isInit` set and can itself open a reminder, so `count` goes back to 0 after
    // it.
    UpdateOneSecond();
    count = 0;
}

void OfflineGuideSystem::SetTouchDelay() {
    if (isInit) touchDelay = offine_notice_touch_delay;
}

void OfflineGuideSystem::UpdateOneSecond() {
    if (!isInit) return;
    ++updateTimer;
    ++coolTime;
    // Both counters above run on during the delay, so touches hold a reminder back without
    // lengthening the cool-down. A delay of 3 uses up three ticks and the fourth goes on.
    if (touchDelay >= 1) {
        --touchDelay;
        return;
    }
    if (updateTimer < kCheckSeconds) return;
    const GameType mode = GameRoot::CurGameType();
    // A negative record counts as none shown.
    const int shown = std::max(GameRoot::UserData().GetRecordValue(ShownToday(mode)), 0);
    const int perDay = mode == GameType::Main ? offline_notice_time_cnt_main : offline_notice_time_cnt_island;
    if (mode == GameType::DailyAdventure || mode == GameType::None || shown >= perDay) {
        // Looked at again every second from now on.
        isCoolTime = false;
        return;
    }
    // True once the cool-down is over, not while it runs. A refused popup leaves `coolTime` as it
    // is, so the next try can come five ticks later.
    isCoolTime = coolTime >= (mode == GameType::Main ? offine_notice_cooltime_main : offine_notice_cooltime_island);
    if (isCoolTime) ShowOfflineGuide();
    updateTimer = 0;
}

void OfflineGuideSystem::ShowOfflineGuide() {
    if (!GameRoot::UISystem().IsAllHidePopup()) return;
    // Nor while a critic visits.
    if (GameRoot::BadgeSystem().isActive.Value()) return;
    UserDataSystem& user = GameRoot::UserData();
    const GameType mode = GameRoot::CurGameType();
    const bool inMain = mode == GameType::Main;
    // The save of the mode not being played: the event's while in the main mode, otherwise the
    // main one.
    const IUserDataMode& other = inMain ? static_cast<const IUserDataMode&>(*user.eventData) : *user.mainData;
    double away = (TimeSystem::GetCurTime() - other.LastLoginTime).TotalSeconds();
    if (away < offline_notice_time) return;
    // The threshold above is tested on the full time and the cap comes after it: with the fallback
    // cap, 10000 seconds away are shown as 7200.
    away = std::min(away, static_cast<double>(Morvasta::Define::ValueOr("offline_reward_max_time", 7200)));
    if (inMain) {
        const Morvasta::EventSystem& events = GameRoot::EventSystem();
        if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::eventopen, true) ||
            !events.IsEnableStageMapEnter() || eventTheme < 1 || !events.isInit) {
            return;
        }
        // Both must hold to refuse: an earlier theme, or a mission still open in the last one,
        // leaves the event something to play.
        if (eventTheme >= eventMaxTheme &&
            user.GetRecordValue(RecordKeys::SeasonalMissionClear, eventTheme) >= eventMissionCount) {
            return;
        }
    } else if (user.mainData->StageData.StageIdx >= maxStage) {
        return;
    }
    // The other mode needs machine 1 with at least one open slot; a missing entry counts as none.
    const auto firstSlot = ValueOr(other.StageData.SlotState, 1);
    if (!firstSlot || firstSlot->SlotCount() < 1) return;
    ++count;
    const int seconds = static_cast<int>(away);
    GameRoot::UISystem().OpenUI<PopupOfflineRewardsGuide>(
        {GameRoot::Lifetime(), [seconds](PopupOfflineRewardsGuide& popup) { popup.SetOfflineTime(seconds); }});
    // The floor at 0 makes a record of -1 become 1, not 0.
    user.SetRecordValue(ShownToday(mode), std::max(user.GetRecordValue(ShownToday(mode)), 0) + 1);
    coolTime = 0;
    isCoolTime = false;
    LogStageEvent("m_season_exit_popup", {{"mission", inMain ? -1 : user.userEventData->MissionOrderProperty.Value()},
                                          {"cnt", count},
                                          {"time", seconds}});
}
