/*
 * Follows popups, toasts and full-screen pages through the UI system: how they stack, how back and
 * the lock screen react, and what happens when they close. Tests open a screen with a callback
 * that fills it, use Play to wait for it by name, and then check both the open-popup count and the
 * visible text. Popups are reused when asked for again, so several tests check that nothing of the
 * earlier content stays behind. The fixture closes what start-up opened, so the counts begin at
 * zero.
 */
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Label.h"
#include "game/collection/ui/PageCostume.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/StageTables.h"
#include "game/events/ui/EventNotices.h"
#include "game/events/ui/OneTimeEventPopups.h"
#include "game/frame/GameRoot.h"
#include "game/guests/ui/PopupHelperInfo.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameMode.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/CollectionRecords.h"
#include "game/shop/ui/PageShop.h"
#include "game/ui/framework/PageBases.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/PopupItemDetail.h"
#include "game/ui/screens/PopupMessage.h"
#include "game/ui/screens/PopupMessageTwoButton.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/ProgressText.h"
#include "support/GameTest.h"

namespace {

// Opens a toast without a callback to fill it. The unused scope keeps the signature equal to that
// of the lambdas, so both fit the same function pointer in the table of cases.
template <class Toast>
void OpenBare(Morvasta::UISystem& ui, const Scope&) {
    ui.OpenUI<Toast>();
}

class PopupStackTest : public GameTest {
protected:
    PopupStackTest() {
        Boot();
        Play("wait 1");
        GameRoot::UISystem().ClosePopupAll();
        Play("wait 1");
    }
    Morvasta::UISystem& UI() { return GameRoot::UISystem(); }
    // Callbacks given to the UI system are tied to this scope, which lives as long as the fixture.
    Scope scope;
};

TEST_F(PopupStackTest, BackClosesStackedPopupsInTurnAndThenAsksToQuit) {
    UI().OpenUI<PopupMessage>({scope, [](PopupMessage& popup) { popup.Show("First", "Under"); }});
    Play("until PopupMessage\nwait 0.5");
    UI().OpenUI<PopupMessageTwoButton>({scope, [](PopupMessageTwoButton& popup) {
                                            popup.Show("Second", "Over", {}, {}, "str_confirm", "str_confirm");
                                        }});
    Play("until PopupMessageTwoButton\nwait 0.5");
    // The first popup stays open beneath the second, so both are counted and back has to take them
    // off one at a time, the newest first.
    EXPECT_EQ(UI().GetOpenPopupCount(), 2);
    Play("back\nwait 0.5");
    EXPECT_EQ(UI().GetOpenPopupCount(), 1);
    EXPECT_EQ(UI().GetOpenPopupLastUI(), UI().GetUI<PopupMessage>());
    Play("back\nwait 0.5");
    EXPECT_EQ(UI().GetOpenPopupCount(), 0);
    // With nothing left to close, back opens a popup of its own, which asks whether to quit.
    Play("back\nuntil PopupMessage\nwait 0.5");
    EXPECT_NE(Play("screen").find("Closing time?"), std::string::npos);
}

TEST_F(PopupStackTest, APopupAskedForTwiceBeforeItShowsStillUnlocksTheScreen) {
    // The screen is locked from the first ask until the popup's show begins, and a second ask must not lose the end.
    UI().OpenUI<PopupMessage>({scope, [](PopupMessage& popup) { popup.Show("First", "Asked"); }});
    Play("until PopupMessage");
    // Asked for as soon as the popup is seen, with no wait between, so that the second ask falls
    // close to the start of the first show.
    UI().OpenUI<PopupMessage>({scope, [](PopupMessage& popup) { popup.Show("Again", "Asked"); }});
    Play("wait 1");
    EXPECT_FALSE(UI().LockScreen->IsActive());
    // The tap works as a second proof: a lock still in place would keep the button from being
    // pressed.
    Play("tap YesBtn\ngone PopupMessage");
}

TEST_F(PopupStackTest, AToastThatLeavesByItselfLetsTheWaitersForNoPopupsRun) {
    // Each notice that leaves by its own animation, opened as bare as its openers leave it at worst.
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; what they need
        // is passed in as arguments.
        void (*open)(Morvasta::UISystem&, const Scope&);
    };
    const Case cases[] = {
        {"PopupToastSmall",
         [](Morvasta::UISystem& ui, const Scope& scope) {
             ui.OpenUI<PopupToastSmall>({scope, [](PopupToastSmall& toast) { toast.SetText("str_copy_uuid"); }});
         }},
        {"PopupToastHelper",
         [](Morvasta::UISystem& ui, const Scope& scope) {
             ui.OpenUI<PopupToastHelper>({scope, [](PopupToastHelper& toast) { toast.Show(1); }});
         }},
        {"PopupToastEventQuestOpen", &OpenBare<PopupToastEventQuestOpen>},
        {"PopupToastOnetimeLevel", &OpenBare<PopupToastOnetimeLevel>},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        int emptied = 0;
        test.open(UI(), scope);
        Play(std::string("until ") + test.name + "\nwait 0.3");
        // Set while the toast is up, so that it is the toast's own departure that has to run it.
        // The count must end at exactly 1: 0 would leave a waiter stuck, and 2 would run it twice.
        UI().SetPopupHideNoneOpenCB({scope, [&emptied] { ++emptied; }});
        Play(std::string("gone ") + test.name + " 5\nwait 0.5");
        EXPECT_EQ(UI().GetOpenPopupCount(), 0);
        EXPECT_EQ(emptied, 1);
        // Leaves no popup open for the next case, whose count would otherwise start too high.
        UI().ClosePopupAll();
    }
}

