/*
 * Plays the game by script to check how a seasonal guest is gained, from its card or from the
 * season pass, and what the player sees before and after. The tests write records or user data
 * directly, then send commands through Play, whose "until" and "gone" steps wait for screens to
 * come and go. Results are read from three sides: the text of the screen, the parts of a guest's
 * card, and the saved data or analytics journal. Clearing a theme comes before opening the
 * seasonal tab, so the cards are built from the new records. A second fixture repeats the setup at
 * a time when no event is open.
 */
#include <stdexcept>
#include <string>

#include <fmt/core.h>

#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/ui/PageUniqueCustomer.h"
#include "game/progression/ui/PageAbility.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "kits/local/Journal.h"
#include "support/GameSeasonalTest.h"

namespace {

constexpr int kHazel = 9001;     // the country fair's guest
constexpr int kEmber = 10001;    // the lantern market's
constexpr int kClover = 20001;   // the blossom festival's
constexpr int kMochi = 9991001;  // a one-time event's
using Category = GameNotificationSystem::NotificationCategory;

// Climbs the parent chain starting from the object itself, so an object counts as within itself.
// Running out of parents means the holder was not above it.
bool IsWithin(const SceneObject& object, const SceneObject& holder) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        if (at == &holder) return true;
    }
    return false;
}

// Adds steps for working on one guest's card. Part names such as btnAds recur on several cards, so
// a name alone does not pick a card: the helpers look up every object of that name and keep the
// one below the wanted card.
class SeasonalGuestsScenarioTest : public SeasonalGameTest {
protected:
    using SeasonalGameTest::SeasonalGameTest;

    /// Every mission of a theme cleared, as its last mission's clear leaves the records.
    static void ClearTheme(int theme) {
        // Order matters here: the record is written first, then the count of cleared themes is
        // brought up to date, then the notification. Tests check the count and the notification
        // straight after this call, with no Play step between.
        User().SetRecordValue(Config::RecordKeys::SeasonalMissionClear, Morvasta::EventSystem::MissionCount(theme),
                              theme);
        Events().UpdateAllClearEventCount(true);
        GameRoot::GameNotification().UpdateNotification(Category::UniqueCustomer);
    }
    // Needs PageAbility open with its guest page inside. The reference belongs to that page's
    // cell, so look the card up again after the page was closed or the game reloaded. An unknown
    // guest throws, which fails the test with the guest's number.
    static ItemUniqueCustomer& Cell(int customer) {
        PageUniqueCustomer* page =
            GameRoot::UISystem().GetUI<PageAbility>()->Object().GetInChildren<PageUniqueCustomer>();
        for (const Ref<ItemUniqueCustomer>& cell : page->Cells()) {
            if (cell->CustomerIdx() == customer) return *cell;
        }
        throw std::runtime_error(fmt::format("no cell of guest {}", customer));
    }
    // The first object of that name below the card decides. Being active in the hierarchy also
    // takes active parents, so a part under a hidden group reads as not shown. A card without such
    // a part gives false as well.
    static bool Shows(ItemUniqueCustomer& cell, const char* part) {
        for (SceneObject* found : Names::Find(part)) {
            if (IsWithin(*found, cell.Object())) return found->IsActiveInHierarchy();
        }
        return false;
    }
    // Taps by coordinates, since a tap by name could land on another guest's card. The centre of
    // the part's screen rectangle is converted to the point the tap command expects. FAIL ends
    // only this helper, so the calling test goes on to its next step.
    void TapIn(ItemUniqueCustomer& cell, const char* part) {
        for (SceneObject* found : Names::Find(part)) {
            if (!IsWithin(*found, cell.Object())) continue;
            const Vec2 point = Driver::ShotPoint(Canvas::ScreenRect(*found).Center());
            Play(fmt::format("tap {} {}", point.x, point.y));
            return;
        }
        FAIL() << "no " << part << " on the card of " << cell.CustomerIdx();
    }
    // Starts from the main screen, where AbilityItemBtn can be tapped, and leaves the page open. A
    // test that calls it twice has to close PageAbility in between.
    void OpenSeasonalTab(const std::string& shot) {
        Play("tap AbilityItemBtn\nuntil PageAbility\nwait 1\ntap customerTab\nwait 1\n" + Shot(shot));
    }
};

