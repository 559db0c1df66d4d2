/*
 * Runs eases, curves and tweens and checks values at moments worked out by hand, which is why the
 * fixture's slides are linear. The fixture holds one box to move and a string to which callbacks
 * append a mark, so comparing that string shows which callbacks ran, how often and in what order.
 * Tests build a tween, advance time with Step or Wait, then read the box and the marks.
 */
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace {

class TweenTest : public EngineTest {
protected:
    // The callback belongs to the fixture's scope and not to the box, so a mark can still be made
    // once the box is destroyed.
    Callback<> Note(char mark) {
        return {owner, [this, mark] { notes += mark; }};
    }
    Tween SlideTo(float x, float seconds) { return Tweens::LocalMoveX(box, x, seconds).SetEase(Ease::Linear); }
    float X() const { return box->LocalPosition().x; }

    Scope owner;
    Ref<SceneObject> box = SceneObject::Create("Box");
    std::string notes;
};

TEST(EaseTest, EveryEaseRunsFromZeroToOneWithoutJumps) {
    for (const Ease ease : EnumValues<Ease>()) {
        for (int step = 0; step < 1000; ++step) {
            ASSERT_NEAR(Evaluate(ease, step / 1000.0f), Evaluate(ease, (step + 1) / 1000.0f), 0.05f) << EnumName(ease);
        }
    }
    // With no ease set, the value is that of a quadratic ease-out: 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Unset, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.25f), 0.0625f);
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.58f), 1.1f, 0.001f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.5f), 0.765625f, 0.001f);
}

TEST(EaseTest, CurvesEaseBetweenKeysAndRefuseBadText) {
    Curve curve;
    ASSERT_TRUE(ParseField("0: 1; 1: 3; 2: 7 InQuad", curve));
    // An ease named at a key shapes the stretch leading to it: at 1.5, InQuad gives 3 + 4 * 0.25 =
    // 4. Times beyond the keys take the nearest key's value.
    for (const auto& [time, value] : {std::pair{-1.f, 1.f}, {0.5f, 2.f}, {1.5f, 4.f}, {9.f, 7.f}}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(time), value);
    }
    for (const char* bad : {"", "1", "1: 0; 0: 1", "0: x", "0: 1 Wobble"}) EXPECT_FALSE(ParseField(bad, curve)) << bad;
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsOnTime) {
    const Tween tween = SlideTo(20, 0.5f).SetDelay(0.5f).OnStart(Note('s')).OnComplete(Note('c')).OnKill(Note('k'));
    Step(15);
    // Moved during the delay, the box must slide from 10 and not from 0, so halfway it is at 15.
    box->SetLocalPosition({10, 3});
    Step(30);
    EXPECT_NEAR(X(), 15, 0.01f);
    Step(15);
    EXPECT_EQ(box->LocalPosition(), Vec2(20, 3));
    EXPECT_EQ(notes, "sck");
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, AKeptSequenceRestartsFromItsFirstValues) {
    const Tween sequence = Tweens::Sequence(owner).SetAutoKill(false).AppendCallback(Note('a')).Append(SlideTo(10, 1));
    // Join starts the scaling together with the slide before it. The slide ends at 1, b comes at
    // 2, and the slide back is halfway at 2.5.
    sequence.Join(Tweens::Scale(box, 2, 0.5f)).AppendInterval(1).AppendCallback(Note('b')).Append(SlideTo(0, 1));
    Wait(2.5);
    EXPECT_NEAR(X(), 5, 0.01f);

    sequence.Restart();
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(box->LocalScale(), Vec2(1, 1));
    sequence.Complete();
    EXPECT_EQ(notes, "abab");
    EXPECT_EQ(box->LocalScale(), Vec2(2, 2));
    EXPECT_TRUE(sequence.IsActive() && sequence.IsComplete());
}