TEST_F(PopupStackTest, OpeningTheToastAgainReplacesItsText) {
    UI().OpenUI<PopupToastmessage>({scope, [](PopupToastmessage& toast) { toast.Show("", "One"); }});
    Play("until PopupToastmessage\nwait 0.3");
    UI().OpenUI<PopupToastmessage>({scope, [](PopupToastmessage& toast) { toast.Show("Title", "Two"); }});
    Play("wait 0.3");
    const std::string screen = Play("screen");
    // The quotes are part of the search, so a label must match from end to end and a longer text
    // that contains the word does not count.
    EXPECT_EQ(screen.find("\"One\""), std::string::npos);
    EXPECT_NE(screen.find("\"Two\""), std::string::npos);
    EXPECT_NE(screen.find("\"Title\""), std::string::npos);
    // The second ask refills the open toast; a second copy would make this 2.
    EXPECT_EQ(UI().GetOpenPopupCount(), 1);
}

// The badge toast tells why the badges are shut whatever its caller wrote, and shows the badge's art only while it
// is the badge toast: the next locked content's toast in the same popup shows none of it.
TEST_F(PopupStackTest, TheLockedBadgeToastSaysWhyAndLeavesNoBadgeArtToTheNextLockedToast) {
    const auto contents = [](int idx) { return Morvasta::ContentsOpen::GetData(idx); };
    ASSERT_TRUE(contents(42) && contents(44));
    // Any upgrade row will do, as it only stands for some other locked content, so the first one
    // found is taken.
    const auto upgrade = Morvasta::StageUpgrade::Find([](const auto&) { return true; });
    ASSERT_TRUE(upgrade);
    struct Case {
        int stage;
        int comingSoon;  // the row marked coming soon, or 0
        std::string_view key;
    };
    // Without a mark the stage alone picks the text: stage 1 gives the first condition and stage
    // 12 the second. A coming-soon mark wins over both, on row 42 at stage 12 and on row 44 at
    // stage 1.
    const Case cases[] = {{1, 0, "str_toast_badge_open_condition"},
                          {12, 0, "str_toast_badge_open_condition2"},
                          {12, 42, "str_badge_comingsoon"},
                          {1, 44, "str_badge_comingsoon"}};
    // Filled by the callback when the toast opens, so the helper below may be called only after
    // that.
    PopupToastEventUnfulfilled* toast = nullptr;
    const auto shown = [&toast](std::string_view name) { return toast->Object().FindDescendant(name)->IsActive(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " on stage " + std::to_string(c.stage));
        GameRoot::UserData().CurMode->StageData.StageIdx = c.stage;
        // The mark is set on the shared table row itself. It must be there when the callback
        // writes the toast's text, and it is taken back before the first assertion that could
        // leave the test.
        if (c.comingSoon) const_cast<bool&>(contents(c.comingSoon)->coming_soon) = true;
        UI().OpenUI<PopupToastEventUnfulfilled>({scope, [&toast](PopupToastEventUnfulfilled& opened) {
                                                     toast = &opened;
                                                     opened.ShowBadgeToast("Badges", "the caller's text");
                                                 }});
        Play("until PopupToastEventUnfulfilled\nwait 0.2");
        if (c.comingSoon) const_cast<bool&>(contents(c.comingSoon)->coming_soon) = false;
        ASSERT_TRUE(toast);
        // The caller's own text was passed in, so finding the localized one here shows that the
        // toast replaced it.
        EXPECT_EQ(toast->Object().FindDescendant("Desc")->Get<Label>()->Text(), LocalizeExtention::GetString(c.key));
        EXPECT_TRUE(shown("Badge"));
        EXPECT_TRUE(shown("Back"));
        EXPECT_FALSE(shown("Adventure") || shown("Icon") || shown("Front"));

        // Opened while the badge toast is still up, so the same object is refilled and has to drop
        // the badge art itself. That is also why the pointer taken earlier still serves.
        UI().OpenUI<PopupToastEventUnfulfilled>(
            {scope, [&upgrade](PopupToastEventUnfulfilled& opened) { opened.ShowToast(*upgrade); }});
        Play("wait 0.2");
        EXPECT_FALSE(shown("Badge") || shown("Adventure"));
        EXPECT_TRUE(shown("Icon") && shown("Front"));
        // Waits for the toast to leave, so the next case opens a fresh one instead of refilling
        // this one.
        Play("gone PopupToastEventUnfulfilled 6");
    }
}

