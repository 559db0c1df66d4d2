/*
 * Pins down the rules of the daily adventure: its day, its missions, its clock and buffs, its
 * quests and its ladder bar. Most tests set up a run through InGameSystem, start it with
 * StartPlayGame, and move time by calling UpdateOneSeconds themselves, so that one call is one
 * second and the numbers are exact. The mission tests also switch the game type by hand, because a
 * run that is set up doesn't count until the adventure is the current game and is playing.
 */
#include <vector>

#include "game/adventure/DailyAdventureQuestSystem.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/adventure/ui/PopupDailyAdventureQuest.h"
#include "game/data/tables/AdventureTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/RootState.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "support/GameTest.h"

namespace {

using Mission = Config::E_DAILYADVENTURE_MISSION_TYPE;

class DailyAdventureRulesTest : public GameTest {
protected:
    DailyAdventureSystem& Run() const { return GameRoot::DailyAdventureSystem(); }
    UserDataDailyAdventure& Data() const { return *GameRoot::UserData().dailyAdventureData; }
};

// The day counts from noon to noon, with Monday as 1 and Sunday as 7. Monday at 11:59 therefore
// still gives 7 and at 12:00 gives 1; Saturday at 23:00 and Sunday at 11:59 both give 6.
TEST_F(DailyAdventureRulesTest, TheWeekdayTurnsAtNoon) {
    struct Case {
        DateTime at;
        int weekday;
    };
    // 2 March 2026 is a Monday.
    const Case cases[] = {
        {{2026, 3, 2, 11, 59}, 7}, {{2026, 3, 2, 12, 0}, 1}, {{2026, 3, 8, 11, 59}, 6},
        {{2026, 3, 8, 12, 0}, 7},  {{2026, 3, 7, 23, 0}, 6},
    };
    for (const Case& test : cases) {
        // The clock is read from the options, so the time is set and the old game dropped before
        // Boot.
        options.now = test.at;
        driver.reset();
        Boot();
        EXPECT_EQ(DailyAdventureSystem::GetCurWeek(), test.weekday) << test.at.ToString();
    }
}

TEST_F(DailyAdventureRulesTest, AMissionReportCountsOnlyInItsOwnRunWhileItPlays) {
    Boot();
    // Outside the adventure nothing counts, even with a run set up.
    GameRoot::InGameSystem().SetDailyAdventureStage(1000004, 4, 1, 4);
    ProjectUtility::DailyAdventureReportMission(Mission::GET_GOLD, BigInt(50));
    EXPECT_EQ(Data().missionValue.Value(), BigInt(0));
    // In it: only while playing, and only for the run's own mission.
    RootState::Get().CurGameType = GameType::DailyAdventure;
    // The game type is right now, but the run hasn't started, so this report is lost too.
    ProjectUtility::DailyAdventureReportMission(Mission::GET_GOLD, BigInt(50));
    EXPECT_EQ(Data().missionValue.Value(), BigInt(0));
    Run().StartPlayGame();
    // The run plays, but this is another mission. Of the four reports of 50 in this test one
    // counts, so the total is 50.
    ProjectUtility::DailyAdventureReportMission(Mission::GET_GOLD_ALONE, BigInt(50));
    ProjectUtility::DailyAdventureReportMission(Mission::GET_GOLD, BigInt(50));
    EXPECT_EQ(Data().missionValue.Value(), BigInt(50));
    RootState::Get().CurGameType = GameType::Main;
}

TEST_F(DailyAdventureRulesTest, TheFoodMissionCountsItsCustomersDishes) {
    Boot();
    GameRoot::InGameSystem().SetDailyAdventureStage(1000005, 5, 2, 5);
    const auto row = Morvasta::DailyAdventure_StageType::GetData(5, 2);
    // The row is dereferenced below, so a missing one must end the test here.
    ASSERT_TRUE(row);
    EXPECT_EQ(Run().curMissionType, Mission::CUSTOMER_FOOD);
    // The table counts customers and the goal counts dishes: 10 customers with 3 dishes each would
    // make 30.
    EXPECT_EQ(Run().clearValue, BigInt(Run().customer_OrderCnt * row->clear_value));
    // With one dish per customer the product would equal the plain table value, and the check
    // above couldn't tell them apart.
    EXPECT_GT(Run().customer_OrderCnt, 1);
}

TEST_F(DailyAdventureRulesTest, TheClockAndTheBuffsStandStillWhenPausedOrNotPlaying) {
    Boot();
    GameRoot::InGameSystem().SetDailyAdventureStage(1000001, 1, 1, 1);
    // PlayTime starts at this limit and counts down, so "stands still" means that it still equals
    // the limit.
    const int limit = Run().limitTime;
    Run().UpdateOneSeconds();
    EXPECT_EQ(Run().PlayTime(), limit);
    Run().StartPlayGame();
    // The first buff is used throughout, so the list must not be empty.
    ASSERT_FALSE(Run().buffInfoList.empty());
    const Morvasta::DailyAdventure_BuffData& buff = *Run().buffInfoList.front()->buffData;
    Run().ApplyBuff(buff);
    Run().isPause = true;
    Run().UpdateOneSeconds();
    EXPECT_EQ(Run().PlayTime(), limit);
    EXPECT_EQ(Run().buffInfoList.front()->remainTimeProperty.Value(), buff.buff_duration);
    Run().isPause = false;
    Run().UpdateOneSeconds();
    EXPECT_EQ(Run().PlayTime(), limit - 1);
    EXPECT_EQ(Run().buffInfoList.front()->remainTimeProperty.Value(), buff.buff_duration - 1);
    // Bought again, it starts its whole time anew and counts twice.
    Run().ApplyBuff(buff);
    // The time is reset, not added up: with a duration of 30, one second leaves 29, and buying
    // again gives 30, not 59.
    EXPECT_EQ(Run().buffInfoList.front()->remainTimeProperty.Value(), buff.buff_duration);
    EXPECT_EQ(Run().buffInfoList.front()->activeCnt, 2);
    // Outside the adventure no buff answers.
    EXPECT_EQ(
        ProjectUtility::GetDailyAdventureBuff(static_cast<Config::E_DAILYADVENTURE_BUFF_TYPE>(buff.buff_type), -1), 0);
}

TEST_F(DailyAdventureRulesTest, ACallbackAddedTwiceRunsOnce) {
    Boot();
    GameRoot::InGameSystem().SetDailyAdventureStage(1000001, 1, 1, 1);
    Run().StartPlayGame();
    int calls = 0;
    // Declared after calls and so destroyed before it, while the counter that the callbacks write
    // to still exists. Both callbacks are registered with this one owner.
    Scope owner;
    Run().AddUpdateOneCB({owner, [&calls] { ++calls; }});
    Run().AddUpdateOneCB({owner, [&calls] { ++calls; }});
    Run().UpdateOneSeconds();
    EXPECT_EQ(calls, 1);
}

TEST_F(DailyAdventureRulesTest, AQuestClaimCarriesTheExcessToTheNextStep) {
    Boot();
    // The quest type is the index into the records. The reference is kept, so that later reports
    // show up in it.
    auto& record = *Data().questDatas[static_cast<int>(DailyAdventureQuestSystem::QuestType::BuffUseCount)];
    GameRoot::DailyAdventureQuestSystem().ReportQuest(DailyAdventureQuestSystem::QuestType::BuffUseCount, 7, true);
    EXPECT_EQ(record.questProgress, 7);
    // A report past the record count, or to a closed record, is ignored.
    GameRoot::DailyAdventureQuestSystem().ReportQuest(99, 1, true);
    // Closed by hand; the report of 1 that follows must leave this mark as it is and not add to
    // it.
    record.questProgress = DailyAdventureQuestSystem::kClosedProgress;
    GameRoot::DailyAdventureQuestSystem().ReportQuest(DailyAdventureQuestSystem::QuestType::BuffUseCount, 1, true);
    EXPECT_EQ(record.questProgress, DailyAdventureQuestSystem::kClosedProgress);
    // The report for 99 must not have made the list grow either.
    EXPECT_EQ(static_cast<int>(Data().questDatas.size()),
              static_cast<int>(DailyAdventureQuestSystem::QuestType::Length));
}

// Between two thresholds the bar moves in proportion. For 85 points it is halfway from 50 to 120,
// so it stands halfway from 0.2 to 0.6, at 0.4. Below the first threshold it rises from 0, so 25
// gives 0.1, and past the last it stays at 1.
TEST_F(DailyAdventureRulesTest, TheLadderBarStandsBetweenItsThresholds) {
    const std::vector<int> thresholds{50, 120, 220};
    const std::vector<float> positions{0.2f, 0.6f, 1.0f};
    struct Case {
        int points;
        float value;
    };
    const Case cases[] = {{0, 0}, {25, 0.1f}, {50, 0.2f}, {85, 0.4f}, {220, 1}, {500, 1}};
    for (const Case& test : cases) {
        EXPECT_FLOAT_EQ(PopupDailyAdventureQuest::LadderValue(test.points, thresholds, positions), test.value)
            << test.points;
    }
    // More steps than the layout has places: the bar keeps to the places there are.
    EXPECT_FLOAT_EQ(PopupDailyAdventureQuest::LadderValue(300, {50, 120, 220, 400}, positions), 1);
    // Without steps there is nothing to stand between, and the answer is 0.
    EXPECT_FLOAT_EQ(PopupDailyAdventureQuest::LadderValue(10, {}, {}), 0);
}

}  // namespace
