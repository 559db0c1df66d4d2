/*
 * Checks when a stage can be renovated: its machines have to be at the top level and the table
 * needs a row for the stage after it. Progress is read from the main restaurant's slots, and the
 * place in a region from the stage number.
 */
#include "game/progression/ProgressionTest.h"
#include "game/progression/Renovation.h"

namespace {

class RenovationTest : public ProgressionTest {
protected:
    RenovationTest() {
        WriteTable("StageSet", "stage,region,machine_max_lv\n1,1,10\n7,1,10\n8,2,10\n9,2,10\n");
        Enter(GameType::Main);
        SetNow(kStart);
    }
    static StageData& Main() { return User().mainData->StageData; }
    // Numbers the machines from 1 in the order of the levels given.
    static void Machines(std::initializer_list<int> levels) {
        int machine = 0;
        for (const int level : levels)
            Main().SlotState[++machine] = std::make_shared<SlotData>(machine, 0, level, 5.0f, 1);
    }
};

TEST_F(RenovationTest, AStageIsFinishedWhenEveryMachineIsAtTheTop) {
    Main().StageIdx = 1;
    // A machine never opened still counts, at level 1.
    Machines({10, 10, 1});
    EXPECT_FALSE(Renovation::IsProgressMax());
    // 10 + 10 + 1 levels out of 3 x 10 is 0.7.
    EXPECT_FLOAT_EQ(Renovation::Progress(), 0.7f);
    EXPECT_FALSE(Renovation::CanRenovate());
    Main().SlotState[3]->LevelProperty = 10;
    EXPECT_TRUE(Renovation::IsProgressMax());
    // Stage 1 has no stage 2 in this table: there is nothing to renovate into.
    EXPECT_FALSE(Renovation::CanRenovate());
    EXPECT_FALSE(Renovation::Renovate());
    // The machines stay at the top, and stage 8 exists, though in another region.
    Main().StageIdx = 7;
    EXPECT_TRUE(Renovation::CanRenovate());
}

TEST_F(RenovationTest, RegionsAreSevenStagesAndTheirLastStageLeadsToTheNext) {
    struct Case {
        int stage, position;
        bool lastOfRegion;
    };
    // Stage 14 is seventh in its region by number, but it has no row here and does not count as
    // the last.
    for (const Case c :
         {Case{1, 1, false}, Case{7, 7, true}, Case{8, 1, false}, Case{9, 2, false}, Case{14, 7, false}}) {
        EXPECT_EQ(Renovation::PositionInRegion(c.stage), c.position) << c.stage;
        EXPECT_EQ(Renovation::IsLastOfRegion(c.stage), c.lastOfRegion) << c.stage;
    }
    EXPECT_FALSE(Renovation::HasNextStage(9));
}

}  // namespace
