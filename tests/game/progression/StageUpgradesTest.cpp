/*
 * Checks how stage upgrades are priced, bought and applied, with money or, for a quick buy, with
 * gems. A purchase is recorded in UpdatedData, and that record is what makes a second attempt fail
 * before anything is charged or applied. The gem price depends on the current income, so it needs
 * the calculated machine table and the open slots that the constructor sets up.
 */
#include "game/progression/BuffSystem.h"
#include "game/progression/ProgressionTest.h"
#include "game/progression/StageMachineExtention.h"
#include "game/progression/StageUpgrades.h"
#include "game/save/UserDataSystem.h"

namespace {

using BuffType = BuffSystem::BuffType;

class StageUpgradesTest : public ProgressionTest {
protected:
    StageUpgradesTest() {
        WriteTable("Define", std::string(kDefines) +
                                 "upgrade_quick_cost_minimum,5\nstage_upgrade_quick_gem_per_value,30\n"
                                 "stage_upgrade_quick_value_max,1800\nmachine_value_doubleup_lv1,10\n");
        // Row 1 doubles machine 1's value for 1000, row 3 brings its production time to 80
        // percent, and row 4 raises staff speed to 150 percent for nothing. Row 2 has a cost of -1
        // and cannot be bought with money.
        WriteTable("StageUpgrade",
                   "stage,order,title,desc,ability_type,ability_target,ability_value,cost,icon\n"
                   "1,1,t,d,101,1,2,1000,i\n1,2,t,d,-1,0,0,-1,i\n1,3,t,d,201,1,80,7,i\n1,4,t,d,501,0,150,0,i\n");
        WriteTable("StageSet", "stage,machine_max_lv\n1,10\n");
        WriteTable("StageMachine",
                   "stage,machine_num,value,value_increment,upgrade_cost,cost_increment\n"
                   "1,1,100,1000,1,1000\n");
        Enter(GameType::Main);
        SetNow(kStart);
        // Reads the tables written above, so it has to follow them.
        Morvasta::StageMachineExtention::CalculateUpgradeTable(1);
        StageData& stage = User().CurMode->StageData;
        stage.SlotState[1] = std::make_shared<SlotData>(1, 2, 1, 5.0f, BigInt(1));
        stage.StaffDatas[1] = std::make_shared<StaffData>(1, 1, 2.0f);
    }
    static IUserDataMode& Mode() { return *User().CurMode; }
};

TEST_F(StageUpgradesTest, TheDiscountIsTakenInWholePercents) {
    EXPECT_EQ(StageUpgrades::Price(1000), 1000);
    GameRoot::BuffSystem().AddBuff(BuffType::StageUpgradePrice, BuffSystem::Costume, 15, BuffSystem::BuffTarget::None,
                                   1, 0, false);
    EXPECT_EQ(StageUpgrades::Price(1000), 850);
    // 85 percent of 7 is 5.95, and the price is 6, not 5.
    EXPECT_EQ(StageUpgrades::Price(7), 6);
}

TEST_F(StageUpgradesTest, MoneyBuysAnUpgradeOnceAndItsRewardCompounds) {
    Mode().Money = 999;
    EXPECT_FALSE(StageUpgrades::BuyWithMoney(1));
    Mode().Money = 2000;
    ASSERT_TRUE(StageUpgrades::BuyWithMoney(1));
    EXPECT_FALSE(StageUpgrades::BuyWithMoney(1));
    EXPECT_EQ(Mode().Money.Value(), 1000);
    EXPECT_EQ(Mode().StageData.SlotState[1]->ValueBuff_Big(), 2);
    // Applied directly, past the purchase record, to show that a reward multiplies what is there:
    // 1 x 2 x 2 = 4.
    ProjectUtility::SetAbilityReward(101, 1, 2, nullptr);
    EXPECT_EQ(Mode().StageData.SlotState[1]->ValueBuff_Big(), 4);

    // The ad-paid row is never charged in money, and an ad that ends after a purchase applies nothing again.
    EXPECT_FALSE(StageUpgrades::BuyWithMoney(2));
    EXPECT_EQ(Mode().Money.Value(), 1000);
    ASSERT_TRUE(StageUpgrades::Apply(3, false, 0));
    EXPECT_FALSE(StageUpgrades::Apply(3, false, 0));
    // 5 seconds x 80 / 100.
    EXPECT_FLOAT_EQ(Mode().StageData.SlotState[1]->ProductionTime, 4.0f);
    EXPECT_EQ(Mode().UpdatedData.Items(), (std::vector{1, 3}));
    // Rows 2 and 4 are left.
    EXPECT_EQ(StageUpgrades::RowsLeft().size(), 2u);

    ASSERT_TRUE(StageUpgrades::BuyWithMoney(4));
    EXPECT_FLOAT_EQ(Mode().StageData.StaffDatas[1]->StaffSpeed(), 3.0f);
}

TEST_F(StageUpgradesTest, AQuickBuyCostsTheGemsOfItsShareOfTheIncome) {
    // 30 s of income: 100 x 2 slots x 30 x 100 / 1500 = 400 coins a gem.
    EXPECT_EQ(StageUpgrades::QuickCost(400 * 3), 5);
    EXPECT_EQ(StageUpgrades::QuickCost(400 * 9), 9);
    EXPECT_EQ(StageUpgrades::QuickCost(399), 5);
    // The share is far beyond an int and stops at the largest one.
    EXPECT_EQ(StageUpgrades::QuickCost(BigInt::Pow(10, 30)), 2147483647);
    // Without an open slot there is no income to measure the price by, and the cost is 0.
    Mode().StageData.SlotState[1]->SlotCountProperty = 0;
    EXPECT_EQ(StageUpgrades::QuickCost(1000), 0);
}

TEST_F(StageUpgradesTest, AQuickBuyChargesItsQuickCostOnceAndNothingWhenGemsAreShort) {
    using Result = StageUpgrades::QuickResult;
    // 1000 coins at 400 a gem: the least a quick buy asks, 5.
    int gems = 0;
    User().Cash = 4;
    // The price is written to gems even when the purchase is refused, so the caller can tell how
    // many are needed.
    EXPECT_EQ(StageUpgrades::BuyQuick(1, gems), Result::GemsShort);
    EXPECT_EQ(gems, 5);
    EXPECT_EQ(User().Cash.Value(), 4);
    EXPECT_FALSE(StageUpgrades::IsBought(1));
    User().Cash = 12;
    EXPECT_EQ(StageUpgrades::BuyQuick(1, gems), Result::Bought);
    EXPECT_EQ(User().Cash.Value(), 7);
    EXPECT_TRUE(StageUpgrades::IsBought(1));
    // A row already bought and a row that does not exist give the same answer, and neither takes
    // gems.
    EXPECT_EQ(StageUpgrades::BuyQuick(1, gems), Result::Gone);
    EXPECT_EQ(StageUpgrades::BuyQuick(9, gems), Result::Gone);
    EXPECT_EQ(User().Cash.Value(), 7);
}

}  // namespace
