/*
 * Feeds pointer events to Input and checks what each frame reports, then checks which box a point
 * query finds in a scene. Fed events show up only once BeginFrame is called.
 */
#include "engine/input/Input.h"

#include "engine/input/BoxCollider.h"
#include "support/EngineTest.h"

TEST(Input, TapsFedAtOnceAreSeenOneEdgeAFrame) {
    Input input;
    for (float x : {10.0f, 20.0f}) {
        input.FeedPointerDown(Input::kMouse, {x, 0});
        input.FeedPointerUp(Input::kMouse, {x, 0});
    }
    // Four edges were queued before any frame, so they take four frames: down and up at 10, then
    // down and up at 20.
    for (float x : {10.0f, 20.0f}) {
        input.BeginFrame();
        EXPECT_TRUE(input.PointerPressed() && input.PointerHeld() && !input.PointerReleased());
        input.BeginFrame();
        EXPECT_TRUE(!input.PointerPressed() && !input.PointerHeld() && input.PointerReleased());
        EXPECT_EQ(input.PointerPosition().x, x);
    }
    input.BeginFrame();
    EXPECT_TRUE(input.Touches().empty());
}

TEST(Input, FingersMoveApartAndAreCanceledTogether) {
    Input input;
    input.FeedPointerDown(0, {0, 0});
    input.FeedPointerDown(1, {50, 0});
    input.BeginFrame();
    input.FeedPointerMove(1, {60, 0});
    // Moves within one frame add up: from 50 by way of 60 to 75 is a delta of 25.
    input.FeedPointerMove(1, {75, 0});
    input.BeginFrame();
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.Touches()[1].delta, Vec2(25, 0));

    input.FeedCancel();
    input.BeginFrame();
    for (const Touch& touch : input.Touches()) EXPECT_EQ(touch.phase, TouchPhase::Canceled);
}

using BoxColliderTest = EngineTest;

TEST_F(BoxColliderTest, ThePointQueryGivesTheNearestRunningBox) {
    Instantiate(R"(<Object>
      <BoxCollider name="front" pos="0 -0.2"/>
      <BoxCollider name="back" box="1 1" offset="0.5 0" scale="-2 2"/>
      <BoxCollider name="urgent" pos="0 0.3" priority="1" active="false"/>
    </Object>)");
    // The negative scale mirrors the back box, offset included, to x from -2 to 0. Where boxes
    // overlap, the lower one wins unless another has a higher priority.
    const auto at = [](Vec2 point) { return BoxCollider::At(point) ? BoxCollider::At(point)->Object().Name() : ""; };
    EXPECT_EQ(at({-0.1f, 0}), "front");
    EXPECT_EQ(at({-1.9f, 0}), "back");
    EXPECT_EQ(at({1, 0}), "");

    Find("urgent").SetActive(true);
    EXPECT_EQ(at({-0.1f, 0}), "urgent");
    Find("urgent").Destroy();
    Step();
    EXPECT_EQ(at({-0.1f, 0}), "front");
}
