#include <fmt/core.h>

#include <functional>
#include <mutex>
#include <random>
#include <thread>

#include "engine/render/Camera.h"
#include "engine/render/Cover.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneDrawing.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenMapping.h"
#include "support/EngineTest.h"

namespace {

constexpr Color kRed = Color::Hex(0xFF0000);
constexpr Color kBlue = Color::Hex(0x0000FF);
constexpr Color kNothing = Color::Black();
const Rect kWholeScreen{{0, 0}, {100, 100}};
const Vec2 kMiddle{50, 50};

/// Stands in for a screen canvas, and fills the screen with red.
class RedCanvas : public Drawable {
public:
    Role DrawRole() const override { return Role::ScreenCanvas; }
    void Draw(DrawList& list) const override { list.AddSolid({}, kWholeScreen, kRed); }
};
REGISTER_COMPONENT(RedCanvas);

/// Art that takes its time to rasterise, as a large drawing does: by default a millisecond for each thousand pixels.
/// It notes the width of each raster made of it.
class SlowPicture final : public Picture {
public:
    explicit SlowPicture(double microsecondsPerPixel = 1) : pace(microsecondsPerPixel) {}
    void Rasterise(Bitmap& bitmap) const override {
        std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(bitmap.width * bitmap.height * pace));
        widths.push_back(bitmap.width);
    }
    const std::vector<int>& Widths() const { return widths; }

private:
    double pace;
    mutable std::vector<int> widths;
};

/// Art that may be rasterised on any thread, slowly, and notes which threads it was made on; or broken art. As a
/// document read anew for each raster, it is slow whatever its size, unless told otherwise, as lettering.
class ArtMadeAnywhere final : public Picture {
public:
    explicit ArtMadeAnywhere(double microsecondsPerPixel, bool broken = false, bool slowAtAnySize = true)
        : pace(microsecondsPerPixel), broken(broken), slow(slowAtAnySize) {}
    void Rasterise(Bitmap& bitmap) const override {
        std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(bitmap.width * bitmap.height * pace));
        const std::scoped_lock lock(mutex);
        threads.push_back(std::this_thread::get_id());
        if (broken) throw std::runtime_error("broken art");
    }
    bool RasterisesOnAnyThread() const override { return true; }
    bool SlowToRasterise() const override { return slow; }
    std::vector<std::thread::id> Threads() const {
        const std::scoped_lock lock(mutex);
        return threads;
    }

private:
    double pace;
    bool broken;
    bool slow;
    mutable std::mutex mutex;
    mutable std::vector<std::thread::id> threads;
};

/// Art of one colour.
class PlainPicture final : public Picture {
public:
    explicit PlainPicture(std::uint32_t argb) : colour(argb) {}
    void Rasterise(Bitmap& bitmap) const override { std::ranges::fill(bitmap.pixels, colour); }

private:
    std::uint32_t colour;
};

bool Shows(const Bitmap& bitmap, Vec2 point, Color color) {
    const Color seen = bitmap.At(point);
    return std::abs(seen.r - color.r) + std::abs(seen.g - color.g) + std::abs(seen.b - color.b) < 0.1f;
}

/// What a frame has no time for waits for a later one, and a size asked for on a few frames in a row is made sharp, so
/// paints until nothing new has been made for longer than that, however slow the machine. False if it never settles.
bool PaintUntilSettled(Renderer& renderer, const DrawList& list) {
    constexpr int kQuietFrames = 12;
    int quiet = 0;
    for (int frame = 0, made = -1; frame < 400 && quiet < kQuietFrames; ++frame) {
        renderer.Paint(list);
        quiet = renderer.Textures().RasterisedCount() == made && renderer.Textures().MakingCount() == 0 ? quiet + 1 : 0;
        made = renderer.Textures().RasterisedCount();
    }
    return quiet == kQuietFrames;
}

/// A screen of 100 pixels square that shows two cells.
class DrawingTest : public EngineTest {
protected:
    DrawingTest() {
        WriteContent("layers.xml",
                     R"(<layers><layer name="Back"/><layer name="Default"/><layer name="Front"/></layers>)");
        WriteContent("sprites/test.xml", R"(<sprites atlas="Test">
            <sprite name="red" viewBox="-64 -64 128 128"><path d="M-64-64h128v128h-128z" fill="#FF0000"/></sprite>
            <sprite name="blue" like="red" recolor="#FF0000=#0000FF"/>
            <sprite name="corner" viewBox="-64 -64 128 128"><path d="M0-64h64v64h-64z" fill="#FF0000"/></sprite>
            <sprite name="framed" viewBox="0 0 30 30" border="10">
              <path d="M0 0h30v30H0z" fill="#FF0000"/><path d="M8 8h14v14H8z" fill="#0000FF"/></sprite></sprites>)");
        Screen::Resize(100, 100);
        camera = Instantiate(R"(<Camera orthographic-size="1"/>)").Get<Camera>();
    }

    static Sprite Art(std::string_view name) { return SpriteLibrary::Get().Find(name); }

    Bitmap ShotOf(std::string_view objects) {
        SceneObject& root = Instantiate(fmt::format("<Object>{}</Object>", objects));
        Bitmap shot = SceneDrawing::Screenshot();
        root.SetActive(false);
        return shot;
    }

    Ref<Camera> camera;
};

TEST_F(DrawingTest, SortsByLayerThenOrderThenHeightThenTreeOrder) {
    const char* const blueOnTop[] = {
        R"(<SpriteRenderer sprite="red"/><SpriteRenderer sprite="blue"/>)",
        R"(<SpriteRenderer sprite="blue" pos="0 -0.1"/><SpriteRenderer sprite="red"/>)",
        R"(<SpriteRenderer sprite="blue" order="1"/><SpriteRenderer sprite="red" pos="0 -0.1"/>)",
        R"(<SpriteRenderer sprite="blue"/><SpriteRenderer sprite="red" layer="Back" order="9"/>)",
        R"(<SpriteRenderer sprite="blue"/><SpriteRenderer sprite="red" active="false"/>)",
        R"(<SpriteRenderer sprite="blue"/>
           <SortingGroup pos="0 0.1"><SpriteRenderer sprite="red" order="9" pos="0 -0.2"/></SortingGroup>)",
        R"(<SortingGroup><SpriteRenderer sprite="red"/><SpriteRenderer sprite="blue" pos="0 0.1"/></SortingGroup>)",
        R"(<SortingGroup><SpriteRenderer sprite="blue"/>
             <SortingGroup order="-1"><SpriteRenderer sprite="red" order="9"/></SortingGroup></SortingGroup>)",
        R"(<SpriteRenderer sprite="blue" layer="Front"/><RedCanvas order="9"/>)",
        R"(<RedCanvas layer="Front" order="9"><SpriteRenderer sprite="blue" pos="50 50" scale="10"/></RedCanvas>)",
        R"(<SpriteRenderer sprite="blue"/>
           <RenderLayer render-layer="Preview"><SpriteRenderer sprite="red"/></RenderLayer>)",
    };
    for (const char* objects : blueOnTop) EXPECT_TRUE(Shows(ShotOf(objects), kMiddle, kBlue)) << objects;
}

