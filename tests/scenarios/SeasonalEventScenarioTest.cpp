/*
 * Plays the seasonal event through the real screens: the map, the event's stages, the missions,
 * the pass page and the popups around them. Most cases enter from the map, put the player's
 * progress or the clock where they need it by writing to the user data, the record values or the
 * cheat time, then drive the screens with short scripts and read the result from the scene and the
 * save data. Leaving or entering a stage takes time, so a wait for both the game type and a
 * current restaurant comes before any look at the new stage. Two more fixtures start from a
 * cleared tutorial theme and from earlier stages, and the calendar case builds its own driver for
 * each date.
 */
#include <map>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/EventNotices.h"
#include "game/events/ui/HudEventMissionWidgets.h"
#include "game/events/ui/PageSeasonPass.h"
#include "game/events/ui/PopupEventRemaining.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/tutorial/TutorialSteps.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/screens/Toasts.h"
#include "kits/local/Journal.h"
#include "support/GameSeasonalTest.h"
#include "support/ScreenAreas.h"

namespace {

using SeasonalEventScenarioTest = SeasonalGameTest;

TEST_F(SeasonalEventScenarioTest, TheMapLeadsToTheFirstThemesOwnStageAndTheWayBackKeepsTheRestaurant) {
    // With the map not open to the player the entry below could not work, so this stops the test
    // early instead of letting the script fail on a missing button.
    ASSERT_TRUE(Events().IsEnableStageMapEnter());
    EXPECT_EQ(Events().CurOpenedEventTheme, Morvasta::EventSystem::TutorialEventTheme);
    Play(Shot("main_hud"));
    EnterFromTheMap("first");
    EXPECT_EQ(User().CurMode->StageData.StageIdx, 9001);
    // The event's mode starts from nothing, while the restaurant at home still holds its own sum,
    // which is checked after the way back.
    EXPECT_EQ(User().CurMode->Money.Value(), BigInt(0)) << "the event stage has money of its own";
    Play("wait 2\n" + Shot("stage_9001"));

    Play("tap MainBtn");
    // The game type can change before the new restaurant exists, so both are awaited; reading the
    // mode's stage earlier could still give the event's.
    ASSERT_TRUE(
        driver->StepUntil([] { return GameRoot::CurGameType() == GameType::Main && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingBasic 15\nwait 1");
    EXPECT_EQ(User().CurMode->StageData.StageIdx, kStage);
    EXPECT_GE(User().CurMode->Money.Value(), BigInt(kMainMoney));
    // The count of updates at home must be what the fixture set up, so the visit to the event
    // neither lost nor added any.
    EXPECT_EQ(User().mainData->UpdatedData.Count(), kGateOrder);
}

TEST_F(SeasonalEventScenarioTest, OpeningTheMissionsMachinePopsTheClearAndThePassPageTicksItsRow) {
    EnterFromTheMap("mission");
    // Read before the purchase, since the reward is checked as a difference: whatever gems the
    // player starts with, the free reward must add 10 and no more.
    const int gems = User().Cash.Value();
    // The reference belongs to the stage now loaded. It must not be used after the restart further
    // down, which builds the stage anew.
    InGameRestaurantSlotGroup& machine = *Stage().GetSlotGroup(0);
    // The player gets exactly the price, so the machine can be bought without earning anything
    // first. Its lock reacts to the money only as the game steps on, hence the wait below.
    User().CurMode->Money = machine.InstallPrice();
    ASSERT_TRUE(driver->StepUntil([&machine] { return machine.LockObj.front()->IsActive(); }, 30));
    Play(Shot("event_hud") + "\ntap LockObj\nwait 0.5\ntap InGameOpenSlot/buy");
    // Buying the machine meets the first mission.
    Play("until PopupEventMissionClear\nwait 1\n" + Shot("mission_clear") + "\ntap okBtn");
    Play("until PageSeasonPass\nwait 1\n" + Shot("season_pass"));
    // The property counts the cleared missions, so it reads 1 once the first is done and the
    // second is the current one.
    EXPECT_EQ(User().userEventData->MissionOrderProperty.Value(), 1);
    EXPECT_EQ(User().Cash.Value(), gems + 10) << "the free reward, once";
    Play("tap PageSeasonPass/closeBtn\ngone PageSeasonPass 5\ntap Slots\nwait 2");
    EXPECT_TRUE(machine.GetSlot(0)->isAvailable());

    // The second half repeats the checks on a game loaded from the save: the player must come back
    // on the event's stage, with the mission still cleared and its reward not paid a second time.
    Restart();
    Play("gone LoadingEventEnter 15\nwait 1");
    EXPECT_EQ(GameRoot::CurGameType(), GameType::Event);
    EXPECT_EQ(User().userEventData->MissionOrderProperty.Value(), 1) << "a restart keeps the ladder";
    EXPECT_EQ(User().Cash.Value(), gems + 10);
}

TEST_F(SeasonalEventScenarioTest, TheMissionsNavigationPointsTheArrowAtItsMachineForThreeSeconds) {
    EnterFromTheMap("navi");
    InGameRestaurantSlotGroup& machine = *Stage().GetSlotGroup(0);
    ASSERT_EQ(machine.ArrowTrans().Name(), "Arrow");
    // The arrow must be hidden beforehand, or the check after the tap would prove nothing.
    EXPECT_FALSE(machine.ArrowTrans().IsActive());
    Play("tap MissionNaviBtn\nwait 0.5\n" + Shot("navi_arrow"));
    EXPECT_TRUE(machine.ArrowTrans().IsActive());
    // Together with the half second before the screenshot this makes 3.5 seconds since the tap,
    // just past the three that the arrow stays.
    Play("wait 3");
    EXPECT_FALSE(machine.ArrowTrans().IsActive());
}

// The purchase is started on the pass page and confirmed only after the game has reloaded, so the
// page that asked for it is gone by the time the pass arrives. The pass and the reward owed for
// the mission already cleared must still reach the player.
TEST_F(SeasonalEventScenarioTest, ThePassBoughtWhileTheGameReloadedGivesTheClearedMissionsPremiumRewardsOnce) {
    EnterFromTheMap("pass");
    InGameRestaurantSlotGroup& machine = *Stage().GetSlotGroup(0);
    User().CurMode->Money = machine.InstallPrice();
    ASSERT_TRUE(driver->StepUntil([&machine] { return machine.LockObj.front()->IsActive(); }, 30));
    Play(
        "tap LockObj\nwait 0.5\ntap InGameOpenSlot/buy\nuntil PopupEventMissionClear\nwait 1\ntap okBtn\n"
        "until PageSeasonPass\nwait 1");
    // A premium reward is owed only for a cleared mission, so the rest of the test makes sense
    // only with one behind the player.
    ASSERT_EQ(User().userEventData->MissionOrderProperty.Value(), 1);
    // Taken after the first mission's free reward has been paid, so the 50 gems expected at the
    // end are the premium reward alone.
    const int gems = User().Cash.Value();
    Play("tap PageSeasonPass/PurchaseBtn\nuntil StoreConfirm\nwait 0.5");
    // A reload takes the pass page with it; the stage comes back.
    ProjectUtility::ReLoadGame(false);
    // The store's confirmation outlives the reload and is answered here, with no pass page behind
    // it.
    Play("wait 1\ntap storeBuyBtn\ngone StoreConfirm");
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingBasic 15\nwait 2");
    EXPECT_TRUE(User().userEventData->PremiumPassProperty.Value());
    EXPECT_EQ(User().Cash.Value(), gems + 50) << "the first mission's premium gems, once";
}

TEST_F(SeasonalEventScenarioTest, APeriodEndingOnTheStageTellsHowFarItWentAndTakesThePlayerHome) {
    EnterFromTheMap("end");
    // Two cleared missions are what the popup turns into its "2 of 8" line below, so this value
    // and the expected text must change together.
    User().userEventData->MissionOrderProperty = 2;
    // Half a second before the end, so that no tick falls on the very end, where no period is chosen.
    TimeSystem::SetCheatTime(Events().endDate.AddSeconds(-1.5 - Time::Real()));
    Play("until PopupEventEnd\nwait 1\n" + Shot("period_end"));
    const SceneObject* desc = Names::Find("PopupEventEnd/desc").front();
    EXPECT_EQ(desc->Get<Label>()->Text(), "You cleared 2 of 8 missions this season. See you at the next one!");
    Play("tap PopupEventEnd/closeBtn");
    // Closing the popup is all that the player does; the way home must follow from it without a
    // tap on the button that leaves the stage.
    ASSERT_TRUE(
        driver->StepUntil([] { return GameRoot::CurGameType() == GameType::Main && InGameRestaurant::Current(); }, 30));
    EXPECT_EQ(User().CurMode->StageData.StageIdx, kStage);
    EXPECT_NE(Events().CurOpenedEventIdx.Value(), User().userEventData->LastEnterStageMapEventIdx);
}

TEST_F(SeasonalEventScenarioTest, TheEventsTutorialLeadsFromTheButtonThroughTheMapOntoTheStage) {
    // Taking the name out of the list of finished tutorials makes this one due again. The list is
    // saved before the restart, because the restarted game reads it from the save.
    std::erase(User().Tutorial, std::string(TutorialSystem::Tuto_EventEnter));
    User().Save(true);
    Restart();
    Play("gone LoadingBasic 10");
    ASSERT_TRUE(driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_EventEnter); }));
    WalkTutorial("tutorial");
    // No tutorial at all may be left running, which is why this asks without a name, unlike the
    // wait before the walk.
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive());
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    EXPECT_EQ(User().CurMode->StageData.StageIdx, 9001);
}

