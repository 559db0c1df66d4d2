/*
 * Runs small tutorial maps, written as markup inside each test, over the booted restaurant and
 * checks how each kind of step begins, what it changes and what ends it. A test hands its steps to
 * the fixture, which wraps them in a map, adds a closing step called Last and starts the first
 * one. Since steps run in turn, reaching Last proves that those before it have ended. The tests
 * look steps up by name under the shared UI root, so a map left running can be mistaken for the
 * next one.
 */
#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/TreatSystem.h"
#include "game/progression/ui/BoostPopups.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialGameSteps.h"
#include "game/tutorial/TutorialPlacementSteps.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

/// Runs maps written for the test over the first stage, each step switched on in its turn.
class TutorialStepsTest : public GameTest {
protected:
    TutorialStepsTest() {
        Boot();
        Play("wait 1");
    }

    /// Lays the map over the restaurant and starts its first step.
    SceneObject& Run(std::string_view steps) {
        // The given steps go in before the closing one. Nothing in the map ends Last, so it stays
        // running as a marker until a test finishes it or destroys the map.
        SceneObject& map = Templates::InstantiateText(
            fmt::format(R"(<Canvas class="TutorialMap" tutoNum="4" anchor="fill" layer="Top" order="20000">{}
                           <TutorialEntity name="Last" active="false"/></Canvas>)",
                        steps),
            GameRoot::UISystem().UIRootT.Get());
        map.Get<TutorialMap>()->StartMap();
        return map;
    }
    /// The named step, while it runs.
    static SceneObject* Running(const char* name) {
        // Gives null when the step is missing, not yet switched on, or already complete. The named
        // object must carry a TutorialEntity, since that is read without a check.
        SceneObject* step = GameRoot::UISystem().UIRootT->FindDescendant(name);
        return step && step->IsActive() && !step->Get<TutorialEntity>()->Complete ? step : nullptr;
    }
    static bool Reached(const char* name) { return Running(name) != nullptr; }
    // Screen rectangles measure y from the bottom, while the tap command counts from the top. In a
    // window 1280 high, a point at y 100 becomes a tap at 1180.
    void TapAt(Vec2 point) { Play(fmt::format("tap {} {}", point.x, static_cast<float>(Screen::Height()) - point.y)); }
    static SceneObject& Registered(TutorialIdent ident) { return *GameRoot::TutorialSystem().ResolveTarget(ident); }
    static InGameRestaurant& Restaurant() { return *InGameRestaurant::Current(); }
};

TEST_F(TutorialStepsTest, ATalkBesideATargetIsArmedByOneTapAndEndedByTheNext) {
    Run(R"(<TutorialEntityConversationPosition name="Talk" positionId="HUD_UpgradeBtn" bTextAni="false"
               conversationTime="5" TextKey="str_tutorial_ability_desc1" balloonDir="Top" active="false">
             <Object id="balloon" class="TutorialBalloon" arrays="down up" size="400 200">
               <Object name="body" size="400 200"><Label id="context" style="body" size="380 0"/></Object>
               <Object id="down"/><Object id="up"/>
             </Object>
           </TutorialEntityConversationPosition>)");
    // Together the waits in this test come to about 0.4, far below the conversation time of 5, so
    // it is the second tap and not the clock that ends the talk.
    Play("wait 0.2");
    SceneObject* talk = Running("Talk");
    ASSERT_NE(talk, nullptr);
    SceneObject& balloon = *talk->FindDescendant("balloon");
    EXPECT_TRUE(balloon.IsActive());
    // For a balloon placed at the top, the part called up is shown and the one called down is
    // hidden.
    EXPECT_TRUE(balloon.FindDescendant("up")->IsActive());
    EXPECT_FALSE(balloon.FindDescendant("down")->IsActive());
    EXPECT_LT(Distance(balloon.Position(), Registered(TutorialIdent::HUD_UpgradeBtn).Position()), 1.0f);
    // Before its time has passed, the first tap only arms it.
    Play("tap 360 640\nwait 0.1");
    EXPECT_TRUE(Reached("Talk"));
    Play("tap 360 640\nwait 0.1");
    EXPECT_TRUE(Reached("Last"));
}