TEST_F(DrawingTest, GroupsCanvasesAndLayersKeepTheOrderOfTheWholeFrame) {
    // Each shape is told by the red of its tint, in 255ths.
    Instantiate(R"(<Object>
        <SpriteRenderer sprite="red" color="#010000" pos="0 0.5"/>
        <SpriteRenderer sprite="red" color="#020000" pos="0 -0.5"/>
        <SpriteRenderer sprite="red" color="#030000" layer="Back"/>
        <SpriteRenderer sprite="red" color="#040000" order="2"/>
        <SortingGroup class="SpriteRenderer" sprite="red" color="#050000" pos="0 0.2">
          <SpriteRenderer sprite="red" color="#060000" order="5" pos="0 -1"/>
          <SpriteRenderer sprite="red" color="#070000" order="-1"/>
          <SortingGroup order="1">
            <SpriteRenderer sprite="red" color="#080000"/><SpriteRenderer sprite="red" color="#090000" order="-3"/>
          </SortingGroup>
          <SpriteRenderer sprite="red" color="#0A0000" pos="0 -0.9"/>
        </SortingGroup>
        <RenderLayer render-layer="Preview"><SpriteRenderer sprite="red" color="#0B0000" layer="Front"/></RenderLayer>
        <Canvas world="true" order="1" pos="0 -0.3" scale="0.01">
          <Image sprite="red" color="#0C0000" size="50"/>
          <SpriteRenderer sprite="red" color="#0D0000"/>
          <Canvas order="3"><Image sprite="red" color="#0E0000" size="50"/></Canvas>
          <Canvas><Image sprite="red" color="#0F0000" size="50"/></Canvas>
          <SortingGroup><SpriteRenderer sprite="red" color="#100000" order="-7"/></SortingGroup>
        </Canvas>
        <Canvas>
          <Image sprite="red" color="#110000" size="50"/>
          <Canvas layer="Back"><Image sprite="red" color="#120000" size="50"/></Canvas>
          <SpriteRenderer sprite="red" color="#130000" scale="50"/>
          <Image sprite="red" color="#140000" size="50"/>
        </Canvas>
        <Canvas layer="Back" class="SpriteRenderer" sprite="red" color="#150000" scale="50"/>
      </Object>)");
    const DrawList frame = SceneDrawing::Frame();
    std::vector<int> order;
    for (const DrawCommand& command : frame.Commands()) {
        order.push_back(static_cast<int>(std::lround(command.tint.color.r * 255)));
    }
    // By layer: Back, in the world and then on the screen. Then Default by order: at 0, the world from high y to low
    // with the group inside it by its own orders, then the screen canvas with what it holds; at 1, the world canvas,
    // the sprite below it and its group; then order 2, and the inner canvas at order 3.
    EXPECT_EQ(order, (std::vector<int>{3, 18, 21, 1, 7, 5, 10, 9, 8, 6, 2, 17, 20, 19, 12, 15, 13, 16, 4, 14}));
}

/// Stands for the many components that draw nothing.
class Idle final : public Component {};

/// The shapes of the frame, each told by the red of its tint in 255ths.
std::vector<int> RedsOfTheFrame() {
    const DrawList frame = SceneDrawing::Frame();
    std::vector<int> reds;
    for (const DrawCommand& command : frame.Commands()) {
        reds.push_back(static_cast<int>(std::lround(command.tint.color.r * 255)));
    }
    return reds;
}

TEST_F(DrawingTest, WhatAnObjectGainsAndLosesWhileTheGameRunsIsDrawnAsItStands) {
    SceneObject& object = Instantiate(R"(<Object><SpriteRenderer sprite="red" color="#010000" pos="0 -0.5"/>
        <Canvas><Object name="slot" size="50"/></Canvas></Object>)");
    Idle& idle = object.Add<Idle>();
    const auto addSprite = [&](int red) -> SpriteRenderer& {
        auto& sprite = object.Add<SpriteRenderer>();
        sprite.sprite = Art("red");
        sprite.color = Color::Hex(red << 16);
        return sprite;
    };
    EXPECT_EQ(RedsOfTheFrame(), (std::vector<int>{1}));
    SpriteRenderer& first = addSprite(2);
    SpriteRenderer& second = addSprite(3);
    EXPECT_EQ(RedsOfTheFrame(), (std::vector<int>{2, 3, 1}));
    first.Destroy();
    idle.Destroy();
    Step();
    EXPECT_EQ(RedsOfTheFrame(), (std::vector<int>{3, 1}));
    second.Destroy();
    Step();
    EXPECT_EQ(RedsOfTheFrame(), (std::vector<int>{1}));

    // A part of the interface on an object that held none, and a render layer above what it hides.
    auto& image = Find("slot").Add<Image>();
    image.SetSprite(Art("red"));
    image.color = Color::Hex(0x040000);
    EXPECT_EQ(RedsOfTheFrame(), (std::vector<int>{1, 4}));
    object.Add<RenderLayer>().renderLayer = "Preview";
    EXPECT_EQ(RedsOfTheFrame(), (std::vector<int>{4}));

    // Past the first few dozen components of an object, and after some before it have gone.
    SceneObject& crowded = Instantiate("<Object/>");
    std::vector<Idle*> crowd;
    for (int index = 0; index < 40; ++index) crowd.push_back(&crowded.Add<Idle>());
    auto& last = crowded.Add<SpriteRenderer>();
    last.sprite = Art("red");
    last.color = Color::Hex(0x050000);
    EXPECT_EQ(RedsOfTheFrame(), (std::vector<int>{5, 4}));
    for (int index = 0; index < 20; ++index) crowd[index]->Destroy();
    Step();
    EXPECT_EQ(RedsOfTheFrame(), (std::vector<int>{5, 4}));
}

TEST_F(DrawingTest, TurnsAnticlockwiseAndMirrors) {
    const std::pair<const char*, Vec2> cases[] = {
        {"", {62, 62}},
        {R"(flip-x="true")", {38, 62}},
        {R"(scale="1 -1")", {62, 38}},
        {R"(angle="90")", {38, 62}},
        {R"(angle="45")", {50, 68}},
        {R"(angle="45" flip-x="true")", {32, 50}},
    };
    for (const auto& [attributes, point] : cases) {
        const Bitmap shot = ShotOf(fmt::format(R"(<SpriteRenderer sprite="corner" {}/>)", attributes));
        EXPECT_TRUE(Shows(shot, point, kRed)) << attributes;
        EXPECT_TRUE(Shows(shot, 2.0f * kMiddle - point, kNothing)) << attributes;
    }
}

TEST_F(DrawingTest, LeavesOutWhatCannotBeSeen) {
    Instantiate(R"(<Object><SpriteRenderer sprite="red" pos="1.6 0"/><SpriteRenderer sprite="red" scale="0"/>
                   <SpriteRenderer sprite="red" alpha="0"/><SpriteRenderer/></Object>)");
    EXPECT_TRUE(SceneDrawing::Frame().Commands().empty());

    Instantiate(R"(<SpriteRenderer sprite="red" size="1000 1000" tiled="true"/>)");
    EXPECT_EQ(SceneDrawing::Frame().Commands().size(), 4u);
}

TEST_F(DrawingTest, LeavesOutAShapeOnlyWhereOpaqueShapesInFrontHideAllOfIt) {
    // A blue square behind, and in front of it:
    const Rect behind{{20, 20}, {60, 60}};
    const Rect left{{0, 0}, {40.3f, 100}};
    const Rect right{{40.3f, 0}, {100, 100}};
    struct Case {
        const char* front;
        std::function<void(DrawList&)> add;
        bool hidden;
    };
    const std::vector<Case> cases{
        {"a solid", [](DrawList& list) { list.AddSolid({}, kWholeScreen, kRed); }, true},
        {"a translucent solid",
         [](DrawList& list) {
             list.AddSolid({}, kWholeScreen, {1, 0, 0, 0.5f});
         },
         false},
        {"an opaque picture", [](DrawList& list) { list.AddSprite(Art("red"), {}, kWholeScreen); }, true},
        {"an opaque picture tinted translucent",
         [](DrawList& list) {
             list.AddSprite(Art("red"), {}, kWholeScreen, {.color = {1, 1, 1, 0.9f}});
         },
         false},
        {"a picture that is opaque in one quarter only",
         [](DrawList& list) { list.AddSprite(Art("corner"), {}, kWholeScreen); }, false},
        {"the slices of an opaque framed picture",
         [](DrawList& list) {
             list.AddSliced(Art("framed"), {}, {{12, 12}, {68, 68}});
         },
         true},
        {"two solids meeting between pixels",
         [&](DrawList& list) {
             list.AddSolid({}, left, kRed);
             list.AddSolid({}, right, kRed);
         },
         true},
        {"two solids a pixel apart",
         [&](DrawList& list) {
             list.AddSolid({}, left, kRed);
             list.AddSolid({}, {right.min + Vec2{1, 0}, right.max}, kRed);
         },
         false},
        {"a turned solid",
         [](DrawList& list) {
             list.AddSolid(Affine::From(kMiddle, 10, {1, 1}), {{-80, -80}, {80, 80}}, kRed);
         },
         false},
        {"a solid clipped short of it",
         [](DrawList& list) {
             list.PushClip({}, {{0, 0}, {100, 59}});
             list.AddSolid({}, kWholeScreen, kRed);
             list.PopClip();
         },
         false},
    };
    for (const bool atlases : {false, true}) {
        for (const Case& each : cases) {
            SCOPED_TRACE(fmt::format("{}, atlases {}", each.front, atlases));
            DrawList list({100, 100});
            list.AddSolid({}, behind, kBlue);
            each.add(list);
            Renderer renderer(100, 100, atlases);
            renderer.KeepPainted();
            // A second frame draws from what the first one made.
            renderer.Paint(list);
            renderer.Paint(list);
            EXPECT_EQ(renderer.Hidden(), each.hidden ? 1 : 0);
            EXPECT_EQ(renderer.Painted().front().has_value(), !each.hidden);
            // What is left out leaves no hole: where opaque shapes cover the square, they show.
            const Bitmap shot = renderer.Pixels();
            int holes = 0;
            for (float y = behind.min.y + 0.5f; y < behind.max.y; ++y) {
                for (float x = behind.min.x + 0.5f; x < behind.max.x; ++x) holes += Shows(shot, {x, y}, kNothing);
            }
            EXPECT_EQ(holes, 0);
        }
    }
}

