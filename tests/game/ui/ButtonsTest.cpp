/*
 * Tests the game's button widgets by showing small layouts and then tapping, holding or switching
 * them. Each test builds its widget from XML, acts through the finger or through the widget's
 * methods, and reads back the state of the button and its parts. Time matters in several of them:
 * some effects must be there at once, others after a frame or once an animation has played.
 */
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Toggle.h"
#include "game/frame/MvUtility.h"
#include "game/ui/widgets/Buttons.h"
#include "support/UITest.h"

namespace {

class ButtonsTest : public UITest {
protected:
    // Passed along with each callback that the tests hook to a widget.
    Scope scope;
};

// The side padding of 30 is what the centring test sees drop to 0, and OneClick is what makes the
// second tap go unanswered.
constexpr std::string_view kRewardButton = R"(
<Button name="reward" size="300 120" class="ButtonIconText" OneClick="true" btn=".">
  <Row id="layout" padding="30 0 30 0" gap="10">
    <Image id="icon" size="60 60" sprite="icon_gem"/>
    <Label id="text" style="button"/>
  </Row>
</Button>)";

TEST_F(ButtonsTest, AOneClickRewardButtonAnswersOnceUntilItIsShownAgain) {
    Show(kRewardButton);
    ButtonIconText& button = Get<ButtonIconText>("reward");
    int clicks = 0;
    button.OnClick = {scope, [&clicks] { ++clicks; }};
    Tap("reward");
    Tap("reward");
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.GetBtn()->Interactable());
    EXPECT_FALSE(button.OnClick) << "the callback is dropped with the one click";

    // The first click dropped the callback, so it has to be set again; showing the button anew
    // brings back the answering but not the callback.
    button.OnClick = {scope, [&clicks] { ++clicks; }};
    Find("reward").SetActive(false);
    Find("reward").SetActive(true);
    Step();
    Tap("reward");
    EXPECT_EQ(clicks, 2) << "shown again, it answers again";
}

TEST_F(ButtonsTest, TheRewardButtonWritesItsAmountAndCentresATextWithoutIcon) {
    Show(kRewardButton);
    ButtonIconText& button = Get<ButtonIconText>("reward");
    button.SetCnt(BigInt(1234567), true);
    EXPECT_EQ(button.GetText()->Text(), Morvasta::MvUtility::CalculateMoneyToString(BigInt(1234567)));
    // Guards the comparison above: if the formatter gave back plain digits, that check alone
    // couldn't tell the short form from the full one.
    EXPECT_NE(button.GetText()->Text(), "1234567");
    button.SetCnt(BigInt(1234567), false);
    EXPECT_EQ(button.GetText()->Text(), "1234567");
    button.SetCnt("x5");
    EXPECT_EQ(button.GetText()->Text(), "x5");

    button.SetBtnEnable(false);
    // Sets the sprite that is already there, so nothing changes but the side effect under test:
    // the button, switched off just before, can be pressed again.
    button.SetIcon(button.GetImage()->Sprite());
    EXPECT_TRUE(button.GetBtn()->Interactable()) << "a new icon makes the button answer again";

    const Layout& layout = Get<Layout>("layout");
    EXPECT_EQ(layout.Padding().left, 30);
    // Hiding the icon doesn't change the padding by itself; the button looks at it when it is
    // shown, hence the switch off and on. No frame is stepped, so the new padding must be there at
    // once.
    button.GetImage()->Object().SetActive(false);
    Find("reward").SetActive(false);
    Find("reward").SetActive(true);
    EXPECT_EQ(layout.Padding().left, 0);
    EXPECT_EQ(layout.Padding().right, 0);
}

constexpr std::string_view kBottomButton = R"(
<Button name="bottom" size="200 200" class="BottomComponent" btn="." lockAni="lockObj">
  <Image id="lockObj" size="120" sprite="icon_lock">
    <with class="Animator" controller="UI/BottomLock"/>
    ${observer}
  </Image>
  <Label id="TimeObj" style="small" text="12:00"/>
</Button>)";

// Fills the placeholder with an observer for the lock's animator or with nothing. The 11 is the
// length of the placeholder, which has to be replaced whole for the XML to parse as meant.
std::string BottomButton(bool observed) {
    std::string xml(kBottomButton);
    xml.replace(xml.find("${observer}"), 11, observed ? R"(<with class="StateMachineObserver"/>)" : "");
    return xml;
}

