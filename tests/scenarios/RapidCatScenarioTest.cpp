/*
 * Plays the seasonal event's rapid cats from the tutorial's free one through cats hired by ad,
 * bought singly or bought as a team. The tests enter the event stage, buy machines until the hire
 * spot appears, hire through its popup, and compare the saved list of hires with the stage and its
 * waiters. A hire with a real end time is temporary, while a default DateTime means it stays for
 * good. Several tests reload or leave the stage while an ad or the store is still open, to show
 * that the hire still arrives exactly once.
 */
#include <string>

#include "drive/Driver.h"
#include "engine/Time.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/PopupRapidCat.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "support/GameSeasonalTest.h"

namespace {

class RapidCatScenarioTest : public SeasonalGameTest {
protected:
    // Fetches the list from the current save on each call, so it can be used again after a reload
    // or restart without holding on to an old reference.
    static auto& Hires() { return User().userEventData->EventStaffs; }

    /// Buys the first machine, past the mission it meets.
    void BuyTheFirstMachine() {
        BuyMachine(0);
        // The purchase completes a mission, and confirming that popup leads on to the season pass
        // page. Both have to be closed before the stage can be tapped again.
        Play("until PopupEventMissionClear\nwait 1\ntap okBtn\nuntil PageSeasonPass\nwait 1");
        Play("tap PageSeasonPass/closeBtn\ngone PageSeasonPass 5\nwait 1");
    }

    /// Onto theme 9000's stage before its rapid cats were explained, and its first machine bought.
    void EnterBeforeTheRapidCats(const std::string& shot) {
        // Taking the tutorial out of the save's list before entering makes the player one who has
        // not seen it. The tests that leave the entry in place find rapid cats on offer from the
        // start.
        std::erase(User().Tutorial, std::string(TutorialSystem::Tuto_RapidCat));
        EnterFromTheMap(shot);
        BuyTheFirstMachine();
    }

    /// Onto theme 9000's stage with its first machine bought and opened, at the hire spot's popup, past the whole
    /// team's offer that its first look brings.
    void OpenTheHireSpotsPopup(const std::string& shot) {
        EnterFromTheMap(shot);
        BuyTheFirstMachine();
        Stage().GetSlotGroup(0)->OpenAllBox();
        // A failed assertion here returns from this helper alone, not from the test that called
        // it. Callers therefore wrap the call in ASSERT_NO_FATAL_FAILURE; otherwise they would go
        // on tapping at a popup that never opened.
        ASSERT_TRUE(
            driver->StepUntil([] { return InGameRestaurant::Current()->CurInGameStage->GetEventStaffObj(); }, 10));
        Play("wait 1\ntap RapidCatObj\nuntil PopupRapidCat");
        Play("until PagePackage 5\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage\nwait 0.5");
    }
};

TEST_F(RapidCatScenarioTest, TheSecondMachineBringsTheHireSpotAndTheTutorialsFreeCat) {
    EnterBeforeTheRapidCats("tutorial");
    EXPECT_FALSE(Events().EventStaffProperty.Value()) << "no rapid cats before the second machine";
    EXPECT_FALSE(Stage().IsEventStaffShown());

    // The second machine is the trigger: the checks just above find neither the offer nor the spot
    // with one machine, and the tutorial must start within ten seconds of this purchase.
    BuyMachine(1, "before_second");
    ASSERT_TRUE(
        driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_RapidCat); }, 10));
    EXPECT_TRUE(Events().EventStaffProperty.Value());
    WalkTutorial("rapid");
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive());
    ASSERT_EQ(Hires().Count(), 1) << "the free cat of the tutorial";
    EXPECT_TRUE(Hires()[0]->IsSpecialRapid);
    // Singly hired cats are numbered from 0, unlike those of the package, which start at 1.
    EXPECT_EQ(Hires()[0]->Idx, 0);
    // The setting is in seconds and the comparison in minutes, so 300 seconds would become 5
    // minutes. The half minute of tolerance absorbs the time the rest of the tutorial takes after
    // the hire.
    const double minutes = Events().event_rapidcat_ad_activetime / 60.0;
    EXPECT_NEAR((Hires()[0]->EndTime - TimeSystem::GetCurTime()).TotalMinutes(), minutes, 0.5);
    EXPECT_FALSE(Stage().IsEventStaffShown()) << "no hire spot while a timed cat works";
    // The machines come out of their boxes, and the guests are served.
    Stage().GetSlotGroup(0)->OpenAllBox();
    Stage().GetSlotGroup(1)->OpenAllBox();
    Play("wait 6\n" + Shot("free_cat_at_work"));

    // Its time runs out: it leaves after its task, the spot comes back and the package is offered once.
    TimeSystem::SetCheatTime(Hires()[0]->EndTime.AddSeconds(1.5));
    // The clock now stands 1.5 seconds past the cat's end, but the cat may still be busy with a
    // task, so its removal from the list is awaited for up to a minute.
    ASSERT_TRUE(driver->StepUntil([] { return Hires().Count() == 0; }, 60));
    Play("until PagePackage 10\nwait 1\n" + Shot("package_offer"));
    // The flag in the save records that the package was offered, which is how the offer stays a
    // single one.
    EXPECT_TRUE(User().userEventData->RapidCatPackageShown);
    Play("tap PagePackage/closeBtn\nuntil PopupRapidCat 5\nwait 1\n" + Shot("popup_after_offer"));
    EXPECT_TRUE(driver->StepUntil(
        [] { return InGameRestaurant::Current()->CurInGameStage->GetEventStaffObj() != nullptr; }, 10));
}

}  // namespace