TEST(CoverTest, SpansThatMeetMergeWhicheverComesFirst) {
    Cover cover;
    cover.Reset(100, 10);
    EXPECT_FALSE(cover.Hides({0, 0, 1, 1}));
    cover.Add({0, 0, 10, 4});
    cover.Add({20, 0, 30, 4});
    cover.Add({40, 2, 50, 4});
    EXPECT_FALSE(cover.Hides({5, 0, 25, 4}));
    cover.Add({10, 0, 20, 4});
    cover.Add({25, 2, 45, 4});
    EXPECT_TRUE(cover.Hides({0, 0, 30, 4}));
    EXPECT_TRUE(cover.Hides({0, 2, 50, 4}));
    EXPECT_FALSE(cover.Hides({0, 1, 50, 4}));
    EXPECT_FALSE(cover.Hides({0, 0, 31, 4}));
    // Off the output there is nothing to hide; a shape that reaches out is hidden by what hides it on the output.
    EXPECT_TRUE(cover.Hides({-20, -5, 30, 4}));
    EXPECT_TRUE(cover.Hides({200, 0, 300, 4}));
}

TEST_F(DrawingTest, ClipsToTheOverlapOfNestedRectangles) {
    DrawList list(Screen::Size());
    list.PushClip({}, {{0, 0}, {60, 30}});
    list.PushClip({}, {{40, 0}, {100, 100}});
    list.AddSprite(Art("red"), {}, kWholeScreen);
    list.PushClip({}, {{80, 80}, {90, 90}});
    list.AddSolid({}, kWholeScreen, kBlue);
    for (int open = 3; open > 0; --open) list.PopClip();
    list.AddSolid({}, {{90, 90}, {100, 100}}, kBlue);

    const Bitmap shot = Renderer::Capture(list);
    for (const Vec2 inside : {Vec2{40, 0}, Vec2{59, 29}}) EXPECT_TRUE(Shows(shot, inside, kRed));
    for (const Vec2 outside : {Vec2{39, 10}, Vec2{60, 10}, Vec2{50, 30}}) EXPECT_TRUE(Shows(shot, outside, kNothing));
    EXPECT_TRUE(Shows(shot, {95, 95}, kBlue));
}

TEST_F(DrawingTest, FillsFromEachSideAndKeepsABorder) {
    struct Case {
        Fill fill;
        Vec2 inside, outside;
    };
    const Case cases[] = {
        {{FillMethod::Horizontal, 0.3f}, {28, 50}, {32, 50}},
        {{FillMethod::Horizontal, 0.3f, true}, {72, 50}, {68, 50}},
        {{FillMethod::Vertical, 0.3f}, {50, 28}, {50, 32}},
        {{FillMethod::Radial, 0.3f}, {90, 45}, {80, 20}},
        {{FillMethod::Radial, 0.3f, true}, {10, 45}, {80, 80}},
    };
    for (const auto& [fill, inside, outside] : cases) {
        DrawList list(Screen::Size());
        list.AddFilled(Art("red"), {}, kWholeScreen, fill);
        const Bitmap shot = Renderer::Capture(list);
        EXPECT_TRUE(Shows(shot, inside, kRed) && Shows(shot, outside, kNothing)) << inside.x << " " << inside.y;
    }

    DrawList list(Screen::Size());
    list.AddFilled(Art("framed"), {}, kWholeScreen, {.amount = 0.5f});
    const Bitmap bar = Renderer::Capture(list);
    EXPECT_TRUE(Shows(bar, {6, 50}, kRed) && Shows(bar, {11, 50}, kBlue) && Shows(bar, {52, 50}, kNothing));
}

TEST_F(DrawingTest, SlicesLeaveNoSeamWhereverTheirEdgesFall) {
    for (int quarter = 0; quarter < 16; ++quarter) {
        DrawList list(Screen::Size());
        const Rect area{{0, 0}, {181 + 0.5f * static_cast<float>(quarter), 200}};
        list.AddSliced(Art("framed"), Affine::From({0, 0}, quarter % 2 ? 3 : 0, {0.5f, 0.5f}), area);
        const Bitmap shot = Renderer::Capture(list);
        for (float x = 1; x < 87; ++x) EXPECT_FALSE(Shows(shot, {x, 50}, kNothing)) << quarter << " " << x;
    }
}

TEST_F(DrawingTest, ConvertsBetweenWorldViewportAndScreen) {
    Screen::Resize(100, 200);
    camera->Object().SetPosition({3, 4});
    EXPECT_EQ(Camera::Main(), camera.Get());
    EXPECT_EQ(camera->WorldToScreenPoint({3.5f, 5}), Vec2(100, 200));
    EXPECT_EQ(camera->ScreenToWorldPoint({0, 0}), Vec2(2.5f, 3));
    EXPECT_EQ(camera->WorldToViewportPoint({3, 4.5f}), Vec2(0.5f, 0.75f));
}

TEST_F(DrawingTest, ATextureFollowsItsCameraAndASnapshotStays) {
    SceneObject& preview =
        Instantiate(R"(<Camera orthographic-size="0.5" texture-size="64" culling-mask="Preview" pos="9 9">
        <SpriteRenderer id="model" sprite="red" class="RenderLayer" render-layer="Preview"/></Camera>)");
    const Sprite live = preview.Get<Camera>()->Texture();
    const Sprite kept = preview.Add<SnapshotCamera>().TakeObjectSnapshot(Find("model"), 64, 64, {1, 1});
    Find("model").Get<SpriteRenderer>()->sprite = Art("blue");
    const auto shotOf = [](const Sprite& sprite) {
        DrawList list(Screen::Size());
        list.AddSprite(sprite, {}, kWholeScreen);
        return Renderer::Capture(list);
    };

    EXPECT_EQ(Camera::Main(), camera.Get());
    EXPECT_TRUE(Shows(shotOf(live), {5, 5}, kBlue));
    preview.Destroy();
    Step();
    EXPECT_TRUE(Shows(shotOf(live), kMiddle, kNothing));
    EXPECT_TRUE(Shows(shotOf(kept), kMiddle, kRed) && Shows(shotOf(kept), {5, 5}, kNothing));
}