TEST_F(TutorialStepsTest, ATalkThatGoesOnByItselfEndsWhenItsTimeIsUpOrItsTextIsTyped) {
    // Shown at once it waits its time; typed out, it goes on once the last letter is there.
    for (const char* typed : {"false", "true"}) {
        // With "false" the text stands there at once and the step ends by its duration of 1; with
        // "true" the end waits for the typing.
        SCOPED_TRACE(typed);
        Run(fmt::format(R"(<TutorialEntityConversation name="Talk" descKey="str_tutorial_ability_desc1" ani="{}"
                               isAutoNext="true" duration="1" active="false">
                             <TutorialTalk text-id="context"/>
                           </TutorialEntityConversation>)",
                        typed));
        Play("wait 0.2");
        EXPECT_TRUE(Reached("Talk"));
        ASSERT_TRUE(driver->StepUntil([] { return Reached("Last"); }, 30)) << "no tap is needed";
        // Finishes the closing step of this pass, so that the next pass cannot find it still
        // running and take it for its own.
        Running("Last")->Get<TutorialEntity>()->Done();
        Play("wait 0.1");
    }
}

TEST_F(TutorialStepsTest, ATalkStandsInsideTheScreenAndClearOfTheButtonThatItAsksFor) {
    // Written below the screen, above it, and over the upgrades button that the hole after it points at.
    for (const char* y : {"-680", "3000", "60"}) {
        SCOPED_TRACE(y);
        SceneObject& map = Run(fmt::format(
            R"(<TutorialEntityConversation name="Talk" descKey="str_tutorial_ability_desc1" ani="false" active="false">
                 <TutorialTalk text-id="context" y="{}"/>
               </TutorialEntityConversation>
               <TutorialEntityClickWait ident="HUD_UpgradeBtn" active="false">
                 <TutorialHole hole-id="maskTrans" paw-id="clickobj"/>
               </TutorialEntityClickWait>)",
            y));
        // The click step is not reached in this test. It is in the map to name the button that the
        // talk has to keep clear of.
        Play("wait 0.2");
        SceneObject* talk = Running("Talk");
        ASSERT_NE(talk, nullptr);
        const Rect box = Canvas::ScreenRect(*talk->FindDescendant("talkBox"));
        const Rect screen{.max = Screen::Size()};
        // The intersection equals the box only when the whole box lies inside the screen; a box
        // cut by an edge would give a smaller rectangle.
        EXPECT_EQ(box.Intersection(screen), box) << "off the screen";
        EXPECT_FALSE(box.Overlaps(Canvas::ScreenRect(Registered(TutorialIdent::HUD_UpgradeBtn)))) << "over the button";
        // Each pass uses the same step name, so the old map has to be gone before the next one is
        // looked up.
        map.Destroy();
        Play("wait 0.1");
    }
}

TEST_F(TutorialStepsTest, TheMessageTailLeansTowardsATargetOffToOneSide) {
    using Tail = TutorialEntitySetMessage::Tail;
    // The samples sit on both sides of each change. The tail stays centred up to 0.9 and leans
    // from 1.0 on, either way; on the right the stronger lean already holds at exactly 2.0, while
    // on the left -1.9 is still the weaker one.
    const std::pair<float, Tail> cases[] = {{-2.5f, Tail::downTailLeft2}, {-1.9f, Tail::downTailLeft1},
                                            {-1.0f, Tail::downTailLeft1}, {-0.9f, Tail::downTail},
                                            {0.0f, Tail::downTail},       {0.9f, Tail::downTail},
                                            {1.0f, Tail::downTailRight1}, {2.0f, Tail::downTailRight2}};
    for (const auto& [x, tail] : cases) EXPECT_EQ(TutorialEntitySetMessage::TailFor(x), tail) << x;
}