TEST_F(SeasonalEventScenarioTest, AClearedThemeHandsOverOnTheMapToTheNextThemesStage) {
    // The record of cleared missions is kept per theme. With 8 of 8 the tutorial theme counts as
    // finished although none of its missions was played here, and the map hands over to the next
    // theme when it opens.
    User().SetRecordValue(Config::RecordKeys::SeasonalMissionClear, 8, Morvasta::EventSystem::TutorialEventTheme);
    // The first regular theme waits on the map to be entered.
    Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 0.3\n" + Shot("hand_over"));
    // The cleared theme takes its tick and the road lights up to the next, which opens; the way out waits.
    EXPECT_FALSE(driver->IsShown("PageEventMap/closeBtn"));
    AwaitHandOver();
    Play(Shot("next_theme_map"));
    EXPECT_EQ(Events().CurOpenedEventTheme, Morvasta::EventSystem::FirstEventTheme);
    EXPECT_TRUE(driver->IsShown("PageEventMap/closeBtn"));
    // A theme opened on the map still has to be entered by its own button; the hand-over alone
    // does not load the stage.
    Play("tap enterBtn");
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingEventEnter 15");
    CloseStageOpen();
    Play("wait 1\n" + Shot("stage_10001"));
    EXPECT_EQ(User().CurMode->StageData.StageIdx, 10001);

    // The next one loads at once from the map.
    Play("tap MainBtn");
    ASSERT_TRUE(
        driver->StepUntil([] { return GameRoot::CurGameType() == GameType::Main && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingBasic 15\nwait 1");
    // The week's reminder of the live event greets the first stage entry at home.
    Play("until PopupEventRemaining\ntap PopupEventRemaining/closeBtn\ngone PopupEventRemaining");
    // Now the first regular theme is finished by its record, 15 missions. This time no map is
    // awaited after the tap: the button must lead straight onto stage 20001.
    User().SetRecordValue(Config::RecordKeys::SeasonalMissionClear, 15, Morvasta::EventSystem::FirstEventTheme);
    Play("tap HudSeasonalButton");
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingEventEnter 15");
    CloseStageOpen();
    Play("wait 1\n" + Shot("stage_20001"));
    EXPECT_EQ(User().CurMode->StageData.StageIdx, 20001);
}

/// The ladder over the mission: cleared markers filled and checked, those ahead empty, and in the current one's place
/// the badge of what it pays.
TEST_F(SeasonalEventScenarioTest, TheMissionLadderFillsTheClearedMarkersAndBadgesTheCurrentOne) {
    EnterFromTheMap("ladder");
    // Two cleared missions split the ladder into its three kinds of marker: indices 0 and 1 are
    // cleared, index 2 gives its place to the badge, and index 3 is still ahead.
    User().userEventData->MissionOrderProperty = 2;
    Play("wait 1\n" + Shot("ladder"));
    HudEventComponent* ladder = nullptr;
    // The search can also return roots that are not showing. Only one active in the hierarchy
    // counts, and without any the pointer stays null for the assertion below.
    for (SceneObject* root : Names::Find("MissionOrderRoot")) {
        if (root->IsActiveInHierarchy()) ladder = root->Get<HudEventComponent>();
    }
    ASSERT_TRUE(ladder);
    const int missions = Morvasta::EventSystem::MissionCount(Events().CurOpenedEventTheme);
    // There may be more markers than the theme has missions, but never fewer, or the lookups by
    // index below could run past the end.
    ASSERT_GE(static_cast<int>(ladder->Markers().size()), missions);
    const Color on = Config::GetImageColor("Event_Mission_On");
    const Color empty = Config::GetImageColor("Event_Mission_Empty");
    // If both keys gave the same colour, the comparisons below could not tell a cleared marker
    // from an empty one.
    EXPECT_NE(on, empty);
    EXPECT_NE(on, Color::White()) << "a key of the content, not the default";
    const auto colour = [&](int i) { return ladder->Markers()[i]->GetInChildren<Image>()->color; };
    const auto checked = [&](int i) { return ladder->Markers()[i]->FindDescendant("checkObj")->IsActive(); };
    for (int i : {0, 1}) {
        EXPECT_EQ(colour(i), on) << i;
        EXPECT_TRUE(checked(i)) << i;
    }
    EXPECT_FALSE(ladder->Markers()[2]->IsActive()) << "the badge stands in its place";
    ASSERT_TRUE(ladder->Badge()->IsActive());
    // The badge has to sit directly before marker 3 among the siblings, which is the place that
    // the hidden marker 2 would fill.
    EXPECT_EQ(ladder->Badge()->SiblingIndex() + 1, ladder->Markers()[3]->SiblingIndex());
    EXPECT_EQ(colour(3), empty);
    EXPECT_FALSE(checked(3));
    // Missions are numbered from 1 and markers from 0, so with two cleared the current mission is
    // number 3, whose marker has index 2.
    const auto mission = Morvasta::EventMission::GetData(Events().CurOpenedEventTheme, 3);
    const Sprite icon = ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(mission->normal_element_type),
                                                         mission->normal_element_idx, mission->normal_element_grade);
    EXPECT_EQ(ladder->Badge()->FindDescendant("curRewardIcon")->Get<Image>()->Sprite().Name(), icon.Name());
}

TEST_F(SeasonalEventScenarioTest, ThePassPageShowsOnlyWhatTheThemeAndThePeriodHave) {
    EnterFromTheMap("pass_parts");
    const auto& first = *Morvasta::ThemeMissions(Events().CurOpenedEventTheme).front();
    // A theme whose missions pay no premium rewards shows no premium column and no pass to buy.
    auto& premium = const_cast<int&>(first.premium_element_idx);
    // The loop below writes into the loaded table itself, not into a copy. The value is kept here
    // and put back after the loop, or later readers of the same table would find a theme without
    // premium rewards.
    const int kept = premium;
    // The untouched value comes first and proves that the icon and the button show at all; only
    // then does their absence with 0 mean something. The page is closed and opened again in
    // between, as it must read the table anew.
    for (const bool pays : {true, false}) {
        SCOPED_TRACE(pays ? "premium rewards" : "none");
        premium = pays ? kept : 0;
        Play("tap MissionBtn\nuntil PageSeasonPass\nwait 1\n" + Shot(pays ? "with_premium" : "no_premium"));
        EXPECT_EQ(driver->IsShown("PageSeasonPass/premiumIcon"), pays);
        EXPECT_EQ(driver->IsShown("PageSeasonPass/PurchaseBtn"), pays);
        // The first theme of a period that was never given up has no continue status to tell.
        EXPECT_FALSE(User().userEventData->buyContinue);
        EXPECT_FALSE(driver->IsShown("PageSeasonPass/ContinuityInfoBtn"));
        Play("tap PageSeasonPass/closeBtn\ngone PageSeasonPass 5");
    }
    premium = kept;
}

/// The banner that the event's stage shows along the bottom of the screen stays under the pass page too: the page's
/// buttons at its foot stand above it, and come back down when it goes.
TEST_F(SeasonalEventScenarioTest, ThePassPagesButtonsStandClearOfTheBottomBanner) {
    EnterFromTheMap("pass_banner");
    // The banner goes up before the page opens and stays up through both languages, so the page
    // has to make room for it each time it opens.
    GameRoot::PluginSystem().ShowBanner(MvMaxProp::BannerPosition::BottomCenter);
    Play("wait 1");
    for (const auto language : {Config::Language::en, Config::Language::ja}) {
        User().Language = language;
        // The language's own fallback order is set before the texts are refreshed, so the refresh
        // lays them out under the new language throughout.
        Config::UpdateFallbackOrder(language);
        GameRoot::UISystem().RefreshTexts();
        Play("tap MissionBtn\nuntil PageSeasonPass\nwait 1\n" + Shot(std::string("banner_") + EnumName(language)));
        // An empty banner area could cover nothing, and the check after it would pass without
        // having tested anything.
        ASSERT_FALSE(BannerRect().IsEmpty()) << "the banner shows";
        ExpectClearOfTheBanner({"PageSeasonPass/PurchaseBtn"});
        Play("tap PageSeasonPass/closeBtn\ngone PageSeasonPass 5");
    }
    // The same page opened without the banner must have its button back at the foot. A layout that
    // kept the button raised all the time would pass the checks above and fail here.
    GameRoot::PluginSystem().HideBanner(false);
    Play("wait 1\ntap MissionBtn\nuntil PageSeasonPass\nwait 1\n" + Shot("no_banner"));
    const Rect page = Canvas::ScreenRect(*Names::Find("PageSeasonPass/Body").front());
    const Rect purchase = Canvas::ScreenRect(*Names::Find("PageSeasonPass/PurchaseBtn").front());
    // Measured from the page's lower edge to the button's: a page starting at 100 allows a button
    // that starts at 159 but not one at 160.
    EXPECT_LT(purchase.min.y - page.min.y, 60) << "without the banner the pass's button keeps to the page's foot";
}

TEST_F(SeasonalEventScenarioTest, ThePassPagesGuestBannerKeepsItsTextsClearOfItsInfoButton) {
    // The least clear space between the end of a text and the button, in the units of the screen
    // rectangles.
    constexpr float kGap = 6;
    EnterFromTheMap("guest_banner");
    for (const auto language : {Config::Language::en, Config::Language::ja, Config::Language::es}) {
        SCOPED_TRACE(EnumName(language));
        User().Language = language;
        Config::UpdateFallbackOrder(language);
        GameRoot::UISystem().RefreshTexts();
        Play("tap MissionBtn\nuntil PageSeasonPass\nwait 1\n" +
             Shot(std::string("guest_banner_") + EnumName(language)));
        // Taken anew for each language, after the page has opened, because the layout may differ
        // with the texts.
        const Rect info = Canvas::ScreenRect(*Names::Find("PageSeasonPass/btnInfo").front());
        for (const char* text : {"PageSeasonPass/textTitle", "PageSeasonPass/textDesc"}) {
            const Label* label = Names::Find(text).front()->Get<Label>();
            // Letters that run up to the button's edge read as under it: a gap must stand between them.
            const Rect ink = InkOf(*label);
            const Rect withGap{ink.min, {ink.max.x + kGap, ink.max.y}};
            EXPECT_FALSE(Covers(withGap, info)) << label->Text() << " runs under the info button";
        }
        Play("tap PageSeasonPass/closeBtn\ngone PageSeasonPass 5");
    }
}

TEST_F(SeasonalEventScenarioTest, TheSeasonsLastThemeFinishedSaysSoOnceWhenThePassPageCloses) {
    EnterFromTheMap("last");
    const int themes = static_cast<int>(Morvasta::EventMap::DataList().size());
    // With all themes but one counted as cleared, the current one is the season's last whichever
    // it is, and the test need not know how many there are.
    Events().AllClearEventCount = themes - 1;
    const int missions = Morvasta::EventSystem::MissionCount(Events().CurOpenedEventTheme);
    // The mission order and the theme's record both have to say that everything is cleared; one
    // without the other would leave the progress half finished.
    User().userEventData->MissionOrderProperty = missions;
    User().SetRecordValue(Config::RecordKeys::SeasonalMissionClear, missions, Events().CurOpenedEventTheme);
    // The first pass expects the message after the page closes, the second expects none. Both
    // passes go through the same taps, so the only difference is that the message has been shown
    // before.
    for (const bool once : {true, false}) {
        Play("tap MissionBtn\nuntil PageSeasonPass\nwait 1.5");
        // This offer may or may not come up over the page. It is closed when it does, since it
        // would otherwise stand in the way of the page's close button.
        if (driver->IsShown("PopupUniqueCustomerAds")) {
            Play("tap PopupUniqueCustomerAds/closeBtn\ngone PopupUniqueCustomerAds");
        }
        Play("tap PageSeasonPass/closeBtn\ngone PageSeasonPass 5");
        // StepUntil tells whether the condition came true in time. On the second pass it has to
        // run out its whole wait, which is what shows that the message stays away.
        EXPECT_EQ(driver->StepUntil([this] { return driver->IsShown("PopupEventLastMessage"); }, 2), once);
        if (!once) break;
        Play("wait 1\n" + Shot("last_message") + "\ntap PopupEventLastMessage/confirmBtn\ngone PopupEventLastMessage");
        // The flag in the event's save data is what remembers the message between the two passes.
        EXPECT_TRUE(User().userEventData->lastEventClearPopup);
    }
}

/// Each mission's row: the dish that it asks for (or the mark of the whole stage), the segment up to the row before,
/// ticks on what is cleared, the missions after the next one dimmed on the event stage only, and the pass reward
/// locked, telling of the pass when tapped, until the pass is bought.
TEST_F(SeasonalEventScenarioTest, ThePassRowsShowTheirTargetLadderTicksDimAndLock) {
    // Taken at home, before the stage is entered, and used for every check below; the theme must
    // therefore stay the same throughout the test.
    const int theme = Events().CurOpenedEventTheme;
    const auto stage = Morvasta::StageSet::Find([theme](const auto& set) { return set.region == theme; });
    ASSERT_TRUE(stage);
    constexpr int kCleared = 2;
    // Gathers the rows afresh on each call, because the page is closed and opened several times.
    // Rows found but not showing are left out, so the count can be compared with the theme's
    // missions.
    const auto rows = [] {
        std::vector<SceneObject*> shown;
        for (SceneObject* row : Names::Find("PageSeasonPass/ItemSeasonPass")) {
            if (row->IsActiveInHierarchy()) shown.push_back(row);
        }
        return shown;
    };
    // Asks about the part's own active flag, not whether it can be seen on the screen.
    const auto on = [](SceneObject* row, const char* part) { return row->FindDescendant(part)->IsActive(); };
    // Checks every row against the two conditions that change its look: where the page is opened
    // and whether the pass is owned. The number of cleared missions is not a parameter; it must
    // already stand at kCleared.
    const auto check = [&](bool inEvent, bool pass) {
        SCOPED_TRACE(fmt::format("{}, {}", inEvent ? "event stage" : "at home", pass ? "pass" : "no pass"));
        const auto shown = rows();
        ASSERT_EQ(static_cast<int>(shown.size()), Morvasta::EventSystem::MissionCount(theme));
        for (SceneObject* row : shown) {
            const int order = row->Get<ItemSeasonPass>()->Order();
            SCOPED_TRACE(order);
            const auto mission = Morvasta::EventMission::GetData(theme, order);
            ASSERT_TRUE(mission);
            // The mark of the whole stage, kept for mission types from 3 up. For lower types the
            // mission targets a machine, and the icon is replaced by that of the dish on the
            // machine's menu.
            std::string icon = "Dynamic_Icon_EventQuest08";
            if (mission->mission_type < 3) {
                const auto machine = Morvasta::StageMachine::GetData(stage->stage, mission->mission_target);
                ASSERT_TRUE(machine);
                icon = Config::GetFoodImage(Morvasta::Food::GetData(machine->menu_idx)->icon).Name();
            }
            EXPECT_EQ(row->FindDescendant("targetIcon")->Get<Image>()->Sprite().Name(), icon);
            // The segment joins a row to the one before it, so the first row has none.
            EXPECT_EQ(on(row, "progressObj"), order > 1);
            EXPECT_EQ(on(row, "progressFill"), order <= kCleared);
            EXPECT_EQ(on(row, "normalCheck"), order <= kCleared);
            // Being cleared is not enough for the premium tick; without the pass the reward has
            // not been given.
            EXPECT_EQ(on(row, "premiumCheck"), pass && order <= kCleared);
            EXPECT_EQ(on(row, "premiumLock"), !pass);
            // With two missions cleared, rows 1 to 3 stay bright and the dim starts at row 4. At
            // home no row is dimmed.
            EXPECT_EQ(on(row, "dim"), inEvent && order > kCleared + 1);
        }
    };
    // Opens the page directly rather than by the mission button, so it also works away from the
    // event's stage. The false asks for a plain list, without the animation of a mission just
    // cleared.
    const auto openPage = [this](const std::string& shot) {
        GameRoot::UISystem().OpenUI<PageSeasonPass>(
            {GameRoot::Lifetime(), [](PageSeasonPass& page) { page.SetList(false); }});
        Play("until PageSeasonPass\nwait 1\n" + Shot(shot));
    };
    User().userEventData->MissionOrderProperty = kCleared;
    openPage("at_home");
    check(false, false);
    Play("tap PageSeasonPass/closeBtn\ngone PageSeasonPass 5");

    EnterFromTheMap("event");
    // Set again after the entry, so that the checks do not depend on what entering the event did
    // to the count.
    User().userEventData->MissionOrderProperty = kCleared;
    Play("tap MissionBtn\nuntil PageSeasonPass\nwait 1\n" + Shot("no_pass"));
    check(true, false);
    Play("tap PageSeasonPass/premiumReward\nuntil PopupToastmessage\nwait 0.5\n" + Shot("pass_toast"));
    const auto* toast = GameRoot::UISystem().GetShownUI<PopupToastmessage>();
    ASSERT_TRUE(toast);
    // Compared through the text's key, so the check holds in whatever language the game runs.
    EXPECT_EQ(toast->Object().FindDescendant("Title")->Get<Label>()->Text(),
              LocalizeExtention::GetString("str_tutorial_event_title_3"));
    Play("gone PopupToastmessage 10");
    // The page is still open from the check without the pass. It has to follow the change by
    // itself, as it is not opened again before the next check.
    User().userEventData->PremiumPassProperty = true;
    Play("wait 1.5\n" + Shot("pass"));
    check(true, true);
    // The same tap as before the purchase must now take the other branch: the reward's details
    // instead of the toast.
    Play("tap PageSeasonPass/premiumReward\nwait 0.5");
    EXPECT_FALSE(driver->IsShown("PopupToastmessage")) << "the pass owned, its rewards tell of no pass";
    EXPECT_TRUE(driver->IsShown("PopupItemDetail")) << "but what they are";
    Play("back\ngone PopupItemDetail\ntap PageSeasonPass/closeBtn\ngone PageSeasonPass 5");

    // The mission just cleared: its ticks pop in and its segment fills, and the next one's dim lifts a moment later.
    User().userEventData->MissionOrderProperty = kCleared + 1;
    GameRoot::UISystem().OpenUI<PageSeasonPass>(
        {GameRoot::Lifetime(), [](PageSeasonPass& page) { page.SetList(true); }});
    // The short wait catches the animation in its first moments; a longer one would find the ticks
    // at full size and the segment filled.
    Play("until PageSeasonPass\nwait 0.1");
    // Finds a showing row by its mission number and gives null when there is none. The cast gives
    // both returns the same type, which the lambda needs.
    const auto row = [&](int order) {
        for (SceneObject* shown : rows()) {
            if (shown->Get<ItemSeasonPass>()->Order() == order) return shown;
        }
        return static_cast<SceneObject*>(nullptr);
    };
    // Row 3 is the mission just cleared and row 4 the one after it. Both pointers belong to the
    // page now open, and it stays open to the end of the test.
    SceneObject* just = row(kCleared + 1);
    SceneObject* next = row(kCleared + 2);
    ASSERT_TRUE(just && next);
    const auto dimAlpha = [next] { return next->FindDescendant("dim")->Get<CanvasGroup>()->alpha; };
    for (const char* part : {"normalCheck", "premiumCheck"}) {
        EXPECT_TRUE(on(just, part)) << part;
        // The tick is already active but still smaller than its full size, which tells an animated
        // tick from one that simply appears.
        EXPECT_LT(just->FindDescendant(part)->LocalScale().x, 1.0f) << part << " pops in";
    }
    EXPECT_LT(just->FindDescendant("progressFill")->Get<Image>()->fillAmount, 1.0f) << "the segment fills";
    EXPECT_TRUE(on(next, "dim"));
    Play("wait 1.5\n" + Shot("just_cleared"));
    EXPECT_EQ(just->FindDescendant("normalCheck")->LocalScale().x, 1.0f);
    EXPECT_EQ(just->FindDescendant("progressFill")->Get<Image>()->fillAmount, 1.0f);
    // About 1.6 seconds after opening, the ticks and the segment have settled and the dim has not
    // started to fade. The next look, 1.5 seconds later, must find it gone.
    EXPECT_EQ(dimAlpha(), 1.0f) << "the next mission stays dimmed for a moment";
    Play("wait 1.5");
    EXPECT_EQ(dimAlpha(), 0.0f) << "then its dim has faded";
    // Row 5 lies beyond the next mission. Its dim must not lift along with that of row 4.
    EXPECT_TRUE(on(row(kCleared + 3), "dim")) << "the one after it stays dimmed";
}

/// The tutorial theme's last mission cleared on its own stage opens the first regular theme on the map.
class FirstThemeEntryTest : public SeasonalGameTest {
protected:
    /// Clears the last mission by the machines' levels and walks the pass page, the offer and the stage clear onto
    /// the map, until the first regular theme has opened there.
    void ClearTheTutorialThemeOnItsStage() {
        EnterFromTheMap("tutorial");
        // A failed assertion in this helper ends the helper only; the test that called it goes on
        // with its next line.
        ASSERT_EQ(User().CurMode->StageData.StageIdx, 9001);
        // The short name is the alias at the end of the class, which member bodies may use before
        // it is declared.
        const int last = EventSystem::MissionCount(EventSystem::TutorialEventTheme);
        // All missions but the last are marked as cleared, in the event's data and in the theme's
        // record alike. The update then makes the last one current, so that reaching its goal
        // afterwards counts for it.
        User().userEventData->MissionOrderProperty = last - 1;
        User().SetRecordValue(Config::RecordKeys::SeasonalMissionClear, last - 1, EventSystem::TutorialEventTheme);
        Events().UpdateMission();
        const auto mission = Morvasta::EventMission::GetData(EventSystem::TutorialEventTheme, last);
        ASSERT_TRUE(mission);
        // Every machine is raised to the level that the mission asks for, so it does not matter
        // here which of them it looks at.
        for (const auto& [number, slot] : User().CurMode->StageData.SlotState) {
            slot->LevelProperty = mission->mission_count;
        }
        Play("until PopupEventMissionClear\nwait 1\ntap okBtn\nuntil PageSeasonPass\nwait 1");
        // The offer does not have to come, so its absence within the wait is no failure.
        if (driver->StepUntil([this] { return driver->IsShown("PopupUniqueCustomerAds"); }, 2)) {
            Play("tap PopupUniqueCustomerAds/closeBtn\ngone PopupUniqueCustomerAds");
        }
        // Each popup opens only after the one before it is closed, so the order of these taps
        // follows the order in which the game shows them. The promotion is declined by its leave
        // button.
        Play("tap PageSeasonPass/closeBtn\nuntil PopupEventClearPromo\nwait 0.5\ntap PopupEventClearPromo/leaveBtn");
        Play("until PopupEventStageClear\nwait 1\ntap PopupEventStageClear/okBtn\nuntil PageEventMap 5");
        AwaitHandOver();
        // The hand-over must have finished first; before it the tutorial theme may still be the
        // open one.
        ASSERT_EQ(Events().CurOpenedEventTheme, EventSystem::FirstEventTheme);
        Play("wait 1\n" + Shot("opened"));
    }

    /// Taps the current node's Play and waits for the first regular theme's stage.
    void PlayTheFirstTheme() {
        Play("tap enterBtn");
        ASSERT_TRUE(driver->StepUntil(
            [] {
                // The tutorial's stage is an event stage too, so the game type alone would be
                // satisfied before anything has loaded. The restaurant must exist, be loaded and
                // carry stage 10001; the null check comes first as there may be none during the
                // change.
                const InGameRestaurant* restaurant = InGameRestaurant::Current();
                return GameRoot::CurGameType() == GameType::Event && restaurant && restaurant->isLoad &&
                       restaurant->StageIdx == 10001;
            },
            30))
            << "the Play node leads onto the theme's stage, not the tutorial's scene";
        Play("gone LoadingEventEnter 15");
        CloseStageOpen();
        Play("wait 1\n" + Shot("stage_10001"));
        EXPECT_EQ(Events().CurOpenedEventTheme, EventSystem::FirstEventTheme);
    }

    using EventSystem = Morvasta::EventSystem;
};

TEST_F(FirstThemeEntryTest, ItsPlayOnTheMapOverTheTutorialStageLeadsOntoItsStage) {
    ClearTheTutorialThemeOnItsStage();
    // Makes sure that this is the case without a trip home: the next stage is loaded from the map
    // while the tutorial's stage is still underneath.
    ASSERT_EQ(GameRoot::CurGameType(), GameType::Event) << "the map stands over the tutorial's stage";
    PlayTheFirstTheme();
}

TEST_F(FirstThemeEntryTest, ItsPlayLeadsOntoItsStageOnceThePlayerWentHomeAndCameBack) {
    ClearTheTutorialThemeOnItsStage();
    // Closing the map takes the player home; the seasonal button brings the map back.
    Play("tap PageEventMap/closeBtn\ngone PageEventMap");
    // Being home is not enough, the restaurant must also have finished loading, or the seasonal
    // button might not be ready for its tap.
    ASSERT_TRUE(driver->StepUntil(
        [] {
            const InGameRestaurant* restaurant = InGameRestaurant::Current();
            return GameRoot::CurGameType() == GameType::Main && restaurant && restaurant->isLoad;
        },
        30));
    Play("gone LoadingBasic 15\nwait 1");
    // The event's reminder can greet the player at home and would cover the button. It is closed
    // if it shows up, and the test goes on either way.
    if (driver->StepUntil([this] { return driver->IsShown("PopupEventRemaining"); }, 3)) {
        Play("tap PopupEventRemaining/closeBtn\ngone PopupEventRemaining");
    }
    Play("tap HudSeasonalButton\nuntil PageEventMap\nwait 1");
    PlayTheFirstTheme();
}

TEST_F(FirstThemeEntryTest, TheTutorialThemesLastMissionLogsTheMissionTheThemeAndTheTutorialWithThePlayersStrength) {
    ClearTheTutorialThemeOnItsStage();
    std::vector<std::string> events;
    std::map<std::string, std::vector<std::string>> keys;
    for (const Json& line : Journal::Read("analytics")) {
        const std::string event = line["event"].AsString();
        // The first two names are matched by their beginnings and the third in full; every other
        // line of the journal is passed over. The order of the lines kept is the order in which
        // the events were logged.
        if (!event.starts_with("m_season_mission") && !event.starts_with("m_season_clear") &&
            event != "m_tutorial_season_clear") {
            continue;
        }
        events.push_back(event);
        auto& named = keys[event];
        // An event can be logged more than once. Clearing the list first leaves only the keys of
        // its latest line, instead of those of all its lines one after the other.
        named.clear();
        for (const auto& [key, value] : line["values"].Members()) {
            // The worn costumes, part by part, come right after the ability's level.
            if (!key.starts_with("costume_slot_")) named.push_back(key);
        }
    }
    // The next check steps back three places from the end of the list, which needs at least three
    // events to be there.
    ASSERT_GE(events.size(), 3U);
    // Only the last three events count, since earlier ones of these kinds may stand before them in
    // the journal.
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"m_season_mission", "m_season_clear", "m_tutorial_season_clear"}));
    // Names and order must both match. The values are not looked at, so a changed number passes
    // while an added, missing or moved key fails.
    EXPECT_EQ(keys["m_season_mission"],
              (std::vector<std::string>{"stage", "theme", "level", "count", "ability_lv", "enter", "tuto",
                                        "tot_rev_inc", "skin_rev_inc", "pet_rev_inc", "pet", "pet_lv", "badge", "x2"}));
    EXPECT_EQ(keys["m_season_clear"], (std::vector<std::string>{"theme", "stage", "level", "count", "ability_lv",
                                                                "enter", "tuto", "tot_rev_inc", "skin_rev_inc",
                                                                "pet_rev_inc", "pet", "pet_lv", "gem", "badge", "x2"}));
}