TEST_F(DrawingTest, ParticlesLiveOutTheirTimeAfterStopAndGoAtClear) {
    const auto inFlight = [] { return SceneDrawing::Frame().Commands().size(); };
    auto& burst = *Instantiate(R"(<ParticleEmitter sprites="red" burst="7" life="0.5"/>)").Get<ParticleEmitter>();
    Step();
    EXPECT_EQ(inFlight(), 7u);
    burst.Clear();
    EXPECT_EQ(inFlight(), 0u);
    burst.Play();
    Wait(0.4);
    EXPECT_EQ(inFlight(), 7u);
    Wait(0.2);
    EXPECT_FALSE(burst.IsPlaying());

    auto& stream = *Instantiate(R"(<ParticleEmitter sprites="red" rate="10" loop="true"/>)").Get<ParticleEmitter>();
    Wait(3.05);
    EXPECT_EQ(inFlight(), 10u);
    stream.Stop();
    Wait(0.5);
    EXPECT_EQ(inFlight(), 5u);
    Wait(0.6);
    EXPECT_FALSE(stream.IsPlaying());
}

TEST_F(DrawingTest, PicturesOnAnAtlasShareATextureAndLookAsOnTexturesOfTheirOwn) {
    // Copies, slices, a turned and mirrored piece and a radial fill's wedges, at the screen's pixels and in the world.
    DrawList list({100, 100});
    const auto paint = [&] {
        list.AddSprite(Art("red"), {}, {{2, 2}, {20, 20}});
        list.AddSliced(Art("framed"), {}, {{24, 2}, {70, 30}}, {}, 0.5f);
        list.AddSprite(Art("corner"), Affine::From({50, 60}, 30, {1, -1}), {{-15, -15}, {15, 15}});
        list.AddFilled(Art("framed"), Affine::From({80, 70}, 0, {1, 1}), {{-12, -12}, {12, 12}},
                       {.method = FillMethod::Radial, .amount = 0.7f});
        list.AddSprite(Art("blue"), Affine::From({20, 80}, 0, {1.37f, 0.8f}), {{-10, -10}, {10, 10}},
                       {.color = {1, 1, 1, 0.6f}});
    };
    paint();
    list.SetView(Affine::From({0.3f, 0.2f}, 0, {1, 1}));
    paint();

    std::array<Bitmap, 2> shots{Bitmap(0, 0), Bitmap(0, 0)};
    std::array<int, 2> textures{};
    for (const bool atlases : {false, true}) {
        Renderer renderer(100, 100, atlases);
        ASSERT_TRUE(PaintUntilSettled(renderer, list));
        shots[atlases] = renderer.Pixels();
        textures[atlases] = renderer.Textures().TextureCount();
    }
    EXPECT_EQ(textures[true], 1);
    EXPECT_GE(textures[false], 4);
    int unlike = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const Color alone = shots[false].At({x + 0.5f, y + 0.5f});
            const Color shared = shots[true].At({x + 0.5f, y + 0.5f});
            unlike +=
                std::abs(alone.r - shared.r) + std::abs(alone.g - shared.g) + std::abs(alone.b - shared.b) > 0.05f;
        }
    }
    EXPECT_EQ(unlike, 0);
}

TEST_F(DrawingTest, ShapesFromOneTexturePaintInOneRunUnlessAShapeBetweenThemOverlapsThem) {
    // Without atlases red and blue have a texture each.
    struct Square {
        const char* art;
        Rect rect;
    };
    struct Case {
        const char* name;
        std::vector<Square> squares;
        int runs;
        std::vector<std::pair<Vec2, Color>> seen;
    };
    const Rect first{{5, 5}, {35, 35}};
    const Rect middle{{25, 25}, {55, 55}};
    const std::vector<Case> cases{
        {"a row, apart",
         {{"red", {{2, 80}, {12, 90}}},
          {"blue", {{20, 80}, {30, 90}}},
          {"red", {{38, 80}, {48, 90}}},
          {"blue", {{56, 80}, {66, 90}}},
          {"red", {{74, 80}, {84, 90}}}},
         2,
         {{{7, 85}, kRed}, {{25, 85}, kBlue}, {{61, 85}, kBlue}, {{79, 85}, kRed}, {{16, 85}, kNothing}}},
        {"the last red beside the blue",
         {{"red", first}, {"blue", middle}, {"red", {{65, 5}, {95, 35}}}},
         2,
         {{{30, 30}, kBlue}, {{10, 10}, kRed}, {{80, 20}, kRed}}},
        {"the last red over the blue",
         {{"red", first}, {"blue", middle}, {"red", {{45, 45}, {75, 75}}}},
         3,
         {{{30, 30}, kBlue}, {{50, 50}, kRed}, {{40, 40}, kBlue}}},
        {"a shape that only nears the blue within a pixel",
         {{"red", first}, {"blue", middle}, {"red", {{56, 25}, {80, 55}}}},
         3,
         {{{30, 30}, kBlue}, {{60, 40}, kRed}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        DrawList list({100, 100});
        for (const Square& square : each.squares) list.AddSprite(Art(square.art), {}, square.rect);
        Renderer renderer(100, 100);
        ASSERT_TRUE(PaintUntilSettled(renderer, list));
        EXPECT_EQ(renderer.Runs(), each.runs);
        const Bitmap shot = renderer.Pixels();
        for (const auto& [point, color] : each.seen) {
            EXPECT_TRUE(Shows(shot, point, color)) << point.x << " " << point.y;
        }
    }
}

TEST_F(DrawingTest, TranslucentShapesHeapedFromThreeTexturesBlendInTheListsOrderWhateverRunsTheyArePaintedIn) {
    // Red and blue pictures and green solids, each let 60 % through, on whole pixels; each pixel well inside the
    // squares over it is blended by hand in the list's order.
    struct Square {
        int kind;
        int left;
        int bottom;
        int side;
    };
    constexpr float kThrough = 0.6f;
    const std::array<Color, 3> colours{kRed, kBlue, Color::Hex(0x00FF00)};
    std::mt19937 random(7);
    int runs = 0;
    int changes = 0;
    for (int layout = 0; layout < 6; ++layout) {
        SCOPED_TRACE(layout);
        std::vector<Square> squares;
        DrawList list({100, 100});
        for (int index = 0; index < 40; ++index) {
            const Square square{static_cast<int>(random() % 3), static_cast<int>(random() % 90),
                                static_cast<int>(random() % 90), 5 + static_cast<int>(random() % 8)};
            squares.push_back(square);
            const Rect rect{
                {static_cast<float>(square.left), static_cast<float>(square.bottom)},
                {static_cast<float>(square.left + square.side), static_cast<float>(square.bottom + square.side)}};
            if (square.kind == 2) {
                list.AddSolid({}, rect, {0, 1, 0, kThrough});
            } else {
                list.AddSprite(Art(square.kind == 0 ? "red" : "blue"), {}, rect, {.color = {1, 1, 1, kThrough}});
            }
            changes += index == 0 || squares[index - 1].kind != square.kind;
        }
        Renderer renderer(100, 100);
        ASSERT_TRUE(PaintUntilSettled(renderer, list));
        runs += renderer.Runs();
        const Bitmap shot = renderer.Pixels();
        int unlike = 0;
        int compared = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const Vec2 centre{x + 0.5f, y + 0.5f};
                std::array<float, 3> mixed{0, 0, 0};
                bool nearAnEdge = false;
                for (const Square& square : squares) {
                    const float inX = std::min(centre.x - square.left, square.left + square.side - centre.x);
                    const float inY = std::min(centre.y - square.bottom, square.bottom + square.side - centre.y);
                    if (std::min(inX, inY) < -1.5f) continue;
                    nearAnEdge = nearAnEdge || std::min(inX, inY) < 1.5f;
                    const Color& colour = colours[square.kind];
                    mixed = {colour.r * kThrough + mixed[0] * (1 - kThrough),
                             colour.g * kThrough + mixed[1] * (1 - kThrough),
                             colour.b * kThrough + mixed[2] * (1 - kThrough)};
                }
                if (nearAnEdge) continue;
                ++compared;
                unlike += !Shows(shot, centre, {mixed[0], mixed[1], mixed[2], 1});
            }
        }
        EXPECT_GT(compared, 500);
        EXPECT_EQ(unlike, 0);
    }
    // The heaps are painted in fewer runs than the list changes texture.
    EXPECT_LT(runs, changes);
}