TEST_F(TutorialStepsTest, TheHandReturnsAfterATapAndGoesWhenTheAwaitedActionIsDone) {
    SceneObject& map = Run(R"(<TutorialEntityMovePosition name="Hand" start="HUD_UpgradeBtn" waitAction="true"
               replayDelay="3" active="false">
             <Image id="obj" sprite="guide_paw" size="100"/>
           </TutorialEntityMovePosition>)");
    Play("wait 0.1");
    ASSERT_TRUE(Reached("Hand"));
    SceneObject& hand = *Running("Hand")->FindDescendant("obj");
    EXPECT_TRUE(hand.IsActive());
    // The tap hides the hand but does not end the step, because the step waits for the action. At
    // 0.5 the replay delay of 3 has not passed yet.
    Play("tap 40 40\nwait 0.5");
    EXPECT_FALSE(hand.IsActive());
    // This brings the time since the tap to 3.5, past the replay delay of 3.
    Play("wait 3");
    EXPECT_TRUE(hand.IsActive());
    EXPECT_LT(Distance(hand.Position(), Registered(TutorialIdent::HUD_UpgradeBtn).Position()), 60.0f);
    // Reports the awaited action to the map directly, which ends the step without another tap.
    map.Get<TutorialMap>()->EndAction();
    Play("wait 0.1");
    EXPECT_TRUE(Reached("Last"));
}

TEST_F(TutorialStepsTest, AHoleOnAnItemScrolledOutOfItsListBringsItIntoViewFirst) {
    // Twenty rows of a list 500 high: the sixteenth lies far below what the list shows, where no tap reaches it.
    std::string rows;
    // With no gap, row 15 lies from 1500 to 1600 below the top of the list, while the view covers
    // only the first 500.
    for (int row = 0; row < 20; ++row) rows += fmt::format(R"(<Button name="row{}" size="0 100"/>)", row);
    SceneObject& page = Templates::InstantiateText(
        fmt::format(R"(<Canvas anchor="fill" order="100"><ScrollList id="view" size="600 500" gap="0">{}</ScrollList>
                       </Canvas>)",
                    rows),
        GameRoot::UISystem().UIRootT.Get());
    Play("wait 0.1");
    SceneObject& row = *page.FindDescendant("row15");
    const Rect view = Canvas::ScreenRect(*page.FindDescendant("view"));
    // Makes sure that the row starts out of view; otherwise the later check would pass without any
    // scrolling.
    ASSERT_FALSE(view.Contains(Canvas::ScreenRect(row).Center()));
    // Registers the row under an existing identifier at run time, so that the step's ident
    // attribute finds it.
    row.Add<TutorialRegister>().AddData(TutorialIdent::PageShopPetGachaBtn);

    Run(R"(<TutorialEntityClickWait name="Hole" ident="PageShopPetGachaBtn" active="false">
             <TutorialHole hole-id="maskTrans" paw-id="clickobj"/>
           </TutorialEntityClickWait>)");
    Play("wait 0.2");
    ASSERT_TRUE(Reached("Hole"));
    // Measured again after the step has begun, because scrolling moves the row. The hole and the
    // tap below must both use this new place.
    const Rect shown = Canvas::ScreenRect(row);
    EXPECT_TRUE(view.Contains(shown.Center())) << "the row is still out of its list's view";
    const Rect hole = Canvas::ScreenRect(*Running("Hole")->FindDescendant("maskTrans"));
    EXPECT_LT(Distance(hole.Center(), shown.Center()), 2.0f);
    TapAt(shown.Center());
    Play("wait 0.1");
    EXPECT_TRUE(Reached("Last"));
}

TEST_F(TutorialStepsTest, TheHoleClosesInOnItsTargetFromThreeTimesItsSize) {
    Run(R"(<TutorialEntityFocusZoom name="Zoom" ident="HUD_UpgradeBtn" zoomedTime="1" active="false">
             <Object id="maskTrans" anchor="center"/>
           </TutorialEntityFocusZoom>)");
    ASSERT_TRUE(Reached("Zoom"));
    SceneObject& hole = *Running("Zoom")->FindDescendant("maskTrans");
    const Vec2 button = Canvas::ScreenRect(Registered(TutorialIdent::HUD_UpgradeBtn)).Size();
    // No frame is stepped after the start, so this reads the opening size. For a button 100 wide,
    // the hole begins at 300 and has closed to 160 after 0.7.
    EXPECT_NEAR(Canvas::ScreenRect(hole).Size().x, button.x * 3, 2);
    Play("wait 0.7");
    EXPECT_NEAR(Canvas::ScreenRect(hole).Size().x, button.x * 1.6f, 2);
    // It holds there for its zoomed time.
    EXPECT_TRUE(Reached("Zoom"));
    // The hold of 1 starts when the hole has closed, so 0.7 and 1 together carry the step past its
    // end.
    Play("wait 1");
    EXPECT_TRUE(Reached("Last"));
}

