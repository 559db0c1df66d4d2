#include <algorithm>
#include <string>
#include <vector>

#include "game/frame/GameRoot.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

class EntryQueueScenarioTest : public GameTest {
protected:
    static InGameSystem& Flow() { return GameRoot::InGameSystem(); }
    static bool StageLoaded() {
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        return restaurant && restaurant->isLoad && restaurant->CurInGameStage;
    }
    static bool QueueEnded() { return !Flow().inInitPopups; }
    /// Records, frame by frame, the screens that greet a stage and every time two of them are up at once.
    void WatchTheGreeting() {
        driver->EachFrame([this] {
            const bool page = driver->IsShown("PagePackage");
            const bool greeting = driver->IsShown("PopupStageOpen");
            const bool tutorial = GameRoot::TutorialSystem().IsActive();
            // A page that is closing may fade out over what comes next.
            if (page && !closing && (greeting || tutorial || GameRoot::IsLoading())) {
                overlaps.push_back(driver->DescribeScreen());
            }
            if (page && seen.empty()) seen.push_back("page");
            if (greeting && (seen.empty() || seen.back() != "greeting")) seen.push_back("greeting");
            if (tutorial && (seen.empty() || seen.back() != "tutorial")) seen.push_back("tutorial");
        });
    }
    /// From the first stage to the twelfth, where the no-ads discount starts as the stage is entered, while the
    /// cover is still up, and the abilities' tutorial waits in the queue.
    void EnterTheDiscountsStage() {
        Boot();
        ASSERT_TRUE(driver->StepUntil(StageLoaded));
        ASSERT_TRUE(driver->StepUntil(QueueEnded));
        GameRoot::UserData().CurMode->StageData.StageIdx = 11;
        ASSERT_FALSE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Ability));
        WatchTheGreeting();
        Flow().NextGameStage(false);
        driver->Step();
        ASSERT_TRUE(driver->StepUntil(StageLoaded));
        // The interstitial between stages does not wait for anything.
        if (driver->IsShown("AdStandIn")) Play("tap AdStandIn/closeBtn\ngone AdStandIn");
        Play("until PagePackage 20\nwait 1");
        ASSERT_TRUE(GameRoot::UISystem().GetShownUI<PagePackage>());
        EXPECT_EQ(GameRoot::UISystem().GetShownUI<PagePackage>()->PackageIdx, ShopSystem::PremiumDiscount);
    }
    bool closing = false;
    std::vector<std::string> overlaps;
    std::vector<std::string> seen;
};

TEST_F(EntryQueueScenarioTest, AnOfferMadeWhileTheStageLoadsTakesItsTurnBeforeTheGreetingAndTheTutorial) {
    EnterTheDiscountsStage();
    Play("wait 3");
    EXPECT_FALSE(driver->IsShown("PopupStageOpen")) << "the greeting waits for the offer";
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive()) << "and so does the tutorial";
    closing = true;
    Play("tap PagePackage/closeBtn\ngone PagePackage\nuntil PopupStageOpen\ntap okBtn");
    EXPECT_TRUE(driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(); }, 10));
    driver->EachFrame({});
    EXPECT_EQ(seen, (std::vector<std::string>{"page", "greeting", "tutorial"}));
    EXPECT_TRUE(overlaps.empty()) << overlaps.front();
}

TEST_F(EntryQueueScenarioTest, AnEntryGoesOnOnceHoweverManyOfItsWaysOnAreTaken) {
    EnterTheDiscountsStage();
    // Two more ways on from the offer's turn, as a download's answer and a cover's hide would hold.
    const Callback<> answer = Flow().NextEntry();
    const Callback<> cover = Flow().NextEntry();
    closing = true;
    Play("tap PagePackage/closeBtn\ngone PagePackage\nuntil PopupStageOpen\nwait 1");
    // The page's close went on; the others come late, during the greeting's turn.
    answer();
    cover();
    Play("wait 1");
    EXPECT_TRUE(driver->IsShown("PopupStageOpen"));
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive()) << "the tutorial waits for the greeting";
    // The greeting's close and a second call of the same way on: the tutorial, and nothing after it, runs.
    const Callback<> greetingAgain = Flow().NextEntry();
    Play("tap okBtn");
    greetingAgain();
    EXPECT_TRUE(driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(); }, 10));
    EXPECT_TRUE(Flow().inInitPopups) << "the queue waits for the tutorial's end";
    driver->EachFrame({});
}

// A returning player is welcomed back first of all: an offer that came up as the game loaded waits behind the welcome.
TEST_F(EntryQueueScenarioTest, AReturningPlayerIsWelcomedBeforeTheOfferThatCameUpAsTheGameLoaded) {
    BootOnStage(17, 540, 960);
    Play("wait 3");
    for (int offers = 0; offers < 4 && driver->IsShown("PagePackage"); ++offers) {
        Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 1");
    }
    GameRoot::TutorialSystem().ClearActiveTutorial();
    for (int key = 1; key <= 33; ++key) GameRoot::TutorialSystem().TutoClear(std::to_string(key));
    GameRoot::UISystem().ClosePopupAll();
    GameRoot::UserData().Save(true);
    // Away for a week and more: the no-ads discount is on sale again, and the player counts as returning.
    Restart(8 * 86400);
    driver->EachFrame([this] {
        for (const char* screen : {"PopupReturnReward", "PagePackage"}) {
            if (driver->IsShown(screen) && std::ranges::find(seen, screen) == seen.end()) seen.emplace_back(screen);
        }
    });
    Play("until PopupReturnReward 20\nwait 1\n" + Shot("welcome_back"));
    Play("tap PopupReturnReward/okBtn\ngone PopupReturnReward\nuntil PagePackage 20\nwait 1\n" + Shot("offer_after"));
    driver->EachFrame({});
    EXPECT_EQ(seen, (std::vector<std::string>{"PopupReturnReward", "PagePackage"}));
    EXPECT_EQ(GameRoot::UISystem().GetShownUI<PagePackage>()->PackageIdx, ShopSystem::PremiumDiscount);
}

}  // namespace
