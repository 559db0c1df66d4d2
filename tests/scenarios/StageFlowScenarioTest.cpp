#include "engine/Preferences.h"
#include "engine/render/Camera.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/restaurant/staff/IStaff.h"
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
    const auto queueEnded = [] { return !GameRoot::InGameSystem().inInitPopups; };
    Boot();
    WaitForStage();
    ASSERT_TRUE(driver->StepUntil(queueEnded)) << "the queue runs to its end once the cover has lifted";
    EXPECT_FALSE(InGameRestaurant::Current()->CurInGameStage->FirstGuestsCreated()) << "no stage clear, no wait";

    ClearStage();
    const InGameRestaurantStage& cleared = *InGameRestaurant::Current()->CurInGameStage;
    EXPECT_FALSE(cleared.FirstGuestsCreated()) << "the guests wait behind the cover";
    // The new stage greets the player; its guests come 3.5 s after the greeting, whether or not it is closed.
    Play("until PopupStageOpen\nwait 3.6");
    EXPECT_TRUE(cleared.FirstGuestsCreated());
    Play("tap okBtn");
    ASSERT_TRUE(driver->StepUntil(queueEnded));

    // Leaving the adventure empties the queue, and the guests that it held back come all the same.
    Flow().isAdventureShortCut = true;
    ClearStage();
    EXPECT_TRUE(InGameRestaurant::Current()->CurInGameStage->FirstGuestsCreated());
    EXPECT_FALSE(Flow().isAdventureShortCut);
    EXPECT_TRUE(driver->StepUntil(queueEnded));
}

TEST_F(StageFlowScenarioTest, TheCatsOfAnEarlyStageWaveGoodbyeAndTheOwnCatWalksOff) {
    Boot();
    WaitForStage();
    ClearStage();
    Play("until PopupStageOpen\ntap okBtn\nwait 8");
    InGameRestaurant& restaurant = *InGameRestaurant::Current();
    const IStaff* own = restaurant.GetMainStaff();
    ASSERT_NE(own, nullptr);
    const int crew = static_cast<int>(restaurant.activeWaiter.size());

    restaurant.AllStop();
    restaurant.BeginStageClearPresentation();
    int ended = 0;
    Flow().SetStageClearCatAni({GameRoot::Lifetime(), [&ended] { ++ended; }});
    EXPECT_TRUE(restaurant.IngameCamera()->IsInputBlocked());
    EXPECT_EQ(static_cast<int>(restaurant.activeWaiter.size()), crew + 1) << "the stage's marker calls one cashier";
    // At the marker, in the camera's focus, for five seconds.
    const SceneObject& markers = *restaurant.CurInGameStage->Object().FindChild("ClearTrans");
    const Vec2 start = markers.FindChild("MainCat")->Position();
    EXPECT_NEAR(Distance(own->Object().Position(), start), 0, 1e-3f);
    Play("wait 4.9\nshot /tmp/clear_tada.png");
    EXPECT_NEAR(Distance(own->Object().Position(), start), 0, 1e-3f);
    EXPECT_EQ(ended, 0);
    Play("wait 1.6\nshot /tmp/clear_walk.png");
    EXPECT_GT(own->Object().Position().x, start.x + 1);
    EXPECT_EQ(own->CurState(), IStaff::State::Closed) << "no work is handed out during the show";
    Play("wait 1.6");
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(own->Object().Position().x, start.x + 6, 1e-3f);
    EXPECT_FALSE(restaurant.IngameCamera()->IsInputBlocked());
}

TEST_F(StageFlowScenarioTest, ALaterStageMovesOnWithoutAShow) {
    Boot();
    WaitForStage();
    Mode().StageData.StageIdx = 8;
    int ended = 0;
    InGameRestaurant::Current()->BeginStageClearPresentation();
    Flow().SetStageClearCatAni({GameRoot::Lifetime(), [&ended] { ++ended; }});
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(InGameRestaurant::Current()->IngameCamera()->IsInputBlocked());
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
