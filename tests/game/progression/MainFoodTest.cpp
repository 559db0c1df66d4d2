/*
 * Follows the featured dish through its cycle: ready to be chosen, running for 600 seconds, then
 * cooling for 1200, as the shared defines set. SelectFood tells the phases apart: the machine's
 * number while running, -1 while cooling and -2 when ready again. The phases move on with the
 * one-second tick, or in Init after time away.
 */
#include "game/progression/MainFoodSystem.h"
#include "game/progression/ProgressionTest.h"

namespace {

class MainFoodTest : public ProgressionTest {
protected:
    MainFoodTest() {
        WriteTable("ContentsOpen", "idx,open_stage,open_upgrade_order,tutorial_whether,coming_soon\n3,1,2,0,0\n");
        Enter(GameType::Main);
        SetNow(kStart);
        // Upgrade 2 is the one the table row asks for, so the feature starts open.
        User().CurMode->UpdatedData.Add(2);
        User().CurMode->StageData.SlotState[3] = std::make_shared<SlotData>(3, 1, 1, 5.0f, BigInt(1));
    }
    static ::MainFoodSystem& Food() { return GameRoot::MainFoodSystem(); }
    static MainFoodData& Data() { return User().CurMode->MainFoodData; }
};

TEST_F(MainFoodTest, AFeatureRunsItsTimeThenCoolsDown) {
    Food().Init(true);
    Food().Create();
    ASSERT_TRUE(Food().EnableSelectMainFood());
    Food().SelectMainFood(3);
    EXPECT_FALSE(Food().EnableSelectMainFood());
    Tick(599);
    EXPECT_EQ(Food().ResetTimeProperty.Value(), 1);
    EXPECT_EQ(Data().SelectFood(), 3);
    Tick();
    EXPECT_EQ(Data().SelectFood(), -1);
    EXPECT_EQ(Food().ResetTimeProperty.Value(), 1200);
    Tick(1200);
    EXPECT_EQ(Data().SelectFood(), -2);
    EXPECT_TRUE(Food().EnableSelectMainFood());
}

TEST_F(MainFoodTest, AnAdLengthensOnlyARunningFeature) {
    Food().Init(true);
    Food().Create();
    Food().SelectMainFood(3);
    Tick(100);
    Food().AddAdTimes();
    // The ad adds 30 seconds: the end moves from second 600 to 630, and this stops at 629.
    Tick(529);
    EXPECT_EQ(Data().SelectFood(), 3);
    Tick();
    EXPECT_EQ(Data().SelectFood(), -1);
    const DateTime coolStart = Data().ResetTime;
    Food().AddAdTimes();
    EXPECT_EQ(Data().ResetTime, coolStart);
}

TEST_F(MainFoodTest, TimeAwayIsCaughtUpOnTheGameClock) {
    Food().Init(true);
    Food().Create();
    Food().SelectMainFood(3);
    SetClock(700);
    Food().Init(false);
    EXPECT_EQ(Data().SelectFood(), -1);
    // Ticked by hand, as Tick would count on from its own clock and not from 700. Cooling began at
    // 600, when the feature ran out, so 100 of its 1200 seconds are gone.
    Food().UpdateOneSeconds();
    EXPECT_EQ(Food().ResetTimeProperty.Value(), 1100);

    Food().Create();
    Food().SelectMainFood(3);
    // One second more than a whole run and cool time together.
    SetClock(700 + 1801);
    Food().Init(false);
    EXPECT_TRUE(Food().EnableSelectMainFood());
}

TEST_F(MainFoodTest, TheFeatureOpensWithItsUpgrade) {
    User().CurMode->UpdatedData.Clear();
    Food().Init(true);
    EXPECT_FALSE(Food().isOpend);
    // Upgrade 1 is not the one asked for. No second Init is needed, as isOpend follows the
    // purchases.
    User().CurMode->UpdatedData.Add(1);
    EXPECT_FALSE(Food().isOpend);
    User().CurMode->UpdatedData.Add(2);
    EXPECT_TRUE(Food().isOpend);
    EXPECT_TRUE(Food().EnableSelectMainFood());
}

}  // namespace