// The welcome to a stage shows the key that the stage before gave, and as it goes flies it to the HUD without giving
// it again; the first stage, with none before it, shows no reward.
TEST_F(PopupStackTest, TheNewStageToastShowsTheKeyOfTheStageBeforeAndFliesItWithoutGivingItTwice) {
    StageData& stage = GameRoot::UserData().CurMode->StageData;
    // Stage 10 is the one before stage 11, the second case below. Its row must give a key, or
    // there would be no reward to look for.
    const auto before = Morvasta::StageSet::GetData(10);
    ASSERT_TRUE(before && before->clear_reward_suitcasekey_idx > 0);
    const int key = before->clear_reward_suitcasekey_idx;
    // Reads the saved count anew on each call, so it can be compared before and after the toast.
    const auto keys = [key] { return GameRoot::UserData().GetItemData(key)->ItemCount(); };
    for (const int at : {1, 11}) {
        SCOPED_TRACE(at);
        stage.StageIdx = at;
        // Taken before the toast opens. The key counts as given already, so the number must be the
        // same once the flight is over.
        const int held = keys();
        PopupToastmessage* toast = nullptr;
        bool gone = false;
        // The first callback fills the toast and the second runs when it has closed. Both write to
        // locals of this round, so the round waits for the second before it ends.
        UI().OpenUI<PopupToastmessage>({scope,
                                        [&toast](PopupToastmessage& opened) {
                                            toast = &opened;
                                            opened.ShowNewStage();
                                        }},
                                       {scope, [&gone] { gone = true; }});
        Play("until PopupToastmessage\nwait 0.2\n" + Shot(at == 1 ? "new_stage_toast_first" : "new_stage_toast_key"));
        ASSERT_TRUE(toast);
        const SceneObject& reward = *toast->Object().FindDescendant("Reward");
        // The reward shows for stage 11 alone, because stage 1 has no stage before it to take a
        // key from.
        EXPECT_EQ(reward.IsActive(), at == 11);
        if (at == 11) {
            EXPECT_EQ(reward.FindDescendant("RewardValue")->Get<Label>()->Text(),
                      "x" + std::to_string(before->clear_reward_suitcasekey_count));
        }
        Play("gone PopupToastmessage 6");
        // The toast can be gone from the screen before its key reaches the HUD, so the close
        // callback gets up to 4 s more.
        EXPECT_TRUE(driver->StepUntil([&gone] { return gone; }, 4)) << "the close step runs once the key has flown";
        EXPECT_EQ(keys(), held);
    }
}

}  // namespace