/// The renovate page marks the stages where the seasonal event and its quest weeks open; their taps tell of them.
class EventInfoMarksTest : public SeasonalGameTest {
protected:
    // The start is fixed to one date and time, so the marks on the page do not depend on the day
    // of the run. Derived fixtures choose the player's stage.
    explicit EventInfoMarksTest(int stage = 11) : SeasonalGameTest(DateTime{2026, 3, 10, 10, 30}, stage) {}

    void OpenRenovate(const std::string& shot) {
        Play("tap HUDTotal/NextStageBtn\nuntil PageRenovate\nwait 1\n" + Shot(shot));
    }
};

// The same page seen from stage 15, where the mark of the quest weeks is the one to tap.
class QuestInfoMarkTest : public EventInfoMarksTest {
protected:
    QuestInfoMarkTest() : EventInfoMarksTest(15) {}
};

TEST_F(EventInfoMarksTest, TheEventsStageTellsWhereItOpensAndWhatItsFirstThemePays) {
    OpenRenovate("renovate");
    Play("tap eventMark\nuntil PopupEventOpenInfo\nwait 1\n" + Shot("open_info"));
    // The player stands on stage 11 and the popup names stage 12, the next one. The name is looked
    // up through the stage table, so renaming the stage does not break the check.
    EXPECT_EQ(Names::Find("PopupEventOpenInfo/text_Unlock").front()->Get<Label>()->Text(),
              "Opens at " + LocalizeExtention::GetString(Morvasta::StageSet::GetData(12)->stage_name));
    Play("tap btnRewardMore\nuntil PopupEventRewardInfo\nwait 1\n" + Shot("reward_info"));
    const SceneObject* normal = Names::Find("PopupEventRewardInfo/parent_Normal").front();
    const auto missions = Morvasta::ThemeMissions(Morvasta::EventSystem::FirstEventTheme);
    EXPECT_GT(normal->ChildCount(), 0);
    // The list has fewer entries than the theme has missions: two missions paying the same kind of
    // reward share one entry.
    EXPECT_LT(normal->ChildCount(), static_cast<int>(missions.size())) << "like rewards are summed";
    Play("tap PopupEventRewardInfo/closeBtn\ngone PopupEventRewardInfo\ntap PopupEventOpenInfo/closeBtn");
    Play("gone PopupEventOpenInfo\ntap seasonMark\nuntil PopupEventSeasonInfo\nwait 1\n" + Shot("season_info"));
}

