/*
 * Feeds pointer and wheel input to a camera with PanAndZoom, frame by frame, and reads back where
 * the camera stands and how much it shows. The fixture builds the stage and runs one frame, so
 * each test begins with a view already fitted to its bounds. Input that is fed, or a screen that
 * is resized, is followed by a Step before the result is checked. Expected positions at an edge
 * are the bound less half the view: the size itself for y, and size x screen width / height for x.
 */
#include "game/restaurant/scene/PanAndZoom.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/restaurant/scene/ClickCallback.h"
#include "support/EngineTest.h"

namespace {

/// A stage 10 cells wide and 20 high, seen on the reference screen, with a machine two cells wide to tap at (0, 3).
constexpr std::string_view kStageView = R"(
<Object>
  <Camera id="Camera" class="PanAndZoom" orthographic-size="12" useBounds="true"
          boundMinX="-5" boundMaxX="5" boundMinY="-10" boundMaxY="10" focusMoveDuration="2"/>
  <BoxCollider id="Machine" class="ClickCallback" targetTagName="Slot" pos="0 3" scale="2"/>
</Object>)";

class PanAndZoomTest : public EngineTest {
protected:
    // The screen gets its size before the stage is built. The closing Step runs a first frame, by
    // the end of which the layout's size of 12 is cut to what the bounds allow.
    PanAndZoomTest() {
        Screen::Resize(1080, 1920);
        Instantiate(kStageView);
        zoom = Find("Camera").Get<PanAndZoom>();
        camera = Find("Camera").Get<Camera>();
        Step();
    }

    Vec2 Position() const { return camera->Object().Position(); }
    // Half the height of the view, in cells.
    float Size() const { return camera->orthographicSize; }
    /// Drags one finger by `pixels` over `frames` frames, and lifts it.
    void Drag(Vec2 from, Vec2 pixels, int frames = 6) {
        Input& input = Input::Get();
        input.FeedPointerDown(0, from);
        Step();
        // The finger moves in equal parts, 10 pixels a frame for 60 over 6 frames. The last part
        // lands on the point where the finger lifts, so lifting adds no movement.
        for (int frame = 1; frame <= frames; ++frame) {
            input.FeedPointerMove(0, from + pixels * (static_cast<float>(frame) / frames));
            Step();
        }
        input.FeedPointerUp(0, from + pixels);
        Step();
    }

    Ref<PanAndZoom> zoom;
    Ref<Camera> camera;
};

// The width is the tighter limit: 10 cells across 1080 pixels make the view 17.78 cells high, and
// half of that, 8.889, is less than the 10 that the height allows.
TEST_F(PanAndZoomTest, StartsAsLargeAsTheBoundsAllow) {
    // min(10 - 0.001, 10 x 1920 / 2160 - 0.001)
    EXPECT_NEAR(Size(), 8.8879f, 1e-3f);
    EXPECT_EQ(zoom->ZoomOutSize(), Size());
}

TEST_F(PanAndZoomTest, AWindowMadeWideAndThenTallAgainKeepsTheZoom) {
    const float tall = Size();
    Screen::Resize(1920, 1080);
    Step();
    // The stage's width no longer fills so wide a screen at the same size.
    EXPECT_NEAR(Size(), 10 * 1080.f / 3840 - 0.001f, 1e-3f);
    Screen::Resize(1080, 1920);
    Step();
    EXPECT_NEAR(Size(), tall, 1e-4f);
}

TEST_F(PanAndZoomTest, AWideScreenSeesPastTheSidesAsFarAsTheSlackAndStaysInTheirMiddle) {
    // The slack widens what may be seen, not where the camera may stand. At size 8 half the view
    // is 6 cells wide, past the bound of 5, so x has no room and is held at 0.
    zoom->boundSideSlack = 1;
    camera->Object().SetPosition({3, 0});
    Screen::Resize(1440, 1920);
    camera->orthographicSize = 12;
    Step();
    // 12 cells across: (10 + 2) x 1920 / 2880.
    EXPECT_NEAR(Size(), 8 - 0.001f, 1e-3f);
    EXPECT_NEAR(Position().x, 0, 1e-4f);
    Drag({720, 960}, {-300, 0});
    Wait(2);
    EXPECT_NEAR(Position().x, 0, 1e-4f);
    // On a narrower screen, zoomed in, the bounds hold the view again.
    Screen::Resize(1080, 1920);
    camera->orthographicSize = 6;
    Step();
    Drag({540, 960}, {-3000, 0}, 20);
    Wait(3);
    // Half the view is now about 3.375 cells wide, which leaves x at most 1.625.
    EXPECT_NEAR(Position().x, 5 - Size() * 1080 / 1920, 1e-3f);
}