TEST_F(TutorialStepsTest, ALiftedTargetGoesBackOnceItsCheckerIsSatisfiedAndOneWithoutAChecker) {
    SceneObject& panel = Templates::InstantiateText(R"(
        <Object name="Panel" anchor="fill">
          <Object name="Lifted" size="300 80">
            <with class="TutorialRegister" ident="PageSewing_Add"/>
            <with class="TutorialFinishChecker" targetUI="bar" targetValue="0.5"/>
            <Object id="bar" size="300 80"><with class="Slider"/><Image id="fill" sprite="white"/></Object>
          </Object>
          <Object name="Plain" size="10 10"><with class="TutorialRegister" ident="PageSewing_Run"/></Object>
        </Object>)",
                                                    GameRoot::UISystem().UIRootT.Get());
    SceneObject& lifted = *panel.FindDescendant("Lifted");
    Run(R"(<TutorialEnityForceFrontUI name="Front" ident="PageSewing_Add" active="false"><Image id="dim" anchor="fill"/>
           </TutorialEnityForceFrontUI>)");
    Play("wait 0.1");
    ASSERT_TRUE(Reached("Front"));
    // While the step runs, the target hangs under another parent, which is what brings it to the
    // front.
    EXPECT_NE(lifted.Parent(), &panel);
    // The checker asks for 0.5, so 0.8 satisfies it. The step then puts the target back under its
    // panel and sets the bar to exactly 0.5, dropping the excess.
    lifted.FindDescendant("bar")->Get<Slider>()->SetValue(0.8f);
    Play("wait 0.1");
    EXPECT_EQ(lifted.Parent(), &panel);
    EXPECT_EQ(lifted.FindDescendant("bar")->Get<Slider>()->Value(), 0.5f);
    EXPECT_TRUE(Reached("Last"));

    // The expected error has to be announced before the map that causes it is run.
    ExpectError("has no finish checker");
    Run(R"(<TutorialEnityForceFrontUI name="Bare" ident="PageSewing_Run" active="false"><Image id="dim" anchor="fill"/>
           </TutorialEnityForceFrontUI>)");
    Play("wait 0.1");
    // Without a checker nothing could tell the step that it is done, so it does not stay running,
    // and its target is left under its own parent.
    EXPECT_FALSE(Reached("Bare"));
    EXPECT_EQ(panel.FindDescendant("Plain")->Parent(), &panel);
}

TEST_F(TutorialStepsTest, WaitsEndWhenTheirMomentComes) {
    // An empty setting passes at once; then the first guest at the counter, and a tip on a desk.
    Run(R"(<TutorialEntityDefineWait name="Define" active="false"/>
           <TutorialEntityWaitCustomer name="Guest" active="false"/>
           <TutorialEntityForceTip name="Tip" active="false"/>)");
    // Checked straight after the start, with no frame between, so a step without a define must
    // pass during the start itself.
    EXPECT_FALSE(Reached("Define"));
    // The guest step ends once a guest is at the counter. The null check below keeps this from
    // passing when no guest has come.
    ASSERT_TRUE(driver->StepUntil([] { return !Reached("Guest"); }, 60));
    const ICustomer* first = Restaurant().GetActiveCustomer(0);
    ASSERT_NE(first, nullptr);
    // The guest may already have ordered by the frame in which the step ends, so both waiting
    // states are accepted.
    EXPECT_TRUE(first->IsState(ICustomer::State::WaitOrder) || first->IsState(ICustomer::State::WaitFood));
    ASSERT_TRUE(driver->StepUntil([] { return Reached("Last"); }, 120));
    EXPECT_NE(Restaurant().CurInGameStage->FindActiveTip(), nullptr);
}