TEST_F(QuestInfoMarkTest, TheQuestWeeksStageTellsTheirRules) {
    OpenRenovate("renovate");
    Play("tap questMark\nuntil PopupEventQuestInfo\nwait 1\n" + Shot("quest_info"));
}

TEST_F(SeasonalEventScenarioTest, TheOpeningToastFliesTheSeasonsIconIntoItsButtonAndThenCallsBack) {
    // Set through a reference by the toast's callback, so it has to live until the callback has
    // run; the wait below stays within its scope.
    bool called = false;
    GameRoot::UISystem().OpenUI<PopupToastEventOpen>(
        {GameRoot::Lifetime(), [&called](PopupToastEventOpen& toast) {
             toast.ShowToast({GameRoot::Lifetime(), [&called] { called = true; }});
         }});
    Play("until PopupToastEventOpen\nwait 0.5\n" + Shot("open_toast"));
    // The button appears only when the icon has reached it. Were it there already, the flight
    // would show the same icon twice.
    EXPECT_FALSE(driver->IsShown("HudSeasonalButton")) << "the icon is on its way";
    ASSERT_TRUE(driver->StepUntil([&called] { return called; }, 15));
    Play("wait 0.5");
    EXPECT_TRUE(driver->IsShown("HudSeasonalButton"));
}

