/*
 * Takes the player into the seasonal stage. `CheckEventContinue` goes through the cases in which
 * the saved run needs no question and opens the continuation page for the rest. `EnterEvent` then
 * downloads the theme, and `RunEntry` does the bookkeeping and switches the game mode once the
 * download is done. The steps speak to each other through the saved event data:
 * `continuityPageShown` keeps the page from coming back, `buyContinue` spares the run from the
 * reset, and `isWeekInit` marks the period as entered.
 */
#include "game/events/EventEntry.h"

#include <algorithm>

#include "engine/assets/Operation.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/PageContinuePackage.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/Loading.h"
#include "game/ui/screens/PopupMessage.h"

namespace ProjectUtility {
namespace {

using Morvasta::EventSystem;
using Counts = Config::RecordCountKeys;
using Records = Config::RecordKeys;

// Stage rows with a region above this are left out of the search for the last event stage.
constexpr int kLastRegion = 1000000;
/// From this mission order on a player moving to a later theme keeps the run without being asked.
constexpr int kNewThemeKeepsRunOrder = 15;

// Indexed by the value of `EventEnterType`, so the order here must follow the enum and a new entry
// type needs a name here.
constexpr const char* kEnterNames[] = {"icon", "popup", "popup_end", "event_clear", "offline"};

UserDataSystem& User() {
    return GameRoot::UserData();
}

EventData& Saved() {
    return *User().userEventData;
}

int JoinCount() {
    return User().GetRecordCount(Counts::EventJoinCnt);
}

int ThemeEntries(int theme) {
    return User().GetRecordCount(Counts::EventJoinOnceCnt, theme);
}

int TutorialPlayed() {
    // A record of -1 stands for no mission cleared in the tutorial theme.
    return User().GetRecordValue(Records::SeasonalMissionClear, EventSystem::TutorialEventTheme) != -1 ? 1 : 0;
}

int MainStage() {
    return User().mainData->StageData.StageIdx;
}

/// The sum of the event stage's machine levels; with `openOnly` of the open machines alone.
int LevelSum(bool openOnly) {
    int sum = 0;
    for (const auto& [number, slot] : User().eventData->StageData.SlotState) {
        // A machine with no open slot counts as closed.
        if (openOnly && slot->SlotCount() <= 0) continue;
        sum += std::max(slot->Level(), 0);
    }
    return sum;
}

bool HasPermanentRapidCat() {
    // An end time equal to the default `DateTime` marks a staff member that does not expire.
    return std::ranges::any_of(Saved().EventStaffs, [](const auto& staff) { return staff->EndTime == DateTime(); });
}

const Morvasta::StageSetData* LastEventStage() {
    const Morvasta::StageSetData* last = nullptr;
    for (const Morvasta::StageSetData& row : Morvasta::StageSet::DataList()) {
        // Of several rows with the same highest stage the later one is taken. Without a fitting
        // row the result is null, which the caller has to check.
        if (row.region <= kLastRegion && (!last || row.stage >= last->stage)) last = &row;
    }
    return last;
}

void Enter(EventEnterType type) {
    EnterEvent(type);
    // Runs without waiting for a download that is still under way.
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::EventWeekFirstEnter);
}

/// The first entry of a period resets the last run unless it was continued; every entry logs its way in.
void RunEntry(EventEnterType enterType) {
    UserDataSystem& user = User();
    EventData& saved = Saved();
    EventSystem& events = GameRoot::EventSystem();
    const int theme = events.CurOpenedEventTheme;
    if (!saved.isWeekInit) {
        // A bought continuation skips both the reset and the extra join; the entry into the theme
        // is still counted below.
        if (!saved.buyContinue) {
            events.EndEvent(true, false);
            user.AddRecordCount(Counts::EventJoinCnt, 1);
        }
        // Counted before the log, so that the first entry into a theme is logged as 1 and not 0.
        user.AddRecordCount(Counts::EventJoinOnceCnt, 1, theme);
        LogEvent("m_season_enter", {{"theme", theme},
                                    {"count", JoinCount()},
                                    {"main_stage", MainStage()},
                                    {"enter", ThemeEntries(theme)},
                                    {"tuto", TutorialPlayed()}});
    }
    // Kept from before the flag is raised: the mode change below gets 0 on the first entry of a
    // period and 1 on later ones.
    const bool wasWeekInit = saved.isWeekInit;
    saved.isWeekInit = true;
    InGameSystem& flow = GameRoot::InGameSystem();
    // The action is taken out before it runs, so it cannot run a second time, and one that it sets
    // itself stays for later.
    if (flow.NextActionClear) std::exchange(flow.NextActionClear, {})();
    saved.LastEnterStageMapEventIdx = events.CurOpenedEventIdx.Value();
    LogEvent("m_season_enter_day", {{"theme", theme},
                                    {"count", JoinCount()},
                                    {"main_stage", MainStage()},
                                    {"path", kEnterNames[static_cast<int>(enterType)]}});
    // A negative balance is lifted to zero before the stage starts.
    if (user.eventData->Money < BigInt(0)) user.eventData->Money = BigInt(0);
    flow.isEventChange = true;
    // Already in the event (the map over another theme's stage), the stage is loaded again for the current theme:
    // otherwise nothing would take the loading screen down.
    flow.ChangeInGameMode(GameType::Event, GameRoot::CurGameType() == GameType::Event, {}, wasWeekInit ? 1 : 0);
    GameRoot::PluginSystem().ShowBanner(MvMaxProp::BannerPosition::BottomCenter);
}

/// A failed download changes nothing: the player stays where they were, and may try again.
void OfferRetry(const Ref<LoadingEventEnter>& screen, EventEnterType enterType) {
    // The open popups are closed before the message is opened; the other way round the message
    // would be closed with them.
    GameRoot::UISystem().ClosePopupAll();
    if (screen) screen->Hide(true, {});
    GameRoot::UISystem().OpenUI<PopupMessage>(
        {GameRoot::Lifetime(), [enterType](PopupMessage& popup) {
             popup.Show(LocalizeExtention::GetString("str_popup_notice"),
                        LocalizeExtention::GetString("str_desc_event_download_failed"),
                        {GameRoot::Lifetime(), [enterType] { EnterEvent(enterType); }}, "str_btn_cdn_again");
         }});
}

}  // namespace