namespace {

TEST_F(RapidCatScenarioTest, AnAdCatIsHiredOnceEvenWhenTheGameReloadedWhileItsAdPlayed) {
    ASSERT_NO_FATAL_FAILURE(OpenTheHireSpotsPopup("hire_reload"));
    Play("tap AdsBtn\nuntil AdStandIn");
    // A reload takes the popup with it.
    ProjectUtility::ReLoadGame(false);
    // The ad carries on across the reload and is collected afterwards. The hire is checked once
    // the HUD is back, so it must have reached the save without the popup that asked for it.
    Play("until collectBtn 40\ntap collectBtn\ngone AdStandIn\nuntil HUDTotal 20\nwait 2");
    ASSERT_EQ(Hires().Count(), 1) << "hired once";
    // The end counts from the moment of the hire, so a few seconds have gone by the time it is
    // read; ten are allowed for the rest of the script.
    EXPECT_NEAR((Hires()[0]->EndTime - TimeSystem::GetCurTime()).TotalSeconds(), Events().event_rapidcat_ad_activetime,
                10);
}

TEST_F(RapidCatScenarioTest, ACatBoughtForGoodIsHiredOnceEvenWhenTheGameReloadedWhileTheStoreAsked) {
    ASSERT_NO_FATAL_FAILURE(OpenTheHireSpotsPopup("buy_reload"));
    // BuyBtn first brings up advice about the package; GiveUpBtn turns that down and goes on to
    // the store for the single cat.
    Play("tap BuyBtn\nuntil PopupRapidCatPackageInfo\nwait 0.5\ntap GiveUpBtn\nuntil StoreConfirm\nwait 0.5");
    // A reload takes the popups with it.
    ProjectUtility::ReLoadGame(false);
    Play("wait 1\ntap storeBuyBtn\ngone StoreConfirm\nuntil HUDTotal 20\nwait 2");
    ASSERT_EQ(Hires().Count(), 1) << "hired once";
    // The default DateTime is the mark of a hire without an end. Code that works out the remaining
    // time must test for it first.
    EXPECT_EQ(Hires()[0]->EndTime, DateTime()) << "for good";
}

TEST_F(RapidCatScenarioTest, AnAdCatLeavesWhenItsTimeIsUpAndACatBoughtForGoodStaysThroughARestart) {
    EnterFromTheMap("hire");
    // No tutorial entry was erased here, so the offer is already on when the stage loads.
    ASSERT_TRUE(Events().EventStaffProperty.Value()) << "the tutorial was seen: rapid cats are on offer";
    BuyTheFirstMachine();
    Stage().GetSlotGroup(0)->OpenAllBox();
    ASSERT_TRUE(driver->StepUntil([] { return InGameRestaurant::Current()->CurInGameStage->GetEventStaffObj(); }, 10));
    Play("wait 1\n" + Shot("hire_spot") + "\ntap RapidCatObj\nuntil PopupRapidCat");
    // The first look at the popup in an event offers the whole team, once.
    Play("until PagePackage 5\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage\nwait 0.5\n" + Shot("popup"));
    EXPECT_TRUE(User().userEventData->RapidCatPackageShown);

    Play("tap AdsBtn\nuntil AdStandIn\nuntil collectBtn 40\ntap collectBtn\ngone AdStandIn\nwait 1");
    ASSERT_EQ(Hires().Count(), 1);
    // Kept as a copy because the hire is gone from the list once the cat has left, while the end
    // is still needed to move the clock.
    const DateTime end = Hires()[0]->EndTime;
    EXPECT_FALSE(Hires()[0]->IsSpecialRapid);
    EXPECT_NEAR((end - TimeSystem::GetCurTime()).TotalSeconds(), Events().event_rapidcat_ad_activetime, 5);
    // Watching the ad leaves a time in the save; it must no longer be the default value.
    EXPECT_NE(User().userEventData->EventStaffAdTime, DateTime());
    EXPECT_FALSE(Stage().IsEventStaffShown()) << "the next spot waits for the ad cat to leave";

    // While it works, the popup's ad area is away; a second ad only says so.
    Play("tap RapidCatObj\nuntil PopupRapidCat\nwait 0.5\n" + Shot("ad_cat_working"));
    // The popup can still be opened through the working cat, but it offers no further ad while
    // this one's time runs.
    EXPECT_FALSE(driver->IsShown("AdsRoot"));

    // Its time runs out while the popup is open: the ad area comes back once it has left.
    TimeSystem::SetCheatTime(end.AddSeconds(1.5 - Time::Real()));
    // The popup stays open through this wait, so the check after it shows that the ad area returns
    // without the popup being reopened.
    ASSERT_TRUE(driver->StepUntil([] { return Hires().Count() == 0; }, 60));
    Play("wait 0.5");
    EXPECT_TRUE(driver->IsShown("AdsRoot"));
    Play("tap PopupRapidCat/closeBtn\ngone PopupRapidCat");
    ASSERT_TRUE(driver->StepUntil([] { return InGameRestaurant::Current()->CurInGameStage->GetEventStaffObj(); }, 10));

    // One for good: the advice of the package comes first, then the store.
    Play("tap RapidCatObj\nuntil PopupRapidCat\nwait 0.5\ntap BuyBtn\nuntil PopupRapidCatPackageInfo\nwait 0.5\n" +
         Shot("package_advice") + "\ntap GiveUpBtn\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\nwait 2");
    ASSERT_EQ(Hires().Count(), 1);
    EXPECT_EQ(Hires()[0]->EndTime, DateTime()) << "bought for good";
    // The ad cat had number 0 and has left, so the bought cat takes that number again.
    EXPECT_EQ(Hires()[0]->Idx, 0);
    EXPECT_TRUE(driver->StepUntil([] { return InGameRestaurant::Current()->CurInGameStage->GetEventStaffObj(); }, 10))
        << "a cat for good brings the next spot at once";
    Play("wait 1\n" + Shot("bought_cat"));

    Restart();
    Play("gone LoadingEventEnter 15\nwait 1");
    ASSERT_EQ(Hires().Count(), 1) << "a cat for good survives a restart";
    // Counts the waiters really on the stage rather than the entries in the save. Empty places in
    // the list are skipped, and number 0 counts as a rapid cat, which is why the test is >= 0 and
    // not > 0.
    int rapid = 0;
    for (const Ref<IStaff>& staff : InGameRestaurant::Current()->activeWaiter)
        rapid += staff && staff->isEventStaff && staff->EventStaffIdx >= 0;
    EXPECT_EQ(rapid, 1);
    Play(Shot("after_restart"));
}

TEST_F(RapidCatScenarioTest, ThePackageHiresAWholeTeamForGoodWhateverWasHiredBefore) {
    EnterFromTheMap("package");
    ASSERT_TRUE(driver->StepUntil([] { return InGameRestaurant::Current()->CurInGameStage->GetEventStaffObj(); }, 10));
    // The first look at the popup brings the package page by itself, so no banner needs tapping
    // here.
    Play("tap RapidCatObj\nuntil PopupRapidCat\nuntil PagePackage 5\nwait 0.5\n" + Shot("package") +
         "\ntap PagePackage/BuyBtn\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\nwait 2\n" + Shot("team"));
    // The team's size comes from the event's settings. With a maximum of 3, the loop below would
    // expect the numbers 1, 2 and 3, all without an end.
    const int max = Events().event_rapidcat_max_count;
    ASSERT_EQ(Hires().Count(), max);
    for (int i = 0; i < max; ++i) {
        EXPECT_EQ(Hires()[i]->Idx, i + 1) << "the package numbers its cats from 1";
        EXPECT_EQ(Hires()[i]->EndTime, DateTime());
    }
    EXPECT_FALSE(driver->IsShown("PopupRapidCat")) << "the purchase closes the popup";
    EXPECT_FALSE(Stage().IsEventStaffShown()) << "the team is full";
    // A full team shows no free spot, yet the popup still opens; with nothing left to hire, it
    // drops its next-level part and the package's banner.
    Play("tap RapidCatObj\nuntil PopupRapidCat\nwait 0.5\n" + Shot("full_team"));
    EXPECT_FALSE(driver->IsShown("NextLevelRoot"));
    EXPECT_FALSE(driver->IsShown("PackageBanner"));
}

/// A store that answers once the game has gone home (the period ended under the store's question, say) still hires:
/// the cats wait in the save and start work when the event stage next loads.
class RapidCatsPaidAtHomeTest : public RapidCatScenarioTest {
protected:
    // Takes the way to the store as a script, so a single cat and the whole team share the steps.
    // It leaves the event while the store still asks, pays at home, checks the save, then returns
    // to the event and counts the cats at work.
    void PayAtHome(const std::string& shot, const std::string& toTheStore, int hires) {
        ASSERT_NO_FATAL_FAILURE(OpenTheHireSpotsPopup(shot));
        Play(toTheStore + "\nuntil StoreConfirm\nwait 0.5");
        // The switch to the main game happens with the store's question still open, which is the
        // situation under test.
        GameRoot::InGameSystem().ChangeInGameMode(GameType::Main, true, {});
        // Both conditions are needed: the mode must have changed and a restaurant must exist again
        // before the store is answered.
        ASSERT_TRUE(driver->StepUntil(
            [] { return GameRoot::CurGameType() == GameType::Main && InGameRestaurant::Current(); }, 30));
        Play("wait 1\ntap storeBuyBtn\ngone StoreConfirm\nwait 1");
        // Checked while still at home, so the hires are shown to be in the save before the event
        // stage has loaded again.
        ASSERT_EQ(Hires().Count(), hires) << "paid, so hired";
        for (int i = 0; i < Hires().Count(); ++i) EXPECT_EQ(Hires()[i]->EndTime, DateTime()) << "for good";
        Play("gone LoadingBasic 15\nwait 1");
        // This popup may or may not appear. Two seconds are given to it, and if it does not come
        // the script goes straight on to the event's button.
        if (driver->StepUntil([this] { return driver->IsShown("PopupEventRemaining"); }, 2)) {
            Play("tap PopupEventRemaining/closeBtn\ngone PopupEventRemaining");
        }
        Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1\ntap enterBtn");
        // The mode alone is not enough: the restaurant can be null or unfinished during the
        // change, so the pointer is tested before isLoad is read.
        ASSERT_TRUE(driver->StepUntil(
            [] {
                const InGameRestaurant* restaurant = InGameRestaurant::Current();
                return GameRoot::CurGameType() == GameType::Event && restaurant && restaurant->isLoad;
            },
            30));
        Play("gone LoadingEventEnter 15\nwait 2\n" + Shot(shot + "_at_work"));
        int rapid = 0;
        for (const Ref<IStaff>& staff : InGameRestaurant::Current()->activeWaiter)
            rapid += staff && staff->isEventStaff && staff->EventStaffIdx >= 0;
        // Compares the waiters with the number paid for, which proves that the saved hires became
        // staff on the stage.
        EXPECT_EQ(rapid, hires) << "at work on the stage";
    }
};

TEST_F(RapidCatsPaidAtHomeTest, OneCat) {
    PayAtHome("one", "tap BuyBtn\nuntil PopupRapidCatPackageInfo\nwait 0.5\ntap GiveUpBtn", 1);
}

TEST_F(RapidCatsPaidAtHomeTest, TheWholeTeam) {
    // The banner leads to the package page, and the expected number of hires is the event's
    // maximum.
    PayAtHome("team", "tap PackageBanner\nuntil PagePackage 5\nwait 0.5\ntap PagePackage/BuyBtn",
              Events().event_rapidcat_max_count);
}

}  // namespace