TEST_F(SeasonalGuestsScenarioTest, AGuestInvitedByAnAdJoinsEvenWhenThePageWentWhileItPlayed) {
    ClearTheme(Morvasta::EventSystem::TutorialEventTheme);
    OpenSeasonalTab("seasonal_guests_before_reload");
    TapIn(Cell(kHazel), "btnAds");
    // Waits until the ad is up, so that the reload below falls between asking for the reward and
    // collecting it.
    Play("until AdStandIn");
    // A reload takes every screen with it, the page and its cards too.
    ProjectUtility::ReLoadGame(false);
    // The ad outlives the reload and is collected afterwards. The final wait for HUDTotal makes
    // sure the game is back before the user data is read.
    Play("wait 6\ntap collectBtn\ngone AdStandIn\nuntil HUDTotal 20\nwait 2");
    EXPECT_TRUE(User().UniqueCustomerData.IsUniqueCustomer(kHazel));
}

TEST_F(SeasonalGuestsScenarioTest, AClearedThemesGuestIsInvitedByAnAdAndTheNextComesWithinReach) {
    ClearTheme(Morvasta::EventSystem::TutorialEventTheme);
    // Stops the test at once if the clear was not counted, as the card states below depend on it.
    ASSERT_EQ(Events().AllClearEventCount, 1);
    EXPECT_TRUE(GameRoot::GameNotification().IsOn(Category::UniqueCustomer, 1)) << "a cleared theme's guest waits";

    OpenSeasonalTab("seasonal_guests");
    EXPECT_TRUE(driver->IsShown("eventShortCutBtn")) << "the running event is a tap away";
    // These references stay in use through the ad and the popup, which works because PageAbility
    // is open underneath the whole time. Their last use comes before the page is closed.
    ItemUniqueCustomer& hazel = Cell(kHazel);
    ItemUniqueCustomer& ember = Cell(kEmber);
    ItemUniqueCustomer& clover = Cell(kClover);
    // The cleared theme's guest to invite; the next theme's within reach but locked; the one after out of sight.
    EXPECT_TRUE(Shows(hazel, "btnAds"));
    EXPECT_TRUE(Shows(hazel, "imgReddot"));
    EXPECT_FALSE(Shows(hazel, "imgLockIcon"));
    // The animator state tells apart what the parts alone do not: a guest within reach is "Ready"
    // whether invitable or locked, one out of sight is "None", and an owned one is "Geted".
    EXPECT_TRUE(hazel.Object().Get<Animator>()->IsInState("Ready"));
    EXPECT_FALSE(Shows(ember, "btnAds"));
    EXPECT_TRUE(Shows(ember, "imgLockShadow"));
    EXPECT_TRUE(ember.Object().Get<Animator>()->IsInState("Ready"));
    EXPECT_TRUE(clover.Object().Get<Animator>()->IsInState("None"));
    EXPECT_FALSE(Shows(clover, "imgLockShadow"));
    // One theme is cleared at this point, so the hint on the next guest names season 2.
    EXPECT_NE(Play("screen").find("Clear season 2 to invite"), std::string::npos);

    TapIn(hazel, "btnAds");
    Play("until AdStandIn\nwait 6\ntap collectBtn\ngone AdStandIn\nuntil PopupGetUniqueCustomerMsg\nwait 1\n" +
         Shot("hazel_gained"));
    EXPECT_TRUE(User().UniqueCustomerData.IsUniqueCustomer(kHazel));
    EXPECT_NE(Play("screen").find("A guest of Country Fair"), std::string::npos);
    // Counts the entries instead of looking for one, so an event logged twice fails too. The place
    // is "goods" for an invite from this tab and "season" for one from the pass.
    int logged = 0;
    for (const Json& line : Journal::Read("analytics")) {
        if (line["event"].AsString() == "m_season_cat" && line["values"]["place"].AsString() == "goods") ++logged;
    }
    EXPECT_EQ(logged, 1);
    Play("tap PopupGetUniqueCustomerMsg/closeBtn\ngone PopupGetUniqueCustomerMsg\nwait 1\n" + Shot("hazel_owned"));
    EXPECT_TRUE(hazel.Object().Get<Animator>()->IsInState("Geted"));
    EXPECT_FALSE(Shows(hazel, "btnAds"));

    // Seen once the page is left: nothing more waits to be invited.
    Play("tap PageAbility/closeBtn\ngone PageAbility");
    EXPECT_FALSE(GameRoot::GameNotification().IsOn(Category::UniqueCustomer, 1));

    // The second theme's clear brings its guest's invite, and leaves the next one reached.
    ClearTheme(Morvasta::EventSystem::FirstEventTheme);
    EXPECT_TRUE(GameRoot::GameNotification().IsOn(Category::UniqueCustomer, 1));
    // Opens the page anew, so the cards are fetched again instead of reusing the references from
    // above.
    OpenSeasonalTab("ember_invitable");
    EXPECT_TRUE(Shows(Cell(kEmber), "btnAds"));
    // The window has moved on by one guest: after one clear Ember was locked and Clover out of
    // sight, after two Ember can be invited and Clover is the locked one.
    EXPECT_TRUE(Shows(Cell(kClover), "imgLockShadow"));
}