TEST_F(DrawingTest, NewArtGoesOntoAPageBeforeTheFrameDrawsAndAfterItOnTheNextFrame) {
    Renderer renderer(100, 100, true);
    DrawList list({100, 100});
    list.AddSprite(Art("red"), {}, {{2, 2}, {20, 20}});
    list.AddSprite(Art("blue"), {}, {{30, 2}, {50, 20}});
    list.AddSliced(Art("framed"), {}, {{24, 40}, {70, 70}}, {}, 0.5f);
    // Shown from one page and no texture of their own, those that the first frame has no time for on the next.
    for (int frame = 0; frame < 100 && !Shows(renderer.Pixels(), {10, 10}, kRed); ++frame) {
        renderer.Paint(list);
        EXPECT_EQ(renderer.Textures().TextureCount(), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(Shows(renderer.Pixels(), {10, 10}, kRed));

    // Once the frame draws from the pages, a page written to would have to wait for that drawing.
    TextureCache& textures = renderer.Textures();
    textures.BeginFrame(false);
    textures.BeginDrawing();
    const auto late = std::make_shared<SlowPicture>(0);
    EXPECT_NE(textures.Get(late, {16, 16}, false).handle, nullptr);
    EXPECT_EQ(textures.TextureCount(), 2);
    textures.EndFrame();
    textures.BeginFrame(false);
    EXPECT_EQ(textures.TextureCount(), 1);
    // Now on the page, which is wider than the picture.
    EXPECT_GT(textures.Get(late, {16, 16}, false).whole.width, 16);
    textures.EndFrame();
}

TEST_F(DrawingTest, APageTakesNewArtFrameAfterFrameAndWhatItHeldStillShows) {
    // Places 130 pixels square, seven to a shelf, four shelves on one page. Each frame shows two pictures that are on
    // the page already before two new ones, which are written onto it in the same frame.
    constexpr int kSide = 128;
    constexpr int kPictures = 28;
    Renderer renderer(2 * kSide, 2 * kSide, true);
    const auto colourOf = [](int index) { return 0xFF000000u | index * 9 << 16 | (255 - index * 9); };
    std::vector<Sprite> art;
    for (int index = 0; index < kPictures; ++index) {
        art.emplace_back(
            Sprite::Data{.size = {kSide, kSide}, .picture = std::make_shared<PlainPicture>(colourOf(index))});
    }
    const auto cornerOf = [](int slot) { return Vec2(slot % 2 * kSide, slot / 2 * kSide); };
    // Which of the four slots show their pictures.
    const auto paint = [&](int first) {
        DrawList list({2 * kSide, 2 * kSide});
        for (int slot = 0; slot < 4; ++slot) {
            list.AddSprite(art[(first + slot) % kPictures], {}, {cornerOf(slot), cornerOf(slot) + Vec2(kSide, kSide)});
        }
        renderer.Paint(list);
        const Bitmap shot = renderer.Pixels();
        std::array<bool, 4> seen{};
        for (int slot = 0; slot < 4; ++slot) {
            const int index = (first + slot) % kPictures;
            seen[slot] = Shows(shot, cornerOf(slot) + Vec2(kSide / 2), Color::Hex(colourOf(index) & 0xFFFFFF));
        }
        return seen;
    };
    // What is on the page already shows in every frame. New art that a frame has no time for shows on the next, or on
    // a loaded machine a few frames later.
    for (int first = 0; first + 4 <= kPictures; first += 2) {
        bool whole = false;
        for (int frame = 0; frame < 20 && !whole; ++frame) {
            const std::array<bool, 4> seen = paint(first);
            for (int slot = 0; slot < (first == 0 ? 0 : 2); ++slot)
                EXPECT_TRUE(seen[slot]) << "picture " << first + slot << " in the frame that begins with " << first;
            whole = std::ranges::all_of(seen, std::identity{});
        }
        EXPECT_TRUE(whole) << "the frame that begins with " << first;
    }
    EXPECT_EQ(renderer.Textures().TextureCount(), 1);
    for (int first = 0; first < kPictures; first += 4) {
        EXPECT_TRUE(std::ranges::all_of(paint(first), std::identity{})) << "the frame that begins with " << first;
    }
}

TEST_F(DrawingTest, AFullPageTakesARasterWhereverItFitsBeforeAnotherPageIsMade) {
    Renderer renderer(8, 8, true);
    TextureCache& textures = renderer.Textures();
    // Four shelves of four: every row of the page is taken, and a strip is left at the end of each shelf.
    std::vector<std::shared_ptr<const Picture>> art;
    textures.BeginFrame(true);
    for (int index = 0; index < 16; ++index) {
        textures.Get(art.emplace_back(std::make_shared<SlowPicture>(0)), {230, 254}, false);
    }
    ASSERT_EQ(textures.TextureCount(), 1);
    // Far shorter than the shelves, it would open one of its own if the page had the rows.
    const SDL_Texture* page = textures.Get(art.front(), {230, 254}, false).handle;
    EXPECT_EQ(textures.Get(art.emplace_back(std::make_shared<SlowPicture>(0)), {90, 40}, false).handle, page);
    EXPECT_EQ(textures.TextureCount(), 1);
    textures.EndFrame();
}

TEST_F(DrawingTest, ArtUnusedForHalfASecondGivesAPlaceOnAFullPageBeforeAnotherPageIsMade) {
    struct Case {
        int framesClosed;
        float newWidth;
        int pages;
        int madeAgain;
    };
    // The new art comes once the popup has been closed for so many frames. Art wider than the places that could be
    // given is no reason to let any of them go.
    for (const Case& closed : {Case{29, 230, 2, 0}, Case{30, 230, 1, 1}, Case{30, 250, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << closed.framesClosed << " frames, " << closed.newWidth << " wide");
        Renderer renderer(8, 8, true);
        TextureCache& textures = renderer.Textures();
        // Sixteen places fill the page; the first four are a popup's, which closes, and the rest stay in sight.
        std::vector<std::shared_ptr<const Picture>> art;
        for (int index = 0; index < 17; ++index) art.push_back(std::make_shared<SlowPicture>(0));
        const auto frame = [&](int from, int to) {
            textures.BeginFrame(true);
            for (int index = from; index < to; ++index)
                textures.Get(art[index], {index == 16 ? closed.newWidth : 230, 254}, false);
            textures.EndFrame();
        };
        frame(0, 16);
        ASSERT_EQ(textures.TextureCount(), 1);
        for (int count = 1; count < closed.framesClosed; ++count) frame(4, 16);
        frame(4, 17);
        EXPECT_EQ(textures.TextureCount(), closed.pages);
        // What stayed in sight kept its place. Opened again, the popup makes again only what gave way, which takes
        // a new page rather than push out another of its pictures.
        const int made = textures.RasterisedCount();
        frame(4, 17);
        EXPECT_EQ(textures.RasterisedCount(), made);
        frame(0, 17);
        EXPECT_EQ(textures.RasterisedCount(), made + closed.madeAgain);
        EXPECT_EQ(textures.TextureCount(), 2);
    }
}

TEST_F(DrawingTest, AnAnimatedScaleSettlesOnAFewTexturesWithinTheBudget) {
    for (const bool atlases : {false, true}) {
        SCOPED_TRACE(atlases ? "on atlases" : "on textures of their own");
        Renderer renderer(8, 8, atlases);
        TextureCache& textures = renderer.Textures();
        const auto drawAt = [&](const Sprite& sprite, float size) {
            textures.BeginFrame(false);
            const int width = textures.Get(sprite.Described().picture, {size, size}, false).size.width;
            textures.EndFrame();
            return width;
        };

        for (int frame = 0; frame < 600; ++frame)
            drawAt(Art("red"), 100 + 60 * std::sin(static_cast<float>(frame) / 10));
        EXPECT_LE(textures.RasterisedCount(), 6);
        for (int frame = 0; frame < 10; ++frame) drawAt(Art("red"), 77);
        EXPECT_EQ(drawAt(Art("red"), 77), 77);

        // Made at once, as for a screenshot: large art is otherwise made beside the frames.
        for (const char* name : {"red", "blue", "corner", "framed"}) {
            textures.BeginFrame(true);
            textures.Get(Art(name).Described().picture, {100000, 100000}, false);
            textures.EndFrame();
        }
        EXPECT_LE(textures.Bytes(), TextureCache::kBudgetBytes);

        // A hundred pictures that the budget holds, shown ten at a time in turn, are each made once.
        std::vector<std::shared_ptr<const Picture>> many;
        for (int index = 0; index < 100; ++index) many.push_back(std::make_shared<SlowPicture>(0));
        const int before = textures.RasterisedCount();
        for (int frame = 0; frame < 50; ++frame) {
            textures.BeginFrame(true);
            for (int shown = 0; shown < 10; ++shown) {
                const int index = (frame * 10 + shown) % 100;
                textures.Get(many[index], Vec2(150.0f + index, 200.0f - index), false);
            }
            textures.EndFrame();
        }
        EXPECT_EQ(textures.RasterisedCount() - before, 100);
        EXPECT_LE(textures.Bytes(), TextureCache::kBudgetBytes);
    }
}

TEST_F(DrawingTest, SmallArtThatOutgrowsItsTextureGetsRoomToGrowAndLargeArtOnlyItsSize) {
    struct Case {
        float from;
        float to;
        int widest;
    };
    // Small art grows on into the room it got; large art, at twice the bytes for that room, waits for its next size.
    for (const Case& growth : {Case{100, 140, 196}, Case{300, 400, 400}}) {
        SCOPED_TRACE(growth.from);
        Renderer renderer(8, 8, true);
        TextureCache& textures = renderer.Textures();
        const auto picture = std::make_shared<SlowPicture>(0);
        for (float side = growth.from; side <= growth.to + 60; side += 10) {
            textures.BeginFrame(false);
            textures.Get(picture, Vec2(std::min(side, growth.to)), false);
            textures.EndFrame();
        }
        EXPECT_EQ(std::ranges::max(picture->Widths()), growth.widest);
        EXPECT_EQ(picture->Widths().back(), growth.to);
    }
}

TEST_F(DrawingTest, APictureShownAtTwoSizesAtOnceGetsEachSizeAndNoRoomToGrow) {
    // A dish in a row and the same dish as a stage's icon, the larger first seen some frames after the smaller.
    for (const bool atlases : {false, true}) {
        SCOPED_TRACE(atlases ? "on atlases" : "on textures of their own");
        Renderer renderer(8, 8, atlases);
        TextureCache& textures = renderer.Textures();
        const auto dish = std::make_shared<SlowPicture>(0);
        const auto frame = [&](bool withIcon) {
            textures.BeginFrame(false);
            EXPECT_EQ(textures.Get(dish, {32, 32}, false).size.width, 32);
            if (withIcon) textures.Get(dish, {76, 76}, false);
            textures.EndFrame();
        };
        for (int count = 0; count < 3; ++count) frame(false);
        for (int count = 0; count < 20; ++count) frame(true);
        EXPECT_EQ(dish->Widths(), (std::vector<int>{32, 76}));
    }
}

TEST_F(DrawingTest, RastersOutOfUseOrOutOfSightForAWhileGoAndArtIsMadeAgainWhenItShows) {
    Renderer renderer(8, 8, false);
    TextureCache& textures = renderer.Textures();
    const auto opening = std::make_shared<SlowPicture>(0);
    const auto closed = std::make_shared<SlowPicture>(0);
    const auto frame = [&](std::initializer_list<std::pair<std::shared_ptr<const Picture>, float>> shown) {
        textures.BeginFrame(true);
        for (const auto& [picture, side] : shown) textures.Get(picture, {side, side}, false);
        textures.EndFrame();
    };
    const auto bytes = [](int side) { return static_cast<std::size_t>(side) * side * sizeof(std::uint32_t); };

    // A popup that opens at one size and rests at another; another that shows once, and closes.
    frame({{opening, 80}, {closed, 50}});
    frame({{opening, 100}});
    EXPECT_EQ(textures.Bytes(), bytes(80) + bytes(100) + bytes(50));
    // Three seconds on, the size it opened at is out of use; the closed one stays for a while longer.
    for (int count = 0; count < 180; ++count) frame({{opening, 100}});
    EXPECT_EQ(textures.Bytes(), bytes(100) + bytes(50));
    for (int count = 0; count < 120; ++count) frame({{opening, 100}});
    EXPECT_EQ(textures.Bytes(), bytes(100));

    // Shown again, it is made again; what stays in sight is never made twice.
    const int made = textures.RasterisedCount();
    frame({{opening, 100}, {closed, 50}});
    EXPECT_EQ(textures.RasterisedCount(), made + 1);
    EXPECT_EQ(textures.Bytes(), bytes(100) + bytes(50));
}

TEST_F(DrawingTest, ArtThatWentOutOfSightLooksTheSameWhenItShowsAgainAndWhatTookItsPlaceShowsRight) {
    // Sixteen places 256 pixels square fill a page, one for each slot of a grid of four by four.
    constexpr int kSide = 254;
    Renderer renderer(4 * kSide, 4 * kSide, true);
    TextureCache& textures = renderer.Textures();
    const auto colourOf = [](int index) { return 0xFF000000u | index * 13 << 16 | (255 - index * 13); };
    std::vector<std::shared_ptr<const Picture>> art;
    for (int index = 0; index < 17; ++index) art.push_back(std::make_shared<PlainPicture>(colourOf(index)));
    // Slot by slot, the pictures shown; a frame that has spent nothing makes new art at once, so each paint brings
    // one new picture at most.
    std::vector<int> shown;
    const auto cornerOf = [](int slot) { return Vec2(slot % 4 * kSide, slot / 4 * kSide); };
    const auto paint = [&] {
        DrawList list({4 * kSide, 4 * kSide});
        for (int slot = 0; slot < std::ssize(shown); ++slot) {
            list.AddSprite(Sprite(Sprite::Data{.size = {kSide, kSide}, .picture = art[shown[slot]]}), {},
                           {cornerOf(slot), cornerOf(slot) + Vec2(kSide, kSide)});
        }
        renderer.Paint(list);
        const Bitmap shot = renderer.Pixels();
        for (int slot = 0; slot < std::ssize(shown); ++slot) {
            EXPECT_TRUE(Shows(shot, cornerOf(slot) + Vec2(kSide / 2), Color::Hex(colourOf(shown[slot]) & 0xFFFFFF)))
                << "picture " << shown[slot] << " in slot " << slot;
        }
    };
    for (int index = 0; index < 16; ++index) {
        shown.push_back(index);
        paint();
    }
    ASSERT_EQ(textures.TextureCount(), 1);

    // The first is out of sight until it goes; the one that takes its place is drawn beside what the page holds.
    shown.front() = 16;
    for (int frame = 0; frame < 300; ++frame) {
        textures.BeginFrame(false);
        for (std::size_t slot = 1; slot < shown.size(); ++slot) textures.Get(art[shown[slot]], {kSide, kSide}, false);
        textures.EndFrame();
    }
    const int made = textures.RasterisedCount();
    paint();
    EXPECT_EQ(textures.TextureCount(), 1);
    EXPECT_EQ(textures.RasterisedCount(), made + 1);
    // Shown again, it is made again, as it was, and on another page, as the one it left is full.
    shown[1] = 0;
    paint();
    EXPECT_EQ(textures.RasterisedCount(), made + 2);
    EXPECT_EQ(textures.TextureCount(), 2);
}

/// Whether `attempt` holds in one of a few tries: the time a frame gives new art is measured on the wall clock, and a
/// busy machine now and then wakes a sleeping piece so late that one try runs past every threshold at once. The tries
/// are spread out, so that a spell of such load passes before the last.
template <class Attempt>
bool HoldsInOneOf(int tries, Attempt attempt) {
    for (int i = 0; i < tries; ++i) {
        if (attempt()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST_F(DrawingTest, NewArtBeyondAFramesTimeComesAsADraftAndIsSharpOnTheNextFrames) {
    constexpr int kTries = 10;
    // The first piece alone takes the frame past its time for new art; the others cost next to nothing.
    const auto makePopup = [] {
        std::vector<std::shared_ptr<const Picture>> popup{std::make_shared<SlowPicture>()};
        for (int piece = 1; piece < 6; ++piece) popup.push_back(std::make_shared<SlowPicture>(0));
        return popup;
    };
    const auto widthsInAFrame = [](TextureCache& textures, const std::vector<std::shared_ptr<const Picture>>& popup,
                                   bool exact) {
        textures.BeginFrame(exact);
        std::vector<int> widths;
        for (const auto& picture : popup) widths.push_back(textures.Get(picture, {64, 64}, false).size.width);
        textures.EndFrame();
        return widths;
    };

    EXPECT_TRUE(HoldsInOneOf(kTries, [&] {
        Renderer renderer(8, 8);
        const auto popup = makePopup();
        return widthsInAFrame(renderer.Textures(), popup, false) == std::vector<int>{64, 16, 16, 16, 16, 16};
    })) << "after some 4 ms of rasterising, new art is a draft";
    {
        Renderer renderer(8, 8);
        const auto popup = makePopup();
        int frames = 1;
        widthsInAFrame(renderer.Textures(), popup, false);
        while (std::ranges::count(widthsInAFrame(renderer.Textures(), popup, false), 64) < 6 && frames < 10) ++frames;
        EXPECT_LE(frames, 6) << "at least one piece is made sharp on each frame";
    }

    EXPECT_TRUE(HoldsInOneOf(kTries, [] {
        Renderer renderer(8, 8);
        TextureCache& textures = renderer.Textures();
        const auto small = std::make_shared<SlowPicture>();
        const auto large = std::make_shared<SlowPicture>(0.01);
        textures.BeginFrame(false);
        textures.Get(small, {8, 8}, false);
        const int draft = textures.Get(large, {400, 400}, false).size.width;
        textures.EndFrame();
        textures.BeginFrame(false);
        const int sharp = textures.Get(large, {400, 400}, false).size.width;
        textures.EndFrame();
        return draft == 100 && sharp == 400;
    })) << "large art after any other waits for a frame of its own";

    EXPECT_TRUE(HoldsInOneOf(kTries, [] {
        Renderer renderer(8, 8);
        TextureCache& textures = renderer.Textures();
        const auto map = std::make_shared<SlowPicture>(0.05);
        textures.BeginFrame(false);
        const bool first = textures.Get(map, {400, 400}, false).size.width == 400;
        const bool later = textures.Get(std::make_shared<SlowPicture>(), {64, 64}, false).handle == nullptr;
        textures.EndFrame();
        return first && later;
    })) << "past the time for drafts, new art is left out of the frame";

    // A screenshot waits for every piece, however long they take.
    Renderer renderer(8, 8);
    std::vector<std::shared_ptr<const Picture>> popup;
    for (int piece = 0; piece < 6; ++piece) popup.push_back(std::make_shared<SlowPicture>());
    EXPECT_EQ(std::ranges::count(widthsInAFrame(renderer.Textures(), popup, true), 64), 6);
}

// A frame that did more than usual before its art, as one that lays out a popup's texts, has that much less time for
// new art, so that the two together stay within a frame; its first piece is made all the same, so that art comes
// however long the frames are.
TEST_F(DrawingTest, AFrameThatWorkedLongBeforeItsArtHasLessTimeForNewArt) {
    struct Case {
        int millisecondsBefore;
        /// The width that a second new piece shows, after a first that takes a millisecond.
        int secondWidth;
    };
    for (const Case& c : {Case{1, 64}, Case{5, 16}, Case{10, 0}}) {
        EXPECT_TRUE(HoldsInOneOf(10,
                                 [&] {
                                     Renderer renderer(8, 8);
                                     TextureCache& textures = renderer.Textures();
                                     const auto first = std::make_shared<SlowPicture>();
                                     const auto second = std::make_shared<SlowPicture>(0);
                                     textures.BeginFrame(false, std::chrono::milliseconds(c.millisecondsBefore));
                                     const int firstWidth = textures.Get(first, {34, 34}, false).size.width;
                                     const int secondWidth = textures.Get(second, {64, 64}, false).size.width;
                                     textures.EndFrame();
                                     return firstWidth == 34 && secondWidth == c.secondWidth;
                                 }))
            << c.millisecondsBefore << " ms before the art";
    }
}

TEST_F(DrawingTest, ArtInFrontHasTheFramesTimeFirstAndArtHiddenUnderOpaqueShapesWaitsButStays) {
    const auto sprite = [](const std::shared_ptr<SlowPicture>& picture) {
        return Sprite(Sprite::Data{.size = {32, 32}, .picture = picture});
    };
    // Two new pieces that each take the frame past its time for new art: the one in front, as a popup over the
    // restaurant, is made sharp, and the one behind it comes as a draft (or on the next frame, on a slow machine).
    EXPECT_TRUE(HoldsInOneOf(10, [&] {
        Renderer renderer(100, 100);
        const auto behind = std::make_shared<SlowPicture>(5);
        const auto front = std::make_shared<SlowPicture>(5);
        DrawList list({100, 100});
        list.AddSprite(sprite(behind), {}, {{0, 0}, {32, 32}});
        list.AddSprite(sprite(front), {}, {{50, 50}, {82, 82}});
        renderer.Paint(list);
        return front->Widths() == std::vector{32} && std::ranges::count(behind->Widths(), 32) == 0;
    }));

    // Under a page that hides it, new art waits for a frame that has spent nothing, and what it has then stays for as
    // long as it is hidden.
    EXPECT_TRUE(HoldsInOneOf(10, [&] {
        Renderer renderer(100, 100);
        const auto under = std::make_shared<SlowPicture>(0);
        const auto shown = std::make_shared<SlowPicture>(2);
        DrawList list({100, 100});
        list.AddSprite(sprite(under), {}, {{10, 10}, {40, 40}});
        list.AddSolid({}, kWholeScreen, kBlue);
        list.AddSprite(sprite(shown), {}, {{50, 50}, {82, 82}});
        renderer.Paint(list);
        if (!under->Widths().empty() || renderer.Hidden() != 1) return false;
        for (int frame = 0; frame < 400; ++frame) renderer.Paint(list);
        return under->Widths() == std::vector{30} && shown->Widths() == std::vector{32};
    }));
}

TEST_F(DrawingTest, ArtThatAllowsItIsMadeBesideTheFrameWhenLargeOrPastTheFramesTimeAndADraftShowsUntilThen) {
    Renderer renderer(8, 8, true);
    TextureCache& textures = renderer.Textures();
    const auto frame = [&](const std::vector<std::pair<std::shared_ptr<const Picture>, float>>& shown) {
        textures.BeginFrame(false);
        std::vector<TextureCache::Texture> got;
        for (const auto& [picture, side] : shown) got.push_back(textures.Get(picture, {side, side}, false));
        const double spent = textures.SecondsSpentThisFrame();
        textures.EndFrame();
        return std::pair(got, spent);
    };
    // Frames go by until the picture shows sharp, for at most some seconds however busy the machine.
    const auto framesUntilSharp = [&](const std::shared_ptr<const Picture>& picture, float side) {
        for (int frames = 1; frames < 500; ++frames) {
            if (frame({{picture, side}}).first[0].size.width == side) return frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    };
    const std::thread::id main = std::this_thread::get_id();

    // Large art that takes some 50 ms: the frame does not wait for it, and a draft shows until it is made.
    const auto large = std::make_shared<ArtMadeAnywhere>(0.3);
    const auto [first, spent] = frame({{large, 400}});
    EXPECT_EQ(first[0].size.width, 100);
    EXPECT_LT(spent, 0.025);
    EXPECT_GT(framesUntilSharp(large, 400), 1);
    EXPECT_EQ(frame({{large, 400}}).first[0].size.width, 400);
    ASSERT_EQ(large->Threads().size(), 2u);
    EXPECT_EQ(large->Threads()[0], main);
    EXPECT_NE(large->Threads()[1], main);

    // Small art is made in the frame while it has time, and beside it once the frame has spent a millisecond, which
    // art that must be made in the frame may still take it well beyond.
    const auto small = std::make_shared<ArtMadeAnywhere>(0);
    EXPECT_EQ(frame({{small, 64}}).first[0].size.width, 64);
    EXPECT_EQ(small->Threads(), std::vector{main});
    const auto late = std::make_shared<ArtMadeAnywhere>(0);
    EXPECT_LT(frame({{std::make_shared<SlowPicture>(), 34}, {late, 64}}).first[1].size.width, 64);
    EXPECT_GE(framesUntilSharp(late, 64), 1);
    ASSERT_FALSE(late->Threads().empty());
    EXPECT_NE(late->Threads().back(), main);

    // Broken art is tried once, and then left out, as in the frame.
    const auto broken = std::make_shared<ArtMadeAnywhere>(0, true);
    ExpectError("broken art");
    EXPECT_EQ(framesUntilSharp(broken, 400), -1);
    EXPECT_EQ(broken->Threads().size(), 1u);

    // What is being made when the textures are cleared, or when its picture goes, is dropped.
    auto going = std::make_shared<ArtMadeAnywhere>(0.2);
    frame({{going, 400}, {large, 400}});
    going.reset();
    textures.Clear();
    EXPECT_GT(framesUntilSharp(large, 400), 0);
    EXPECT_EQ(textures.TextureCount(), 1);
}

// Lettering may be made on any thread but is quick at most sizes: it is made in the frame as other art is while the
// frame has time for it, large too on a frame of its own (a text revealed letter by letter is a new picture each
// time, and must not blur), and beside the frame, not on a later one, once the frame has none.
TEST_F(DrawingTest, QuickArtThatAllowsItIsMadeInTheFrameWhileItHasTimeAndBesideItOnceItHasNone) {
    const std::thread::id main = std::this_thread::get_id();
    struct Case {
        const char* what;
        /// What the frame makes first, and how long that takes.
        float sideBefore;
        double microsecondsPerPixelBefore;
        float side;
        /// The width shown on the first frame, and whether the sharp raster is made in the frame.
        int firstWidth;
        bool inTheFrame;
    };
    for (const Case& c : {Case{"large, on a frame of its own", 0, 0, 400, 400, true},
                          Case{"small, after a millisecond", 34, 1, 64, 64, true},
                          Case{"small, past the frame's time", 70, 1, 64, 16, false},
                          Case{"large, after other art", 16, 1, 400, 100, false}}) {
        EXPECT_TRUE(HoldsInOneOf(10, [&] {
            Renderer renderer(8, 8);
            TextureCache& textures = renderer.Textures();
            const auto before = std::make_shared<SlowPicture>(c.microsecondsPerPixelBefore);
            const auto art = std::make_shared<ArtMadeAnywhere>(0, false, false);
            textures.BeginFrame(false);
            if (c.sideBefore > 0) textures.Get(before, {c.sideBefore, c.sideBefore}, false);
            const int first = textures.Get(art, {c.side, c.side}, false).size.width;
            textures.EndFrame();
            for (int frame = 0; frame < 300 && textures.MakingCount() > 0; ++frame) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                textures.BeginFrame(false);
                textures.Get(art, {c.side, c.side}, false);
                textures.EndFrame();
            }
            textures.BeginFrame(false);
            const int sharp = textures.Get(art, {c.side, c.side}, false).size.width;
            textures.EndFrame();
            const auto threads = art->Threads();
            return first == c.firstWidth && sharp == static_cast<int>(c.side) && !threads.empty() &&
                   (threads.back() == main) == c.inTheFrame;
        })) << c.what;
    }
}

TEST(ScreenTest, AWindowOfAnotherShapeHoldsAPlayAreaOfTheNearestAllowedShapeAtItsCentre) {
    struct Case {
        Vec2 window;
        Rect playArea;
    };
    const Case cases[] = {
        {{720, 1280}, {{0, 0}, {720, 1280}}},      // 9:16, as it is
        {{810, 1080}, {{0, 0}, {810, 1080}}},      // 3:4, the widest
        {{1920, 1080}, {{555, 0}, {1365, 1080}}},  // 16:9
        {{2560, 1080}, {{875, 0}, {1685, 1080}}},  // 21:9
        {{1000, 1000}, {{125, 0}, {875, 1000}}},   // 1:1
        {{540, 1260}, {{0, 0}, {540, 1260}}},      // 9:21, the narrowest
        {{540, 1440}, {{0, 90}, {540, 1350}}},     // 9:24
    };
    for (const Case& c : cases) {
        Screen::FitWindow(static_cast<int>(c.window.x), static_cast<int>(c.window.y));
        EXPECT_EQ(Screen::Surface(), c.window);
        EXPECT_EQ(Screen::PlayArea(), c.playArea) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(Screen::Size(), c.playArea.Size());
        EXPECT_EQ(Screen::SafeArea(), (Rect{{0, 0}, c.playArea.Size()}));
        EXPECT_EQ(Screen::ToSurface(Screen::FromSurface({600, 30})), Vec2(600, 30));
    }
    Screen::Resize(100, 100);
}

TEST_F(DrawingTest, AWideWindowShowsThePlayAreaAtItsCentreAndTheBackdropAroundIt) {
    Screen::FitWindow(300, 100);
    ASSERT_EQ(Screen::Size(), Vec2(75, 100));
    SceneDrawing::SetBackdrop(Art("blue"));
    // The canvas fills what it takes for the whole screen, which is the play area.
    Instantiate(R"(<RedCanvas/>)");
    const Bitmap shot = SceneDrawing::Screenshot();
    EXPECT_EQ(shot.width, 300);
    EXPECT_TRUE(Shows(shot, {150, 50}, kRed));
    EXPECT_TRUE(Shows(shot, {10, 50}, Color{0, 0, 0.78f, 1})) << "the backdrop, shaded";
    EXPECT_TRUE(Shows(shot, {290, 50}, Color{0, 0, 0.78f, 1}));
    SceneDrawing::SetBackdrop({});
    Screen::Resize(100, 100);
}

}  // namespace

/// A mapping kept from frame to frame follows its object from a canvas in the world to one on the screen and back, and
/// into a plain object that is given a canvas later.
TEST_F(DrawingTest, AKeptScreenMappingFollowsItsObjectFromCanvasToCanvas) {
    camera->Object().SetPosition({3, 4});
    SceneObject& world = Instantiate(R"(<Canvas world="true"/>)");
    SceneObject& screen = Instantiate(R"(<Canvas/>)");
    SceneObject& plain = Instantiate(R"(<Object/>)");
    SceneObject& widget = SceneObject::Create("widget", &world);
    ScreenMapping mapping;
    const Affine throughCamera = camera->WorldToScreen();
    ASSERT_NE(throughCamera, Affine{});
    const auto expectMapped = [&](const Affine& expected, const char* where) {
        EXPECT_EQ(mapping.Of(widget), expected) << where;
        EXPECT_EQ(Canvas::WorldToScreen(widget), expected) << where;
    };
    expectMapped(throughCamera, "in the world");
    widget.SetParent(&screen);
    expectMapped(Affine{}, "on the screen");
    widget.SetParent(&world);
    expectMapped(throughCamera, "in the world again");
    widget.SetParent(&plain);
    expectMapped(throughCamera, "under no canvas");
    plain.Add<Canvas>();
    expectMapped(Affine{}, "under a canvas given to its parent");
    camera->Object().SetPosition({5, 4});
    widget.SetParent(&world);
    expectMapped(camera->WorldToScreen(), "in the world, with the camera moved");
}
