/*
 * Checks the small components that dress a restaurant scene: sprite animations, faces, tagged
 * clicks, scaling and facility effects. Each test builds its objects from markup, calls the
 * component directly and reads the result from the renderers, labels or objects that it drives.
 * The animation tests switch the component off and pass the time to PlayFrame themselves, so their
 * counts of calls are exact, while the launching pad's delay runs on engine time through Wait.
 */
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "game/restaurant/scene/CharacterParts.h"
#include "game/restaurant/scene/ClickCallback.h"
#include "game/restaurant/scene/FacilityEffects.h"
#include "game/restaurant/scene/ScaleModifier.h"
#include "game/restaurant/scene/SpriteAnimation.h"
#include "support/EngineTest.h"

namespace {

using SceneVisualsTest = EngineTest;

/// Three frames of 0.1 s that loop, one that holds its last frame, and one that hands over to the first.
constexpr std::string_view kAnimated = R"(
<SpriteRenderer id="Sprite" class="SpriteAnimation" IsRandomPlayer="false" OnAwakePlayAniName="Walk"
    infos="Walk: Atlas_Shared/Sparkle Atlas_Shared/Shadow Atlas_Shared/Guide_Arrow;
           Pose!: Atlas_Shared/Shadow Atlas_Shared/Sparkle;
           Hop>Walk: Atlas_Shared/Guide_Arrow*0.2"/>)";

TEST_F(SceneVisualsTest, FramesChangeAtTheirEndTimesAtMostOneACall) {
    SpriteAnimation& animation = *Instantiate(kAnimated).Get<SpriteAnimation>();
    ASSERT_EQ(animation.infos.size(), 3u);
    EXPECT_NEAR(animation.infos[0].TotalPlayTime, 0.3f, 1e-6f);
    // A frame's sectionTime is its end counted from the start of the animation, not its own
    // length: 0.1 + 0.1 for the second.
    EXPECT_NEAR(animation.infos[0].list[1].sectionTime, 0.2f, 1e-6f);

    // Step by hand at 60 frames a second: the first frame is shown for 7 calls, and each later one for 6 or 7.
    animation.SetEnabled(false);
    animation.Play("Walk");
    std::vector<int> shown;
    for (int call = 0; call < 40; ++call) {
        animation.PlayFrame(1.0f / 60);
        shown.push_back(animation.FrameIndex());
    }
    EXPECT_EQ(std::count(shown.begin(), shown.begin() + 14, 0), 7);
    // 0.1 s is exactly 6 calls, so rounding in the summed time decides whether the change comes
    // one call later.
    const auto second = std::count(shown.begin(), shown.begin() + 14, 1);
    EXPECT_TRUE(second == 6 || second == 7) << second;
    // Call 23 is at about 0.38 s, past the 0.3 s that the three frames last.
    EXPECT_EQ(shown[22], 0) << "it loops";
}

TEST_F(SceneVisualsTest, AnEndedAnimationHoldsItsLastFrameOrHandsOver) {
    SpriteAnimation& animation = *Instantiate(kAnimated).Get<SpriteAnimation>();
    SpriteRenderer& renderer = *animation.Object().Get<SpriteRenderer>();
    animation.SetEnabled(false);
    const auto run = [&animation](double seconds) {
        for (int call = 0; call < seconds * 60; ++call) animation.PlayFrame(1.0f / 60);
    };

    animation.Play("Pose");
    // Sixty calls are five times the 0.2 s that Pose lasts, so a loop or a reset would have shown.
    run(1);
    EXPECT_EQ(renderer.sprite.Name(), "Sparkle");
    EXPECT_EQ(animation.CurAniName(), "Pose");

    animation.Play("Hop");
    // Hop has a single frame of 0.2 s, or 12 calls; these 18 carry it past its end and into Walk.
    run(0.3);
    EXPECT_EQ(animation.CurAniName(), "Walk");

    int ended = 0;
    animation.Play("Walk");
    // Walk would loop about three times in this second. With an end action it plays through once,
    // calls the action and stops, so the remaining calls must not raise the count again.
    for (int call = 0; call < 60; ++call) animation.PlayFrame(1.0f / 60, {&animation, [&ended] { ++ended; }});
    EXPECT_EQ(ended, 1) << "a loop action ends the run-through";
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(SceneVisualsTest, ANameThatNoAnimationHasOnlyRestartsTheClock) {
    SpriteAnimation& animation = *Instantiate(kAnimated).Get<SpriteAnimation>();
    animation.SetEnabled(false);
    animation.Play("Walk");
    animation.PlayFrame(0.25f);
    // An unknown name leaves the current animation in place and playing, so a caller cannot stop
    // one this way.
    animation.Play("Nothing");
    EXPECT_EQ(animation.CurAniName(), "Walk");
    EXPECT_TRUE(animation.IsPlaying());

    SpriteAnimation& idle = *Instantiate(R"(<SpriteRenderer class="SpriteAnimation"/>)").Get<SpriteAnimation>();
    idle.Play("");
    EXPECT_FALSE(idle.IsPlaying());
    // Setting a sprite for a name that is not there adds no animation.
    idle.SetSprite("Nothing", {});
    EXPECT_TRUE(idle.infos.empty());
}

TEST_F(SceneVisualsTest, FacesShowOneSetAndAnUnknownFaceHidesBoth) {
    SceneObject& character = Instantiate(R"(
<Object class="CharacterFaceComponent">
  <Object id="normal"/><Object id="normal"/><Object id="smile"/>
</Object>)");
    CharacterFaceComponent& face = *character.Get<CharacterFaceComponent>();
    struct Case {
        int type;
        bool normal;
        bool smile;
    };
    // One character goes through all three faces in turn, so each call must also hide what the one
    // before it showed.
    for (const Case& test : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}}) {
        face.SetFace(test.type);
        for (const auto& part : face.normal) EXPECT_EQ(part->IsActive(), test.normal) << test.type;
        EXPECT_EQ(face.smile[0]->IsActive(), test.smile) << test.type;
    }
}

