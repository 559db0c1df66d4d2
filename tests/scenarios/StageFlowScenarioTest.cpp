#include <algorithm>
#include <set>

#include "core/Format.h"
#include "engine/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Templates.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Renovation.h"
#include "game/progression/StageUpgrades.h"
#include "game/restaurant/customers/CustomerGroup.h"
#include "game/restaurant/facilities/InGameRestaurantDesk.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/CatKingPivotAlign.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/restaurant/ui/InGameOpenSlot.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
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
        // A player this far has had the abilities' tutorial, and has put away the day's no-ads offer.
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Ability);
        if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage");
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
    Play(Shot("stage_01"));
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
    Play("wait 4\n" + Shot("stage_02"));
}

TEST_F(StageFlowScenarioTest, TheFirstSevenStagesLoadEveryKindOfRestaurant) {
    Boot();
    WaitForStage();
    std::set<Config::StageType> seen{InGameRestaurant::Current()->StageType};
    for (const char* layout : {"Stage_02", "Stage_03_Test", "Stage_04", "Stage_05", "Stage_06", "Stage_07"}) {
        ClearStage();
        const InGameRestaurant& restaurant = *InGameRestaurant::Current();
        EXPECT_EQ(restaurant.CurInGameStage->Object().Name(), layout);
        seen.insert(restaurant.StageType);
        Play("until PopupStageOpen\ntap okBtn\nwait 6\n" + Shot(layout));
    }
    EXPECT_EQ(seen.size(), 5u);
    // The last stage of the park fetches the beach on the way, and its queue still runs to its end.
    EXPECT_TRUE(driver->StepUntil([] { return !GameRoot::InGameSystem().inInitPopups; }));
}

TEST_F(StageFlowScenarioTest, EveryKindOfRestaurantEarnsOnceItsFirstMachineIsOpen) {
    Boot();
    WaitForStage();
    int stage = 1;
    // A diner, a drive-through diner, a restaurant, a drive-through and a drive-through restaurant.
    for (const int target : {1, 3, 4, 5, 7}) {
        for (; stage < target; ++stage) {
            ClearStage();
            Play("until PopupStageOpen\ntap okBtn");
        }
        InGameRestaurantSlotGroup& machine = *InGameRestaurant::Current()->CurInGameStage->GetSlotGroup(0);
        if (machine.OpenSlotCount == 0) {
            machine.Tutorial_OpenSlot();
            machine.OpenAllBox();
        }
        const BigInt before = Mode().Money.Value();
        Play("wait 60\n" + Shot(Format("earning_{0}", target)));
        EXPECT_GT(Mode().Money.Value(), before) << "stage " << target;
    }
}

TEST_F(StageFlowScenarioTest, ATapOnALockedMachineOffersItAndATapOnTheFloorPutsTheOfferAway) {
    Boot();
    WaitForStage();
    ClearStage();
    Play("until PopupStageOpen\ntap okBtn\nwait 1");
    InGameRestaurantStage& layout = *InGameRestaurant::Current()->CurInGameStage;
    // Enough to buy the first machine, whose board then shows.
    Mode().Money = 100000;
    layout.UpdateSlotOpenStatus();
    Play("wait 0.5\nscreen\ntap LockObj\nwait 1\n" + Shot("offer_shown"));
    ASSERT_TRUE(layout.openSlotUI);
    EXPECT_TRUE(layout.openSlotUI->Object().IsActive());
    // The grass in the lower left has nothing on it.
    Play("tap 60 1150\nwait 1");
    EXPECT_FALSE(layout.openSlotUI->Object().IsActive());
}

TEST_F(StageFlowScenarioTest, AFingerDragsTheRestaurantAndItGlidesOnWithinTheStage) {
    Boot();
    WaitForStage();
    ClearStage();
    Play("until PopupStageOpen\ntap okBtn\nwait 2\n" + Shot("drag_before"));
    const PanAndZoom& view = *InGameRestaurant::Current()->IngameCamera();
    const float start = Camera::Main()->Object().Position().y;
    // The finger goes up the screen and takes the restaurant with it: the view moves down the stage.
    Play("drag 360 900 360 500\n" + Shot("drag_after"));
    const float dragged = Camera::Main()->Object().Position().y;
    EXPECT_LT(dragged, start);
    Play("wait 2");
    EXPECT_FALSE(view.IsMoving());
    EXPECT_GE(Camera::Main()->Object().Position().y,
              view.boundMinY + InGameRestaurantStage::GetPanAndZoomMarginY(*Camera::Main()) - 1e-3f);
}

