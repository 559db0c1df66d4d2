#include <fmt/core.h>

#include "core/BuildInfo.h"
#include "core/Files.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/ui/InGameOrderUI.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

class WindowShapesScenarioTest : public GameTest {
protected:
    /// Every button of the HUD lies inside the play area, and as large as on a phone of its height.
    static void ExpectTheHudInsideThePlayArea() {
        const Rect play{{0, 0}, Screen::Size()};
        const SceneObject& menu = GameRoot::UISystem().GetShownUI<HUDTotal>()->Object();
        for (const char* name : {"MenuBtn", "MoneyBtn", "NextStageBtn", "UpgradeBtn"}) {
            const SceneObject* button = menu.FindDescendant(name);
            ASSERT_NE(button, nullptr) << name;
            const Rect area = Canvas::ScreenRect(*button);
            EXPECT_TRUE(play.Contains(area.min) && play.Contains(area.max)) << name;
            EXPECT_GT(area.Size().y, Screen::Size().y * 0.03f) << name << " is too small to read";
        }
    }
};

TEST_F(WindowShapesScenarioTest, EveryShapeOfWindowPlaysInAPortraitAreaWithTheHudInsideIt) {
    struct Case {
        int width;
        int height;
    };
    // 16:9, 21:9, 4:3, 1:1, 9:16, 9:21 and 9:24.
    for (const Case c : {Case{1920, 1080}, Case{2560, 1080}, Case{1440, 1080}, Case{1080, 1080}, Case{720, 1280},
                         Case{540, 1260}, Case{540, 1440}}) {
        SCOPED_TRACE(fmt::format("{}x{}", c.width, c.height));
        options.width = c.width;
        options.height = c.height;
        driver.reset();
        Boot();
        const float aspect = Screen::Size().x / Screen::Size().y;
        EXPECT_LE(aspect, Screen::kWidestAspect + 0.002f);
        EXPECT_GE(aspect, Screen::kNarrowestAspect - 0.002f);
        ExpectTheHudInsideThePlayArea();
        // The taps of a player, at the points of the window, reach the game.
        Play(Shot(fmt::format("window-{}x{}", c.width, c.height)) +
             "\ntap HUDTotal/MenuBtn\nuntil PopupOption\nwait 0.5\nback\ngone PopupOption");
    }
}

TEST_F(WindowShapesScenarioTest, AWindowMadeWideAndTallAgainPlaysOnWithTheHudInPlace) {
    Boot();
    const Vec2 tall = Screen::Size();
    for (const Vec2 window : {Vec2{1920, 1080}, Vec2{720, 1280}, Vec2{1280, 480}, Vec2{720, 1800}, Vec2{720, 1280}}) {
        SCOPED_TRACE(fmt::format("{}x{}", window.x, window.y));
        Screen::FitWindow(static_cast<int>(window.x), static_cast<int>(window.y));
        driver->Wait(0.5);
        ExpectTheHudInsideThePlayArea();
        Play("tap HUDTotal/MenuBtn\nuntil PopupOption\nwait 0.5\nback\ngone PopupOption");
    }
    EXPECT_EQ(Screen::Size(), tall);
}

TEST_F(WindowShapesScenarioTest, OrderBubblesStandClearOfTheHudsSideButtons) {
    struct Case {
        int stage;
        int width;
        int height;
    };
    // 9:16 and 9:21, on stages with a lane whose cars queue to the screen's edges, from the plain player's saves.
    for (const Case c : {Case{14, 720, 1280}, Case{17, 720, 1280}, Case{17, 540, 1260}, Case{21, 540, 1260}}) {
        SCOPED_TRACE(fmt::format("stage {} at {}x{}", c.stage, c.width, c.height));
        const Files::Path save =
            Files::Path(BuildInfo::SourceDir()) / fmt::format("tests/fuzz/corpus/save/stage-{}.dat", c.stage);
        // The game before saves as it ends, so its save is replaced after.
        driver.reset();
        ASSERT_TRUE(Files::Copy(save, data / "Master.dat"));
        options.width = c.width;
        options.height = c.height;
        Boot();
        int bubbles = 0;
        for (int step = 0; step < 60 && !HasFailure(); ++step) {
            driver->Wait(0.5);
            const HUDTotal* hud = GameRoot::UISystem().GetShownUI<HUDTotal>();
            const InGameOrderUI* any = GameRoot::UISystem().GetFloatingUI<InGameOrderUI>();
            // Not while the edges slide in.
            if (!hud || !hud->IsAppear() || !any) continue;
            const std::vector<Rect> buttons = hud->SideButtonAreas();
            ASSERT_FALSE(buttons.empty());
            for (const InGameOrderUI* bubble : any->Object().Parent()->GetAllInChildren<InGameOrderUI>()) {
                const SceneObject* body = bubble->Object().FindDescendant("body");
                ASSERT_NE(body, nullptr);
                const Rect area = Canvas::ScreenRect(*body);
                ++bubbles;
                for (const Rect& button : buttons) {
                    const bool apart = area.max.x <= button.min.x || button.max.x <= area.min.x ||
                                       area.max.y <= button.min.y || button.max.y <= area.min.y;
                    ASSERT_TRUE(apart) << "a bubble at " << area.min.x << "," << area.min.y << " under a button at "
                                       << button.min.x << "," << button.min.y;
                }
            }
        }
        EXPECT_GT(bubbles, 20);
        Play(Shot(fmt::format("bubbles-{}-{}x{}", c.stage, c.width, c.height)));
    }
}

}  // namespace