TEST_F(TutorialStepsTest, TheCameraStepsBackInPlaceAndEndsWhenItArrives) {
    PanAndZoom& camera = *Restaurant().IngameCamera();
    // Lets the camera come to rest first, so that any later change of position can be put down to
    // the step.
    Play("wait 3");
    const Vec2 at = camera.Object().Position();
    Run(R"(<TutorialEntityInGameCamera name="Camera" active="false"/>)");
    EXPECT_TRUE(Reached("Camera"));
    ASSERT_TRUE(driver->StepUntil([] { return Reached("Last"); }, 10));
    EXPECT_LT(Distance(camera.Object().Position(), at), 0.01f);
    // The step zooms to 1.2 times the widest zoom: a zoom-out size of 10 would give 12. The
    // position above stays the same, so only the size changes.
    EXPECT_NEAR(Restaurant().MainCamera()->orthographicSize, camera.ZoomOutSize() * 1.2f, 0.05f);
}

TEST_F(TutorialStepsTest, TheScreensCameraStepMovesTheRestaurantsCameraWhileAPageHasSwitchedItOff) {
    PanAndZoom& camera = *Restaurant().IngameCamera();
    Play("wait 3");
    // A full-screen page stops drawing the restaurant behind it.
    Restaurant().MainCamera()->SetEnabled(false);
    Run(R"(<TutorialEntityOutGameCamera name="Camera" Immediately="true" active="false"/>)");
    // The step is marked immediate, so it must have finished during the start, before a single
    // frame is stepped.
    EXPECT_TRUE(Reached("Last")) << "the step does not give up";
    EXPECT_NEAR(Restaurant().MainCamera()->orthographicSize, camera.ZoomOutSize() * 1.2f, 0.05f);
    // Switches the camera on again, since the test turned it off by hand and the step does not
    // need to.
    Restaurant().MainCamera()->SetEnabled(true);
}

TEST_F(TutorialStepsTest, ActionStepsChangeTheGameAndGoOnAtOnce) {
    // A player who owns an ability has the HUD's button for them.
    GameRoot::UserData().AbilityData.Add(std::make_shared<AbilityData>(1, 1));
    SceneObject& abilities = *GameRoot::UISystem().GetUI<HUDTotal>()->Object().FindDescendant("AbilityItemBtn");
    // Hidden on purpose, so that finding the button active later shows that the step switched it
    // on.
    abilities.SetActive(false);
    Run(R"(<TutorialEntityFloatingUI On="false" active="false"/>
           <TutorialEntityShowAbilityBtn active="false"/>
           <TutorialEntityShowPopup popup="TutorialBoostGive" active="false"/>)");
    EXPECT_TRUE(Reached("Last"));
    EXPECT_TRUE(abilities.IsActive());
    // The step only asks for the popup and goes on; the popup itself may need some frames to open,
    // so this waits where the checks above do not.
    EXPECT_TRUE(driver->StepUntil([] { return GameRoot::UISystem().GetShownUI<PopupTutorialBoostGive>() != nullptr; }));
}

TEST_F(TutorialStepsTest, PlacementStepsShowSizeAndLockWhatTheyNameAndGoOnAtOnce) {
    // Held as a reference and read only at the end, so the comparison uses the button's values at
    // that time.
    const SceneObject& nextStage = Registered(TutorialIdent::HUD_NextStageBtn);
    SceneObject& map = Run(R"(<Object id="Lock" name="TheLock" active="false"/>
           <Object id="target" name="Copied"/>
           <TutorialEntityObjActive ident="HUD_UpgradeBtn" targetActive="false" active="false"/>
           <TutorialEntityLockFree on="true" active="false"/>
           <TutorialEntityPositionSetTarget tutorialIdent="HUD_NextStageBtn" active="false"/>
           <TutorialEntity name="Hold" active="false"/>)");
    // The steps before Hold wait for nothing, so all of them have run by the time the start
    // returns.
    EXPECT_TRUE(Reached("Hold"));
    EXPECT_FALSE(Registered(TutorialIdent::HUD_UpgradeBtn).IsActive());
    // The lock is bound to the map by its id and found here by its name; switching the lock on
    // makes that object active.
    EXPECT_TRUE(map.FindDescendant("TheLock")->IsActive());
    const SceneObject& copied = *map.FindDescendant("Copied");
    // Size and anchored position are compared exactly, because the step copies both from the
    // target and does not calculate them.
    EXPECT_EQ(copied.SizeDelta(), nextStage.SizeDelta());
    EXPECT_EQ(copied.AnchoredPosition(), nextStage.AnchoredPosition());
}