TEST_F(StageFlowScenarioTest, AnUpgradeSendsTheNextGroupTableInItsBox) {
    Boot();
    WaitForStage();
    for (int stage = 2; stage <= 6; ++stage) ClearStage();
    Play("until PagePackage\ntap PagePackage/closeBtn\nuntil PopupStageOpen\ntap okBtn\nwait 1");
    const InGameRestaurantStage& layout = *InGameRestaurant::Current()->CurInGameStage;
    ASSERT_FALSE(layout.GetGroupList().empty());
    ProjectUtility::SetAbilityReward(304, 0, 1, nullptr);
    EXPECT_EQ(Mode().StageData.GroupCount, 1);
    EXPECT_TRUE(layout.GetGroupList()[0]->Desk()->isWaitOpend());
    Play("wait 2\n" + Shot("group_box"));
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
    // A machine's panel left open does not cover the show.
    InGameRestaurantSlotGroup& machine = *restaurant.CurInGameStage->GetSlotList().front();
    machine.Tutorial_OpenSlot();
    ASSERT_TRUE(driver->StepUntil([&machine] { return bool(machine.upgradeUI); }, 1));
    machine.ClickSlot();
    ASSERT_TRUE(machine.isOnUpgradeUI());
    // The slot it opened still waits behind its box, arrow and all.
    const InGameRestaurantSlot& slot = *machine.GetSlot(0);
    ASSERT_TRUE(slot.isWaitOpen());
    const auto boxShown = [&slot] {
        const SceneObject* box = slot.Object().FindDescendant("Box");
        return box && box->IsActiveInHierarchy();
    };
    ASSERT_TRUE(driver->StepUntil(boxShown, 1));

    restaurant.AllStop();
    restaurant.BeginStageClearPresentation();
    EXPECT_TRUE(driver->StepUntil([&machine] { return !machine.isOnUpgradeUI(); }, 1));
    int ended = 0;
    Flow().SetStageClearCatAni({GameRoot::Lifetime(), [&ended] { ++ended; }});
    EXPECT_TRUE(restaurant.IngameCamera()->IsInputBlocked());
    EXPECT_EQ(static_cast<int>(restaurant.activeWaiter.size()), crew + 1) << "the stage's marker calls one cashier";
    // At the marker, in the camera's focus, for five seconds.
    const SceneObject& markers = *restaurant.CurInGameStage->Object().FindChild("ClearTrans");
    const Vec2 start = markers.FindChild("MainCat")->Position();
    EXPECT_NEAR(Distance(own->Object().Position(), start), 0, 1e-3f);
    // The goodbye leaves no box to open: the slot, counted open in the save, shows open.
    EXPECT_TRUE(slot.isAvailable());
    Play("wait 4.9\n" + Shot("clear_tada"));
    EXPECT_FALSE(boxShown());
    EXPECT_NEAR(Distance(own->Object().Position(), start), 0, 1e-3f);
    EXPECT_EQ(ended, 0);
    Play("wait 1.6\n" + Shot("clear_walk"));
    EXPECT_GT(own->Object().Position().x, start.x + 1);
    EXPECT_EQ(own->CurState(), IStaff::State::Closed) << "no work is handed out during the show";
    Play("wait 1.6");
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(own->Object().Position().x, start.x + 6, 1e-3f);
    EXPECT_FALSE(restaurant.IngameCamera()->IsInputBlocked());
}