// The cases are tried from the top and the first that fits enters, so their order matters: each
// one relies on those above it having been ruled out.
void CheckEventContinue(EventEnterType eventEnterType) {
    EventSystem& events = GameRoot::EventSystem();
    if (!events.isEnableEnter()) return;
    UserDataSystem& user = User();
    EventData& saved = Saved();
    IUserDataMode& mode = *user.eventData;
    const int order = saved.MissionOrderProperty.Value();

    // Without an earlier join or a saved theme there is no run to continue, so the page and the
    // start boost are marked as already shown.
    if (JoinCount() == 0 || saved.EventTheme <= 0) {
        user.AddRecordCount(Counts::EventJoinCnt, 1);
        saved.continuityPageShown = true;
        saved.StartBoostShown = true;
        saved.weekFirstEventRemaining = true;
        return Enter(eventEnterType);
    }
    if (mode.UpdatedData.Count() == 0) {
        // The flag is tested before it is raised, so coming through here again does not count
        // another join.
        if (!saved.continuityPageShown) user.AddRecordCount(Counts::EventJoinCnt, 1);
        saved.continuityPageShown = true;
        return Enter(eventEnterType);
    }
    // A premium pass, a permanent staff member or enough missions makes the run worth asking
    // about. Were the table's condition 5, a player with neither pass nor such staff would enter
    // here at order 4 and go on to the checks below at order 5.
    if (!saved.PremiumPassProperty.Value() && !HasPermanentRapidCat() &&
        order < Morvasta::Define::Value("event_continue_condition")) {
        user.AddRecordCount(Counts::EventJoinCnt, 1);
        saved.continuityPageShown = true;
        return Enter(eventEnterType);
    }
    // With saved theme 3 and open theme 4, order 15 enters here without the page, while order 14
    // goes on to the next checks.
    if (events.CurOpenedEventTheme >= 1 && events.CurOpenedEventTheme > saved.EventTheme &&
        order >= kNewThemeKeepsRunOrder) {
        saved.continuityPageShown = true;
        return Enter(eventEnterType);
    }

    const int savedTheme = saved.EventTheme;
    const auto themeStage =
        Morvasta::StageSet::Find([savedTheme](const auto& row) { return row.region == savedTheme; });
    const Morvasta::StageSetData* last = LastEventStage();
    // The number of machines on the last event stage; 0 when there is no such stage.
    const int machines = last ? static_cast<int>(std::ranges::count_if(
                                    Morvasta::StageMachine::DataList(),
                                    [last](const auto& machine) { return machine.stage == last->stage; }))
                              : 0;
    const int stageIdx = mode.StageData.StageIdx;
    // The run is complete: it stands on the last stage with every machine at the top. Ten machines
    // with a top level of 100 need a sum of exactly 1000. There is nothing left to carry on, so
    // `buyContinue` is dropped and the first entry of the period resets the run.
    if (themeStage && !saved.continuityPageShown && last && LevelSum(false) == last->machine_max_lv * machines &&
        stageIdx == last->stage && events.IsAllThemeClear()) {
        saved.continuityPageShown = true;
        saved.buyContinue = false;
        user.SetRecordValue(Records::EventNonContinuityFailed, 0);
        return Enter(eventEnterType);
    }
    // The run stands on a stage other than that of its saved theme, so the page is skipped.
    // `buyContinue` is left alone and still decides in `RunEntry` whether the run is reset.
    if (themeStage && stageIdx != themeStage->stage) {
        saved.continuityPageShown = true;
        return Enter(eventEnterType);
    }
    // The continuation is already bought, and `RunEntry` will keep the run.
    if (saved.buyContinue) {
        saved.continuityPageShown = true;
        return Enter(eventEnterType);
    }
    if (saved.continuityPageShown) return Enter(eventEnterType);
    user.Save();
    // The page settles the question and enters.
    GameRoot::UISystem().OpenUI<PageContinuePackage>(
        {GameRoot::Lifetime(), [eventEnterType](PageContinuePackage& page) { page.Init(eventEnterType); }});
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::EventWeekFirstEnter);
}

