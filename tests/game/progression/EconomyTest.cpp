/*
 * Runs the ProjectUtility rules that decide whether a content is open, what time away earns, how
 * large the revenue percent is, whether a cost is covered and which art a stage shows. Each test
 * first writes small tables, then sets the player's data, and then compares the answers with
 * numbers that can be worked out by hand. The offline and revenue tests also go through the boost
 * and buff systems, whose values stay in force for the later lines of the same test, so the order
 * of those lines matters.
 */
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/ProgressionTest.h"
#include "game/progression/StageMachineExtention.h"

namespace {

using Config::ContentsOpenType;

class EconomyTest : public ProgressionTest {};

TEST_F(EconomyTest, AContentOpensOnItsStageOnceItsUpgradeIsBought) {
    // Row 1 needs stage 5 and upgrade 3. A -1 leaves that condition out, so row 3 asks for upgrade
    // 2 alone.
    WriteTable("ContentsOpen",
               "idx,open_stage,open_upgrade_order,tutorial_whether,coming_soon\n1,5,3,0,0\n2,-1,-1,0,0\n"
               "3,-1,2,0,0\n4,2,-1,0,1\n37,2,-1,0,1\n");
    struct Case {
        int stage;
        bool bought;
        ContentsOpenType type;
        bool open;
    };
    // For ability, the upgrade counts on stage 5 itself: stage 4 is closed even with it, stage 5
    // needs it, and stage 6 is open without it.
    const Case cases[] = {
        {4, true, ContentsOpenType::ability, false},
        {5, false, ContentsOpenType::ability, false},
        {5, true, ContentsOpenType::ability, true},
        {6, false, ContentsOpenType::ability, true},
        {9, true, ContentsOpenType::costume, false},
        {1, false, ContentsOpenType::hitmenu, false},
        {1, true, ContentsOpenType::hitmenu, true},
        {9, false, ContentsOpenType::boost, false},
        {9, false, ContentsOpenType::daily_adventure_lock_open, true},
        {9, false, ContentsOpenType::shop, false},
    };
    for (const Case& c : cases) {
        StageData& stage = User().mainData->StageData;
        stage.StageIdx = c.stage;
        // Purchases from the previous case would otherwise open contents in this one.
        User().mainData->UpdatedData.Clear();
        // Order 2 opens the row without a stage, order 3 the ability on its stage.
        if (c.bought) {
            User().mainData->UpdatedData.Add(2);
            User().mainData->UpdatedData.Add(3);
        }
        EXPECT_EQ(ProjectUtility::ContentsOpenCheck(c.type, false), c.open) << c.stage << " " << EnumName(c.type);
    }
    // The main restaurant answers for itself while an event stage is played.
    User().mainData->StageData.StageIdx = 9;
    User().ChangeDataMode(DataState::Event);
    // The two records now disagree: the main one is on stage 9, past the ability's stage 5, and
    // the event one on stage 1. Passing true asks the main record, false the one being played.
    User().CurMode->StageData.StageIdx = 1;
    EXPECT_TRUE(ProjectUtility::ContentsOpenCheck(ContentsOpenType::ability, true));
    EXPECT_FALSE(ProjectUtility::ContentsOpenCheck(ContentsOpenType::ability, false));
}

TEST_F(EconomyTest, TimeAwayIsWorthEachOpenMachinesDishes) {
    WriteTable("Define", std::string(kDefines) + "machine_value_doubleup_lv1,10\n");
    WriteTable("StageSet", "stage,machine_max_lv\n1,10\n");
    WriteTable("StageMachine",
               "stage,machine_num,value,value_increment,upgrade_cost,cost_increment\n"
               "1,1,100,1000,1,1000\n1,2,100,1000,1,1000\n");
    // The machine values are read from this calculated table, so it has to be built after the
    // three tables are written.
    Morvasta::StageMachineExtention::CalculateUpgradeTable(1);
    StageData& stage = User().CurMode->StageData;
    stage.SlotState[1] = std::make_shared<SlotData>(1, 2, 1, 5.0f, BigInt(1));
    // Machine 2 has no slots and adds nothing, which leaves the sums below to machine 1 and its
    // two slots.
    stage.SlotState[2] = std::make_shared<SlotData>(2, 0, 1, 5.0f, BigInt(1));
    EXPECT_EQ(ProjectUtility::GetOfflineValue(0, false), 0);
    // 100 a dish x 2 slots x 60 s x 100 / 1500 = 800.
    EXPECT_EQ(ProjectUtility::GetOfflineValue(60, false), 800);
    // The staff multiplier enters in whole hundredths, once per machine.
    GameRoot::BuffSystem().AddBuff(BuffSystem::BuffType::StaffObjectValue, BuffSystem::Costume, 0.234f,
                                   BuffSystem::BuffTarget::AllStaff, 1, 0, false);
    // 1 + 0.234 is cut to 123 hundredths, so 800 becomes 984 and not 987.
    EXPECT_EQ(ProjectUtility::GetOfflineValue(60, false), 800 * 123 / 100);
    // A thousand years of a fortune's worth does not overflow.
    stage.SlotState[1]->BuffProperty = BigInt::Pow(10, 20);
    // The expected value divides in the same order as the rule, by 1500 before the staff's 123 /
    // 100, because each whole division drops its remainder.
    EXPECT_EQ(ProjectUtility::GetOfflineValue(2147483647, false),
              BigInt(100) * BigInt::Pow(10, 20) * 2 * 2147483647 * 100 / 1500 * 123 / 100);
    // A machine with a bad production time earns nothing rather than crashing.
    stage.SlotState[1]->ProductionTime = -10.0f;
    EXPECT_EQ(ProjectUtility::GetOfflineValue(60, false), 0);
}

TEST_F(EconomyTest, TheRevenuePercentRoundsHalvesToEven) {
    EXPECT_EQ(ProjectUtility::GetRealTotalValue(), 100);
    // Eighths are exact in a float, so these are true halves: 12.5 goes down to 12, and 37.5 below
    // goes up to 38.
    GameRoot::BoostSystem().BoostIncreamentValueTopUI = 0.125f;
    EXPECT_EQ(ProjectUtility::GetRealTotalValue(), 12);
    GameRoot::BoostSystem().BoostIncreamentValueTopUI = 0.375f;
    EXPECT_EQ(ProjectUtility::GetRealTotalValue(), 38);
    GameRoot::BuffSystem().AddBuff(BuffSystem::BuffType::StaffObjectValue, BuffSystem::Costume, 0.5f,
                                   BuffSystem::BuffTarget::AllStaff, 1, 0, false);
    GameRoot::BoostSystem().BoostIncreamentValueTopUI = 2.0f;
    // The boost and the staff buff multiply: 100 x 2 x 1.5 = 300.
    EXPECT_EQ(ProjectUtility::GetRealTotalValue(), 300);
}

TEST_F(EconomyTest, CostsAreCheckedAgainstWhatIsHeld) {
    User().Cash = 10;
    User().CurMode->Money = BigInt::Pow(10, 25);
    User().badgeData.listBadge.push_back(std::make_shared<BadgeData::Badge>(BadgeData::Badge{.idx = 4, .count = 3}));
    struct Case {
        int type, idx;
        BigInt cost;
        bool enough;
    };
    // Holding exactly the cost is enough. With nothing held, type 2 passes a cost of 0, while
    // badge 5 is refused even at 0, as are the pairs 1, 4 and 5, 1.
    const Case cases[] = {{1, 2, 10, true},  {1, 2, 11, false}, {1, 1, BigInt::Pow(10, 25), true},
                          {1, 4, 0, false},  {5, 1, 0, false},  {2, 77, 0, true},
                          {2, 77, 1, false}, {8, 4, 3, true},   {8, 5, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(ProjectUtility::CheckCost(c.type, c.idx, c.cost), c.enough) << c.type;
}

TEST_F(EconomyTest, StagesMapToTheirArtAndDishes) {
    WriteTable("StageSet", "stage,prefab_idx\n1,7\n2,8\n");
    // Machine 4 points at menu 99, which has no Food row, so it is left out of both lists.
    // Machines 1 and 3 share menu 5, and the icon is listed twice, in machine order.
    WriteTable("StageMachine", "stage,machine_num,menu_idx\n2,1,5\n2,2,6\n2,3,5\n2,4,99\n");
    WriteTable("Food", "idx,icon,renovate_icon\n5,soup,soup_big\n6,pie,\n");
    EXPECT_EQ(ProjectUtility::ConvertStageToPrefabRegion(1), 1);
    EXPECT_EQ(ProjectUtility::ConvertStageToPrefabRegion(2), 2);
    EXPECT_EQ(ProjectUtility::GetStageFoodIconList(2, true), (std::vector<std::string>{"soup_big", "pie", "soup_big"}));
    EXPECT_EQ(ProjectUtility::GetStageFoodIconList(2, false), (std::vector<std::string>{"soup", "pie", "soup"}));
}

}  // namespace