TEST_F(SeasonalGuestsScenarioTest, TheSeasonalTabsShortcutEntersTheRunningEvent) {
    // The tab shows once a guest waits to be invited.
    ClearTheme(Morvasta::EventSystem::TutorialEventTheme);
    OpenSeasonalTab("shortcut");
    Play("tap eventShortCutBtn");
    // Waits for both the event game type and a current restaurant, because the next line reads the
    // stage from CurMode. A timeout ends the test there.
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    EXPECT_EQ(User().CurMode->StageData.StageIdx, Morvasta::EventSystem::FirstEventTheme + 1) << "the theme after";
}

TEST_F(SeasonalGuestsScenarioTest, ThePassOffersTheThemesGuestOnceEveryMissionIsCleared) {
    EnterFromTheMap("pass");
    Play("tap MissionBtn\nuntil PageSeasonPass\nwait 1\n" + Shot("pass_banner"));
    // Takes the name from the localization table, so the checks below hold whatever the guest is
    // called there.
    const std::string name = Morvasta::LocalizeExtention::GetString("str_name_customer_9001");
    EXPECT_NE(Play("screen").find("This season's guest, " + name + ", joins those who clear every mission."),
              std::string::npos);
    // The counterpart of the check further down: the offer must depend on the cleared missions,
    // not merely on opening the page.
    EXPECT_FALSE(driver->IsShown("PopupUniqueCustomerAds")) << "not before the season is cleared";
    // Its info tells whose guest it is.
    Play("tap btnInfo\nuntil PopupUniqueCustomerInfo\nwait 1\n" + Shot("pass_guest_info"));
    EXPECT_NE(Play("screen").find("A guest of Country Fair: " + name), std::string::npos);
    Play("tap PopupUniqueCustomerInfo/closeBtn\ngone PopupUniqueCustomerInfo");
    Play("tap PageSeasonPass/closeBtn\ngone PageSeasonPass");

    // Every mission cleared: the page offers the guest a moment after it opens.
    User().userEventData->MissionOrderProperty = Morvasta::EventSystem::MissionCount(Events().CurOpenedEventTheme);
    // The mission order was raised while the page was closed, because the offer is made on
    // opening. The script waits for the offer itself, as it comes up later than the page.
    Play("tap MissionBtn\nuntil PopupUniqueCustomerAds\nwait 1\n" + Shot("pass_invite"));
    EXPECT_NE(Play("screen").find("You cleared Country Fair!"), std::string::npos);
    Play(
        "tap btnYes\nuntil AdStandIn\nwait 6\ntap collectBtn\ngone AdStandIn\nuntil PopupGetUniqueCustomerMsg\nwait 1");
    EXPECT_TRUE(User().UniqueCustomerData.IsUniqueCustomer(kHazel));
    EXPECT_FALSE(driver->IsShown("PopupUniqueCustomerAds"));
    int logged = 0;
    for (const Json& line : Journal::Read("analytics")) {
        if (line["event"].AsString() == "m_season_cat" && line["values"]["place"].AsString() == "season") ++logged;
    }
    EXPECT_EQ(logged, 1);
    Play("tap PopupGetUniqueCustomerMsg/closeBtn\ngone PopupGetUniqueCustomerMsg\nwait 1\n" +
         Shot("pass_guest_joined"));
    EXPECT_TRUE(driver->IsShown("objClear"));
    EXPECT_TRUE(driver->IsShown("objUniquePointComplete"));

    // Once it has joined, the page no longer offers it.
    Play("tap PageSeasonPass/closeBtn\ngone PageSeasonPass\ntap MissionBtn\nuntil PageSeasonPass\nwait 1.5");
    // The script waited 1.5 seconds after the page appeared, since the offer takes a moment to
    // come; checking at once would prove nothing.
    EXPECT_FALSE(driver->IsShown("PopupUniqueCustomerAds"));
}

