#include "engine/Preferences.h"
#include "engine/render/Camera.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/save/UserDataSystem.h"
#include "support/GameTest.h"

namespace {

class StageFlowScenarioTest : public GameTest {
protected:
    static IUserDataMode& Mode() { return *GameRoot::UserData().CurMode; }
    static InGameSystem& Flow() { return GameRoot::InGameSystem(); }
    static bool StageLoaded() {
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        return restaurant && restaurant->isLoad && restaurant->CurInGameStage;
    }
    void WaitForStage() { ASSERT_TRUE(driver->StepUntil(StageLoaded)) << driver->DescribeScreen(); }
    /// Clears the stage that is playing, and waits for the next one.
    void ClearStage() {
        Flow().NextGameStage(false);
        EXPECT_EQ(Flow().CurInGame.Get(), nullptr) << "the cleared stage is taken down at once";
        driver->Step();
        WaitForStage();
    }
};

TEST_F(StageFlowScenarioTest, ANewPlayerStartsOnTheFirstStageWithItsMachineOpen) {
    Boot();
    WaitForStage();
    const InGameRestaurant& restaurant = *InGameRestaurant::Current();
    EXPECT_EQ(restaurant.StageIdx, 1);
    EXPECT_EQ(restaurant.StageType, Config::StageType::Diner);
    EXPECT_EQ(restaurant.CurInGameStage->Object().Name(), "Stage_01_Test");
    ASSERT_TRUE(Mode().StageData.FindSlot(1));
    EXPECT_EQ(Mode().StageData.FindSlot(1)->SlotCount(), 1);
    EXPECT_TRUE(Mode().StageData.FindStaff(1));
    EXPECT_FALSE(Mode().StageData.FindStaff(2)) << "a diner has no chef";

    // The first stage holds still, and lets the view rise a cell over its top.
    const PanAndZoom& camera = *restaurant.IngameCamera();
    EXPECT_FALSE(camera.AllowsMove());
    EXPECT_EQ(camera.boundMaxY, restaurant.CurInGameStage->cameraMaxYPadding + 1);
    EXPECT_TRUE(Flow().firstInit);
    Play("shot /tmp/stage_01.png");
}

TEST_F(StageFlowScenarioTest, AClearedStageBecomesTheNextWithFreshRecordsAndItsGuestsComeLater) {
    Boot();
    WaitForStage();
    Mode().Money = 5000;
    Mode().UpdatedData.Add(1);
    ClearStage();

    const InGameRestaurant& restaurant = *InGameRestaurant::Current();
    EXPECT_EQ(restaurant.StageIdx, 2);
    EXPECT_EQ(Mode().StageData.StageIdx, 2);
    EXPECT_EQ(Mode().Money.Value(), 0);
    EXPECT_EQ(GameRoot::UserData().HUDMoney.Value(), 0) << "the HUD's copy follows at once";
    EXPECT_EQ(Mode().UpdatedData.Count(), 0);
    EXPECT_EQ(Mode().StageData.GuestCount, 2);
    ASSERT_TRUE(Mode().StageData.FindSlot(1));
    EXPECT_EQ(Mode().StageData.FindSlot(1)->SlotCount(), 0) << "only the first stage starts with its machine";
    EXPECT_TRUE(Preferences::HasKey(ProjectUtility::SAVE_STAGE_CLEAR_TIME_KEY));
    // The queue of the new stage has run: it let the held-back guests in and cleared the flag.
    EXPECT_FALSE(Flow().nextStage);
    EXPECT_TRUE(restaurant.IngameCamera()->AllowsMove());
    Play("wait 4\nshot /tmp/stage_02.png");
}

TEST_F(StageFlowScenarioTest, EveryStageOfTheTablesLoadsItsOwnLayout) {
    Boot();
    WaitForStage();
    for (const char* layout : {"Stage_02", "Stage_03_Test"}) {
        ClearStage();
        EXPECT_EQ(InGameRestaurant::Current()->CurInGameStage->Object().Name(), layout);
    }
    EXPECT_EQ(InGameRestaurant::Current()->StageType, Config::StageType::DriveDiner);
    Play("wait 4\nshot /tmp/stage_03.png");
}

TEST_F(StageFlowScenarioTest, TheEntryQueueLetsTheClearedStagesGuestsInOnceEvenWhenItIsEmptied) {
    Boot();
    WaitForStage();
    EXPECT_FALSE(InGameRestaurant::Current()->CurInGameStage->FirstGuestsCreated()) << "no stage clear, no wait";
    EXPECT_FALSE(Flow().inInitPopups) << "the queue ran to its end";

    Flow().NextGameStage(false);
    driver->Step();
    ASSERT_TRUE(
        driver->StepUntil([] { return InGameRestaurant::Current() && InGameRestaurant::Current()->CurInGameStage; }));
    const InGameRestaurantStage& cleared = *InGameRestaurant::Current()->CurInGameStage;
    WaitForStage();
    EXPECT_TRUE(cleared.FirstGuestsCreated());

    // Leaving the adventure empties the queue, and the guests that it held back come all the same.
    Flow().isAdventureShortCut = true;
    ClearStage();
    EXPECT_TRUE(InGameRestaurant::Current()->CurInGameStage->FirstGuestsCreated());
    EXPECT_FALSE(Flow().isAdventureShortCut);
    EXPECT_FALSE(Flow().inInitPopups);
}

TEST_F(StageFlowScenarioTest, ASwitchToTheModeInPlayIsIgnoredUnlessForced) {
    Boot();
    WaitForStage();
    const InGameMode* playing = Flow().CurInGame.Get();
    int called = 0;
    Flow().ChangeInGameMode(GameType::Main, false, {GameRoot::Lifetime(), [&called] { ++called; }});
    Play("wait 1");
    EXPECT_EQ(Flow().CurInGame.Get(), playing);

    Flow().ChangeInGameMode(GameType::Main, true, {GameRoot::Lifetime(), [&called] { ++called; }});
    // A second request while the first is under way changes nothing.
    Flow().ChangeInGameMode(GameType::None, false, {GameRoot::Lifetime(), [&called] { ++called; }});
    EXPECT_EQ(Flow().CurInGame.Get(), nullptr);
    EXPECT_EQ(InGameRestaurant::Current(), nullptr);
    WaitForStage();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(GameRoot::UserData().LastMode, GameType::Main);
}

TEST_F(StageFlowScenarioTest, ARestartComesBackToTheStageInPlay) {
    Boot();
    WaitForStage();
    ClearStage();
    Restart();
    WaitForStage();
    EXPECT_EQ(InGameRestaurant::Current()->StageIdx, 2);
    EXPECT_FALSE(Flow().nextStage);
}

}  // namespace
