/*
 * Chooses the current event period from the event table by the clock, works out the theme to play
 * from the cleared ones, and settles the save when a period or theme ends. Init counts cleared
 * themes before it chooses the period, because the theme depends on that count; afterwards a step
 * each second runs the countdown, the quests, the opening and the closing. UpdateOpendEvent sets
 * the chosen row, its index, its theme and its dates, which the other methods share. The save
 * keeps the period and theme last recorded, and a mismatch with the choice leads to EndEvent.
 */
#include "game/events/EventSystem.h"

#include <algorithm>

#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/data/tables/StageTables.h"
#include "game/events/ui/PopupEventEnd.h"
#include "game/events/ui/PopupEventQuestEnd.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SystemBook.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace Morvasta {
namespace {

// The regions of the event stages: each is its theme.
constexpr int kFirstEventRegion = 9000;
constexpr int kLastEventRegion = 1000000;

constexpr SystemBook::Hooks kEventSteps{
    .init = [] { GameRoot::EventSystem().Init(false); },
    .tick = [] { GameRoot::EventSystem().UpdateOneSeconds(); },
};

DateTime Now() {
    return TimeSystem::GetCurTime();
}

DateTime Converted(const std::string& text) {
    return TimeSystem::GetConvertUSTimeFromString(text);
}

Config::EventType TypeOf(const EventInfoData& row) {
    return static_cast<Config::EventType>(row.type);
}

int MissionRecord(int theme) {
    return GameRoot::UserData().GetRecordValue(Config::RecordKeys::SeasonalMissionClear, theme);
}

bool IsEventStage(const StageSetData& row) {
    return row.region >= kFirstEventRegion && row.region <= kLastEventRegion;
}

int EventStageCount() {
    return static_cast<int>(std::ranges::count_if(StageSet::DataList(), IsEventStage));
}

// Clamps the index: with five themes, 7 gives the fifth and -1 the first. An empty map gives -1,
// which callers take as no theme.
int ThemeAt(int index) {
    const auto themes = EventMap::DataList();
    if (themes.empty()) return -1;
    return themes[std::min<std::size_t>(std::max(index, 0), themes.size() - 1)].theme;
}

/// Whether the restaurant is in play, with nothing over it, so that a notice may open now.
bool RestaurantIsFree() {
    return InGameRestaurant::Current() && !GameRoot::IsLoading() && GameRoot::UISystem().IsAllHidePopup() &&
           !GameRoot::TutorialSystem().IsActive();
}

}  // namespace

std::vector<const EventMissionData*> ThemeMissions(int theme) {
    return EventMission::FindAll([theme](const EventMissionData& row) { return row.theme == theme; });
}

int EventSystem::MissionCount(int theme) {
    return static_cast<int>(ThemeMissions(theme).size());
}

// Equality, not at least: a record above the mission count does not pass, while a theme without
// missions passes with a record of 0.
bool EventSystem::IsThemeCleared(int theme) {
    return MissionRecord(theme) == MissionCount(theme);
}

void EventSystem::ReadDefines() {
    // The field's present value is the fallback, so a missing key leaves it as it was.
    const auto read = [](const char* key, int& field) { field = Define::ValueOr(key, field); };
    read("event_clear_cost_increment", event_clear_cost_increment);
    read("event_rapidcat_apeeartime", event_rapidcat_apeeartime);
    read("event_rapidcat_cooltime", event_rapidcat_cooltime);
    read("event_rapidcat_max_count", event_rapidcat_max_count);
    read("event_rapidcat_ability_type", event_rapidcat_ability_type);
    read("event_rapidcat_ability_value", event_rapidcat_ability_value);
    read("event_rapidcat_ad_activetime", event_rapidcat_ad_activetime);
    read("event_rapidcat_ad_cooltime", event_rapidcat_ad_cooltime);
    read("event_rapidcat_open_slotgroup", event_rapidcat_open_slotgroup);
    read("event_rapidcat_package_off", event_rapidcat_package_off);
}

void EventSystem::Init(bool nextTheme) {
    // While this is false the one-second step does nothing, and EndQuestPeriod leaves its offer to
    // the stage entry queue instead of opening a popup.
    isInit = false;
    ReadDefines();
    UpdateAllClearEventCount(nextTheme);
    // Forced ending is on here, so a period that ran out while the game was closed is settled at
    // start.
    UpdateOpendEvent(true);
    InitRapid();
    // Read at once, not on the first tick: what opens as the game starts shows the time left, and a countdown
    // that read 0 would take the period for ended.
    EventTimeProperty = CurOpenedEventIdx.Value() < 1 ? -1 : SecondsLeft(Now());
    // Saved quest records are kept and only fitted to the tables; without any, ResetQuest creates
    // them.
    if (!GameRoot::UserData().userEventData->QuestEventData.empty()) {
        CheckQuestData();
    } else {
        ResetQuest();
    }
    isInit = true;
}