void EnterEvent(EventEnterType enterType) {
    EventSystem& events = GameRoot::EventSystem();
    // Other kinds of period have no stage to load, so the call ends here without a message.
    if (!events.isEnableEnter() || events.GetEventType() != Config::EventType::StageMap) return;
    GameRoot::PluginSystem().DownloadResource(
        events.CurOpenedEventTheme, false,
        {GameRoot::Lifetime(), [enterType](bool ok, Operation operation) {
             // The loading screen may be missing, so each use of it below is guarded.
             const Ref<LoadingEventEnter> screen = GameRoot::SeasonalLoading();
             if (!ok) return OfferRetry(screen, enterType);
             if (screen) {
                 screen->Show(false, true);
                 screen->SetProgress(operation.IsValid(), operation);
             }
             // A success without a valid operation leaves nothing to wait for, so the entry runs
             // at once.
             if (!operation.IsValid()) return RunEntry(enterType);
             if (screen) {
                 // With a screen the entry waits for the screen to report the end of the download;
                 // without one it hangs on the operation itself. One of the two must call
                 // `RunEntry`, or the player would never reach the stage.
                 screen->SetDownloadDone({GameRoot::Lifetime(), [enterType] { RunEntry(enterType); }});
             } else {
                 operation.OnDone({GameRoot::Lifetime(), [enterType] { RunEntry(enterType); }});
             }
         }});
}

// The theme and its entries are those of the period now open, while pass, staff and missions come
// from the saved run, which may belong to an earlier theme. The level sum leaves out closed
// machines, unlike the one `CheckEventContinue` compares.
void EventContinueLog(int continueType) {
    const EventSystem& events = GameRoot::EventSystem();
    const EventData& saved = Saved();
    const int theme = events.CurOpenedEventTheme;
    LogEvent("m_season_continue", {{"theme", theme},
                                   {"count", JoinCount()},
                                   {"reset", continueType},
                                   {"pass", saved.PremiumPassProperty.Value() ? 1 : 0},
                                   {"worker", static_cast<int>(saved.EventStaffs.Count())},
                                   {"mission", saved.MissionOrderProperty.Value()},
                                   {"sum_lv", LevelSum(true)},
                                   {"main_stage", MainStage()},
                                   {"enter", ThemeEntries(theme)},
                                   {"tuto", TutorialPlayed()}});
}

}  // namespace ProjectUtility
