#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "StoryTest.h"
#include "core/BuildInfo.h"
#include "core/Files.h"
#include "core/Json.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "game/frame/GameManager.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryScript.h"
#include "game/story/StoryStanding.h"

namespace {

using Vantreole::GameManager;
using Vantreole::VisualNovel::UIBasedCharacter;

/// A window of a phone, a tall phone or a desktop.
struct Shape {
    int width;
    int height;
};

/// The prologue, a chapter of three on the stage, and the last chapter with its illustrations.
constexpr const char* kStories[] = {"zelquoro_000", "zelquoro_007", "zelquoro_020"};

/// A story in a window of one shape, and what the player must see of each of its lines.
class StoryLayoutTest : public StoryTest {
protected:
    explicit StoryLayoutTest(Shape shape) : StoryTest(shape.width, shape.height) {}

    static UIStoryStanding& Standing() {
        return static_cast<UIStoryStanding&>(*GameManager::Instance()->GetLayer<UIBasedCharacter>());
    }
    static SceneObject& Part(std::string_view name) { return *Script().Object().FindDescendant(name); }

    /// What the player sees of a line once it has typed: the box, its name plate and its text inside the screen,
    /// every line of the text inside the box, and those on the stage standing behind the box with their heads side
    /// by side.
    void ExpectTheLineReadable(const std::string& shot) {
        const Rect screen{{0, 0}, Screen::Size()};
        const auto inside = [](const Rect& part, const Rect& whole) { return part.Intersection(whole) == part; };
        const Rect box = Canvas::ScreenRect(Part("Box"));
        EXPECT_TRUE(inside(box, screen)) << shot << ": the text box runs off the screen";
        const SceneObject& name = Part("m_RootOfName");
        if (name.IsActiveInHierarchy()) {
            EXPECT_TRUE(inside(Canvas::ScreenRect(name), screen)) << shot << ": the name plate runs off the screen";
        }
        LayoutElement::RebuildPending();
        const Rect view = Canvas::ScreenRect(Part("m_ScrollRectOfScript"));
        const Rect text = Canvas::ScreenRect(Part("m_TextOfScript"));
        EXPECT_LE(text.Height(), view.Height() + 1) << shot << ": the text runs on under the box's edge";
        std::vector<std::pair<float, float>> heads;
        for (int at = 0; at < Standing().SlotCount(); ++at) {
            const Rect body = Canvas::ScreenRect(Standing().SlotAt(at)->BodyImage().Object());
            EXPECT_LE(body.min.y, box.max.y) << shot << ": a standing ends above the text box";
            // A head is about 372 of a standing's 640 across, over the middle of its picture.
            heads.emplace_back(body.Center().x, body.Size().x * 186 / 640);
        }
        std::ranges::sort(heads);
        for (std::size_t i = 1; i < heads.size(); ++i) {
            EXPECT_GE(heads[i].first - heads[i - 1].first, heads[i].second + heads[i - 1].second)
                << shot << ": a head behind its neighbour's";
        }
        if (!heads.empty()) {
            EXPECT_GE(heads.front().first - heads.front().second, screen.min.x) << shot << ": a head off the screen";
            EXPECT_LE(heads.back().first + heads.back().second, screen.max.x) << shot << ": a head off the screen";
        }
    }
};

class StoryShapesTest : public StoryLayoutTest, public testing::WithParamInterface<Shape> {
protected:
    StoryShapesTest() : StoryLayoutTest(GetParam()) {}
};

TEST_P(StoryShapesTest, EveryLineIsReadWholeWithTheCastSideBySide) {
    for (const char* story : kStories) {
        PlayFile(story);
        for (int line = 0; line < 40 && Story().IsPlaying(); ++line) {
            CompleteLine();
            // The cast has walked in and the illustration has faded in.
            driver->Wait(1.2);
            const std::string shot = fmt::format("{}_{}", story, line);
            Play(Shot(shot));
            ExpectTheLineReadable(shot);
            TapStory();
            driver->Wait(0.3);
        }
        EXPECT_FALSE(Story().IsPlaying()) << story << " did not end";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, StoryShapesTest,
                         testing::Values(Shape{720, 1280}, Shape{540, 1260}, Shape{1920, 1080}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return fmt::format("S{}x{}", info.param.width, info.param.height);
                         });

/// A phone turned or a desktop window stretched while a story plays.
class StoryResizeTest : public StoryLayoutTest {
protected:
    StoryResizeTest() : StoryLayoutTest(kShapes[0]) {}
    static constexpr Shape kShapes[] = {{720, 1280}, {540, 1260}, {1920, 1080}, {720, 1280}};
};

TEST_F(StoryResizeTest, TheCastAndTheBoxFollowTheScreenOnEveryLine) {
    // Three on the stage, who stand lower on a tall screen.
    PlayFile("zelquoro_007");
    for (int line = 0; line < 40 && Story().IsPlaying(); ++line) {
        CompleteLine();
        driver->Wait(1.2);
        for (const Shape shape : kShapes) {
            Screen::FitWindow(shape.width, shape.height);
            driver->Step(2);
            const std::string shot = fmt::format("{}_{}x{}", line, shape.width, shape.height);
            Play(Shot(shot));
            ExpectTheLineReadable(shot);
        }
        TapStory();
        driver->Wait(0.3);
    }
    EXPECT_FALSE(Story().IsPlaying());
}

}  // namespace