// The count doubles as the index of the theme to play. With themes A, B and C, A and B cleared and
// B saved, false gives 1, which stays on B, and true gives 2, which moves on to C.
void EventSystem::UpdateAllClearEventCount(bool nextCount) {
    const int savedTheme = GameRoot::UserData().userEventData->EventTheme;
    int count = 0;
    for (const EventMapData& row : EventMap::DataList()) {
        // The tutorial theme also passes once the first event theme has a mission recorded, even
        // if its own missions were not finished.
        const bool tutorialPassed = row.theme == TutorialEventTheme && MissionRecord(FirstEventTheme) >= 1;
        const bool cleared = IsThemeCleared(row.theme) && (nextCount || row.theme != savedTheme);
        if (tutorialPassed || cleared) ++count;
    }
    // With three event stages the count is held at 2, the last index, when staying on the saved
    // theme; moving on may give 3, meaning that nothing is left.
    const int stages = EventStageCount() - (nextCount ? 0 : 1);
    AllClearEventCount = std::min(count, stages);
}

// Does nothing unless a stage-map period is chosen. ThemeAt clamps, so after the final theme the
// last one is kept.
void EventSystem::ChangeThemeNext() {
    if (!current_opend_event || TypeOf(*current_opend_event) != Config::EventType::StageMap) return;
    CurOpenedEventTheme = ThemeAt(AllClearEventCount);
}

// The rows must be in order of time, since each is judged by the end of the one before. A row is
// chosen as soon as its predecessor has ended, even before its own start: if one ends on the 5th
// and the next runs from the 10th to the 15th, the next is chosen during the gap. Null means that
// no row fits.
const EventInfoData* EventSystem::ChooseRow(int joins) const {
    const auto rows = EventInfo::DataList();
    const DateTime now = Now();
    const auto eligible = [joins](const EventInfoData& row) {
        const Config::EventType type = TypeOf(row);
        return type == Config::EventType::StageMap || type == Config::EventType::Quest ||
               (type == Config::EventType::Sewing && joins >= 1);
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const EventInfoData& row = rows[i];
        const DateTime end = Converted(row.end_date);
        // The first row has no predecessor, so its own end is the only date tested.
        if (i == 0) {
            if (now < end && eligible(row)) return &row;
            continue;
        }
        const EventInfoData& previous = rows[i - 1];
        const DateTime previousEnd = Converted(previous.end_date);
        if (previousEnd < now && now < end) {
            if (eligible(row)) return &row;
        } else if (TypeOf(previous) == Config::EventType::Sewing && joins <= 0 && now < end) {
            // A player who never joined skips the sewing period: the next one is announced at once.
            return &row;
        }
    }
    return nullptr;
}

