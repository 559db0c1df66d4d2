/*
 * Loads small saves and checks what the game works out again from its tables and the clock:
 * machines, keys, timers, quest targets and the effects of upgrades. LoadSave() takes a save's
 * members as text and returns the loaded user data; the tests of the repairs then call
 * SaveRepairs::RunAll() on it. The constructor writes the common tables, and a test that needs
 * others overwrites them before it loads.
 */
#include "game/save/SaveRepairs.h"
#include "support/SaveTest.h"

namespace {

class LoadRebuildTest : public SaveTest {
protected:
    LoadRebuildTest() {
        // The second number gives stage 3 four cars of its own, which the repair of that stage
        // depends on.
        WriteStages("2 4 0");
        WriteTable("StageMachine", "stage,machine_num,manufacture_time\n3,1,4\n3,2,6\n101,1,5\n101,2,5\n");
        WriteTable("EventStageUpgrade",
                   "stage,order,ability_type,ability_target,ability_value\n"
                   "101,1,101,2,3\n101,2,102,0,2\n101,3,302,0,2\n101,4,303,0,2\n101,5,304,0,9\n101,6,501,0,150\n"
                   "101,7,502,0,150\n");
    }

    // Rewrites the whole table with only stage 3's customers open to change, so that a test can
    // take its cars away.
    void WriteStages(const std::string& customersOfStage3) {
        WriteTable("StageSet",
                   "stage,region,type,machine_max_lv,clear_reward_suitcasekey_idx,clear_reward_suitcasekey_count,"
                   "machine_slot_max,customers\n1,1,1,10,1,1,2,1 0 0\n3,1,3,120,1,2,2," +
                       customersOfStage3 + "\n4,1,2,10,2,4,2,1\n5,1,2,10,2,8,2,1\n101,10001,1,50,0,0,2,3 1 0\n");
    }

    // The moment this many seconds from now, or before now if negative, as the tick count that a
    // save holds.
    static std::string TicksIn(double seconds) {
        return std::to_string(TimeSystem::GetCurTime().AddSeconds(seconds).Ticks());
    }
};

TEST_F(LoadRebuildTest, AStageEndsUpWithExactlyItsMachinesWithinItsLevelCap) {
    const StageData& stage =
        LoadSave(R"("stageidx": 3, "slotdatas": [{"index": 9}, {"index": 2, "level": 150, "openslot": 2}])")
            .mainData->StageData;
    // Machine 9 is not one of stage 3's and goes, and machine 2 comes down from level 150 to 120.
    // Machine 1 was missing from the save: it is added with no slot open and the time of 4 from
    // its row.
    ASSERT_EQ(stage.SlotState.size(), 2u);
    EXPECT_EQ(stage.FindSlot(2)->Level(), 120);
    EXPECT_EQ(stage.FindSlot(2)->SlotCount(), 2);
    EXPECT_EQ(stage.FindSlot(1)->SlotCount(), 0);
    EXPECT_EQ(stage.FindSlot(1)->ProductionTime, 4);
}

TEST_F(LoadRebuildTest, KeysOfClearedStagesComeOnEveryLoadUntilTheSuitcaseTutorial) {
    EXPECT_TRUE(LoadSave(R"("stageidx": 3)").ItemData.IsEmpty());
    // Tutorials 1 and 3 are done, which is not the same as 13, so no keys come yet.
    EXPECT_TRUE(LoadSave(R"("stageidx": 5, "tutorial": "1;3")").ItemData.IsEmpty());

    // Stage 2 has no row.
    LoadSave(R"("stageidx": 5, "tutorial": "13")").Save(true);
    // At stage 5 the cleared ones are 1, 3 and 4. Stages 1 and 3 give 1 + 2 of key 1, and stage 4
    // gives 4 of key 2. The 8 of stage 5 itself are not due yet.
    EXPECT_EQ(User().GetItemData(1)->ItemCount(), 3);
    EXPECT_EQ(User().GetItemData(2)->ItemCount(), 4);
    // The 4 that were saved, and the same 4 given again by this load.
    EXPECT_EQ(Relaunch().GetItemData(2)->ItemCount(), 8);
}

TEST_F(LoadRebuildTest, OnlyAnEventStageThatIsStillOpenIsResumed) {
    WriteTable("EventInfo",
               "idx,start_date,end_date,type\n1,2020-01-01 00:00:00,2100-01-01 00:00:00,1\n2,2020-01-01 "
               "00:00:00,2021-01-01 00:00:00,1\n"
               "3,2020-01-01 00:00:00,2100-01-01 00:00:00,3\n");
    // Mode, event, and whether the event is resumed. Only mode 1 with event 1 is: event 2 has
    // ended, event 3 is of another type, event 4 has no row, and modes 2 and 99 do not stand for
    // an event.
    const std::tuple<int, int, bool> cases[] = {{1, 1, true},  {1, 2, false}, {1, 3, false},
                                                {1, 4, false}, {2, 1, false}, {99, 1, false}};
    for (const auto& [mode, event, resumed] : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << ", event " << event);
        UserDataSystem& user = LoadSave(R"("money": "10", "lastmode": )" + std::to_string(mode) +
                                        R"(, "eventdata": {"money": "20", "idx": )" + std::to_string(event) + "}");
        EXPECT_EQ(user.LastMode, resumed ? GameType::Event : GameType::Main);
        EXPECT_EQ(user.CurMode->Money.Value(), resumed ? 20 : 10);
        EXPECT_EQ(user.HUDMoney.Value(), resumed ? 20 : 10);
    }
}