/// The calendar runs on whatever day the game is played.
TEST(SeasonalCalendarScenarioTest, AMonthAYearAndThreeYearsOnAPeriodRunsOrIsComing) {
    for (const DateTime now : {DateTime{2026, 4, 2, 10}, DateTime{2027, 3, 2, 10}, DateTime{2029, 3, 2, 10}}) {
        // Each date gets an empty data folder and a new game. The folder is declared before the
        // driver, so the driver is destroyed first and its files are not taken away while it still
        // uses them.
        TempFolder data;
        Driver driver({.app = {.dataDir = data.Path(), .seed = 1}, .now = now});
        driver.Start();
        ASSERT_TRUE(driver.StepUntil([] { return GameRoot::LoadComplete(); }, 30));
        const Morvasta::EventSystem& events = GameRoot::EventSystem();
        // A period that is only coming counts as well, so every date must find one whether or not
        // it has begun.
        EXPECT_NE(events.current_opend_event, nullptr) << now.ToString();
        // The time left comes with the first tick.
        EXPECT_TRUE(driver.StepUntil([&events] { return events.EventTimeProperty.Value() > 0; }, 5)) << now.ToString();
        EXPECT_GE(events.CurOpenedEventIdx.Value(), 1) << now.ToString();
    }
}

TEST_F(SeasonalEventScenarioTest, ThePreviewCountsDownToTheEndAndLeadsIn) {
    // As the entry queue's reminder opens it.
    GameRoot::UISystem().OpenUI<PopupEventRemaining>(
        {GameRoot::Lifetime(), [](PopupEventRemaining& popup) { popup.InitRemaining(); }});
    Play("until PopupEventRemaining\nwait 1\n" + Shot("preview"));
    const auto text = [](const char* name) { return Names::Find(name).front()->Get<Label>()->Text(); };
    EXPECT_EQ(text("PopupEventRemaining/Title"), "Country Fair");
    // Finding the phrase at position 0 tests how the text begins; what follows is the time left,
    // which changes as the test runs.
    EXPECT_EQ(text("PopupEventRemaining/endRemain").rfind("Ends in ", 0), 0u);
    EXPECT_FALSE(driver->IsShown("PopupEventRemaining/startRemain"));
    EXPECT_FALSE(driver->IsShown("PopupEventRemaining/desc")) << "no event joined yet";
    // After this visit the player has joined the event, which the later part of the test builds on
    // when it opens the same popup again and finds a description in it.
    Play("tap PopupEventRemaining/EnterBtn");
    ASSERT_TRUE(driver->StepUntil(
        [] { return GameRoot::CurGameType() == GameType::Event && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingEventEnter 15\nwait 1");
    CloseStageOpen();
    Play("tap MainBtn");
    ASSERT_TRUE(
        driver->StepUntil([] { return GameRoot::CurGameType() == GameType::Main && InGameRestaurant::Current(); }, 30));
    Play("gone LoadingBasic 15\nwait 1");

    // On the last day, the invitation becomes a reminder that it closes.
    TimeSystem::SetCheatTime(Events().endDate.AddSeconds(-3600.5 - Time::Real()));
    Play("wait 1.5");
    GameRoot::UISystem().OpenUI<PopupEventRemaining>(
        {GameRoot::Lifetime(), [](PopupEventRemaining& popup) { popup.InitRemaining(); }});
    Play("until PopupEventRemaining\nwait 1\n" + Shot("preview_last_day"));
    EXPECT_EQ(text("PopupEventRemaining/desc"), "Country Fair closes soon: last chance to play!");
    Play("tap PopupEventRemaining/closeBtn\ngone PopupEventRemaining");

    // The last day's reminder comes with the day's first stage entry, after the greeting, and once.
    const auto nextStageMeets = [this](const char* popup) {
        GameRoot::InGameSystem().NextGameStage(false);
        driver->Step();
        // The number of looks is bounded: a popup that never comes gives false after 60 rounds
        // instead of looping for ever. A round either closes one screen or waits half a second.
        for (int look = 0; look < 60 && !driver->IsShown(popup); ++look) {
            if (driver->IsShown("AdStandIn")) {
                Play("tap AdStandIn/closeBtn\ngone AdStandIn");
            } else if (driver->IsShown("PagePackage")) {
                Play("tap PagePackage/closeBtn\ngone PagePackage");
            } else if (driver->IsShown("PopupStageOpen") && std::string(popup) != "PopupStageOpen") {
                Play("tap PopupStageOpen/okBtn\ngone PopupStageOpen");
            } else {
                Play("wait 0.5");
            }
        }
        return driver->IsShown(popup);
    };
    ASSERT_TRUE(nextStageMeets("PopupEventRemaining"));
    Play("wait 1\n" + Shot("reminder") + "\ntap PopupEventRemaining/closeBtn\ngone PopupEventRemaining");
    // The queue of popups at a stage's start must have run out before the next stage is asked for,
    // or its rest could mix with the new one's.
    EXPECT_TRUE(driver->StepUntil([] { return !GameRoot::InGameSystem().inInitPopups; }, 30));
    // The second entry on the same day gets as far as its greeting. Three seconds after that is
    // closed, the reminder, which came after the greeting before, must still be absent.
    ASSERT_TRUE(nextStageMeets("PopupStageOpen"));
    Play("tap PopupStageOpen/okBtn\nwait 3");
    EXPECT_FALSE(driver->IsShown("PopupEventRemaining")) << "once a day";
}

TEST_F(SeasonalEventScenarioTest, TheGuestsInvitationLeadsInAndClosesWithItsCountdown) {
    // The same popup as the event's reminder, set up for the season's guest: the title and the
    // description differ, the countdown and the way in are shared.
    GameRoot::UISystem().OpenUI<PopupEventRemaining>(
        {GameRoot::Lifetime(), [](PopupEventRemaining& popup) { popup.InitUniqueCustomer(); }});
    Play("until PopupEventRemaining\nwait 1\n" + Shot("guest_invitation"));
    const auto text = [](const char* name) { return Names::Find(name).front()->Get<Label>()->Text(); };
    EXPECT_EQ(text("PopupEventRemaining/Title"), "Season Guest");
    EXPECT_EQ(text("PopupEventRemaining/desc"), "Country Fair is open: play it and welcome its special guest!");
    EXPECT_EQ(text("PopupEventRemaining/endRemain").rfind("Ends in ", 0), 0u);
    // Starts out open with a running countdown, so that its disappearance below can only come from
    // the end of the period.
    EXPECT_TRUE(driver->IsShown("PopupEventRemaining/EnterBtn")) << "in the restaurant";
    // The countdown's end takes it away rather than showing a stale time.
    TimeSystem::SetCheatTime(Events().endDate.AddSeconds(-0.5 - Time::Real()));
    Play("gone PopupEventRemaining 5");
}

TEST_F(SeasonalEventScenarioTest, ATutorialHidesTheMissionAreaAndBringsItBack) {
    EnterFromTheMap("tutorial");
    Play("wait 1");
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    ASSERT_TRUE(hud);
    // The part is looked up once and held while the steps run, so all the checks speak of the same
    // object.
    const Ref<SceneObject> mission = hud->FindPart("event mission");
    ASSERT_TRUE(mission);
    // It has to be showing at first, or hiding it would prove nothing.
    ASSERT_TRUE(mission->IsActive());
    RunHudStep("HideAll");
    EXPECT_FALSE(mission->IsActive());
    RunHudStep("ShowMission");
    EXPECT_TRUE(mission->IsActive());
    // Hidden a second time so that the step showing everything has something to bring back; the
    // step for the mission alone has already shown it again.
    RunHudStep("HideAll");
    RunHudStep("ShowAll");
    EXPECT_TRUE(mission->IsActive());
}

}  // namespace
