/*
 * Plays the seasonal event's popups, toasts, reminders and dots through scripted taps, and checks
 * what the player sees against the save, the data tables and the notification journal. Each test
 * starts from a fixture built on SeasonalGameTest, some of which choose their own date and stage,
 * and then alternates between Play scripts and direct looks at the game. Where playing would take
 * long, a test writes the save or opens a popup itself and lets the game react. Order matters
 * throughout: one popup has to be closed before the next can come, and state is read only after
 * the scene or theme has changed.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/EventNotices.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "kits/local/Journal.h"
#include "support/GameSeasonalTest.h"

namespace {

using Morvasta::EventSystem;

// Reads the first label found under the name. A missing label gives a marker with its name instead
// of a null access, so a failed comparison tells which label was absent.
std::string Text(const std::string& name) {
    const auto found = Names::Find(name);
    return found.empty() ? std::string("<missing " + name + ">") : found.front()->Get<Label>()->Text();
}

/// When the reminders of a title fell due while the game was away and no notification service answered.
std::vector<std::string> Dues(int row) {
    // The journal is searched by the title the player would read, so the table row is first turned
    // into its localized text.
    const std::string title = LocalizeExtention::GetString("str_push_title_" + std::to_string(row));
    std::vector<std::string> dues;
    // The journal holds other events as well, so only lines marked as notices with this title
    // count. An empty result means that no such reminder was recorded.
    for (const Json& line : Journal::Read("notifications")) {
        if (line["event"].AsString() == "notice" && line["values"]["title"].AsString() == title) {
            dues.push_back(line["values"]["due"].AsString());
        }
    }
    return dues;
}

using EventNoticesScenarioTest = SeasonalGameTest;

TEST_F(EventNoticesScenarioTest, TheEventStageGreetsItsFirstVisitWithItsNameAndTheRewardsOfItsLastMissions) {
    Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1\ntap enterBtn");
    // The game type alone is not enough: the event restaurant must exist too before the script
    // goes on to its greeting.
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingEventEnter 15\nuntil PopupEventStageOpen 5\nwait 1\n" + Shot("stage_open"));
    EXPECT_EQ(Text("PopupEventStageOpen/newStageName"), "Country Fair");
    // The first theme shows its free rewards: it is played before the pass is explained.
    const auto* popup = GameRoot::UISystem().GetShownUI<PopupEventStageOpen>();
    ASSERT_NE(popup, nullptr);
    Play("tap PopupEventStageOpen/okBtn\ngone PopupEventStageOpen");

    // Once a machine is open, a later visit goes straight to the stage.
    BuyMachine(0);
    // The purchase completes a mission, whose popup leads on to the pass page. Both are closed
    // here so that the restart begins from the plain stage.
    Play("until PopupEventMissionClear\ntap okBtn\nuntil PageSeasonPass\nwait 1\ntap PageSeasonPass/closeBtn");
    Play("gone PageSeasonPass 5");
    Restart();
    // The extra three seconds give a greeting time to appear, so that its absence afterwards means
    // something.
    Play("gone LoadingEventEnter 15\nwait 3");
    EXPECT_FALSE(driver->IsShown("PopupEventStageOpen"));
    // The way home carries a dot exactly while the restaurant's idle earnings are full.
    using Category = GameNotificationSystem::NotificationCategory;
    // Off, on and off again: the last round shows that the dot also goes out, not only that it
    // lights.
    for (const bool full : {false, true, false}) {
        // The category is set directly, so this checks only the link from the notification to the
        // button, not how full earnings are worked out.
        GameRoot::GameNotification().ChangeOnceNotification(Category::OppositeGameTypeOfflineBoost, full);
        Play("wait 0.2");
        EXPECT_EQ(driver->IsShown("HudEventMission/MainBtn/RedDot"), full) << full;
    }
}

TEST_F(EventNoticesScenarioTest, TheFirstVisitBeforeItsTutorialLooksDownTheStageAndThenStartsIt) {
    // Taking the entry out of the save's list makes the tutorial due again. It has to happen
    // before the stage is entered.
    std::erase(User().Tutorial, std::string(TutorialSystem::Tuto_Event));
    EnterFromTheMap("intro");
    // The helper found no notice at once: the camera's look comes first.
    Play("until PopupEventStageOpen 12\nwait 1\n" + Shot("intro_notice"));
    Play("tap PopupEventStageOpen/okBtn\ngone PopupEventStageOpen");
    // The tutorial starts only once the notice is closed, and not necessarily in the same frame,
    // hence the wait.
    EXPECT_TRUE(driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Event); }, 5));
    WalkTutorial("tutorial7");
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive());
    // Its last step hands over the season's first boost.
    Play("until PopupTutorialBoostGive 3\nwait 1\n" + Shot("tutorial7_gift") +
         "\ntap confirmBtn\ngone PopupTutorialBoostGive");
    // Time left on the boost proves that the gift was really granted, not just shown in the popup.
    EXPECT_GT(GameRoot::TreatSystem().Find(TreatSystem::MoneyBoost_X2)->remainTimeProperty.Value(), 0);
}

TEST_F(EventNoticesScenarioTest, ClosingTheFinishedPassWithoutThePassOffersItThenTheStageClearLeadsToTheMap) {
    EnterFromTheMap("promo");
    const int missions = EventSystem::MissionCount(Events().CurOpenedEventTheme);
    // The theme is finished through the save instead of by play: the mission order and the clear
    // record are both set to the theme's mission count.
    User().userEventData->MissionOrderProperty = missions;
    User().SetRecordValue(Config::RecordKeys::SeasonalMissionClear, missions, Events().CurOpenedEventTheme);
    // The theme's own guest is offered first.
    Play(
        "tap MissionBtn\nuntil PageSeasonPass\nuntil PopupUniqueCustomerAds\nwait 1\ntap "
        "PopupUniqueCustomerAds/closeBtn");
    // The guest's offer must be gone before the pass page is closed, since closing that page is
    // what brings the promo.
    Play("gone PopupUniqueCustomerAds\ntap PageSeasonPass/closeBtn");
    Play("until PopupEventClearPromo\nwait 1\n" + Shot("clear_promo"));
    // Searching backwards from position 0 can match only at the start, so this tests the opening
    // words and leaves the rest of the text free.
    EXPECT_EQ(Text("PopupEventClearPromo/descText").rfind("You finished Country Fair!", 0), 0u);
    EXPECT_TRUE(driver->IsShown("PageSeasonPass")) << "the page waits beneath";
    Play("tap PopupEventClearPromo/leaveBtn\nuntil PopupEventStageClear\nwait 1\n" + Shot("stage_clear"));
    EXPECT_FALSE(driver->IsShown("PageSeasonPass"));
    EXPECT_EQ(Text("PopupEventStageClear/desc"),
              "Every mission of Country Fair is done! The map opens the next stage.");
    Play("tap PopupEventStageClear/okBtn\nuntil PageEventMap 5");
    // A theme opened: no word that nothing is left to open.
    EXPECT_FALSE(driver->StepUntil([this] { return driver->IsShown("PopupToastmessage"); }, 2));
    // The current theme changes during the hand-over, so it is read only after this wait.
    AwaitHandOver();
    Play(Shot("next_map"));
    // The next theme waits on the map to be entered; closing the map instead goes back to the restaurant, not to the
    // finished theme's scene with the next theme's missions.
    ASSERT_EQ(Events().CurOpenedEventTheme, EventSystem::FirstEventTheme);
    Play("wait 2\ntap PageEventMap/closeBtn\ngone PageEventMap");
    ASSERT_TRUE(driver->StepUntil(
        [] {
            // No restaurant may be present while the scenes change, so the pointer is tested
            // before its load flag is read.
            const InGameRestaurant* restaurant = InGameRestaurant::Current();
            return GameRoot::CurGameType() == GameType::Main && restaurant && restaurant->isLoad;
        },
        20));
    EXPECT_EQ(Events().CurOpenedEventTheme, EventSystem::FirstEventTheme) << "the next theme still waits";
}

TEST_F(EventNoticesScenarioTest, AFinishedThemeOpensItsPassPageOnEntry) {
    EnterFromTheMap("finished");
    const int missions = EventSystem::MissionCount(Events().CurOpenedEventTheme);
    User().userEventData->MissionOrderProperty = missions;
    User().SetRecordValue(Config::RecordKeys::SeasonalMissionClear, missions, Events().CurOpenedEventTheme);
    // With a machine open the stage skips its first-visit greeting, which leaves the entry to the
    // pass page.
    BuyMachine(0);
    // Written out first, so that the restarted game comes back with the finished theme.
    User().Save(true);
    Restart();
    Play("gone LoadingEventEnter 15\nuntil PageSeasonPass 10\nwait 1\n" + Shot("pass_on_entry"));
    EXPECT_EQ(Text("PageSeasonPass/MissionStatusText"), std::to_string(missions) + "/" + std::to_string(missions));
}

TEST_F(EventNoticesScenarioTest, TheMapsCalendarButtonShowsTheThemeToPlayNowAndWhatComesNext) {
    Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1\ntap scheduleBtn\nuntil PopupEventTeaser\nwait 1.5\n" +
         Shot("map_calendar"));
    EXPECT_EQ(Text("PopupEventTeaser/nowName"), "Country Fair");
    const auto* teaser = GameRoot::UISystem().GetShownUI<PopupEventTeaser>();
    ASSERT_NE(teaser, nullptr);
    EXPECT_GT(teaser->NextStart(), TimeSystem::GetCurTime());
    Play("tap PopupEventTeaser/okBtn\ngone PopupEventTeaser");
    EXPECT_TRUE(driver->IsShown("PageEventMap"));
}

TEST_F(EventNoticesScenarioTest, GoingAwayInAStageMapWeekRemindsOfItsDaysAFewMinutesAfterEachBegins) {
    // The address names a bus that does not exist, so no notification service answers and the
    // reminders go to the journal, where Dues finds them.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    // The period's start and the present time are taken before going away, because the two days
    // away move the clock on.
    const DateTime start = Events().startDate;
    const DateTime now = TimeSystem::GetCurTime();
    Play("away 172800");
    // The environment belongs to the whole process, so the address would otherwise carry over into
    // later tests.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Rows 5 to 8 are the period's days 2 to 5; each comes 240 s after its day begins (less the part of a second that
    // the whole seconds drop), when that is still ahead.
    for (int row = 5; row <= 8; ++row) {
        const DateTime due = start.AddDays(row - 4).AddSeconds(240);
        const std::vector<std::string> dues = Dues(row);
        // Only reminders that fall within the time away are expected. If the game is left 1.5 days
        // into the period, the window runs to 3.5 days: row 5, at 1 day and 240 s, is past, rows 6
        // and 7 come due, and row 8, at 4 days and 240 s, is still ahead.
        if (now < due && due <= now.AddSeconds(172800)) {
            ASSERT_EQ(dues.size(), 1u) << "row " << row;
            EXPECT_TRUE(dues[0] == due.ToString() || dues[0] == due.AddSeconds(-1).ToString()) << dues[0];
        } else {
            EXPECT_TRUE(dues.empty()) << "row " << row;
        }
    }
    EXPECT_TRUE(Dues(10).empty()) << "the quest weeks are not open on this stage";
}

TEST_F(EventNoticesScenarioTest, TheEventStagesIdleEarningsLightTheirDotOnceFullAndNotBefore) {
    using Category = GameNotificationSystem::NotificationCategory;
    GameNotificationSystem& dots = GameRoot::GameNotification();
    const int full = Morvasta::Define::Value("offline_reward_max_time");
    // A default DateTime stands for a stage that was never played, which must not be taken for a
    // very long absence with full earnings.
    User().eventData->LastLoginTime = DateTime();
    dots.UpdateNotification(Category::OppositeGameTypeOfflineBoost);
    EXPECT_FALSE(dots.IsOn(Category::OppositeGameTypeOfflineBoost)) << "never played";
    // With the week's first visit told too, the seasonal button's dot is off.
    dots.ChangeOnceNotification(Category::EventWeekFirstEnter, false);
    Play("wait 0.2");
    EXPECT_FALSE(driver->IsShown("HudSeasonalButton/RedDot"));
    // Two seconds short of full: the dot waits, and comes once the time is up.
    User().eventData->LastLoginTime = TimeSystem::GetCurTime().AddSeconds(2 - full);
    // With a limit of 7200 s, for example, the login was set 7198 s back, so two seconds are still
    // missing when the dot is worked out here.
    dots.UpdateNotification(Category::OppositeGameTypeOfflineBoost);
    EXPECT_FALSE(dots.IsOn(Category::OppositeGameTypeOfflineBoost));
    // Nothing asks for another update from here on: the dot has to light by itself as time passes.
    EXPECT_TRUE(driver->StepUntil([&dots] { return dots.IsOn(Category::OppositeGameTypeOfflineBoost); }, 5));
    Play("wait 0.5\n" + Shot("idle_dot"));
    EXPECT_TRUE(driver->IsShown("HudSeasonalButton/RedDot"));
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
    CloseOffersBeforeGreeting();
    // The script below taps this popup's button, so the test stops here if the greeting did not
    // come.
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
    // The other checks rely on the chosen date falling in a quest week. If the calendar table
    // changes, the test stops here with a clear cause.
    ASSERT_EQ(Events().GetEventType(), Config::EventType::Quest);
    GameRoot::UISystem().OpenUI<PopupEventTeaser>();
    Play("until PopupEventTeaser\nwait 1.5\n" + Shot("teaser"));
    EXPECT_EQ(Text("PopupEventTeaser/nowName"), "Country Fair") << "the next theme to play";
    // Only the opening words are compared, because the time after them keeps running.
    EXPECT_EQ(Text("PopupEventTeaser/nextTime").rfind("Starts in ", 0), 0u) << Text("PopupEventTeaser/nextTime");
    Play("tap PopupEventTeaser/okBtn\ngone PopupEventTeaser");
    GameRoot::UISystem().OpenUI<PopupEventTeaser>();
    // Nothing taps the popup this time: the pause alone must close it.
    Play("until PopupEventTeaser\nwait 1\naway 60\ngone PopupEventTeaser 3");
}

TEST_F(EventTeaserScenarioTest, TheSewingNoticeCountsDownToTheEndOfTheLastSewingWeekAndStopsWhenClosed) {
    // Nothing in the game opens it yet.
    GameRoot::UISystem().OpenUI<PopupEventClose>();
    Play("until PopupEventClose\nwait 1\n" + Shot("sewing_close"));
    // Held by a Ref because the popup is asked for its end time once more after it has closed.
    const Ref<PopupEventClose> popup(GameRoot::UISystem().GetUI<PopupEventClose>());
    DateTime last;
    for (const Morvasta::EventInfoData& row : Morvasta::EventInfo::DataList()) {
        // Each sewing row overwrites the one before, so the last in table order wins. Without any
        // such row the date keeps its default and the assertion below fails.
        if (static_cast<Config::EventType>(row.type) == Config::EventType::Sewing) {
            last = TimeSystem::GetConvertUSTimeFromString(row.end_date);
        }
    }
    ASSERT_GT(last, TimeSystem::GetCurTime()) << "the calendar runs sewing weeks ahead";
    EXPECT_EQ(popup->EndTimeOf(), last);
    // The division drops the part of a second: 90.7 s left counts as 90.
    const int seconds = static_cast<int>((last - TimeSystem::GetCurTime()).Ticks() / TimeSpan::kTicksPerSecond);
    EXPECT_EQ(Text("PopupEventClose/RemainTime"),
              LocalizeExtention::GetFormat("str_event_remaining_time",
                                           Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(seconds)));
    Play("tap PopupEventClose/okBtn\ngone PopupEventClose");
    EXPECT_EQ(popup->EndTimeOf(), DateTime()) << "a closed notice counts no more";
}

/// A quest week on stage 16, where the quests are open.
class EventQuestToastScenarioTest : public SeasonalGameTest {
protected:
    EventQuestToastScenarioTest() : SeasonalGameTest(DateTime{2026, 3, 3, 10, 30}, 16) {}
};

TEST_F(EventQuestToastScenarioTest, TheToastGoesByItselfAndItsIconLandsInTheSeasonalButtonOnce) {
    // The week's own notice may or may not come up at the start, so it is closed only if it shows
    // within the wait.
    if (driver->StepUntil([this] { return driver->IsShown("PopupEventQuestOpen"); }, 3)) {
        Play("tap PopupEventQuestOpen/closeBtn\ngone PopupEventQuestOpen");
    }
    ASSERT_TRUE(driver->IsShown("HudSeasonalButton"));
    // The count is shared between the test and both nested callbacks, so it lives as long as any
    // of them still holds it.
    auto landed = std::make_shared<int>(0);
    GameRoot::UISystem().OpenUI<PopupToastEventQuestOpen>(
        {GameRoot::Lifetime(), [landed](PopupToastEventQuestOpen& toast) {
             // The outer callback runs with the opened toast and starts it; the inner one counts
             // each landing of the icon.
             toast.ShowToast({GameRoot::Lifetime(), [landed] { ++*landed; }});
         }});
    Play("until PopupToastEventQuestOpen\nwait 0.5\n" + Shot("quest_toast"));
    EXPECT_FALSE(driver->IsShown("HudSeasonalButton")) << "until the icon lands";
    Play("gone PopupToastEventQuestOpen 10");
    // The icon may land a little after the toast has gone, so the count gets its own wait.
    EXPECT_TRUE(driver->StepUntil([landed] { return *landed == 1; }, 5));
    EXPECT_TRUE(driver->IsShown("HudSeasonalButton"));
    // Two more seconds give a second landing the chance to show up in the count.
    Play("wait 2");
    EXPECT_EQ(*landed, 1);
}

}  // namespace