TEST_F(TutorialStepsTest, TheCameraFollowsTheFirstGuestUntilItWaitsForItsFood) {
    Run(R"(<TutorialEntityFollowCustomer name="Follow" waitState="5" active="false"/>)");
    ASSERT_TRUE(Reached("Follow"));
    EXPECT_TRUE(Restaurant().IngameCamera()->IsFollowing());
    // Stops at whichever comes first, the guest waiting for food or the step ending. If the step
    // ended too early, the check that follows fails.
    ASSERT_TRUE(driver->StepUntil(
        [] { return Restaurant().GetActiveCustomer(0)->IsState(ICustomer::State::WaitFood) || !Reached("Follow"); },
        60));
    // A moment longer on the guest, and then the camera is the player's again.
    EXPECT_TRUE(Reached("Follow"));
    // The step lasts a little beyond the guest's change of state, but no longer than the limit of
    // 1, and then lets go of the camera.
    ASSERT_TRUE(driver->StepUntil([] { return Reached("Last"); }, 1));
    EXPECT_FALSE(Restaurant().IngameCamera()->IsFollowing());
}

TEST_F(TutorialStepsTest, GameStepsHandOverATreatAndBringTheUnifiedOne) {
    const int treat = Morvasta::Define::Value("treat_give_item");
    // Gives 0 when the player has no entry for the treat yet, so the comparison works for a first
    // treat as well as for one more.
    const auto count = [treat] {
        for (const auto& item : GameRoot::UserData().ItemData) {
            if (item->ItemIdx == treat) return item->ItemCount();
        }
        return 0;
    };
    // Counted before the map runs, because the check is for one more than the player had and not
    // for a fixed number.
    const int before = count();
    Run(R"(<TutorialEntityTreatGive name="Give" defineValue="treat_give_item" active="false"/>
           <TutorialEntityFunc Func="ShowUnifiedTreat" active="false"/>)");
    // The treat is the player's at once, and the step waits for it to land.
    EXPECT_EQ(count(), before + 1);
    EXPECT_TRUE(Reached("Give"));
    // The function step runs only after the treat has landed, so the unified treat's status is
    // read once Last is reached.
    ASSERT_TRUE(driver->StepUntil([] { return Reached("Last"); }, 10));
    EXPECT_EQ(GameRoot::TreatSystem().UnifiedTreatProperty.Value(), TreatSystem::Status::Show);
}

TEST_F(TutorialStepsTest, AnEventClickSaysWhatTheTapDoesAboveItsTarget) {
    SceneObject& upgrades = Registered(TutorialIdent::HUD_UpgradeBtn);
    Run(R"(<TutorialEntityEventClickWait name="Click" ident="HUD_UpgradeBtn" active="false">
             <TutorialHole hole-id="maskTrans" paw-id="clickobj"/>
             <Object id="toast" size="400 120" active="false"><Object id="upTail"/><Object id="downTail"/></Object>
           </TutorialEntityEventClickWait>)");
    Play("wait 0.2");
    SceneObject* click = Running("Click");
    ASSERT_NE(click, nullptr);
    const Rect button = Canvas::ScreenRect(upgrades);
    const Rect toast = Canvas::ScreenRect(*click->FindDescendant("toast"));
    // Screen y grows upwards, so a toast whose lower edge is above the button's upper edge stands
    // over it. Its tail must then point down, towards the button.
    EXPECT_GT(toast.min.y, button.max.y);
    EXPECT_LT(toast.min.x, button.Center().x);
    EXPECT_TRUE(click->FindDescendant("downTail")->IsActive());
    EXPECT_FALSE(click->FindDescendant("upTail")->IsActive());
    // The one tap has to do two things: end the step, and reach the button beneath, which opens
    // the upgrades popup.
    TapAt(button.Center());
    Play("wait 0.2");
    EXPECT_TRUE(Reached("Last"));
    EXPECT_TRUE(driver->StepUntil([] { return GameRoot::UISystem().GetShownUI<PopupUpgrades>() != nullptr; }));
}

}  // namespace
