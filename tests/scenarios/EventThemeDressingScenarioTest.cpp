#include <string>

#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "support/GameSeasonalTest.h"

namespace {

/// Each theme's stage, its panel, its pass page and its map wear the theme's own colours, pictures and words.
class EventThemeDressingScenarioTest : public SeasonalGameTest {
protected:
    static SceneObject* Shown(const std::string& name) {
        const auto found = Names::Find(name);
        return found.empty() ? nullptr : found.front();
    }
    static std::string TextOf(const std::string& name) {
        const SceneObject* object = Shown(name);
        return object && object->Get<Label>() ? object->Get<Label>()->Text() : std::string();
    }
    /// From the restaurant onto the stage of the theme that follows `cleared` missions of the one before.
    void EnterNextTheme(int before, int cleared) {
        Play("tap MainBtn");
        ASSERT_TRUE(driver->StepUntil(
            [] { return GameRoot::CurGameType() == GameType::Main && InGameRestaurant::Current(); }, 30));
        Play("gone LoadingBasic 15\nwait 1");
        if (driver->StepUntil([this] { return driver->IsShown("PopupEventRemaining"); }, 3)) {
            Play("tap PopupEventRemaining/closeBtn\ngone PopupEventRemaining");
        }
        // At home the left column reaches down to the bottom bar again.
        EXPECT_EQ(Shown("Area_SideBtnWrapper")->OffsetMin().y, homeColumnBottom);
        User().SetRecordValue(Config::RecordKeys::SeasonalMissionClear, cleared, before);
        // The first regular theme waits on the map; any later one loads from the button at once.
        if (before == Morvasta::EventSystem::TutorialEventTheme) return EnterFromTheMap("theme");
        Play("tap HudSeasonalButton");
        ASSERT_TRUE(driver->StepUntil(
            [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
        Play("gone LoadingEventEnter 15\nwait 1");
        CloseStageOpen();
    }
    float homeColumnBottom = 0;
    /// Looks at the theme's stage, panel, pass page and map.
    void LookAround(const std::string& theme, const std::string& ornaments) {
        Play("wait 4\n" + Shot(theme + "_stage"));
        // The garland over the street shows the theme's emblem and its own ornaments only.
        const SceneObject* found = nullptr;
        for (const SceneObject* root : Scene::Get().Roots()) {
            if (!found) found = root->FindDescendant("Ornaments");
        }
        ASSERT_NE(found, nullptr);
        const SceneObject& stage = *found->Parent();
        EXPECT_EQ(stage.FindDescendant("Emblem")->Get<SpriteRenderer>()->sprite.Name(), "Dressing_Emblem_" + theme);
        for (const char* kind : {"Harvest", "Lanterns", "Blossoms"}) {
            EXPECT_EQ(stage.FindDescendant(kind)->IsActive(), kind == ornaments) << theme << " " << kind;
        }
        Play("tap MissionBtn\nuntil PageSeasonPass\nwait 1\n" + Shot(theme + "_pass"));
        Play("tap PageSeasonPass/closeBtn\ngone PageSeasonPass 5\nwait 1");
        EXPECT_EQ(TextOf("ThemeMotto"), LocalizeExtention::GetString("str_event_motto_" + theme));
    }
};

TEST_F(EventThemeDressingScenarioTest, EachThemeDressesItsStageAndScreens) {
    // On the map a theme still to come tells of itself, and of the theme that opens it. The road runs up from the
    // first theme: the later nodes come first.
    Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1\ntap infoBtn#3\nwait 0.5\n" + Shot("map_info"));
    EXPECT_EQ(TextOf("rect/title"), LocalizeExtention::GetString("str_event_theme_10000"));
    EXPECT_NE(TextOf("rect/notice").find(LocalizeExtention::GetString("str_event_theme_9000")), std::string::npos);
    Play("tap PageEventMap/backDim\ngone PageEventMap/rect 2\ntap infoBtn#2\nwait 0.5\n" + Shot("map_info_20000"));
    Play("back\ngone PageEventMap 5");
    Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1");
    EXPECT_TRUE(Names::Find("PageEventMap/rect").empty()) << "the bubble closes with the page";
    Play("tap PageEventMap/closeBtn\ngone PageEventMap 5");

    homeColumnBottom = Shown("Area_SideBtnWrapper")->OffsetMin().y;
    EnterFromTheMap("fair");
    // The way home stands clear of the left column's buttons.
    const SceneObject* home = Shown("MainBtn");
    ASSERT_NE(home, nullptr);
    for (const char* button : {"AttendanceBtn", "SuitcaseBtn", "hudPiggyBank"}) {
        if (const SceneObject* other = Shown(button)) {
            EXPECT_FALSE(Canvas::ScreenRect(*other).Overlaps(Canvas::ScreenRect(*home))) << button;
        }
    }
    LookAround("9000", "Harvest");
    EnterNextTheme(Morvasta::EventSystem::TutorialEventTheme, 8);
    LookAround("10000", "Lanterns");
    EnterNextTheme(Morvasta::EventSystem::FirstEventTheme, 15);
    LookAround("20000", "Blossoms");
}

}  // namespace
