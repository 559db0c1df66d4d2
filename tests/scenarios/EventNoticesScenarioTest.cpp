#include <string>

#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/ui/Label.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/EventNotices.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameSeasonalTest.h"

namespace {

using Morvasta::EventSystem;

std::string Text(const std::string& name) {
    const auto found = Names::Find(name);
    return found.empty() ? std::string("<missing " + name + ">") : found.front()->Get<Label>()->Text();
}

using EventNoticesScenarioTest = SeasonalGameTest;

TEST_F(EventNoticesScenarioTest, TheEventStageGreetsItsFirstVisitWithItsNameAndTheRewardsOfItsLastMissions) {
    Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1\ntap enterBtn");
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingEventEnter 15\nuntil PopupEventStageOpen 5\nwait 1\n" + Shot("stage_open"));
    EXPECT_EQ(Text("PopupEventStageOpen/newStageName"), "Harvest Fair");
    // The first theme shows its free rewards: it is played before the pass is explained.
    const auto* popup = GameRoot::UISystem().GetShownUI<PopupEventStageOpen>();
    ASSERT_NE(popup, nullptr);
    Play("tap PopupEventStageOpen/okBtn\ngone PopupEventStageOpen");

    // Once a machine is open, a later visit goes straight to the stage.
    BuyMachine(0);
    Play("until PopupEventMissionClear\ntap okBtn\nuntil PageSeasonPass\nwait 1\ntap PageSeasonPass/closeBtn");
    Play("gone PageSeasonPass 5");
    Restart();
    Play("gone LoadingEventEnter 15\nwait 3");
    EXPECT_FALSE(driver->IsShown("PopupEventStageOpen"));
}

TEST_F(EventNoticesScenarioTest, TheFirstVisitBeforeItsTutorialLooksDownTheStageAndThenStartsIt) {
    std::erase(User().Tutorial, std::string(TutorialSystem::Tuto_Event));
    EnterFromTheMap("intro");
    // The helper found no notice at once: the camera's look comes first.
    Play("until PopupEventStageOpen 12\nwait 1\n" + Shot("intro_notice"));
    Play("tap PopupEventStageOpen/okBtn\ngone PopupEventStageOpen");
    EXPECT_TRUE(driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Event); }, 5));
    WalkTutorial("tutorial7");
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive());
}

TEST_F(EventNoticesScenarioTest, ClosingTheFinishedPassWithoutThePassOffersItThenTheStageClearLeadsToTheMap) {
    EnterFromTheMap("promo");
    const int missions = EventSystem::MissionCount(Events().CurOpenedEventTheme);
    User().userEventData->MissionOrderProperty = missions;
    User().SetRecordValue(Config::RecordKeys::SeasonalMissionClear, missions, Events().CurOpenedEventTheme);
    Play("tap MissionBtn\nuntil PageSeasonPass\nwait 1\ntap PageSeasonPass/closeBtn");
    Play("until PopupEventClearPromo\nwait 1\n" + Shot("clear_promo"));
    EXPECT_EQ(Text("PopupEventClearPromo/descText").rfind("You finished Harvest Fair!", 0), 0u);
    EXPECT_TRUE(driver->IsShown("PageSeasonPass")) << "the page waits beneath";
    Play("tap PopupEventClearPromo/leaveBtn\nuntil PopupEventStageClear\nwait 1\n" + Shot("stage_clear"));
    EXPECT_FALSE(driver->IsShown("PageSeasonPass"));
    EXPECT_EQ(Text("PopupEventStageClear/desc"),
              "Every mission of Harvest Fair is done! The map opens the next stage.");
    Play("tap PopupEventStageClear/okBtn\nuntil PageEventMap 5\nwait 2\n" + Shot("next_map"));
}

TEST_F(EventNoticesScenarioTest, AFinishedThemeOpensItsPassPageOnEntry) {
    EnterFromTheMap("finished");
    const int missions = EventSystem::MissionCount(Events().CurOpenedEventTheme);
    User().userEventData->MissionOrderProperty = missions;
    User().SetRecordValue(Config::RecordKeys::SeasonalMissionClear, missions, Events().CurOpenedEventTheme);
    BuyMachine(0);
    User().Save(true);
    Restart();
    Play("gone LoadingEventEnter 15\nuntil PageSeasonPass 10\nwait 1\n" + Shot("pass_on_entry"));
    EXPECT_EQ(Text("PageSeasonPass/MissionStatusText"), std::to_string(missions) + "/" + std::to_string(missions));
}

/// On stage 11, a stage-map week: clearing it reaches the stage where the seasonal events open.
class EventSeasonOpenScenarioTest : public SeasonalGameTest {
protected:
    EventSeasonOpenScenarioTest() : SeasonalGameTest(DateTime{2026, 3, 10, 10, 30}, 11) {}
};

TEST_F(EventSeasonOpenScenarioTest, ReachingTheStageWhereTheEventsOpenSaysSoAfterTheStageGreeting) {
    GameRoot::InGameSystem().NextGameStage(false);
    driver->Step();
    // The next stage's interstitial and package offer come before its greeting.
    for (int look = 0; look < 60 && !driver->IsShown("PopupStageOpen"); ++look) {
        if (driver->IsShown("AdStandIn")) {
            Play("tap AdStandIn/closeBtn\ngone AdStandIn");
        } else if (driver->IsShown("PagePackage")) {
            Play("tap PagePackage/closeBtn\ngone PagePackage");
        } else {
            Play("wait 0.5");
        }
    }
    ASSERT_TRUE(driver->IsShown("PopupStageOpen"));
    Play("wait 1\ntap PopupStageOpen/okBtn\nuntil PopupEventSeasonOpen 5\nwait 1.5\n" + Shot("season_open"));
    EXPECT_NE(Text("PopupEventSeasonOpen/text_RemainTime"), "");
    Play("tap PopupEventSeasonOpen/okBtn\ngone PopupEventSeasonOpen");
}

/// A quest week, for a player who has played a stage-map event before.
class EventTeaserScenarioTest : public SeasonalGameTest {
protected:
    EventTeaserScenarioTest() : SeasonalGameTest(DateTime{2026, 3, 3, 10, 30}, kStage) {}
};

TEST_F(EventTeaserScenarioTest, TheCalendarShowsThisPeriodAndCountsDownToTheNextAndGoesAtAPause) {
    ASSERT_EQ(Events().GetEventType(), Config::EventType::Quest);
    GameRoot::UISystem().OpenUI<PopupEventTeaser>();
    Play("until PopupEventTeaser\nwait 1.5\n" + Shot("teaser"));
    EXPECT_EQ(Text("PopupEventTeaser/nowName"), "Harvest Fair") << "the next theme to play";
    EXPECT_EQ(Text("PopupEventTeaser/nextTime").rfind("Starts in ", 0), 0u) << Text("PopupEventTeaser/nextTime");
    Play("tap PopupEventTeaser/okBtn\ngone PopupEventTeaser");
    GameRoot::UISystem().OpenUI<PopupEventTeaser>();
    Play("until PopupEventTeaser\nwait 1\naway 60\ngone PopupEventTeaser 3");
}

}  // namespace
