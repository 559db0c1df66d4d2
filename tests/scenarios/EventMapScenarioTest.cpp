#include <fmt/format.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/PageEventMap.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/EventRecords.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameSeasonalTest.h"

namespace {

/// The seasonal map: a road of themes running up the page from the first.
class EventMapScenarioTest : public SeasonalGameTest {
protected:
    static ScrollView& Map() {
        const auto found = Names::Find("PageEventMap/Scroll");
        EXPECT_EQ(found.size(), 1U);
        return *found.front()->Get<ScrollView>();
    }
    /// The node of a theme, found by its title.
    static SceneObject& Node(int theme) {
        const auto found =
            Names::Find("PageEventMap/" + LocalizeExtention::GetString(fmt::format("str_event_theme_{}", theme)));
        EXPECT_EQ(found.size(), 1U) << theme;
        return found.front()->GetInParents<ItemEventMap>()->Object();
    }
    /// How far the node's middle stands above the map's, in the map's own terms.
    static float AboveTheMiddle(const SceneObject& node) {
        const SceneObject& view = Map().Object();
        return view.ToLocal(node.ToWorld(node.LocalRect().Center())).y - view.LocalRect().Center().y;
    }
};

TEST_F(EventMapScenarioTest, ATappedThemeStillToComeGlidesUpIntoViewWithItsBubble) {
    Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1\n" + Shot("first_theme"));
    // Nothing cleared yet: the map rests at its bottom, where the first theme lies, and the road goes on above.
    EXPECT_FLOAT_EQ(Map().NormalizedPosition().y, 0);
    EXPECT_GT(AboveTheMiddle(Node(10000)), AboveTheMiddle(Node(9000))) << "the second theme stands above the first";
    EXPECT_GT(Map().Content().Size().y, Map().Object().Size().y) << "the road is longer than the page";

    // A theme still to come stands on a dimmer label than the theme to play.
    const auto label = [](int theme) { return Node(theme).FindDescendant("infoBtn")->Get<Image>()->color; };
    EXPECT_NE(Config::GetImageColor("Event_Stage_UnNotify"), Color::White()) << "a key of the content";
    EXPECT_EQ(label(20000), Config::GetImageColor("Event_Stage_UnNotify"));
    EXPECT_EQ(label(9000), Color::White());

    SceneObject& blossoms = Node(20000);
    const float before = AboveTheMiddle(blossoms);
    Play("tap infoBtn#2");
    // Frame by frame the map moves the same way, and never jumps there at once.
    std::vector<float> positions{Map().NormalizedPosition().y};
    for (int frame = 0; frame < 24; ++frame) {
        driver->Step(1);
        positions.push_back(Map().NormalizedPosition().y);
        if (frame % 3 == 0) Play(Shot(fmt::format("glide_{:02}", frame)));
    }
    int moves = 0;
    for (std::size_t i = 1; i < positions.size(); ++i) {
        EXPECT_GE(positions[i], positions[i - 1]) << "frame " << i;
        moves += positions[i] > positions[i - 1];
        EXPECT_LT(positions[i] - positions[i - 1], 0.5f) << "frame " << i;
    }
    EXPECT_GE(moves, 5);
    Play("wait 0.5\n" + Shot("glided"));
    const float viewHeight = Map().Object().Size().y;
    // The theme comes down to a little above the middle, or as near as the top of the road lets it.
    const float target = 0.06f * viewHeight;
    const float after = AboveTheMiddle(blossoms);
    EXPECT_LT(std::abs(after - target), std::abs(before - target));
    if (Map().NormalizedPosition().y < 1) {
        EXPECT_NEAR(after, target, 2);
    } else {
        EXPECT_GE(after, target - 2);
    }
    // The bubble went along: it hangs just under the node.
    const SceneObject& rect = *Names::Find("PageEventMap/rect").front();
    const SceneObject& button = *blossoms.FindDescendant("infoBtn");
    const float bottom = button.ToWorld({0, -button.Size().y / 2}).y;
    EXPECT_NEAR(rect.ToWorld({0, rect.Size().y * (1 - rect.Pivot().y)}).y, bottom, 2);
    EXPECT_EQ(Names::Find("rect/title").front()->Get<Label>()->Text(),
              LocalizeExtention::GetString("str_event_theme_20000"));

    // Open again, the map rests on the first theme once more.
    Play("tap PageEventMap/backDim\ngone PageEventMap/rect 2\ntap PageEventMap/closeBtn\ngone PageEventMap 5");
    Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1");
    EXPECT_FLOAT_EQ(Map().NormalizedPosition().y, 0);
}

TEST_F(EventMapScenarioTest, TheLastThemeClearedTheMapSaysNoneIsLeftAndRestsAtTheTop) {
    using Morvasta::EventSystem;
    // The tutorial theme and the first regular one cleared: the map hands over to each in turn.
    User().SetRecordValue(Config::RecordKeys::SeasonalMissionClear, EventSystem::MissionCount(9000), 9000);
    Play("tap HudSeasonalButton\nuntil PageEventMap");
    AwaitHandOver();
    Play("tap PageEventMap/closeBtn\ngone PageEventMap 5");
    ASSERT_EQ(Events().CurOpenedEventTheme, 10000);
    ASSERT_TRUE(driver->StepUntil([] { return GameRoot::CurGameType() == GameType::Main; }, 20));
    Play("wait 1");
    User().SetRecordValue(Config::RecordKeys::SeasonalMissionClear, EventSystem::MissionCount(10000), 10000);
    Play("tap HudSeasonalButton");
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingEventEnter 15");
    CloseStageOpen();
    // The theme loaded at once: its stage on screen tells which theme was cleared and which opened, in sight.
    Play("until PopupToastmessage 10\nwait 0.5\n" + Shot("handed_over"));
    const std::string greeted = Play("screen");
    for (const char* theme : {"str_event_theme_20000", "str_event_theme_10000"}) {
        const std::size_t told = greeted.find(LocalizeExtention::GetString(theme));
        ASSERT_NE(told, std::string::npos) << theme << greeted;
        EXPECT_EQ(greeted.substr(told, greeted.find('\n', told) - told).find("(covered)"), std::string::npos)
            << greeted;
    }
    EXPECT_EQ(Events().HandedOverFrom, 0) << "told once";
    // Then the stage's own greeting.
    Play("gone PopupToastmessage 10");
    ASSERT_NE(
        Play("until PopupToastmessage 10\nwait 0.5\nscreen").find(LocalizeExtention::GetString("str_event_open_info")),
        std::string::npos);
    ASSERT_EQ(Events().CurOpenedEventTheme, 20000);
    // Its missions all done, the stage clear leads to the map, as the pass page does it.
    const int missions = EventSystem::MissionCount(20000);
    User().userEventData->MissionOrderProperty = missions;
    User().SetRecordValue(Config::RecordKeys::SeasonalMissionClear, missions, 20000);
    // The stage's own greeting gone first: a toast shown again while it is still up stays under the map.
    Play("gone PopupToastmessage 10");
    GameRoot::UISystem().OpenUI<PageEventMap>({GameRoot::Lifetime(), [](PageEventMap& map) { map.OpenNextTheme(); }});
    Play("until PageEventMap\nuntil PopupToastmessage 5\nwait 1\n" + Shot("last_clear"));
    // In sight, over the map.
    const std::string screen = Play("screen");
    const std::size_t told = screen.find(LocalizeExtention::GetString("str_event_last_clear_info"));
    ASSERT_NE(told, std::string::npos) << screen;
    EXPECT_EQ(screen.substr(told, screen.find('\n', told) - told).find("(covered)"), std::string::npos) << screen;
    EXPECT_EQ(Events().CurOpenedEventTheme, 20000);
    EXPECT_FLOAT_EQ(Map().NormalizedPosition().y, 1) << "past the last theme the map rests at its top";
    Play("wait 3\ntap PageEventMap/closeBtn\ngone PageEventMap 5");
}

TEST_F(EventMapScenarioTest, ThePlayNodesDotTellsWhenItsStageHoldsAllTheIdleEarningsItCan) {
    const int full = Morvasta::Define::Value("offline_reward_max_time");
    const auto look = [this] {
        Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1");
        const bool lit = driver->IsShown("PageEventMap/offlineReddot");
        Play("tap PageEventMap/closeBtn\ngone PageEventMap 5");
        return lit;
    };
    // Never played; then a second short of full; then full. Only the theme to play carries the dot.
    const std::pair<double, bool> cases[] = {{0, false}, {1.0 - full, false}, {-1.0 - full, true}};
    for (const auto& [since, lit] : cases) {
        User().eventData->LastLoginTime = since == 0 ? DateTime() : TimeSystem::GetCurTime().AddSeconds(since);
        EXPECT_EQ(look(), lit) << since;
    }
    Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1\n" + Shot("idle_full"));
    EXPECT_EQ(Names::Find("PageEventMap/offlineReddot").size(), 1U);
    EXPECT_TRUE(Node(10000).FindDescendant("icon")->Get<Image>()->grey) << "a theme still to come is grey";
    EXPECT_FALSE(Node(9000).FindDescendant("icon")->Get<Image>()->grey);
}

TEST_F(EventMapScenarioTest, TheThemeToPlayCountsDownItsOwnTimeAndTellsItsBonus) {
    Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1\n" + Shot("node_time"));
    const auto shown = [](SceneObject& node, const char* part) {
        return node.FindDescendant(part)->IsActiveInHierarchy();
    };
    const auto time = [](SceneObject& node) { return node.FindDescendant("remainTime")->Get<Label>()->Text(); };
    const auto expected = [] {
        return LocalizeExtention::GetFormat(
            "str_event_remaining_time",
            Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(Events().EventTimeProperty.Value()));
    };
    SceneObject& current = Node(9000);
    EXPECT_TRUE(shown(current, "timeRoot"));
    EXPECT_EQ(time(current), expected());
    const auto bonus = Morvasta::EventMap::GetData(9000)->revenue;
    EXPECT_NE(current.FindDescendant("revenue")->Get<Label>()->Text().find(fmt::format("+{}%", bonus)),
              std::string::npos);
    EXPECT_TRUE(shown(current, "revenue"));
    // Only the theme to play carries them.
    EXPECT_FALSE(shown(Node(10000), "timeRoot"));
    EXPECT_FALSE(shown(Node(10000), "revenue"));
    // It keeps time while the map is open: down to its last minutes.
    const std::string before = time(current);
    TimeSystem::SetCheatTime(Events().endDate.AddSeconds(-100 - Time::Real()));
    Play("wait 2");
    EXPECT_NE(time(current), before);
    EXPECT_EQ(time(current), expected());
}

TEST_F(EventMapScenarioTest, ATapAnywhereOnTheThemeToPlayEntersIt) {
    Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1");
    // On its name, away from Play.
    const Rect card = Canvas::ScreenRect(*Node(9000).FindDescendant("title"));
    const Vec2 point = Driver::ShotPoint(card.Center());
    Play(fmt::format("tap {} {}", point.x, point.y));
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    EXPECT_EQ(User().CurMode->StageData.StageIdx, 9001);
}

TEST_F(EventMapScenarioTest, ThePeriodEndingUnderTheMapTakesItAway) {
    Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1");
    const int period = Events().CurOpenedEventIdx.Value();
    // Just before the end, so that no tick falls on the very end, where no period is chosen.
    TimeSystem::SetCheatTime(Events().endDate.AddSeconds(-1.5 - Time::Real()));
    Play("gone PageEventMap 10");
    EXPECT_NE(Events().CurOpenedEventIdx.Value(), period);
}

}  // namespace
