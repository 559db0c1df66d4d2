#include <fmt/core.h>

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/frame/GameRoot.h"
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

}  // namespace