// Replaces the chosen period and brings the save into line with it. ForceEnd allows EndEvent to
// run from here; the one-second step passes false because it calls EndEvent itself afterwards.
void EventSystem::UpdateOpendEvent(bool ForceEnd) {
    UserDataSystem& user = GameRoot::UserData();
    EventData& saved = *user.userEventData;
    // Cleared first, so that a search without a result leaves no theme or dates of the old period
    // behind.
    current_opend_event = nullptr;
    CurOpenedEventTheme = -1;
    startDate = endDate = DateTime();
    const int joins = user.GetRecordCount(Config::RecordCountKeys::EventJoinCnt);

    if (const EventInfoData* chosen = ChooseRow(joins)) {
        current_opend_event = chosen;
        startDate = Converted(chosen->start_date);
        endDate = Converted(chosen->end_date);
        const int mapRows = static_cast<int>(EventMap::DataList().size());
        // The save already knows this period, so nothing has to be ended and the theme follows
        // from the cleared count.
        if (chosen->idx == saved.EventIdx) {
            CurOpenedEventIdx = chosen->idx;
            ChangeThemeNext();
        } else if (TypeOf(*chosen) == Config::EventType::StageMap) {
            // The limit is tested before the call because ThemeAt clamps: with five themes and a
            // count of 5 it would return the fifth again, not none.
            if (AllClearEventCount < mapRows) CurOpenedEventTheme = ThemeAt(AllClearEventCount);
            if (CurOpenedEventTheme < 1) {
                // Every theme is played: a later sewing period takes the stage-map one's place.
                const int after = chosen->idx + 1;
                const auto sewing = EventInfo::Find([after](const EventInfoData& row) {
                    return row.idx >= after && TypeOf(row) == Config::EventType::Sewing;
                });
                if (sewing) {
                    current_opend_event = sewing.Get();
                    startDate = Converted(sewing->start_date);
                    endDate = Converted(sewing->end_date);
                    CurOpenedEventIdx = sewing->idx;
                    if (ForceEnd) EndEvent(false, true);
                } else {
                    // The stage-map row stays chosen although the index is -1; isWaitNewEvent
                    // recognises exactly this pair.
                    CurOpenedEventIdx = -1;
                }
            } else {
                CurOpenedEventIdx = chosen->idx;
                // The index is remembered so that the same stage-map period does not trigger this
                // ending again at the next start.
                if (saved.LastEnterStageMapEventIdx != chosen->idx) {
                    saved.LastEnterStageMapEventIdx = chosen->idx;
                    if (ForceEnd) EndEvent(false, true);
                }
            }
        } else {
            CurOpenedEventIdx = chosen->idx;
            if (chosen->idx != saved.EventIdx) {
                // The old period is ended before the new one is written: EndQuestPeriod still
                // needs the old index from the save, and EndPeriod then writes -1 over it for a
                // period that is not a stage map.
                if (saved.EventIdx > 0 && ForceEnd) EndEvent(false, true);
                user.userEventData->SetUserEventData(chosen->idx, 0, false, false);
                user.Save();
            }
        }
    } else {
        CurOpenedEventIdx = -1;
    }

    const EventData& after = *user.userEventData;
    // Catches a save that still names a period other than the chosen one, including the case where
    // none is chosen and the index is -1.
    if (after.EventIdx > 0 && after.EventIdx != CurOpenedEventIdx.Value() && ForceEnd) EndEvent(false, true);
    // A period can be chosen ahead of its start, so being chosen does not yet make it open.
    EventOpenProperty = CurOpenedEventIdx.Value() >= 1 && Now() >= startDate;
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::EventWeekFirstEnter);
    // The HUD may have shown before the period was chosen.
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->RefreshParts();
}

// Counts to the start while the period is still ahead, then to its end: with a start 60 seconds
// away the result is 60, and once the start is reached it jumps to the time left until the end.
// Past the end it is zero or negative.
int EventSystem::SecondsLeft(const DateTime& now) const {
    const DateTime target = now < startDate ? startDate : endDate;
    return static_cast<int>((target - now).TotalSeconds());
}

void EventSystem::UpdateOneSeconds() {
    if (!isInit || GameRoot::CurGameType() == GameType::DailyAdventure || CurOpenedEventIdx.Value() <= 0) return;
    UserDataSystem& user = GameRoot::UserData();
    const DateTime now = Now();
    EventTimeProperty = SecondsLeft(now);

    // The end is handled first and returns, so an ended period gets no more quest counts.
    if (now >= endDate) {
        const bool sewing = current_opend_event && TypeOf(*current_opend_event) == Config::EventType::Sewing;
        // A player inside the event is led out: tutorial and popups are ended first, and closing
        // the end popup returns to the main mode.
        if (user.DataState == DataState::Event) {
            if (GameRoot::TutorialSystem().IsActive()) GameRoot::TutorialSystem().EndTuto();
            GameRoot::UISystem().ClosePopupAll();
            // The theme is copied into the callback, because UpdateOpendEvent below replaces the
            // field with the theme of the next period.
            GameRoot::UISystem().OpenUI<PopupEventEnd>(
                {GameRoot::Lifetime(), [theme = CurOpenedEventTheme](PopupEventEnd& popup) { popup.Init(theme); }},
                {GameRoot::Lifetime(), [] { GameRoot::InGameSystem().ChangeInGameMode(GameType::Main, false, {}); }});
        } else if (sewing && GameRoot::TutorialSystem().IsActive()) {
            GameRoot::TutorialSystem().EndTuto();
        }
        // The next period is chosen before the old one is ended, since EndEvent looks at what
        // follows. The old index is still in the save, as no ending is forced here.
        UpdateAllClearEventCount(false);
        UpdateOpendEvent(false);
        EndEvent(false, true);
        // Kept closed even if the next period has already begun; the next tick then opens it
        // through the branch below, which also sets the map notice and saves.
        EventOpenProperty = false;
        return;
    }
    // Needs the open flag as well, so on the tick that opens the period the quests do not run yet;
    // they start with the next one.
    if (now >= startDate && current_opend_event && TypeOf(*current_opend_event) == Config::EventType::Quest &&
        EventOpenProperty.Value()) {
        UpdateQuest();
    }
    if (!current_opend_event) return;
    EventData& saved = *user.userEventData;
    // Closes the period again when the clock reads earlier than its start, and takes the map
    // notice back with it.
    if (now < startDate && EventOpenProperty.Value()) {
        EventOpenProperty = false;
        saved.newMapEventNoti = false;
        user.Save();
    } else if (now >= startDate && !EventOpenProperty.Value()) {
        EventOpenProperty = true;
        const Config::EventType type = TypeOf(*current_opend_event);
        saved.newMapEventNoti = type == Config::EventType::StageMap;
        // Dated a day back so that the first UpdateQuest of the period counts an attendance.
        if (type == Config::EventType::Quest) saved.QuestAttendance = startDate.AddDays(-1);
        user.Save();
    }
}

