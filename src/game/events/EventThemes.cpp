/*
 * Moves the player from one event theme to the next and answers a few questions about event dates
 * and drops. NextTheme ends the current event, lets EventSystem initialise again and then calls
 * LoadTheme, which unloads the scene, downloads the theme and enters event mode when the download
 * is done. A failed download leads back to the restaurant with a popup whose button calls
 * LoadTheme again. The theme is not passed along: LoadTheme reads the current one from EventSystem
 * at the moment it is called.
 */
#include <algorithm>

#include "core/Random.h"
#include "engine/assets/Operation.h"
#include "game/data/Localization.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Loading.h"
#include "game/ui/screens/PopupMessage.h"

namespace {

using Morvasta::EventSystem;

constexpr int kSnsYear = 2024;
constexpr int kSnsMonth = 5;
constexpr int kSnsFirstDay = 3;
constexpr int kSnsLastDay = 17;
constexpr int kPercent = 100;

void EnterLoadedTheme() {
    InGameSystem& flow = GameRoot::InGameSystem();
    // The member is emptied before the callback runs, so an action the callback stores there for
    // later is kept, and the old one cannot run twice.
    if (flow.NextActionClear) std::exchange(flow.NextActionClear, {})();
    flow.isNextEventNotice = true;
    flow.ChangeInGameMode(GameType::Event, true, {}, 1);
}

/// The scene is gone by now: a failed download goes back to the restaurant, and the next theme is offered again.
void ReturnAndOfferRetry(const Ref<LoadingEventEnter>& screen) {
    if (screen) screen->Hide(true, {});
    GameRoot::InGameSystem().ChangeInGameMode(GameType::Main, true, {});
    GameRoot::UISystem().OpenUI<PopupMessage>(
        {GameRoot::Lifetime(), [](PopupMessage& popup) {
             popup.Show(LocalizeExtention::GetString("str_popup_notice"),
                        LocalizeExtention::GetString("str_desc_event_download_failed"),
                        {GameRoot::Lifetime(), [] { ProjectUtility::LoadTheme(); }}, "str_btn_cdn_again");
         }});
}

}  // namespace

// With 5 themes in the map, a player with 3 cleared events may still move on, while one with 4 may
// not. The current theme's missions must all be counted as cleared too.
bool ProjectUtility::CheckNextTheme() {
    const EventSystem& events = GameRoot::EventSystem();
    const int themes = static_cast<int>(Morvasta::EventMap::DataList().size());
    const int theme = events.CurOpenedEventTheme;
    return events.isEnableEnter() && events.AllClearEventCount < themes - 1 &&
           GameRoot::UserData().GetRecordValue(Config::RecordKeys::SeasonalMissionClear, theme) >=
               EventSystem::MissionCount(theme);
}

void ProjectUtility::NextTheme() {
    EventSystem& events = GameRoot::EventSystem();
    if (!Morvasta::EventInfo::GetData(events.CurOpenedEventIdx.Value())) return;
    // The order matters: EndEvent closes the old event before Init, and the theme read below is
    // the one that stands after Init.
    events.EndEvent(true, false);
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::EventNonContinuityFailed, 0);
    events.Init(true);
    const auto row = Morvasta::EventMap::GetData(events.CurOpenedEventTheme);
    if (!row || row->theme != EventSystem::FirstEventTheme) LoadTheme();
}

void ProjectUtility::LoadTheme() {
    GameRoot::InGameSystem().Unload();
    GameRoot::PluginSystem().DownloadResource(
        GameRoot::EventSystem().CurOpenedEventTheme, true,
        {GameRoot::Lifetime(), [](bool ok, Operation operation) {
             const Ref<LoadingEventEnter> screen = GameRoot::SeasonalLoading();
             if (screen) screen->Show(false, true);
             // The loading screen is already up here, so the failure path has to hide it.
             if (!ok) return ReturnAndOfferRetry(screen);
             if (screen) screen->SetProgress(operation.IsValid(), operation);
             // An invalid operation leaves nothing to wait for, so the event is entered at once.
             if (!operation.IsValid()) return EnterLoadedTheme();
             if (screen) {
                 screen->SetDownloadDone({GameRoot::Lifetime(), [] { EnterLoadedTheme(); }});
             } else {
                 operation.OnDone({GameRoot::Lifetime(), [] { EnterLoadedTheme(); }});
             }
         }});
}

// The search stops at the first row of the type that has not started, so rows of one type must be
// ordered by start date. With A running and B and C to come, a plain call gives A, findNextInfo
// gives B, and findNextInfo with B as startData gives C. startData is compared by address, so it
// must be a row of this table and not a copy.
const Morvasta::EventInfoData* ProjectUtility::GetCurrentThemeInfo(bool findNextInfo, Config::EventType targetType,
                                                                   const Morvasta::EventInfoData* startData) {
    const DateTime now = TimeSystem::GetCurTime();
    for (const Morvasta::EventInfoData& row : Morvasta::EventInfo::DataList()) {
        if (row.type != static_cast<int>(targetType)) continue;
        const DateTime start = TimeSystem::GetConvertUSTimeFromString(row.start_date);
        const DateTime end = TimeSystem::GetConvertUSTimeFromString(row.end_date);
        // The end is exclusive: at exactly end_date the row no longer runs.
        if (start <= now && now < end) {
            if (!findNextInfo) return &row;
        } else if (now < start) {
            if (!findNextInfo) return nullptr;
            if (&row != startData) return &row;
        }
    }
    return nullptr;
}

int ProjectUtility::GetEarnCloth() {
    if (!ContentsOpenCheck(Config::ContentsOpenType::eventopen, false)) return -1;
    const auto rows = Morvasta::ClothInfo::DataList();
    int total = 0;
    for (const Morvasta::ClothInfoData& row : rows) total += row.cloth_drop;
    const int roll = Random::Range(0, kPercent);
    // With drops of 5, 10 and 20 the total is 35: a roll of 12 passes the first sum, 5, and takes
    // the second row at 15, while a roll of 40 earns nothing.
    if (roll >= total) return -1;
    int sum = 0;
    for (const Morvasta::ClothInfoData& row : rows) {
        sum += row.cloth_drop;
        if (sum > roll) return row.idx;
    }
    return -1;
}

bool ProjectUtility::IsSNS_Event() {
    const DateTime now = TimeSystem::GetCurTime();
    return now.Year() == kSnsYear && now.Month() == kSnsMonth && now.Day() >= kSnsFirstDay && now.Day() <= kSnsLastDay;
}
