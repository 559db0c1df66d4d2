/*
 * Tests the event system over three back-to-back periods: a stage map with missions, a sewing week
 * and a quest week. A test sets the clock with At, prepares the save, and calls Init to choose the
 * period; after that UpdateOneSeconds moves the countdown, closes a finished period and opens the
 * next. Missions watch the machine slots of the current stage and pay through the user's cash,
 * while quests count reports by type. The helpers act on the global user and root state, so the
 * order of preparation and Init matters.
 */
#include "game/events/EventSystem.h"

#include <gtest/gtest.h>

#include "game/frame/RootState.h"
#include "game/guests/QuestSystem.h"
#include "support/SaveTest.h"

namespace {

using Config::EventType;
using Morvasta::EventSystem;
using Quest = QuestSystem::QuestType;

/// A stage-map period of ten days, a sewing week and a quest week after it, on tables of their own; two themes of two
/// missions each, on one event stage apiece.
class EventSystemTest : public SaveTest {
protected:
    static constexpr const char* kDefines =
        "idx,value\ncrew_move_speed,200\nevent_rapidcat_apeeartime,300\nad_interstial_event_stage,10002\n"
        "ad_interstial_event_stage_mission,10\nevent_stage_difficulty_easy,80\nevent_stage_difficulty_hard,20\n"
        "event_continue_condition,10\nevent_quest_coin_ad_count,3\nevent_quest_coin_ad_cooltime,300\n";

    // Each period starts at the very second the one before it ends, which is what the tests at the
    // boundaries rely on.
    EventSystemTest() {
        WriteContent("tables/EventInfo.csv",
                     "idx,start_date,end_date,type\n"
                     "1,2026-03-01 00:00:00,2026-03-11 00:00:00,1\n"
                     "2,2026-03-11 00:00:00,2026-03-18 00:00:00,2\n"
                     "3,2026-03-18 00:00:00,2026-03-25 00:00:00,3\n");
        WriteContent("tables/EventMap.csv", "theme,revenue\n9000,100\n10000,100\n");
        WriteContent("tables/StageSet.csv", "stage,region,type\n1,1,1\n9001,9000,1\n10001,10000,2\n");
        WriteContent("tables/StageMachine.csv",
                     "stage,machine_num,menu_idx\n9001,1,1\n9001,2,2\n10001,1,3\n10001,2,4\n");
        // The free reward is 10, 20, 30 or 40 and the premium one ten times that, so the cash
        // gained shows which rewards were paid. The second mission of theme 9000 asks for level 5
        // on its machines, and that of theme 10000 for levels adding up to 12.
        WriteContent("tables/EventMission.csv",
                     "theme,order,mission_type,mission_stage,mission_target,mission_count,normal_element_type,"
                     "normal_element_idx,normal_element_grade,normal_element_count,premium_element_type,"
                     "premium_element_idx,premium_element_grade,premium_element_count\n"
                     "9000,1,1,9001,1,0,1,2,0,10,1,2,0,100\n"
                     "9000,2,3,9001,0,5,1,2,0,20,1,2,0,200\n"
                     "10000,1,1,10001,1,0,1,2,0,30,1,2,0,300\n"
                     "10000,2,4,10001,0,12,1,2,0,40,1,2,0,400\n");
        WriteContent("tables/EventQuestReward.csv", "idx,cost\n1,10\n2,20\n");
        WriteContent("tables/Define.csv", kDefines);
        WriteTable("ContentsOpen", "idx,open_stage,open_upgrade_order,tutorial_whether,coming_soon\n25,1,-1,0,0\n");
        // Some tests switch the root state to Event or DailyAdventure, so each one starts again
        // from Main.
        RootState::Get().CurGameType = GameType::Main;
    }