// Makes the closing offer when a quest period gives way to a stage map. It reads the ended period
// from the save, so it must run before anything writes a new index there.
void EventSystem::EndQuestPeriod(bool isNextEventPeriod) {
    EventData& saved = *GameRoot::UserData().userEventData;
    saved.QuestEndProduct = false;
    if (!isNextEventPeriod || !current_opend_event || TypeOf(*current_opend_event) != Config::EventType::StageMap) {
        return;
    }
    const auto last = EventInfo::GetData(saved.EventIdx);
    if (!last || TypeOf(*last) != Config::EventType::Quest) return;
    // Copied now, because ResetQuest, which EndEvent calls next, sets the points to 0.
    saved.latestEventQuestPoint = saved.QuestPoint.Value();
    const bool questsOpen = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::eventquest, false);
    if (RestaurantIsFree() && isInit) {
        if (questsOpen) {
            GameRoot::UISystem().OpenUI<PopupEventQuestEnd>(
                {GameRoot::Lifetime(), [](PopupEventQuestEnd& popup) { popup.Init(); }});
        }
    } else {
        // The offer waits in the save, and the "event quest end" stage entry opens it later.
        saved.QuestEndProduct = questsOpen;
    }
}

// Moves the save on to the next theme after one was cleared, and empties the event mode's money
// for the new stage.
void EventSystem::EndThemeRun(bool isNextEventPeriod) {
    UserDataSystem& user = GameRoot::UserData();
    EventData& saved = *user.userEventData;
    const int oldTheme = CurOpenedEventTheme;
    GameRoot::GameNotification().Clear();
    // With true the theme just finished counts as cleared, so ChangeThemeNext gives the one after
    // it.
    UpdateAllClearEventCount(true);
    ChangeThemeNext();
    int theme = CurOpenedEventTheme;
    if (theme >= 1) {
        GameRoot::InGameSystem().SetEventStage(oldTheme != theme, CurOpenedEventIdx.Value(), theme);
    } else {
        ChangeThemeNext();
        // Without a theme to move to, the saved one is kept.
        theme = saved.EventTheme;
    }
    const bool stageMap = current_opend_event && TypeOf(*current_opend_event) == Config::EventType::StageMap;
    const int idx = isEnableEnter() && stageMap ? CurOpenedEventIdx.Value() : -1;
    saved.SetUserEventData(idx, theme, true, isNextEventPeriod);

    IUserDataMode& mode = *user.eventData;
    mode.UpdatedData.Clear();
    mode.Money = BigInt(0);
    auto& bought = user.ShopData.PurchasePackages;
    // Collected first and removed in a second loop, since taking entries out of the list while
    // walking it would disturb the walk.
    std::vector<int> periodPackages;
    for (const int package : bought) {
        const auto row = ShopPackage::GetData(package);
        if (row && row->package_type == 3) periodPackages.push_back(package);
    }
    for (const int package : periodPackages) bought.Remove(package);
}