TEST_F(SceneVisualsTest, AClickReachesOnlyTheHandlerOfItsTag) {
    ClickCallback& click =
        *Instantiate(R"(<BoxCollider class="ClickCallback" targetTagName="Staff"/>)").Get<ClickCallback>();
    int clicks = 0;
    click.OnCallback.Add(&click, [&clicks] { ++clicks; });
    click.Click("Slot", {0, 0});
    click.Click("", {0, 0});
    EXPECT_EQ(clicks, 0);
    click.Click("Staff", {0, 0});
    // This takes no tag and reaches the handler regardless, which makes the second click.
    click.TutorialClick();
    EXPECT_EQ(clicks, 2);
}

TEST_F(SceneVisualsTest, TheScaleModifierHalvesSpritesOnceAndKeepsSlicedOnesTheirDrawnSize) {
    SceneObject& layout = Instantiate(R"(
<Object class="ScaleModifier" multiplier="0.5">
  <SpriteRenderer id="Body" sprite="Atlas_Shared/Shadow" pos="0 1">
    <SpriteRenderer id="Lid" sprite="Atlas_Shared/Sparkle" pos="0 2"/>
  </SpriteRenderer>
  <SpriteRenderer id="Cooker" sprite="Atlas_Shared/Sparkle"/>
  <SpriteRenderer id="Food"/>
  <SpriteRenderer id="Empty"/>
</Object>)");
    // The objects are looked up by id below; the cast only keeps the compiler from warning of an
    // unused variable.
    static_cast<void>(layout);
    // The scaling is done by the time Instantiate returns, as no frame has run. Lid is halved in
    // its own right although its parent is halved too.
    EXPECT_EQ(Find("Body").LocalScale(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(Find("Lid").LocalScale(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(Find("Cooker").LocalScale(), Vec2(1, 1));
    // Food and Empty have the same markup but for their ids, and only Food is halved, so renaming
    // a child can change its scale.
    EXPECT_EQ(Find("Food").LocalScale(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(Find("Empty").LocalScale(), Vec2(1, 1));
}

TEST_F(SceneVisualsTest, FacilityEffectsLaunchGreyAndPassTheirEventsOn) {
    SceneObject& facility = Instantiate(R"(
<Object>
  <Object id="Pad" class="LaunchingPad" targetSRs="Base Top" delayTime="0.15">
    <SpriteRenderer id="Base" sprite="Atlas_Shared/Shadow"/>
    <SpriteRenderer id="Top" sprite="Atlas_Shared/Sparkle"/>
  </Object>
  <Object id="Burst" class="PlayParticles" particles="Spark">
    <ParticleEmitter id="Spark" sprites="Atlas_Shared/Sparkle" burst="4" play-on-activate="false"/>
  </Object>
  <Object class="ReceiveAniEvent_Facility"/>
  <Object class="TextEffect_StoreMoney">
    <Label id="originMoney"/><Label id="addMoney"/>
  </Object>
</Object>)");
    // The pad is inactive from the start, so a search that passes over inactive objects would not
    // find it.
    LaunchingPad& pad = *facility.GetInChildren<LaunchingPad>(Search::IncludeInactive);
    EXPECT_FALSE(pad.Object().IsActive()) << "a pad waits out of sight until it is called";
    int moved = 0;
    pad.Shot({&pad, [&moved] { ++moved; }});
    // The delay is 0.15 s: nothing may happen by 0.1 s, and the action must have run by 0.2 s.
    Wait(0.1);
    EXPECT_EQ(moved, 0);
    Wait(0.1);
    EXPECT_EQ(moved, 1);
    // This greys the renderers named in targetSRs and leaves their objects alone; enabling the pad
    // gives them their colour back.
    pad.SetEnable(false);
    EXPECT_TRUE(Find("Top").Get<SpriteRenderer>()->grey);
    pad.SetEnable(true);
    EXPECT_FALSE(Find("Base").Get<SpriteRenderer>()->grey);

    // The emitter does not start by itself, as play-on-activate is false, so if it is playing,
    // Play started it.
    facility.GetInChildren<PlayParticles>()->Play();
    EXPECT_TRUE(Find("Spark").Get<ParticleEmitter>()->IsPlaying());

    ReceiveAniEvent_Facility& events = *facility.GetInChildren<ReceiveAniEvent_Facility>();
    int changes = 0;
    events.OnEvent.Add(&events, [&changes] { ++changes; });
    // The event is called by its name as text, and the result tells whether that name was found.
    EXPECT_TRUE(events.CallMethod("OnChange"));
    EXPECT_EQ(changes, 1);

    facility.GetInChildren<TextEffect_StoreMoney>()->Set("120", "+30");
    EXPECT_EQ(Find("addMoney").Get<Label>()->Text(), "+30");
}

}  // namespace
