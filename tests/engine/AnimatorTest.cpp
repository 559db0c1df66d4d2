/*
 * Plays small animator controllers, written as XML by each test, on a scene with a Box and its
 * child Lid, and checks poses and the order of events. Start builds the scene and attaches
 * listeners that write "+" for a state entered and "-" for one left into the AnimationEar's text.
 * Events in the XML call the ear's methods and add to the same text, so one string shows how
 * states and events follow each other. Time moves only through Step, Wait and the engine's own
 * Step.
 */
#include <cmath>
#include <tuple>
#include <vector>

#include "core/ContentError.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {

// Receives the calls that events make by name. Describe publishes the two methods, and the
// registration below lets the XML attach the component by its class name.
class AnimationEar : public Component {
public:
    void Describe(Fields& fields) override {
        fields.TextMethod("Say", [this](const std::string& word) { heard += word; });
        fields.Method("Hide", [this] { SetActive(false); });
    }
    std::string heard;
};
REGISTER_COMPONENT(AnimationEar);

class AnimatorTest : public EngineTest {
protected:
    // The content has to be written before the object that names it is made. The listeners come
    // after Instantiate and still hear the first state, because it is entered only in a later
    // step. The Lid's resting pose, which the expectations build on, is position 0 5, scale 2 and
    // the sprite "shut".
    Animator& Start(const std::string& states) {
        WriteContent("animations/Test.xml", "<animator>" + states + "</animator>");
        WriteContent("sprites/test.xml", R"(<sprites atlas="A"><sprite name="shut" glyph="📦" size="8"/>
                                            <sprite name="open" glyph="🎁" size="8"/></sprites>)");
        auto& animator = *Instantiate(R"(<Animator name="Box" controller="Test"><with class="AnimationEar"/>
                                           <SpriteRenderer name="Lid" sprite="shut" pos="0 5" scale="2"/></Animator>)")
                              .Get<Animator>();
        animator.stateEntered.Add(&animator,
                                  [this](const AnimatorStateInfo& s) { Heard().append("+").append(s.name); });
        animator.stateExited.Add(&animator, [this](const AnimatorStateInfo& s) { Heard().append("-").append(s.name); });
        return animator;
    }
    std::string& Heard() { return Find("Box").Get<AnimationEar>()->heard; }
    SceneObject& Lid() { return Find("Lid"); }
};

TEST_F(AnimatorTest, TracksWorkFromTheRestingPoseAndReturnToIt) {
    Animator& animator = Start(R"(<state name="Idle"/>
        <state name="Open">
          <track target="Lid" property="y" keys="0: 0; 1: 4"/> <track target="Lid" property="scale" keys="0: 1; 1: 3 1"/>
          <track target="Lid" property="sprite" keys="0: shut; 0.4: open"/>
          <track target="Lid" property="alpha" keys="0: 1; 1: 0"/> <track target="Lid" property="active" keys="0: true; 1: false"/>
          <track target="Missing" property="x" keys="0: 1"/>
        </state>)");
    const auto& look = *Lid().Get<SpriteRenderer>();
    // Halfway through a state of one second. The y track gives 2, added to the resting 5. The
    // scale track gives 2 and 1, each multiplied by the resting 2. The sprite has changed already,
    // at 0.4.
    animator.Play("Open", 0, 0.5f);
    EXPECT_EQ(Lid().LocalPosition(), Vec2(0, 7));
    EXPECT_EQ(Lid().LocalScale(), Vec2(4, 2));
    EXPECT_EQ(look.sprite.Name(), "open");
    EXPECT_EQ(look.color.a, 0.5f);

    // A position set from outside while a track runs becomes the new resting value: the track's
    // final 4 is added to 20, and x, which has no track, stays at 1.
    Lid().SetLocalPosition({1, 20});
    Wait(1.5);
    EXPECT_EQ(Lid().LocalPosition(), Vec2(1, 24));
    EXPECT_FALSE(Lid().IsActive());
    EXPECT_NEAR(animator.NormalizedTime(), 2, 0.01f);

    // Idle has no tracks, so the channels that Open drove go back to rest, with y at the 20 set
    // meanwhile and not at the first 5.
    animator.Play("Idle");
    EXPECT_EQ(Lid().LocalPosition(), Vec2(1, 20));
    EXPECT_EQ(Lid().LocalScale(), Vec2(2, 2));
    EXPECT_EQ(look.sprite.Name(), "shut");
    EXPECT_TRUE(Lid().IsActive());
}