void EventSystem::EndPeriod() {
    UserDataSystem& user = GameRoot::UserData();
    EventData& saved = *user.userEventData;
    if (saved.EventTheme >= 1) {
        const int missions = MissionCount(saved.EventTheme);
        int record = MissionRecord(saved.EventTheme);
        // A mission order at or below the record becomes the record: order 3 with record 5 stores
        // 3, and the test for a finished theme then uses 3.
        const int order = saved.MissionOrderProperty.Value();
        if (order <= record) {
            user.SetRecordValue(Config::RecordKeys::SeasonalMissionClear, order, saved.EventTheme);
            record = order;
        }
        if (missions == record) {
            // A finished theme moves CurOpenedEventTheme on, and the code below uses the new
            // value.
            UpdateAllClearEventCount(true);
            ChangeThemeNext();
            saved.SetUserEventData(-1, CurOpenedEventTheme, true, true);
        }
    }
    const bool stageMap = current_opend_event && TypeOf(*current_opend_event) == Config::EventType::StageMap;
    const bool live = isEnableEnter() && stageMap;
    const int idx = live ? CurOpenedEventIdx.Value() : -1;
    // The theme is stored only if a stage-map period is running now; for one still ahead, both
    // index and theme are -1.
    const int theme = live ? CurOpenedEventTheme : -1;
    for (const StageMachineData& machine : StageMachine::DataList()) {
        if (machine.stage == theme + 1) user.OpenSlotAdData.OpenTimeDict.Remove(machine.menu_idx);
    }
    saved.SetUserEventData(idx, theme, false, true);
}

// The order is fixed: the quest offer needs the old period index and points, ResetQuest clears the
// points, and the last step replaces the index. With isThemeClear the theme is moved on within the
// period, otherwise the period itself is closed.
void EventSystem::EndEvent(bool isThemeClear, bool isNextEventPeriod) {
    EndQuestPeriod(isNextEventPeriod);
    ResetQuest();
    if (isThemeClear) {
        EndThemeRun(isNextEventPeriod);
    } else {
        EndPeriod();
    }
    UserDataSystem& user = GameRoot::UserData();
    user.eventData->LastLoginTime = DateTime();
    user.Save();
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::OppositeGameTypeOfflineBoost);
}

// Both limits are inclusive, unlike the exclusive ones the quest notice uses.
bool EventSystem::isEnableEnter() const {
    const DateTime now = Now();
    return CurOpenedEventIdx.Value() > 0 && startDate <= now && now <= endDate;
}

bool EventSystem::IsEnableStageMapEnter() const {
    return CurOpenedEventIdx.Value() > 0 && GetEventType() == Config::EventType::StageMap && isEnableEnter();
}

bool EventSystem::IsEnableQuest() const {
    return CurOpenedEventIdx.Value() > 0 && GetEventType() == Config::EventType::Quest && isEnableEnter();
}

// True once all themes are played and no later sewing period took over: the index is -1 while the
// stage-map row is still the chosen one.
bool EventSystem::isWaitNewEvent() const {
    return CurOpenedEventIdx.Value() < 0 && GetEventType() == Config::EventType::StageMap;
}

Config::EventType EventSystem::GetEventType() const {
    return current_opend_event ? TypeOf(*current_opend_event) : Config::EventType::None;
}

// Applies the tutorial exception of UpdateAllClearEventCount but does not leave out the saved
// theme. An empty map counts as all cleared; outside a stage-map period the answer is false.
bool EventSystem::IsAllThemeClear() const {
    if (GetEventType() != Config::EventType::StageMap) return false;
    const auto themes = EventMap::DataList();
    const auto cleared = std::ranges::count_if(themes, [](const EventMapData& row) {
        return IsThemeCleared(row.theme) || (row.theme == TutorialEventTheme && MissionRecord(FirstEventTheme) >= 1);
    });
    return cleared >= static_cast<std::ptrdiff_t>(themes.size());
}

}  // namespace Morvasta

REGISTER_SYSTEM(Morvasta::EventSystem, Morvasta::kEventSteps);
// At start the missions are set up only if the last mode was the event. A reload always does so
// and also repeats InitRapid, which checks the mode itself.
REGISTER_SYSTEM_STEP("event missions", {.init =
                                            [] {
                                                if (GameRoot::UserData().LastMode == GameType::Event) {
                                                    GameRoot::EventSystem().InitMission();
                                                }
                                            },
                                        .reload =
                                            [] {
                                                GameRoot::EventSystem().InitMission();
                                                GameRoot::EventSystem().InitRapid();
                                            }});

Morvasta::EventSystem& GameRoot::EventSystem() {
    return SystemBook::Get<Morvasta::EventSystem>();
}