TEST_F(StageFlowScenarioTest, ARenovatedStagePlaysItsShowAndTheNextStarts) {
    Boot();
    WaitForStage();
    ClearStage();
    Play("until PopupStageOpen\ntap okBtn\nwait 3");
    // Every machine of stage 2 at its top level.
    const int top = Morvasta::StageSet::GetData(2)->machine_max_lv;
    for (const auto& [machine, slot] : Mode().StageData.SlotState) slot->IncreaseLevel(top);
    ASSERT_TRUE(Renovation::Renovate());
    Play("until PopupStageClear\ntap okBtn\nwait 1");
    // The show: the cats wave, the view is the show's.
    ASSERT_NE(InGameRestaurant::Current(), nullptr);
    EXPECT_TRUE(InGameRestaurant::Current()->IngameCamera()->IsInputBlocked());
    Play("wait 3\n" + Shot("renovate_show"));
    EXPECT_EQ(Mode().StageData.StageIdx, 2) << "the stage moves on only after the show";
    ASSERT_TRUE(driver->StepUntil([] { return Mode().StageData.StageIdx == 3 && StageLoaded(); }, 20));
    EXPECT_EQ(InGameRestaurant::Current()->CurInGameStage->Object().Name(), "Stage_03_Test");
    Play("until PopupStageOpen\n" + Shot("renovate_next"));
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

TEST_F(StageFlowScenarioTest, TheViewScrolledAllTheWayUpEndsAtTheKingCatsHead) {
    Boot();
    WaitForStage();
    // A stage whose first king wears a star on its head; the first stage's row names king 1.
    SceneObject& stage = Templates::InstantiateText(R"(
<InGameRestaurantStage cameraMinXPadding="-5" cameraMaxXPadding="5" cameraMinYPadding="-10" cameraMaxYPadding="10">
  <InGameAstar id="Astar" ObstacleMap="..."/>
  <Object id="SpawnGroup"><Object/></Object>
  <Object name="Cat_King_Pivot" class="CatKingPivotAlign" catKingRoots="King1 King2">
    <Object id="King1" active="false"><SpriteRenderer sprite="Atlas_Shared/Sparkle" pos="0 12"/></Object>
    <Object id="King2"/>
  </Object>
</InGameRestaurantStage>)");
    InGameRestaurantStage& layout = *stage.Get<InGameRestaurantStage>();
    ASSERT_NE(layout.GetCatKingPivotAlign(), nullptr);
    layout.GetCatKingPivotAlign()->AlignToBgTop();
    driver->Step(8);
    EXPECT_TRUE(stage.FindDescendant("King1")->IsActive());
    EXPECT_FALSE(stage.FindDescendant("King2")->IsActive());
    const float head = 12 + 22.0f / 128;
    PanAndZoom& camera = *InGameRestaurant::Current()->IngameCamera();
    // Scrolled all the way up, the view shows the star whole under the HUD's top bars, and not much more over it.
    const HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
    ASSERT_NE(hud, nullptr);
    const float height = Screen::Size().y;
    float bars = 0;
    for (const Rect& bar : hud->BarAreas()) {
        if (bar.Center().y > height / 2) bars = std::max(bars, height - bar.min.y);
    }
    ASSERT_GT(bars, 0);
    Camera& view = *camera.Cam();
    view.Object().SetPosition(camera.ClampedToBounds({0, 1000}));
    const float over = view.WorldToScreenPoint({0, head}).y - (height - bars);
    EXPECT_LE(over, 1);
    EXPECT_GT(over, -bars);

    // With the fit off, as during a clear's show, the bound stays where it is.
    const float bound = camera.boundMaxY;
    layout.SetCatKingCameraFitEnabled(false);
    layout.ApplyCatKingCameraPadding(head + 3);
    EXPECT_EQ(camera.boundMaxY, bound);
    stage.Destroy();
}

TEST_F(StageFlowScenarioTest, TheClearedStagesWaitForItsGuestsEndsWithThatStage) {
    Boot();
    WaitForStage();
    ClearStage();
    Play("until PopupStageOpen");
    // The stage is left before its guests were due: the next one's own guests come, and no more.
    Flow().ChangeInGameMode(GameType::Main, true, {});
    WaitForStage();
    Play("wait 5");
    EXPECT_FALSE(InGameRestaurant::Current()->CurInGameStage->FirstGuestsCreated());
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
