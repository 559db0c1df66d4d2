/*
 * Starts event stages through InGameSystem and checks what that writes to the event part of the
 * save. The fixture first swaps the stage and machine tables for the small ones below, so the
 * expected numbers can be read straight from their rows. The last test covers how a stage number
 * leads to the number of its atlas.
 */
#include "game/data/Sheet.h"
#include "game/data/Tables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "support/EngineTest.h"

namespace {

/// A main stage, and two event themes: a diner and a restaurant.
constexpr std::string_view kStages =
    "stage,region,type,customers,prefab_idx\n"
    "1,1,1,1 0 0,1\n"
    "20001,20001,1,3 1 2,1\n"
    "20002,20001,2,5 0 0,1\n"
    "30001,30001,2,2 0 1,1\n";
constexpr std::string_view kMachines =
    "stage,machine_num,machine_type,menu_idx,name,install_cost,manufacture_time,value,value_increment,upgrade_cost,"
    "cost_increment,work_type\n"
    "20001,1,1,101,,50,3,10,0,10,0,1\n"
    "20001,2,1,102,,500,4,10,0,10,0,1\n"
    "30001,1,2,101,,50,5,10,0,10,0,1\n";

class EventStageTest : public EngineTest {
protected:
    EventStageTest() {
        Replace<Morvasta::StageSet>(kStages);
        Replace<Morvasta::StageMachine>(kMachines);
    }

    // Parses the text as a single sheet and loads it into the shared table, so it has to run
    // before the stage is started. Problems found on the way are collected but not checked.
    template <class Table>
    static void Replace(std::string_view csv) {
        ContentProblems problems;
        std::vector<Sheet> sheets;
        sheets.push_back(Sheet::Parse(csv, "test", problems));
        Morvasta::Tables::Get().GetTable<Table>().Load(std::move(sheets), problems);
    }

    static UserDataSystem& User() { return GameRoot::UserData(); }
    static StageData& EventStage() { return User().eventData->StageData; }
};

TEST_F(EventStageTest, ANewThemeStartsOnItsFirstStageWithClosedMachinesAndNoMoney) {
    // Leftovers of an earlier event, put there so that the reset can be seen.
    User().eventData->Money = 900;
    User().eventData->UpdatedData.Add(3);
    User().SetRecordValue(Config::RecordKeys::EventNonContinuityFailed, 2);
    // True marks the theme as new and clears the count of failures; the next test passes false and
    // keeps its 2.
    GameRoot::InGameSystem().SetEventStage(true, 7, 20001);

    const StageData& stage = EventStage();
    EXPECT_EQ(stage.StageIdx, 20001);
    ASSERT_EQ(stage.SlotState.size(), 2u);
    EXPECT_EQ(stage.FindSlot(2)->SlotCount(), 0);
    EXPECT_EQ(stage.FindSlot(2)->Level(), 1);
    EXPECT_FLOAT_EQ(stage.FindSlot(2)->ProductionTime, 4);
    ASSERT_EQ(stage.StaffDatas.size(), 1u) << "a diner has only its cashier";
    EXPECT_EQ(stage.FindStaff(1)->StaffCount, 1);
    // The row's customers "3 1 2" are read in order as guests, cars and groups.
    EXPECT_EQ(stage.GuestCount, 3);
    EXPECT_EQ(stage.CarCount, 1);
    EXPECT_EQ(stage.GroupCount, 2);
    EXPECT_EQ(User().eventData->Money.Value(), 0);
    EXPECT_EQ(User().eventData->UpdatedData.Count(), 0);
    EXPECT_EQ(User().userEventData->EventIdx, 7);
    EXPECT_EQ(User().userEventData->EventTheme, 20001);
    EXPECT_EQ(User().GetRecordCount(Config::RecordCountKeys::EventJoinCnt), 1);
    EXPECT_EQ(User().GetRecordValue(Config::RecordKeys::EventNonContinuityFailed), 0);
}

TEST_F(EventStageTest, AKitchenThemeHiresACookAndTheSameThemeKeepsTheFailures) {
    User().SetRecordValue(Config::RecordKeys::EventNonContinuityFailed, 2);
    GameRoot::InGameSystem().SetEventStage(false, 8, 30001);
    EXPECT_EQ(EventStage().StaffDatas.size(), 2u);
    EXPECT_TRUE(EventStage().FindStaff(2));
    EXPECT_EQ(User().GetRecordValue(Config::RecordKeys::EventNonContinuityFailed), 2);
    EXPECT_EQ(EventStage().StageIdx, 30001);
}

TEST_F(EventStageTest, AnAdventureStageSharesTheAtlasOfItsBlock) {
    struct Case {
        int stage;
        GameType type;
        int atlas;
    };
    // Stages 1 and 20002 take the prefab_idx of their rows, and 999, which has no row, keeps its
    // own number. Adventure stages go by blocks of a million and use the first number of the
    // block: 1000007 gives 1000001, and 2999999 gives 2000001.
    for (const Case& c :
         {Case{1, GameType::Main, 1}, Case{20002, GameType::Event, 1}, Case{999, GameType::Main, 999},
          Case{1000007, GameType::DailyAdventure, 1000001}, Case{2999999, GameType::DailyAdventure, 2000001}}) {
        EXPECT_EQ(InGameSystem::StageAtlasNumber(c.stage, c.type), c.atlas) << c.stage;
    }
}

}  // namespace