// The observer is what reports that the animation has played. With it the lock is hidden
// afterwards; without it nobody tells the button, and the lock object stays active.
TEST_F(ButtonsTest, ABottomButtonsLockGoesWhenItsUnlockAnimationHasPlayed) {
    for (const bool observed : {true, false}) {
        SCOPED_TRACE(observed ? "with an observer" : "without an observer");
        SceneObject& made = Show(BottomButton(observed));
        BottomComponent& bottom = *made.Get<BottomComponent>();
        const Button& button = *made.Get<Button>();
        bottom.Set(true);
        EXPECT_TRUE(bottom.LockState());
        EXPECT_FALSE(button.Interactable());
        EXPECT_TRUE(Find("lockObj").IsActive());
        EXPECT_FALSE(made.FindDescendant("TimeObj")->IsActive());

        bottom.UnLock();
        EXPECT_TRUE(button.Interactable()) << "the button answers at once";
        EXPECT_TRUE(made.FindDescendant("TimeObj")->IsActive());
        EXPECT_TRUE(bottom.LockState()) << "unlocking plays the animation and leaves the state";
        // Looks in the middle of the animation first, then 1.7 seconds after UnLock in all, when
        // it has played out.
        Wait(0.2);
        EXPECT_TRUE(made.FindDescendant("lockObj")->IsActive()) << "the lock stays while its animation plays";
        Wait(1.5);
        EXPECT_EQ(made.FindDescendant("lockObj")->IsActive(), !observed);

        // Set(false) hides the lock without any animation, so it also clears the one left standing
        // in the round without an observer.
        bottom.Set(false);
        EXPECT_FALSE(made.FindDescendant("lockObj")->IsActive());
        bottom.Lock();
        EXPECT_FALSE(button.Interactable());
        EXPECT_TRUE(made.FindDescendant("lockObj")->IsActive());
        // Both rounds use the same names. The first button is destroyed and a frame passed, so
        // that Find in the second round can't meet the old lock.
        made.Destroy();
        Step();
    }
}

TEST_F(ButtonsTest, AScaledButtonShrinksUnderTheFingerAndComesBackWhenItSlidesOff) {
    // The pressed factors apply to the button's own scale and don't replace it: from 2 they lead
    // to 2 x 0.5 = 1 across and 2 x 0.8 = 1.6 down.
    Show(R"(<Button name="b" size="300 120" scale="2"><with class="ButtonScale" pressed="0.5 0.8"/></Button>)");
    SceneObject& button = Find("b");
    const Vec2 centre = RectOf("b").Center();
    Input::Get().FeedPointerDown(Input::kMouse, centre);
    Wait(0.2);
    EXPECT_NEAR(button.LocalScale().x, 1, 0.01);
    EXPECT_NEAR(button.LocalScale().y, 1.6f, 0.01);
    // At scale 2 the button is 600 wide and reaches 300 from its centre, so a move of 600 takes
    // the finger well off it while it stays pressed.
    Input::Get().FeedPointerMove(Input::kMouse, centre + Vec2{600, 0});
    Wait(0.2);
    EXPECT_NEAR(button.LocalScale().x, 2, 0.01) << "off the button it comes back";
    Input::Get().FeedPointerMove(Input::kMouse, centre);
    Wait(0.2);
    EXPECT_NEAR(button.LocalScale().x, 1, 0.01) << "back on, it shrinks again";
    button.SetActive(false);
    // Compared exactly and without a wait: a button that is switched off can't animate back, so it
    // has to take its resting scale immediately or it would be shown again shrunken.
    EXPECT_EQ(button.LocalScale(), (Vec2{2, 2})) << "switched off, it rests at once";
    button.SetActive(true);
    // The pointer has been down since the start of the test and is let go of before the next
    // layout is shown.
    Lift();

    Show(R"(<Object name="plain" size="100"><with class="ButtonScale"/></Object>)");
    // Gives the component a frame in which to find that there is no button and remove itself.
    Step();
    EXPECT_EQ(Find("plain").Get<ButtonScale>(), nullptr) << "without a button it takes itself off";
}

// The icons follow the toggle whoever changes it, but the callback is kept for one case: a tap
// that turns the switch on.
TEST_F(ButtonsTest, ASwitchTellsOnlyThePlayerTurningItOn) {
    Show(R"(<Object name="s" size="200 100" class="SwitchController" switchToggle="toggle" onIcon="on" offIcon="off">
              <Toggle id="toggle" size="150 84"/>
              <Image id="on" size="40" sprite="icon_gem"/>
              <Image id="off" size="40" sprite="icon_lock"/>
            </Object>)");
    SwitchController& control = Get<SwitchController>("s");
    int told = 0;
    control.onClick = {scope, [&told] { ++told; }};
    // Puts the switch into a known state, on, so the first tap below turns it off and the second
    // turns it on again.
    control.SetToggle(true);
    EXPECT_TRUE(Find("on").IsActive());
    EXPECT_FALSE(Find("off").IsActive());
    EXPECT_EQ(told, 0) << "a change from code is not the player's";
    Tap("toggle");
    EXPECT_FALSE(Find("on").IsActive());
    EXPECT_EQ(told, 0) << "turning it off tells nobody";
    Tap("toggle");
    EXPECT_TRUE(Find("on").IsActive());
    EXPECT_EQ(told, 1);
}

}  // namespace