TEST_F(SeasonalGuestsScenarioTest, AOneTimeGuestOnBoardBringsTheTutorialOfItsLevels) {
    // Makes the tutorial count as not yet played. std::erase removes every equal entry and does
    // nothing if there is none, so the starting profile does not matter.
    std::erase(User().Tutorial, std::string(TutorialSystem::Tuto_UniqueCustomerUpgrade));
    User().UniqueCustomerData.SetUniqueCustomer(kMochi, true);
    User().UniqueCustomerData.SetUniqueCustomerReddot(kMochi);
    // Saved before the restart, so that the guest, its red dot and the removed tutorial entry are
    // there when the game starts again.
    User().Save(true);
    Restart();
    Play("gone LoadingBasic 10");
    // The tutorial starts by itself after loading, so the test waits for it instead of opening
    // anything.
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_UniqueCustomerUpgrade); }, 20));
    WalkTutorial("upgrade_tutorial");
    // Without an argument this asks about any tutorial, so none may have followed on from this
    // one.
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive());
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_UniqueCustomerUpgrade));
    // It led to the guest's own detail, where tickets raise its level.
    Play("until PopupCustomerDetail\nwait 0.5\n" + Shot("upgrade_detail"));
    EXPECT_NE(Play("screen").find(Morvasta::LocalizeExtention::GetString("str_name_customer_9991001")),
              std::string::npos);

    // Once is enough.
    Play("tap PopupCustomerDetail/closeBtn\ngone PopupCustomerDetail\ntap PageAbility/closeBtn\ngone PageAbility");
    Restart();
    // The extra 3 seconds give the tutorial time to start, if it were to, before the check that it
    // did not.
    Play("gone LoadingBasic 10\nwait 3");
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_UniqueCustomerUpgrade));
}

/// A sewing week that the player never joined: the quest week is announced with its start.
class SeasonalGuestsBetweenEventsTest : public SeasonalGuestsScenarioTest {
protected:
    // Passes a fixed start time to the base fixture, so the countdown does not depend on the day
    // the test is run.
    SeasonalGuestsBetweenEventsTest() : SeasonalGuestsScenarioTest(DateTime{2026, 3, 24, 10, 30}, kStage) {}
};

TEST_F(SeasonalGuestsBetweenEventsTest, TheSeasonalTabCountsDownToTheNextEvent) {
    // Guards the premise: with an event open the tab would show the shortcut and no countdown.
    ASSERT_FALSE(Events().EventOpenProperty.Value());
    ClearTheme(Morvasta::EventSystem::TutorialEventTheme);
    OpenSeasonalTab("countdown");
    EXPECT_FALSE(driver->IsShown("eventShortCutBtn"));
    ASSERT_TRUE(driver->IsShown("eventTime"));
    const std::string first = Names::Find("eventTime").front()->Get<Label>()->Text();
    // rfind with position 0 can match only at the very beginning, so this tests for a prefix and
    // leaves the remaining time open.
    EXPECT_EQ(first.rfind("Starts in ", 0), 0U) << first;

    // At the start the countdown gives way to the way in.
    TimeSystem::SetCheatTime(Events().startDate.AddSeconds(-2.5 - Time::Real()));
    // The clock was set to 2.5 seconds before the start, so the change happens while the page is
    // open, well inside the limit of 10.
    EXPECT_TRUE(driver->StepUntil([this] { return driver->IsShown("eventShortCutBtn"); }, 10));
    EXPECT_FALSE(driver->IsShown("eventTime"));
}

}  // namespace