TEST_F(LoadRebuildTest, TimersAndTargetsAreWorkedOutAgain) {
    WriteTable("ShopPackage", "idx,time\n39,100\n24,50\n");
    WriteTable("EventQuestList", "quest,quest_type,quest_count\n1,2,5 10\n");
    UserDataSystem& user =
        LoadSave(R"("shopdatas": {}, "packagedatas": [{"index": 39, "starttime": )" + TicksIn(-500) + R"(}],
        "limitpackagedatas": [{"packagedata": {"index": 24, "starttime": )" +
                 TicksIn(-20) + R"(}}],
        "eventdata": {"money": "0", "questevent": [{"questtype": 2, "gettedcount": 7}], "rapidstaffs": [{"idx": 0},
            {"idx": 1, "endtime": )" +
                 TicksIn(-1) + R"(}, {"idx": 2, "endtime": )" + TicksIn(1) + "}]}");

    // Package 39 runs for 100 seconds and began 500 ago, so its time is over at the load.
    EXPECT_EQ(user.GetRecordValue(Config::RecordKeys::NoAdsDiscountOldUser), 1);
    // 50 seconds in all, less the 20 that have passed.
    EXPECT_EQ(user.LimitPackageData.GetLimitPackage(24)->packageData->RemainTimeProperty.Value(), 30);
    // The targets are 5 and 10; with 7 collected the first is behind, so the next one is 10.
    EXPECT_EQ(user.userEventData->QuestEventData.at(0)->maxCount, 10);
    // Staff 1 ended a second ago and is dropped. Staff 0, which has no end time, and staff 2,
    // which still has a second left, stay in their order.
    ASSERT_EQ(user.userEventData->EventStaffs.Count(), 2);
    EXPECT_EQ(user.userEventData->EventStaffs[1]->Idx, 2);
}

TEST_F(LoadRebuildTest, StageThreeStartsOverOnlyWhenItHasLostItsOwnCars) {
    // Gives machine 1's level after the repair: 40 if the stage was left alone, 1 if it started
    // over.
    const auto levelAfterRepair = [this](int cars) {
        UserDataSystem& user = LoadSave(R"("stageidx": 3, "slotdatas": [{"index": 1, "level": 40}],
            "eventdata": {"money": "0"}, "carcount": )" +
                                        std::to_string(cars));
        // With the event as the current mode, the repair has to reach the main restaurant's data
        // and not that of the current mode.
        user.ChangeDataMode(DataState::Event);
        SaveRepairs::RunAll(user);
        return user.mainData->StageData.FindSlot(1)->Level();
    };
    EXPECT_EQ(levelAfterRepair(1), 40);
    EXPECT_EQ(levelAfterRepair(0), 1);
    EXPECT_EQ(User().mainData->StageData.CarCount, 4);
    EXPECT_EQ(User().mainData->StageData.FindStaff(2)->StaffSpeed(), 2);

    // Now the table gives stage 3 no cars, so a save without any has lost nothing and keeps its
    // level.
    WriteStages("2 0 0");
    EXPECT_EQ(levelAfterRepair(0), 40);
}

TEST_F(LoadRebuildTest, AnEventStageGetsTheEffectsOfItsUpgradesBack) {
    UserDataSystem& user = LoadSave(R"("costumedatas": [{"idx": 1, "costumegrade": -1}],
        "eventdata": {"money": "0", "theme": 10012, "stageidx": 101, "updatedata": [1, 2, 2, 3, 4, 5, 6, 7, 99],
            "slotdatas": [{"index": 1, "buffvaluebig": "50", "level": 9}], "staffdatas": [{"type": 1, "count": 3}]})");
    SaveRepairs::RunAll(user);

    const StageData& stage = user.eventData->StageData;
    EXPECT_EQ(user.userEventData->EventTheme, 10001);
    EXPECT_EQ(stage.FindSlot(1)->ValueBuff_Big(), 50);
    EXPECT_EQ(stage.FindSlot(1)->Level(), 9);
    // Upgrade 1 gives machine 2 a buff of 3 and upgrade 2 doubles it. The save lists upgrade 2
    // twice, but it counts once: twice would make 12.
    EXPECT_EQ(stage.FindSlot(2)->ValueBuff_Big(), 6);
    // From the row's 3 guests, 1 car and no group. The group upgrade adds a single group, although
    // its value is 9.
    EXPECT_EQ(std::tuple(stage.GuestCount, stage.CarCount, stage.GroupCount, stage.OpenSubDesk),
              std::tuple(5, 3, 1, 1));
    EXPECT_EQ(stage.FindStaff(1)->StaffSpeed(), 3);
    EXPECT_EQ(stage.FindStaff(1)->StaffCount, 3);
    EXPECT_EQ(user.FindCostume(1)->CostumeGrade, 4);
}

TEST_F(LoadRebuildTest, TheEventRepairTakesOnlyWhatItsReplayChangesAndNeverADefaultStage) {
    // Four group upgrades and the chefs' speed doubled, on a stage that starts with no groups.
    WriteTable("EventStageUpgrade",
               "stage,order,ability_type,ability_target,ability_value\n101,1,304,0,0\n101,2,304,0,0\n101,3,304,0,0\n"
               "101,4,304,0,0\n101,5,502,0,200\n");
    struct Case {
        const char* name;
        const char* event;
        /// Guests, cars, groups and sub-desks after the repair.
        std::tuple<int, int, int, int> counts;
    };
    // A replay starts from the row's 3 guests, 1 car and no group: four group upgrades make 4
    // groups, one makes 1, and the speed upgrade alone makes none, so the saved 2 go. The last
    // three cases expect the saved counts, with 0 where the save gives none.
    const Case cases[] = {
        {"three groups where the replay yields four",
         R"("theme": 10001, "updatedata": [1, 2, 3, 4], "groupcount": 3)",
         {3, 1, 4, 0}},
        {"counts above the replay's come back to it",
         R"("theme": 10001, "updatedata": [1], "groupcount": 6,
            "guestcount": 9, "carcount": 5, "opendeskcount": 2)",
         {3, 1, 1, 0}},
        {"a stage without chefs", R"("theme": 10001, "updatedata": [5], "groupcount": 2)", {3, 1, 0, 0}},
        // Nothing to replay, or no theme: the stage stays as saved.
        {"nothing bought", R"("theme": 10001, "groupcount": 3, "guestcount": 9)", {9, 0, 3, 0}},
        {"no theme", R"("theme": 0, "updatedata": [1], "groupcount": 3, "guestcount": 9)", {9, 0, 3, 0}},
        // A theme between those of the tables: no stage to rebuild, and no default one taken in its place.
        {"a theme that no stage has",
         R"("theme": 5, "updatedata": [1], "groupcount": 3, "guestcount": 9)",
         {9, 0, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDataSystem& user = LoadSave(std::string(R"("eventdata": {"money": "0", "stageidx": 101,
            "slotdatas": [{"index": 1, "level": 7}], "staffdatas": [{"type": 1, "count": 2}], )") +
                                        c.event + "}");
        SaveRepairs::RunAll(user);
        const StageData& stage = user.eventData->StageData;
        EXPECT_EQ(std::tuple(stage.GuestCount, stage.CarCount, stage.GroupCount, stage.OpenSubDesk), c.counts);
        // Replayed or not, the stage, the machine's level and the number of staff stay as saved.
        EXPECT_EQ(stage.StageIdx, 101);
        ASSERT_TRUE(stage.FindSlot(1));
        EXPECT_EQ(stage.FindSlot(1)->Level(), 7);
        EXPECT_EQ(stage.FindStaff(1)->StaffCount, 2);
        EXPECT_FALSE(stage.FindStaff(2)) << "a replayed cat that the stage lacks is not added";
    }
}

}  // namespace