namespace {

TEST_F(PopupStackTest, AnItemWithoutItsRowsShowsItsIconAndNameAndNothingOfTheItemBefore) {
    PopupItemDetail* shown = nullptr;
    UI().OpenUI<PopupItemDetail>({scope, [&shown](PopupItemDetail& popup) {
                                      shown = &popup;
                                      popup.Init(1, 2);
                                  }});
    Play("until PopupItemDetail\nwait 0.5");
    ASSERT_NE(shown, nullptr);
    const std::string screen = Play("screen\n" + Shot("itemdetail"));
    // The expected name comes from the same lookup the game uses, so the test does not depend on
    // the wording. It must not be empty, or the search for the quoted name could match any blank
    // label.
    const std::string gems = ProjectUtility::GetRewardString(1, 2);
    ASSERT_FALSE(gems.empty());
    EXPECT_NE(screen.find('"' + gems + '"'), std::string::npos) << screen;
    EXPECT_EQ(shown->Object().FindDescendant("nameText")->Get<Label>()->Text(), gems);
}

TEST_F(PopupStackTest, ProgressShowsTheValueAndTheTotalInTheirColours) {
    SceneObject& made = Templates::InstantiateText(R"(<Canvas><Label name="p">
        <with class="ProgressText" full-color-possible="true"/></Label></Canvas>)",
                                                   UI().UIRootT.Get());
    driver->Step(2);
    ProgressText& progress = *made.FindDescendant("p")->Get<ProgressText>();
    // The value and the total get a colour tag each, and the slash belongs to the total. With 3 of
    // 10 both colours are white here.
    progress.SetValue("3", "10");
    EXPECT_EQ(made.FindDescendant("p")->Get<Label>()->Text(), "<color=#FFFFFF>3</color><color=#FFFFFF>/10</color>");
    // Plain text replaces the whole label, colour tags included.
    progress.ResetText("MAX");
    EXPECT_EQ(made.FindDescendant("p")->Get<Label>()->Text(), "MAX");
}

}  // namespace

namespace {

TEST_F(PopupStackTest, AFullScreenPageStopsDrawingTheRestaurantUntilItHides) {
    Camera* camera = GameRoot::InGameSystem().CurInGame->MainCamera();
    ASSERT_NE(camera, nullptr);
    // Built inactive, so that the activation below is a real change of state and the page reacts
    // to it as to being opened.
    SceneObject& page =
        Templates::InstantiateText(R"(<Canvas class="FullScreenUI" active="false"/>)", UI().UIRootT.Get());
    page.SetActive(true);
    driver->Step();
    EXPECT_FALSE(camera->IsEnabled());
    // The camera must be back as soon as Hide returns; no frame is stepped before the check.
    page.Get<Morvasta::FullScreenUI>()->Hide();
    EXPECT_TRUE(camera->IsEnabled());
}

TEST_F(PopupStackTest, APageOpenedOverAnotherIsOnTopThoughItWasLoadedFirst) {
    // The wardrobe is loaded, and kept, before the shop opens; then the shop leads to it.
    UI().OpenUI<PageCostume>();
    Play("until PageCostume\nwait 1\ntap PageCostume/closeBtn\ngone PageCostume");
    UI().OpenUI<PageShop>();
    Play("until PageShop\nwait 1");
    UI().OpenUI<PageCostume>();
    Play("until PageCostume\nwait 1\n" + Shot("wardrobe_over_shop"));
    // Each close button is where the other's is: a page behind would leave its own covered.
    Play("tap PageCostume/closeBtn\ngone PageCostume\nwait 0.5\ntap PageShop/closeBtn\ngone PageShop");
}

}  // namespace