// A view at rest is held to the bounds again as soon as anything that they hold changes.
TEST_F(PanAndZoomTest, AViewAtRestIsHeldAgainWhenTheBoundsOrTheCameraChange) {
    Wait(1);
    const float size = Size();
    camera->Object().SetPosition({40, -40});
    Step();
    EXPECT_NEAR(Position().x, 5 - size * 1080 / 1920, 1e-3f);
    EXPECT_NEAR(Position().y, -10 + size, 1e-3f);
    // The stage now runs from -4 to 10, 14 cells high, so the size is 7 at most and the middle, 3,
    // is the only height left.
    zoom->boundMinY = -4;
    Step();
    EXPECT_NEAR(Size(), 7 - 0.001f, 1e-3f) << "a stage too short for the view cuts it down";
    EXPECT_NEAR(Position().y, 3, 1e-2f);
    zoom->boundMinY = -10;
    Step();
    EXPECT_NEAR(Size(), size, 1e-3f) << "and it grows back once the stage does";
    camera->orthographicSize = 30;
    Step();
    EXPECT_NEAR(Size(), size, 1e-3f);
}

TEST_F(PanAndZoomTest, TheSceneFollowsTheFingerThenGlidesToRestInsideItsBounds) {
    const float cellsPerPixel = 2 * Size() / 1920;
    Drag({540, 960}, {0, -60});
    // Dragging down shows what lies above.
    const float dragged = Position().y;
    EXPECT_NEAR(dragged, 60 * cellsPerPixel, 0.1f);
    ASSERT_TRUE(zoom->IsMoving());
    // The velocity has the finger's sign, not the camera's: the finger went down while the camera
    // rose.
    EXPECT_LT(zoom->ScrollVelocity().y, 0);

    Wait(3);
    EXPECT_FALSE(zoom->IsMoving());
    EXPECT_GT(Position().y, dragged);
    EXPECT_LE(Position().y, 10 - Size() + 1e-4f);

    // This asks for nearly 28 cells where only about 1.11 are free, so the top of the view must
    // stop on the bound.
    Drag({540, 960}, {0, -3000}, 20);
    Wait(3);
    EXPECT_NEAR(Position().y, 10 - Size(), 1e-3f);
    EXPECT_NEAR(Position().x, 0, 1e-3f);
}

TEST_F(PanAndZoomTest, WithoutLeaveToMoveADragDoesNothing) {
    zoom->SetAllowMove(false);
    Drag({540, 960}, {200, -300});
    Wait(1);
    EXPECT_EQ(Position(), Vec2(0, 0));
}

TEST_F(PanAndZoomTest, TheWheelZoomsAroundThePointerBetweenFiveAndTheWholeStage) {
    Input& input = Input::Get();
    // Away from the middle of the screen, where a zoom around the middle and one around the
    // pointer would look alike.
    const Vec2 pointer{540, 1400};
    input.FeedPointerMove(Input::kMouse, pointer);
    Step();
    const Vec2 under = camera->ScreenToWorldPoint(pointer);

    input.FeedWheel({0, 1});
    Step();
    EXPECT_NEAR(Size(), 8.8879f - 2, 1e-3f);
    EXPECT_NEAR(Distance(camera->ScreenToWorldPoint(pointer), under), 0, 1e-3f);

    // One notch took off 2, so five more would ask for about -3.1, and the lower limit of 5 holds.
    input.FeedWheel({0, 5});
    Step();
    EXPECT_FLOAT_EQ(Size(), 5);

    input.FeedWheel({0, -20});
    Step();
    EXPECT_NEAR(Size(), zoom->ZoomOutSize(), 1e-4f);
}

TEST_F(PanAndZoomTest, APinchZoomsButNeverPastItsLimits) {
    Input& input = Input::Get();
    input.FeedPointerDown(0, {440, 960});
    input.FeedPointerDown(1, {640, 960});
    Step(2);
    // Fingers together: twice the size asked for, held to the whole stage.
    input.FeedPointerMove(1, {540, 960});
    Step();
    EXPECT_NEAR(Size(), zoom->ZoomOutSize(), 1e-4f);
    // Apart to four times the distance: a quarter of the size, held to 5.
    input.FeedPointerMove(1, {840, 960});
    Step();
    EXPECT_FLOAT_EQ(Size(), 5);
    input.FeedPointerUp(0, {440, 960});
    input.FeedPointerUp(1, {840, 960});
    Step();
}

