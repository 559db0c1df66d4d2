/*
 * Builds the upgrade table of stage 1 from small tables and checks the value and price of single
 * levels, the step levels where a value doubles, and the frame those steps put around a level. The
 * calculated table belongs to the mode being played when it is built, so a test that changes mode
 * calculates again before it reads.
 */
#include "game/progression/ProgressionTest.h"
#include "game/progression/StageMachineExtention.h"

namespace {

namespace Machines = Morvasta::StageMachineExtention;

class MachineTableTest : public ProgressionTest {
protected:
    // Writes the tables of stage 1, with the step rows added after the shared defines. Nothing is
    // calculated here: the caller does that once the mode is set.
    void WriteStage(std::string_view steps, int maxLevel, std::string_view machines) {
        WriteTable("Define", std::string(kDefines) + std::string(steps));
        WriteTable("StageSet", "stage,machine_max_lv\n1," + std::to_string(maxLevel) + "\n");
        WriteTable("StageMachine",
                   "stage,machine_num,value,value_increment,upgrade_cost,cost_increment,install_cost\n" +
                       std::string(machines));
    }
    // Value and price of one level. A level without a row gives -1 for both, so a test can compare
    // it like any other.
    static std::pair<BigInt, BigInt> Level(int machine, int level) {
        const auto row = Machines::GetUpgradeData(machine, level);
        if (!row) return {-1, -1};
        return {row->ObjectValue, row->UpgradePrice};
    }
};

TEST_F(MachineTableTest, ValuesDoubleAtEachStepLevelAndTheTopRowGrowsPlain) {
    WriteStage(
        "machine_value_doubleup_lv1,3\nmachine_value_doubleup_lv2,5\nmachine_value_doubleup_lv3,9\n"
        "machine_value_doubleup_lv4,4\n",
        5, "1,1,100,1100,50,1200,7\n1,2,1,900,1,1000,8\n");
    Machines::CalculateUpgradeTable(1);
    // A step row above the top level ends the scan, though a later one would fit.
    EXPECT_EQ(Machines::StepLevels(), (std::vector{3, 5}));
    // Rates are in thousandths and each level starts from the truncated one before. The doubling
    // comes before the cut: level 5 is 266 x 2 x 1100 / 1000 = 585, where doubling 292 would give
    // 584.
    const std::pair<BigInt, BigInt> expected[] = {{100, 50}, {110, 60}, {242, 72}, {266, 86}, {585, 103}};
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(Level(1, level), expected[level - 1]) << level;
    EXPECT_EQ(Machines::GetUpgradeData(1, 5)->nextlevel, 5);
    EXPECT_EQ(Level(1, 6), (std::pair<BigInt, BigInt>{-1, -1}));
    // A rate of 1000 or less still adds one a level, except on the top row.
    EXPECT_EQ(Level(2, 2), (std::pair<BigInt, BigInt>{2, 2}));
    // The price climbs 1, 2, 3, 4 and then stays, since the top row gets no extra one.
    EXPECT_EQ(Level(2, 5), (std::pair<BigInt, BigInt>{10, 4}));
    EXPECT_EQ(Machines::GetInstallPrice(2), 8);
}

TEST_F(MachineTableTest, AnEventStagesFirstMachineHasPricesOfItsOwn) {
    WriteStage("a_machine_value_doubleup,10\nmachine_value_doubleup_b,25\nmachine_value_doubleup_c,50\n", 50,
               "1,1,100,1000,1000,1100,0\n1,2,100,1000,1000,1100,0\n");
    Enter(GameType::Event);
    Machines::CalculateUpgradeTable(1);
    // The rate of 1150 comes from the shared defines instead of the machine's own 1100. It becomes
    // 1180 when leaving level 10 and 1200 when leaving level 25; machine 2 keeps its own.
    EXPECT_EQ(Level(1, 2).second, 1150);
    EXPECT_EQ(Level(1, 11).second, Level(1, 10).second * 1180 / 1000);
    EXPECT_EQ(Level(1, 26).second, Level(1, 25).second * 1200 / 1000);
    EXPECT_EQ(Level(2, 2).second, 1100);
    Enter(GameType::Main);
    Machines::CalculateUpgradeTable(1);
    EXPECT_EQ(Level(1, 2).second, 1100);
}

TEST_F(MachineTableTest, StepLevelsFrameEachLevel) {
    WriteStage("machine_value_doubleup_lv1,10\nmachine_value_doubleup_lv2,25\n", 25, "1,1,1,1000,1,1000,0\n");
    Machines::CalculateUpgradeTable(1);
    struct Case {
        int level, pre, limit, step;
    };
    // A step level counts as reached, so level 10 already looks ahead to 25. Past the last step
    // the limit is 1.
    for (const Case c : {Case{1, 0, 10, 0}, Case{10, 10, 25, 1}, Case{24, 10, 25, 1}, Case{25, 25, 1, 2}}) {
        // A start value that no case expects shows up if the call leaves it unwritten.
        int pre = -9, limit = -9;
        Machines::GetLimitLevel(c.level, pre, limit);
        EXPECT_EQ(std::tuple(pre, limit, Machines::GetStep(c.level)), std::tuple(c.pre, c.limit, c.step)) << c.level;
    }
    EXPECT_EQ(Machines::GetTotalStepLevel(), 2);
}

}  // namespace