TEST_F(TweenTest, SequencesLoopBothWays) {
    // At 1.25 a restarted pass is a quarter done, at 2.5, while a yoyo is on its way back, at 7.5,
    // and has not repeated its opening callback.
    for (const auto& [type, x, marks] : {std::tuple{LoopType::Restart, 2.5f, "aa"}, {LoopType::Yoyo, 7.5f, "a"}}) {
        notes.clear();
        box->SetLocalPosition({0, 0});
        Tweens::Sequence(owner)
            .AppendCallback(Note('a'))
            .Append(SlideTo(10, 1))
            .SetLoops(Tween::kForever, type)
            .SetId("loop");
        Wait(1.25);
        EXPECT_NEAR(X(), x, 0.01f);
        EXPECT_EQ(notes, marks);
        Wait(1);
        EXPECT_NEAR(X(), 2.5f, 0.01f);
        Tweens::Kill("loop");
    }
}

TEST_F(TweenTest, APauseAtTheEndOfAPassHoldsItThere) {
    // At 60 steps a second, 0.11 seconds ends between two steps, yet the pause must hold the box
    // at exactly 10.
    Tween tween = SlideTo(10, 0.11f).SetLoops(2, LoopType::Yoyo).OnComplete(Note('c'));
    tween.OnStepComplete({owner, [tween] { tween.Pause(); }});
    Wait(1);
    EXPECT_EQ(X(), 10);
    tween.Play();
    Wait(1);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(notes, "c");
}

TEST_F(TweenTest, ACallbackMayKillOrRestartItsOwnSequence) {
    const Tween killed = Tweens::Sequence(owner).OnKill(Note('k'));
    killed.AppendCallback({owner, [killed] { killed.Kill(); }}).AppendCallback(Note('x')).OnComplete(Note('x'));
    const Tween again = Tweens::DelayedCall(0.5f, Note('r'));
    // Each completion starts the half second again, so r is noted at 0.5, 1 and 1.5.
    again.OnComplete({owner, [again] { again.Restart(); }});
    Wait(1.6);
    EXPECT_EQ(notes, "krrr");
}

TEST_F(TweenTest, NothingIsTouchedAfterItsOwnerEnds) {
    auto& look = box->Add<SpriteRenderer>();
    auto other = std::make_unique<Scope>();
    SlideTo(10, 1).OnComplete(Note('x')).OnKill(Note('k'));
    Tweens::Sequence(owner).Append(Tweens::Fade(&look, 0, 1)).Append(SlideTo(0, 1)).OnComplete(Note('c'));
    Tweens::Sequence(*other).AppendInterval(1).AppendCallback(Note('x'));
    Wait(0.5);
    EXPECT_NEAR(look.color.a, 0.25f, 0.01f);

    box->Destroy();
    other.reset();
    Wait(2);
    SlideTo(1, 0).OnComplete(Note('x'));
    Step();
    EXPECT_EQ(notes, "kc");
}

TEST_F(TweenTest, OnlyUnscaledTweensRunWhileTimeStandsStill) {
    Time::SetScale(0);
    SlideTo(10, 0.1f);
    box->SetLocalAngle(350);
    Tweens::Rotate(box, 10, 0.1f).SetUnscaled();
    Wait(1);
    EXPECT_EQ(X(), 0);
    // The turn takes the short way, 20 degrees on from 350, and does not wrap to 10.
    EXPECT_FLOAT_EQ(box->LocalAngle(), 370);
    EXPECT_TRUE(Tweens::IsTweening(box));
    Tweens::Kill(box);
    EXPECT_FALSE(Tweens::IsTweening(box));
}

TEST_F(TweenTest, JumpsArcAndShakesEndWhereTheyBegan) {
    Tweens::Jump(box, {10, 0}, 3, 1, 1);
    Wait(0.5);
    EXPECT_NEAR(Distance(box->Position(), {5, 3}), 0, 0.01f);
    Wait(0.5);
    Tweens::Shake(box, 0.5f, 8, 60);
    Step(3);
    EXPECT_GT(Distance(box->Position(), {10, 0}), 1);
    // This shake begins while the box is displaced by the first, and must still settle at the
    // original place.
    Tweens::Shake(box, 0.5f, 8, 60);
    Wait(1);
    EXPECT_NEAR(Distance(box->Position(), {10, 0}), 0, 0.001f);
}

}  // namespace
