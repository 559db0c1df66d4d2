#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Label.h"
#include "game/collection/ui/PageCostume.h"
#include "game/events/ui/EventNotices.h"
#include "game/events/ui/OneTimeEventPopups.h"
#include "game/frame/GameRoot.h"
#include "game/guests/ui/PopupHelperInfo.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameMode.h"
#include "game/restaurant/flow/InGameSystem.h"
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
    Scope scope;
};

TEST_F(PopupStackTest, BackClosesStackedPopupsInTurnAndThenAsksToQuit) {
    UI().OpenUI<PopupMessage>({scope, [](PopupMessage& popup) { popup.Show("First", "Under"); }});
    Play("until PopupMessage\nwait 0.5");
    UI().OpenUI<PopupMessageTwoButton>({scope, [](PopupMessageTwoButton& popup) {
                                            popup.Show("Second", "Over", {}, {}, "str_confirm", "str_confirm");
                                        }});
    Play("until PopupMessageTwoButton\nwait 0.5");
    EXPECT_EQ(UI().GetOpenPopupCount(), 2);
    Play("back\nwait 0.5");
    EXPECT_EQ(UI().GetOpenPopupCount(), 1);
    EXPECT_EQ(UI().GetOpenPopupLastUI(), UI().GetUI<PopupMessage>());
    Play("back\nwait 0.5");
    EXPECT_EQ(UI().GetOpenPopupCount(), 0);
    Play("back\nuntil PopupMessage\nwait 0.5");
    EXPECT_NE(Play("screen").find("Closing time?"), std::string::npos);
}

TEST_F(PopupStackTest, APopupAskedForTwiceBeforeItShowsStillUnlocksTheScreen) {
    // The screen is locked from the first ask until the popup's show begins, and a second ask must not lose the end.
    UI().OpenUI<PopupMessage>({scope, [](PopupMessage& popup) { popup.Show("First", "Asked"); }});
    Play("until PopupMessage");
    UI().OpenUI<PopupMessage>({scope, [](PopupMessage& popup) { popup.Show("Again", "Asked"); }});
    Play("wait 1");
    EXPECT_FALSE(UI().LockScreen->IsActive());
    Play("tap YesBtn\ngone PopupMessage");
}

TEST_F(PopupStackTest, AToastThatLeavesByItselfLetsTheWaitersForNoPopupsRun) {
    // Each notice that leaves by its own animation, opened as bare as its openers leave it at worst.
    struct Case {
        const char* name;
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
        UI().SetPopupHideNoneOpenCB({scope, [&emptied] { ++emptied; }});
        Play(std::string("gone ") + test.name + " 5\nwait 0.5");
        EXPECT_EQ(UI().GetOpenPopupCount(), 0);
        EXPECT_EQ(emptied, 1);
        UI().ClosePopupAll();
    }
}

TEST_F(PopupStackTest, OpeningTheToastAgainReplacesItsText) {
    UI().OpenUI<PopupToastmessage>({scope, [](PopupToastmessage& toast) { toast.Show("", "One"); }});
    Play("until PopupToastmessage\nwait 0.3");
    UI().OpenUI<PopupToastmessage>({scope, [](PopupToastmessage& toast) { toast.Show("Title", "Two"); }});
    Play("wait 0.3");
    const std::string screen = Play("screen");
    EXPECT_EQ(screen.find("\"One\""), std::string::npos);
    EXPECT_NE(screen.find("\"Two\""), std::string::npos);
    EXPECT_NE(screen.find("\"Title\""), std::string::npos);
    EXPECT_EQ(UI().GetOpenPopupCount(), 1);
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
    progress.SetValue("3", "10");
    EXPECT_EQ(made.FindDescendant("p")->Get<Label>()->Text(), "<color=#FFFFFF>3</color><color=#FFFFFF>/10</color>");
    progress.ResetText("MAX");
    EXPECT_EQ(made.FindDescendant("p")->Get<Label>()->Text(), "MAX");
}

}  // namespace

namespace {

TEST_F(PopupStackTest, AFullScreenPageStopsDrawingTheRestaurantUntilItHides) {
    Camera* camera = GameRoot::InGameSystem().CurInGame->MainCamera();
    ASSERT_NE(camera, nullptr);
    SceneObject& page =
        Templates::InstantiateText(R"(<Canvas class="FullScreenUI" active="false"/>)", UI().UIRootT.Get());
    page.SetActive(true);
    driver->Step();
    EXPECT_FALSE(camera->IsEnabled());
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