    static EventSystem& Events() { return GameRoot::EventSystem(); }
    // Looked up on each call instead of being kept, so the helpers follow the save that is current
    // after a Relaunch.
    static EventData& Saved() { return *User().userEventData; }
    // The extra seconds may be a fraction, which lets a test land just inside a period, half a
    // second after its start.
    static void At(const char* when, double after = 0) { SetNow(DateTime::Parse(when)->AddSeconds(after)); }
    static void Joins(int count) { User().AddRecordCount(Config::RecordCountKeys::EventJoinCnt, count); }
    // The record of a theme is the order of the last mission cleared in it; with two missions per
    // theme, 2 means that the theme is finished.
    static int Record(int theme) { return User().GetRecordValue(Config::RecordKeys::SeasonalMissionClear, theme); }
    static void SetRecord(int theme, int order) {
        // The value comes before the theme here, while the reading call takes the theme right
        // after the key.
        User().SetRecordValue(Config::RecordKeys::SeasonalMissionClear, order, theme);
    }

    /// Puts the player on the stage of a theme, with its machines shut at level 1.
    static void PlayTheme(int theme, int stage) {
        Saved().EventTheme = theme;
        Saved().EventIdx = 1;
        Saved().LastEnterStageMapEventIdx = 1;
        // The mode is switched before the stage data is taken, because CurMode decides which data
        // is filled in.
        User().ChangeDataMode(DataState::Event);
        RootState::Get().CurGameType = GameType::Event;
        StageData& data = User().CurMode->StageData;
        data.SetStageIdx(stage);
        for (int machine = 1; machine <= 2; ++machine) {
            // The slots are new objects on every call, so a reference from Slot() must not be kept
            // across PlayTheme, and missions have to be set up again to watch them.
            data.SlotState[machine] = std::make_shared<SlotData>(machine, 0, 1, 1.0f, 1);
        }
    }
    static SlotData& Slot(int machine) { return *User().CurMode->StageData.SlotState.at(machine); }
};

TEST_F(EventSystemTest, ThePeriodIsTheOneWhoseWindowHoldsNowAndASewingWeekWaitsForAJoin) {
    struct Case {
        const char* at;
        int joins;
        int idx;
        EventType type;
        bool open, enterable;
        /// The countdown as the start reads it, before the first tick: to the start, or once begun to the end.
        int seconds;
    };
    constexpr int kHalfDay = 12 * 3600;
    constexpr int kDay = 2 * kHalfDay;
    // The 5.5 days stand for different things: at noon on the 12th a player who has joined sees
    // the time left until the sewing week ends on the 18th, and one who has not sees the time
    // until the quest week begins on that same day. The open flag tells the two apart.
    const Case cases[] = {
        {"2026-03-05 12:00:00", 0, 1, EventType::StageMap, true, true, 5 * kDay + kHalfDay},
        // At the very end of a window the next one's window has not begun: nothing runs for that instant.
        {"2026-03-11 00:00:00", 1, -1, EventType::None, false, false, -1},
        // A player who never joined is shown the quest week coming, not the sewing one.
        {"2026-03-12 12:00:00", 0, 3, EventType::Quest, false, false, 5 * kDay + kHalfDay},
        {"2026-03-12 12:00:00", 1, 2, EventType::Sewing, true, true, 5 * kDay + kHalfDay},
        {"2026-03-20 12:00:00", 0, 3, EventType::Quest, true, true, 4 * kDay + kHalfDay},
        {"2026-03-26 12:00:00", 0, -1, EventType::None, false, false, -1},
    };
    for (const Case& test : cases) {
        // A fresh start keeps one case's join count out of the next. Joins and clock are set
        // before Init because it chooses the period from both.
        Relaunch();
        Joins(test.joins);
        At(test.at);
        Events().Init(false);
        EXPECT_EQ(Events().CurOpenedEventIdx.Value(), test.idx) << test.at;
        EXPECT_EQ(Events().GetEventType(), test.type) << test.at;
        EXPECT_EQ(Events().EventOpenProperty.Value(), test.open) << test.at;
        EXPECT_EQ(Events().isEnableEnter(), test.enterable) << test.at;
        EXPECT_EQ(Events().EventTimeProperty.Value(), test.seconds) << test.at;
    }
}

TEST_F(EventSystemTest, TheTickCountsDownToTheStartThenToTheEndWhichStillAdmits) {
    At("2026-03-12 12:00:00");
    Events().Init(false);
    Events().UpdateOneSeconds();
    EXPECT_EQ(Events().EventTimeProperty.Value(), 5 * 24 * 3600 + 12 * 3600);
    EXPECT_FALSE(Events().EventOpenProperty.Value());

    // Half a second into the quest week 604799.5 seconds remain, and the countdown drops the
    // fraction: seven days less one second.
    At("2026-03-18 00:00:00", 0.5);
    Events().UpdateOneSeconds();
    EXPECT_TRUE(Events().EventOpenProperty.Value());
    EXPECT_EQ(Events().EventTimeProperty.Value(), 7 * 24 * 3600 - 1);

    // Entry is still allowed at the exact end and refused one second later. That answer comes from
    // the clock at once, whereas the opened period changes only with the next tick.
    At("2026-03-25 00:00:00");
    EXPECT_TRUE(Events().isEnableEnter());
    At("2026-03-25 00:00:01");
    EXPECT_FALSE(Events().isEnableEnter());
    Events().UpdateOneSeconds();
    EXPECT_EQ(Events().CurOpenedEventIdx.Value(), -1);
    EXPECT_FALSE(Events().EventOpenProperty.Value());
}

TEST_F(EventSystemTest, APlayedThemeHoldsThePlayerUntilTheNextThemeIsAskedFor) {
    At("2026-03-05 12:00:00");
    PlayTheme(9000, 9001);
    // Both missions of the theme are cleared, yet Init(false) keeps the player on it; only
    // Init(true) moves on to theme 10000 and counts one theme as cleared.
    SetRecord(9000, 2);
    Events().Init(false);
    EXPECT_EQ(Events().CurOpenedEventTheme, 9000);
    EXPECT_EQ(Events().AllClearEventCount, 0);
    EXPECT_TRUE(ProjectUtility::CheckNextTheme());

    Events().Init(true);
    EXPECT_EQ(Events().CurOpenedEventTheme, 10000);
    EXPECT_EQ(Events().AllClearEventCount, 1);
    EXPECT_FALSE(ProjectUtility::CheckNextTheme());
    EXPECT_FALSE(Events().IsAllThemeClear());
    SetRecord(10000, 2);
    EXPECT_TRUE(Events().IsAllThemeClear());
}

TEST_F(EventSystemTest, WithEveryThemePlayedALaterSewingWeekTakesOverOrThePlayerWaits) {
    At("2026-03-05 12:00:00");
    SetRecord(9000, 2);
    SetRecord(10000, 2);
    // The join is what lets the sewing week be chosen, although it starts only on the 11th and the
    // clock stands at the 5th.
    Joins(1);
    Events().Init(true);
    EXPECT_EQ(Events().CurOpenedEventIdx.Value(), 2);
    EXPECT_EQ(Events().GetEventType(), EventType::Sewing);

    // With the stage map as the only period left there is nothing to move on to. The records are
    // written again because the relaunch comes after the first ones.
    WriteContent("tables/EventInfo.csv", "idx,start_date,end_date,type\n1,2026-03-01 00:00:00,2026-03-11 00:00:00,1\n");
    Relaunch();
    SetRecord(9000, 2);
    SetRecord(10000, 2);
    Events().Init(true);
    EXPECT_EQ(Events().CurOpenedEventIdx.Value(), -1);
    EXPECT_TRUE(Events().isWaitNewEvent());
}

TEST_F(EventSystemTest, AMetMissionCompletesAtOnceAndTheLadderWatchesTheNextWithTheRightRewards) {
    At("2026-03-05 12:00:00");
    PlayTheme(9000, 9001);
    Events().Init(false);
    const int gems = User().Cash.Value();
    Slot(1).SlotCountProperty = 1;  // the first mission's machine is open already
    // Setting up the missions also checks the current state, so a condition met beforehand
    // completes without a further change.
    Events().InitMission();
    EXPECT_EQ(Saved().MissionOrderProperty.Value(), 1);
    EXPECT_EQ(Record(9000), 1);
    EXPECT_EQ(User().Cash.Value(), gems + 10);  // no pass: the free reward alone
    // Nothing is watched while the clear's popups are up; they hand back to the next mission as they close.
    Slot(1).LevelProperty = 5;
    Slot(2).LevelProperty = 5;
    EXPECT_EQ(Saved().MissionOrderProperty.Value(), 1);
    // The levels go back down before the next mission is watched; left at 5 they would complete it
    // the moment UpdateMission looked.
    Slot(1).LevelProperty = 1;
    Slot(2).LevelProperty = 1;
    Events().UpdateMission();

    // The second wants every machine at level 5; a machine already there changes nothing.
    Saved().PremiumPassProperty = true;
    Slot(1).LevelProperty = 5;
    Slot(1).LevelProperty = 6;
    EXPECT_EQ(Saved().MissionOrderProperty.Value(), 1);
    Slot(2).LevelProperty = 5;
    EXPECT_EQ(Saved().MissionOrderProperty.Value(), 2);
    // With the pass the mission pays both rewards, 20 + 200, on top of the 10 from the first. The
    // free and premium parts are paid together.
    EXPECT_EQ(User().Cash.Value(), gems + 10 + 20 + 200);

    // The ladder is done: nothing more is watched or paid.
    Slot(2).LevelProperty = 9;
    Events().CompleteMission();
    EXPECT_EQ(Saved().MissionOrderProperty.Value(), 2);
    EXPECT_EQ(User().Cash.Value(), gems + 230);
}

TEST_F(EventSystemTest, AMissionOfAnotherStageWaitsAndASumCountsOpenAndShutMachines) {
    At("2026-03-05 12:00:00");
    // The player stands on stage 9001 while the mission belongs to stage 10001, so opening a
    // machine here must not count.
    PlayTheme(10000, 9001);
    SetRecord(9000, 2);
    Events().Init(false);
    ASSERT_EQ(Events().CurOpenedEventTheme, 10000);
    Slot(1).SlotCountProperty = 1;
    Events().InitMission();
    EXPECT_EQ(Saved().MissionOrderProperty.Value(), 0);

    PlayTheme(10000, 10001);
    Events().InitMission();
    // Here the machine opens after the setup, so the mission completes through the watch on the
    // slot and not through the first check.
    Slot(1).SlotCountProperty = 1;
    EXPECT_EQ(Saved().MissionOrderProperty.Value(), 1);
    Events().UpdateMission();
    // 6 + 5 is 11, one short of 12; the next level makes 6 + 6. The second machine was never
    // opened, yet its level counts.
    Slot(1).LevelProperty = 6;
    Slot(2).LevelProperty = 5;
    EXPECT_EQ(Saved().MissionOrderProperty.Value(), 1);
    Slot(2).LevelProperty = 6;
    EXPECT_EQ(Saved().MissionOrderProperty.Value(), 2);
}

TEST_F(EventSystemTest, APeriodEndLowersTheThemesRecordToTheRunAndStartsTheNextPeriod) {
    At("2026-03-05 12:00:00");
    PlayTheme(9000, 9001);
    Events().Init(false);
    // The record says 2 from an earlier run, but the current run has cleared only one mission.
    // Closing the period writes the run's 1 over it.
    SetRecord(9000, 2);
    Saved().MissionOrderProperty = 1;
    Saved().isWeekInit = true;
    // One tick just past the end both closes the old period and picks the next. The player has no
    // joins, so the sewing week is passed over for the quest week.
    At("2026-03-11 00:00:00", 0.5);
    Events().UpdateOneSeconds();
    EXPECT_EQ(Record(9000), 1);
    EXPECT_FALSE(Saved().isWeekInit);
    // The quest week is announced; the player's period state is closed, the theme they played kept.
    EXPECT_EQ(Events().CurOpenedEventIdx.Value(), 3);
    EXPECT_EQ(Saved().EventIdx, -1);
    EXPECT_EQ(Saved().EventTheme, 9000);
}

TEST_F(EventSystemTest, QuestReportsCountOnlyTheirTypeInAQuestWeek) {
    At("2026-03-20 12:00:00");
    Events().Init(false);
    ASSERT_TRUE(Events().IsEnableQuest());
    auto& quests = Saved().QuestEventData;
    // One entry per quest type, stored at the type's number less one: Tip is type 3 at index 2.
    // Types 0 and 21 lie outside the list and are ignored.
    ASSERT_EQ(quests.size(), 20u);
    EXPECT_EQ(quests[0]->countProperty.Value(), 1);  // today's attendance counts at once
    // One flag for each of the two rows of the reward sheet, neither claimed yet.
    EXPECT_EQ(Saved().QuestReceiveReward, (std::vector<int>{0, 0}));

    Events().ReportQuest(Quest::Tip, 3, false);
    Events().ReportQuest(static_cast<Quest>(21), 5, false);
    Events().ReportQuest(static_cast<Quest>(0), 5, false);
    EXPECT_EQ(quests[2]->countProperty.Value(), 3);
    // The count stands at 3, so a plain addition would overflow; it stops at INT_MAX instead.
    Events().ReportQuest(Quest::Tip, INT_MAX, false);
    EXPECT_EQ(quests[2]->countProperty.Value(), INT_MAX);

    // An old save's short list grows to the type reported.
    quests.resize(5);
    Events().ReportQuest(Quest::MoveStage, 2, false);
    ASSERT_EQ(quests.size(), 12u);
    EXPECT_EQ(quests[11]->typeIdx, 12);
    EXPECT_EQ(quests[11]->countProperty.Value(), 2);

    RootState::Get().CurGameType = GameType::DailyAdventure;
    Events().ReportQuest(Quest::Tip, 1, false);
    Events().ReportQuest(Quest::WatchAd, 1, false);
    EXPECT_EQ(quests[2]->countProperty.Value(), INT_MAX);
    // A watched ad is still counted during a daily adventure.
    EXPECT_EQ(quests[8]->countProperty.Value(), 1);
}

TEST_F(EventSystemTest, QuestAttendanceCountsOncePerDailyResetAndTheShopAdComesBackAfterItsCoolTime) {
    At("2026-03-20 10:00:00");
    Events().Init(false);
    auto& quests = Saved().QuestEventData;
    Events().UpdateOneSeconds();
    EXPECT_EQ(quests[0]->countProperty.Value(), 1);
    EXPECT_EQ(quests[1]->countProperty.Value(), 1);
    EXPECT_TRUE(Events().QuestAdOn.Value());

    // Imitates a watched ad: the offer is off, its time is noted and one of the three daily views
    // is used. The cool time is 300 seconds, so at 10:04, after 240, it stays off, and at
    // 10:05:01, after 301, it returns.
    Events().QuestAdOn = false;
    Saved().AdPointTime = TimeSystem::GetCurTime();
    User().AddRecordCount(Config::RecordCountKeys::EventQuestShopAdCount, 1);
    At("2026-03-20 10:04:00");
    Events().UpdateOneSeconds();
    EXPECT_FALSE(Events().QuestAdOn.Value());
    At("2026-03-20 10:05:01");
    Events().UpdateOneSeconds();
    EXPECT_TRUE(Events().QuestAdOn.Value());

    // The day turns at 09:00, not at midnight. A minute before that it is still the day of the
    // first attendance; just after it attendance rises to 2 and the ad views go back to 0.
    At("2026-03-21 08:59:00");
    Events().UpdateOneSeconds();
    EXPECT_EQ(quests[0]->countProperty.Value(), 1);
    EXPECT_EQ(User().GetRecordCount(Config::RecordCountKeys::EventQuestShopAdCount), 1);
    At("2026-03-21 09:00:01");
    Events().UpdateOneSeconds();
    EXPECT_EQ(quests[0]->countProperty.Value(), 2);
    EXPECT_EQ(User().GetRecordCount(Config::RecordCountKeys::EventQuestShopAdCount), 0);
}

}  // namespace