TEST_F(AnimatorTest, AChannelShowsTheTrackOfWhicheverStateIsPlaying) {
    Animator& animator = Start(R"(<state name="Up">
          <track target="Lid" property="y" keys="0: 0; 1: 4"/> <track target="Lid" property="alpha" keys="0: 1; 1: 0"/>
        </state>
        <state name="Down">
          <track target="Lid" property="y" keys="0: 0; 1: -4"/> <track target="Lid" property="alpha" keys="0: 0; 1: 1"/>
        </state>)");
    const auto& look = *Lid().Get<SpriteRenderer>();
    // A quarter of the way, Up adds 1 to the resting 5 and Down takes 1 away. Up comes a second
    // time to show that nothing is left over from Down.
    for (const auto& [state, y, alpha] : {std::tuple{"Up", 6.f, 0.75f}, {"Down", 4.f, 0.25f}, {"Up", 6.f, 0.75f}}) {
        animator.Play(state, 0, 0.25f);
        EXPECT_EQ(Lid().LocalPosition().y, y) << state;
        EXPECT_EQ(look.color.a, alpha) << state;
    }
}

TEST_F(AnimatorTest, APopupShowsHidesAndStartsOverWhileTimeStandsStill) {
    WriteContent("animations/Shared.xml", R"(<animator unscaled="true">
        <state name="Init" next="Idle"/> <state name="Idle"/> <state name="Hide"/></animator>)");
    // The state Hide given here replaces the one of the same name from the included file, while
    // Init, Idle and the unscaled clock are taken over from it.
    Animator& animator = Start(R"(<include src="Shared"/>
        <state name="Hide" next="Idle"><track property="scale" keys="0: 1; 0.2: 0"/></state>)");
    // Leaving Hide switches the object off from within the handler. That is why no "+Idle" follows
    // "-Hide" below, although Hide names Idle as its next state.
    animator.stateExited.Add(&animator, [&](const AnimatorStateInfo& s) { animator.SetActive(s.name != "Hide"); });
    Time::SetScale(0);
    Step();
    EXPECT_EQ(Heard(), "+Init");
    Step();
    animator.PlayFromStart("Hide");
    // The request to play Hide is not heard yet; leaving Idle and entering Hide follow in the next
    // step.
    EXPECT_EQ(Heard(), "+Init-Init+Idle");

    Wait(1);
    EXPECT_EQ(std::exchange(Heard(), ""), "+Init-Init+Idle-Idle+Hide-Hide");
    // Hide had shrunk the object to 0; switched off, it is back at its resting scale, ready to be
    // shown again.
    EXPECT_EQ(animator.Object().LocalScale(), Vec2(1, 1));
    animator.SetActive(true);
    Step(2);
    EXPECT_EQ(Heard(), "+Init-Init+Idle");
}

TEST_F(AnimatorTest, EventsFireOnceARoundAndNeverWhenSkipped) {
    Animator& animator = Start(R"(
        <state name="Loop" length="0.5" loop="true">
          <event time="0" call="Say" arg="a"/> <event time="0.25" call="Say" arg="b"/> <event time="0.5" call="Say" arg="c"/>
        </state>
        <state name="Once"><event time="0.1" call="Hide"/> <event time="0.1" call="Say" arg="x"/></state>)");
    Wait(1.1);
    // At 0.5 and again at 1.0 a round ends and the next begins, so "c" and "a" fall on the same
    // moment, and the end of the old round comes first.
    EXPECT_EQ(std::exchange(Heard(), ""), "+Loopabcabca");
    // Starting at the end passes over the events at 0.1, so Hide is not called and the animator
    // runs on.
    animator.Play("Once", 0, 1);
    Wait(1);
    EXPECT_TRUE(animator.IsRunning());
    animator.PlayFromStart("Once");
    Wait(1);
    EXPECT_FALSE(animator.IsRunning());
    // Starting the same state over is heard as a second entry without an exit. Hide is called
    // first and switches the object off, so the "x" due at the same time is never said.
    EXPECT_EQ(Heard(), "-Loop+Once+Once");
}

TEST_F(AnimatorTest, TriggersAndBoolsChooseTheState) {
    Animator& animator =
        Start(R"(<state name="Idle"/> <state name="Run" length="1"/> <state name="Hop" length="0.1" next="Idle"/>
        <transition from="*" to="Hop" trigger="Hop"/> <transition from="*" to="Run" if="Fast"/>
        <transition from="Run" to="Idle" unless="Fast" at-end="true"/>)");
    // The trigger is used up by one transition: after Hop has led back to Idle, the second in
    // which nothing else is set brings no further Hop.
    animator.SetTrigger("Hop");
    Wait(1);
    animator.SetBool("Fast", true);
    Wait(0.5);
    animator.SetBool("Fast", false);
    // At speed 0 Run stays halfway. Fast is off by now, but the transition to Idle waits for the
    // end, which 0.3 seconds at double speed then reach.
    animator.SetSpeed(0);
    Wait(1);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 0.02f);
    animator.SetSpeed(2);
    Wait(0.3);
    EXPECT_EQ(Heard(), "+Idle-Idle+Hop-Hop+Idle-Idle+Run-Run+Idle");
}

