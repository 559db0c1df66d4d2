#pragma once

#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "core/Reactive.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/EventTables.h"
#include "game/guests/QuestSystem.h"

namespace Morvasta {

/// The seasonal events: which period of the calendar runs or is announced, which theme the player is on in a stage-map
/// period, the missions of that theme's stage, the quest counters of a quest period and whether rapid cats can be
/// hired. The player's side of it all is the user data's `EventData`; this ends it when a period or a theme ends.
class EventSystem : public Tracked {
public:
    static constexpr int TutorialEventTheme = 9000;
    static constexpr int FirstEventTheme = 10000;

    /// The kinds of mission of a theme's ladder.
    enum class E_EventMission {
        MachineUnlock = 1,
        TargetMachineLevel = 2,
        AllMachineLevel = 3,
        AllMachineLevelSum = 4
    };

    // The calendar (EventSystem.cpp)
    /// Reads the constants, recounts the cleared themes and chooses the period; with `nextTheme` the theme being
    /// played counts as cleared when all its missions are.
    void Init(bool nextTheme);
    void UpdateAllClearEventCount(bool nextCount);
    /// Chooses the current period; only with `ForceEnd` may it end the player's state of the last one.
    void UpdateOpendEvent(bool ForceEnd);
    void ChangeThemeNext();
    void UpdateOneSeconds();
    /// Ends the player's event state: with `isThemeClear` the theme's run, with `isNextEventPeriod` the period's.
    void EndEvent(bool isThemeClear, bool isNextEventPeriod);

    // What the rest of the game asks
    /// A period is chosen and now lies within its dates, both ends included.
    bool isEnableEnter() const;
    bool IsEnableStageMapEnter() const;
    bool IsEnableQuest() const;
    /// Every theme has been played and no later period follows.
    bool isWaitNewEvent() const;
    Config::EventType GetEventType() const;
    bool IsAllThemeClear() const;
    /// The missions of a theme, in ladder order.
    static int MissionCount(int theme);
    /// Whether every mission of the theme has been cleared at some time.
    static bool IsThemeCleared(int theme);

    // Missions (EventMissions.cpp)
    /// Starts watching the next mission of the theme's stage, when an event stage is being played.
    void InitMission();
    void UpdateMission();
    /// Clears the next mission: its rewards, records, logs, and the clear popup and pass page that follow.
    void CompleteMission();
    void CheckEventData();

    // Quests (EventQuests.cpp)
    void ReportQuest(QuestSystem::QuestType qt, int value, bool noti);
    void ResetQuest();
    void UpdateQuest();
    void CheckQuestData();

    // Rapid cats (EventRapidCats.cpp)
    void InitRapid();
    void ShowRapidCatAd();

    Reactive<int> CurOpenedEventIdx{-1};
    /// Seconds until the period starts, and after that until it ends; -1 when there is none.
    Reactive<int> EventTimeProperty{0};
    Reactive<bool> EventOpenProperty{false};
    Reactive<bool> EventStaffProperty{false};
    int CurOpenedEventTheme = -1;
    int AllClearEventCount = -1;
    /// The theme the map just handed over from to a theme that loads at once; its toast waits for the new stage.
    int HandedOverFrom = 0;
    const EventInfoData* current_opend_event = nullptr;
    bool isInit = false;
    DateTime startDate;
    DateTime endDate;

    int event_clear_cost_increment = 100;
    int event_rapidcat_apeeartime = 0;
    int event_rapidcat_cooltime = 0;
    int event_rapidcat_max_count = 0;
    int event_rapidcat_ability_type = 0;
    int event_rapidcat_ability_value = 0;
    int event_rapidcat_ad_activetime = 0;
    int event_rapidcat_ad_cooltime = 0;
    int event_rapidcat_open_slotgroup = 0;
    int event_rapidcat_package_off = 0;

    Scope missionDisposables;
    Scope rapidDisposables;
    DateTime lastUpdateNoti;
    Reactive<bool> QuestAdOn{false};

private:
    void ReadDefines();
    const EventInfoData* ChooseRow(int joins) const;
    /// Seconds from `now` to the period's start, or once it has begun to its end.
    int SecondsLeft(const DateTime& now) const;
    void EndQuestPeriod(bool isNextEventPeriod);
    void EndThemeRun(bool isNextEventPeriod);
    void EndPeriod();
    void AfterMissionPass();
    void ShowRevenueHint(int order, int missions);
    void LogMissionClear(int order, int missions);
    static bool CompletesOnLevels(int type, int count);
};

namespace EventQuestExtention {
/// The step of a quest after `gettedCount` steps taken; past the last, the last.
int CurrentRewardStep(const EventQuestListData& data, int gettedCount);
}  // namespace EventQuestExtention

/// The mission rows of a theme, in table order.
std::vector<const EventMissionData*> ThemeMissions(int theme);

}  // namespace Morvasta

namespace GameRoot {
/// The seasonal events of the running game.
Morvasta::EventSystem& EventSystem();
}  // namespace GameRoot

namespace ProjectUtility {

/// The current stage-map theme is cleared and a later one can open.
bool CheckNextTheme();
/// Moves from a cleared theme to the next, and loads it unless it is the first regular theme.
void NextTheme();
/// Leaves the scene and enters the open theme's stage behind the event loading screen.
void LoadTheme();
/// The running (or with `findNextInfo` the next, other than `startData`) period of a kind.
const Morvasta::EventInfoData* GetCurrentThemeInfo(bool findNextInfo, Config::EventType targetType,
                                                   const Morvasta::EventInfoData* startData);
/// The cloth that a car of a sewing period drops, or -1.
int GetEarnCloth();
bool IsSNS_Event();
/// A mission's line for the HUD (`isHud`, with the stage's progress), the pass rows and the clear popup.
std::string GetEventMissionText(int stage, int type, int target, int count, bool isHud);

}  // namespace ProjectUtility