TEST_F(PanAndZoomTest, AShortStillTouchClicksTheMachineUnderIt) {
    int clicks = 0;
    Find("Machine").Get<ClickCallback>()->OnCallback.Add(zoom, [&clicks] { ++clicks; });
    struct Case {
        Vec2 moved;
        double held;
        int clicked;
    };
    // The reach of a tap is in reference pixels, so that a small window does not take a short drag for a tap.
    for (const float scale : {1.f, 0.5f}) {
        Screen::Resize(static_cast<int>(1080 * scale), static_cast<int>(1920 * scale));
        Step();
        const Vec2 machine = camera->WorldToScreenPoint({0, 3});
        // 59 and 61 pixels lie on either side of the reach, 0.3 and 0.5 s on either side of the
        // time allowed. At scale 0.5 the 61 become 30.5 window pixels and still make no tap.
        for (const Case& touch :
             {Case{{0, 0}, 0.1, 1}, Case{{59, 0}, 0.3, 1}, Case{{61, 0}, 0.1, 0}, Case{{0, 0}, 0.5, 0}}) {
            clicks = 0;
            // With moving off the view stays where `machine` was worked out, once for each scale.
            // A tap counts even so.
            zoom->SetAllowMove(false);
            Input::Get().FeedPointerDown(0, machine);
            Step();
            Input::Get().FeedPointerMove(0, machine + touch.moved * scale);
            Wait(touch.held);
            Input::Get().FeedPointerUp(0, machine + touch.moved * scale);
            Step();
            EXPECT_EQ(clicks, touch.clicked)
                << "moved " << touch.moved.x * scale << " for " << touch.held << " s at scale " << scale;
        }
    }
}

TEST_F(PanAndZoomTest, AFocusEasesThereAndEndsOnce) {
    int ended = 0;
    zoom->OnFoucusEnd = {zoom, [&ended] { ++ended; }};
    // At size 6 the bounds let x reach 1.625 and y reach 4, so the target is not clamped. The size
    // is there after one frame, while the position eases over the 2 s of focusMoveDuration.
    zoom->FocusPosition({1.5f, 3}, 6, true);
    Step();
    EXPECT_FLOAT_EQ(Size(), 6);
    Wait(1);
    // Quartic easing has covered most of the way after half the time.
    EXPECT_GT(Position().y, 3 * 0.9f);
    EXPECT_LT(Position().y, 3);
    Wait(1.5);
    EXPECT_NEAR(Position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(Position().y, 3, 1e-3f);
    EXPECT_EQ(ended, 1);

    zoom->FocusOut();
    Step();
    EXPECT_NEAR(Position().x, 0, 1e-3f);
    Wait(2.5);
    EXPECT_NEAR(Size(), zoom->ZoomOutSize(), 1e-3f);
    // The way out raises no second end: the count is still the one from the way in.
    EXPECT_EQ(ended, 1);
}

TEST_F(PanAndZoomTest, ARandomPointLiesInsideTheBoundsAndAShotKeepsTheView) {
    for (int draw = 0; draw < 50; ++draw) {
        const Vec2 point = zoom->RandomPointInBounds();
        EXPECT_TRUE(std::abs(point.x) <= 4 && std::abs(point.y) <= 6) << point.x << ", " << point.y;
    }
    const Sprite shot = zoom->TakeScreenShot(true);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot.Size(), camera->PixelSize());
}

TEST_F(PanAndZoomTest, BlockedInputStopsTheGlideAndIgnoresTheFinger) {
    Drag({540, 960}, {0, -300});
    zoom->SetInGameInputBlocked(true);
    // No frame has run since the block, and the later comparison is exact, so any leftover glide
    // would show.
    const Vec2 stopped = Position();
    Drag({540, 960}, {0, -300});
    Wait(1);
    EXPECT_EQ(Position(), stopped);
    EXPECT_FALSE(zoom->IsMoving());
}

TEST_F(PanAndZoomTest, AFrameThatTakesNoTimeKeepsTheLastSpeed) {
    Input& input = Input::Get();
    input.FeedPointerDown(0, {540, 960});
    Step();
    input.FeedPointerMove(0, {540, 860});
    Step();
    engine->Step(0);
    input.FeedPointerUp(0, {540, 860});
    Step();
    EXPECT_LT(zoom->ScrollVelocity().y, 0);
    // Minus infinity, from a distance divided by the empty frame's time, would pass the sign check
    // above.
    EXPECT_TRUE(std::isfinite(zoom->ScrollVelocity().y));
}

}  // namespace
