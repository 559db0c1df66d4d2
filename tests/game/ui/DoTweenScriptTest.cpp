/*
 * Drives a tween component through steps written as text in a scene description, and checks its
 * timing, the steps it passes over and the lines its parser refuses. Make builds one object, ties
 * the component's callback to a counter and returns the component. The tests then let time pass
 * and compare the counter and the object's position.
 */
#include "engine/scene/SceneObject.h"
#include "game/ui/widgets/DoTweenScriptComponent.h"
#include "support/UITest.h"

namespace {

class DoTweenScriptTest : public UITest {
protected:
    DoTweenScriptComponent& Make(std::string_view steps, std::string_view extra = "") {
        Show("<Object name=\"o\" size=\"100\"><with class=\"DoTweenScriptComponent\" steps=\"" + std::string(steps) +
             "\" " + std::string(extra) + "/></Object>");
        DoTweenScriptComponent& tween = Get<DoTweenScriptComponent>("o");
        tween.Callback.Add(scope, [this] { ++called; });
        return tween;
    }
    Scope scope;
    int called = 0;
};

TEST_F(DoTweenScriptTest, StepsRunOneAfterAnotherWithTheirWaits) {
    DoTweenScriptComponent& tween = Make("DelayCallback 0.5 delay=0.2; LocalMoveX 100 0.5");
    Wait(0.15);
    EXPECT_EQ(called, 0);
    Wait(0.1);
    EXPECT_EQ(called, 1);
    Wait(0.3);
    // Now at 0.55 s. The callback step holds the line until 0.2 + 0.5 = 0.7 s, and the move then
    // ends at 1.2 s, before the next check at 1.3 s.
    EXPECT_NEAR(Find("o").LocalPosition().x, 0, 1) << "the move waits for the callback step's time";
    Wait(0.75);
    EXPECT_NEAR(Find("o").LocalPosition().x, 100, 0.5);
    EXPECT_EQ(tween.TweensLength(), 2);
    EXPECT_EQ(tween.GetInfo(1)->Value, 100);
    EXPECT_EQ(tween.GetInfo(2), nullptr);
}

TEST_F(DoTweenScriptTest, AFadeWithNothingToFadeIsSkippedWithItsDelayAndAKilledOneStaysStill) {
    DoTweenScriptComponent& tween = Make("Alpha 0 0.3 delay=0.4; DelayCallback 0", "auto-play=\"false\"");
    Wait(0.1);
    EXPECT_EQ(called, 0) << "without auto-play it waits";
    tween.Play();
    Wait(0.05);
    // The fade's 0.4 s delay and 0.3 s length would put the callback at 0.7 s. A count of 1 after
    // 0.05 s shows that neither was waited for.
    EXPECT_EQ(called, 1);
    tween.Kill();
    tween.Restart();
    Wait(0.2);
    EXPECT_EQ(called, 1);
}

TEST_F(DoTweenScriptTest, ABadStepIsALoadError) {
    DoTweenScriptComponent::DoTweenInfo info;
    EXPECT_FALSE(ParseField("Bounce 1 0.2", info));
    EXPECT_FALSE(ParseField("Scale 1.2 0.2", info)) << "a scale takes two numbers and its seconds";
    EXPECT_TRUE(ParseField("Scale 1.2 1.2 0.2 OutBack delay=0.1", info));
    EXPECT_FLOAT_EQ(info.Delay, 0.1f);
    EXPECT_EQ(info.EaseType, Ease::OutBack);
}

}  // namespace