TEST_F(AnimatorTest, LayersRunSideBySideAndLoopsMoveInEveryDrawnFrame) {
    Animator& animator = Start(R"(
        <state name="Bob" loop="true"><track target="Lid" property="x" keys="0: 0; 1: 60"/></state>
        <state name="Lean"><track target="Lid" property="angle" keys="0: 9"/></state>
        <state name="Both" like="Bob Lean" speed="2"/>
        <layer><state name="Off"/><state name="Tip"><track target="Lid" property="angle" keys="0: 45"/></state></layer>)");
    animator.Play("Both");
    for (int frame = 1; frame < 40; ++frame) {
        engine->Step(kFrameSeconds, [] {});
        // Asking for the state that is already playing must not restart it, or x would never get
        // beyond its first step.
        animator.Play("Both");
        // Here x is just at the turn from 60 to 0, where rounding decides which of the two is
        // shown.
        if (frame == 30) continue;
        ASSERT_NEAR(Lid().LocalPosition().x, frame * 2 % 60, 0.01f);
    }
    // No layer is given, yet the state is found in the second one, and the first layer plays on.
    // Both set the angle: the later layer's 45 wins, and once Off has no track for it, the 9 from
    // below shows again.
    animator.Play("Tip");
    EXPECT_TRUE(animator.IsInState("Both") && animator.IsInState("Tip", 1));
    EXPECT_EQ(Lid().LocalAngle(), 45);
    animator.Play("Off", 1);
    EXPECT_EQ(Lid().LocalAngle(), 9);
}

TEST_F(AnimatorTest, ALoopNobodyWatchesKeepsTimeHoldsStillWhenDisabledAndIsHeardAndShownAtOnce) {
    Animator& animator = Start(R"(<state name="Bob" length="2" loop="true">
          <track target="Lid" property="x" keys="0: 0; 2: 60"/></state>)");
    Wait(3);
    EXPECT_NEAR(animator.NormalizedTime(), 1.5f, 0.01f);
    animator.SetSpeed(2);
    Wait(1);
    EXPECT_NEAR(animator.NormalizedTime(), 2.5f, 0.01f);
    animator.SetEnabled(false);
    Wait(1);
    animator.SetEnabled(true);
    EXPECT_NEAR(animator.NormalizedTime(), 2.5f, 0.01f);

    Wait(1);
    std::vector<float> heard;
    animator.stateUpdated.Add(&animator,
                              [&](const AnimatorStateInfo& state) { heard.push_back(state.normalizedTime); });
    Step();
    ASSERT_EQ(heard.size(), 1u);
    // The 3.5 rounds passed so far, with the disabled second left out, plus one frame at double
    // speed over a length of 2 seconds.
    EXPECT_NEAR(heard.front(), 3.5f + 2 * kFrameSeconds / 2, 0.01f);

    animator.stateUpdated.Clear();
    Wait(1);
    for (int frame = 1; frame <= 5; ++frame) {
        engine->Step(kFrameSeconds, [] {});
        // In seconds of the state: 7 before the listener came, 2 for the second just waited, and
        // two frames' worth for each step. The remainder after division by 2, times 30, is x.
        const double seconds = 9 + 2 * kFrameSeconds * (1 + frame);
        ASSERT_NEAR(Lid().LocalPosition().x, std::fmod(seconds, 2) * 30, 0.05f) << frame;
    }
}

TEST_F(AnimatorTest, MistakesAreReportedWithTheirLine) {
    for (const std::string mistake : {R"(<state name="B" next="C"/>)", R"(<state name="B" like="C"/>)",
                                      R"(<state name="B"><track property="x" keys="0: left"/></state>)",
                                      R"(<transition from="A" to="A"/>)", R"(<include src="Bad"/>)", "<layer/>"}) {
        WriteContent("animations/Bad.xml", "<animator><state name='A'/>\n" + mistake + "</animator>");
        try {
            AnimatorController::Get("Bad");
            ADD_FAILURE() << mistake;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("Bad.xml:2"), std::string::npos) << error.what();
        }
    }
}

TEST_F(AnimatorTest, TheGamesOwnControllersLoad) {
    // The expectation does not stop the loop, so one broken controller does not hide the others.
    for (const std::string& address : AnimatorController::Addresses())
        EXPECT_NO_THROW(AnimatorController::Get(address));
}

}  // namespace
