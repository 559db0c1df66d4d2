#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/collection/CostumeTryouts.h"
#include "game/data/ConfigEnums.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/minigames/stepbystep/StepByStepGame.h"
#include "game/minigames/stepbystep/ui/PageMiniGame_StepByStep.h"
#include "game/progression/ContentIntroductions.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/PlayGuard.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/CollectionRecords.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/save/records/ShopRecords.h"
#include "game/services/PopupReview.h"
#include "game/shop/LimitPackageOffers.h"
#include "game/shop/ShopPackageType.h"
#include "game/shop/ShopSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/PopupMessage.h"
#include "support/GameTest.h"

namespace {

using State = PageMiniGame_StepByStep::State;

std::shared_ptr<ItemData> FindItem(const ReactiveList<std::shared_ptr<ItemData>>& items, int idx) {
    const auto found = std::ranges::find_if(items, [idx](const auto& stack) { return stack && stack->ItemIdx == idx; });
    return found == items.end() ? nullptr : *found;
}

/// The names of the popups and pages open now over the restaurant and its HUD.
std::vector<std::string> OpenScreens() {
    std::vector<std::string> names;
    for (const SceneObject* shown : GameRoot::UISystem().GetOpendedUI()) {
        const auto* screen = shown->Get<Morvasta::UIBase>();
        if (!screen || !screen->IsShown() || dynamic_cast<const Morvasta::IScreenAction*>(screen)) continue;
        const Morvasta::UIBaseType type = screen->UIType();
        if (type == Morvasta::UIBaseType::Page || type == Morvasta::UIBaseType::Popup) names.push_back(shown->Name());
    }
    return names;
}

/// A player on stage 16, past every tutorial but the festival run's, during festival 1.
class PlayGuardScenarioTest : public GameTest {
protected:
    static constexpr int kStage = 16;
    static constexpr int kGateOrder = 6;
    static constexpr const char* kRunTutorial = "27";
    /// A helper cat of the tables.
    static constexpr int kHelper = 10000;

    PlayGuardScenarioTest() { options.now = DateTime{2026, 3, 24, 10, 30}; }

    /// Boots, then leaves the game for `away` seconds with the player on stage 16; one who `ran` has played the run
    /// and seen its tutorial. One not yet `ledToBadges` has the badges' opening waiting in the queue, behind the run.
    void BootOnTheFestival(double away, bool ran = false, bool ledToBadges = true) {
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        ASSERT_TRUE(user.mainData->StageData.ResetToStart(kStage));
        // A machine at work, where a critic could be served.
        user.mainData->StageData.SlotState.begin().value()->SlotCountProperty = 1;
        for (int order = 1; order <= kGateOrder; ++order) user.mainData->UpdatedData.Add(order);
        for (int key = 1; key <= 33; ++key) {
            const std::string tutorial = std::to_string(key);
            if (!ran && tutorial == kRunTutorial) continue;
            if (!ledToBadges && tutorial == TutorialSystem::Tuto_Badge) continue;
            user.Tutorial.push_back(tutorial);
        }
        if (ran) user.SetRecordValue(Config::RecordKeys::MiniGameStepByStepActionCount, 1);
        user.Save(true);
        Restart(away);
        Play("gone LoadingBasic 10\nwait 2");
    }
    /// Closes what the stage's queue shows, the top one first, until `name` shows.
    void CloseUntil(const std::string& name) {
        for (int look = 0; look < 60 && !driver->IsShown(name); ++look) {
            if (driver->IsShown("AdStandIn")) {
                Play("tap AdStandIn/closeBtn\ngone AdStandIn");
            } else if (!OpenScreens().empty()) {
                Play("back\nwait 0.7");
            } else {
                Play("wait 0.5");
            }
        }
        ASSERT_TRUE(driver->IsShown(name)) << driver->DescribeScreen();
    }
    static PageMiniGame_StepByStep* Page() { return GameRoot::UISystem().GetShownUI<PageMiniGame_StepByStep>(); }
};

// Tutorial "27" leads into the festival's first run and ends as the run starts, while the queue still holds the
// badges' opening: it waits until the run is over and the page has closed.
TEST_F(PlayGuardScenarioTest, TheQueueWaitsForTheFestivalRunThatItsTutorialStarted) {
    BootOnTheFestival(3600, false, false);
    CloseUntil("Popup1stAnniversaryOpen");
    Play("wait 1\ntap Popup1stAnniversaryOpen/closeBtn\ngone Popup1stAnniversaryOpen");
    ASSERT_TRUE(driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(); }, 5));
    TapThroughTutorial("run_tutorial");
    ASSERT_FALSE(GameRoot::TutorialSystem().IsActive());
    ASSERT_TRUE(Page());
    ASSERT_EQ(Page()->CurrentState(), State::Play);
    ASSERT_TRUE(GameRoot::InGameSystem().inInitPopups) << "the queue has entries left";

    // Over the run only its own popups open, until its time is up and its result has been read.
    const std::vector<std::string> own{"PageMiniGame_StepByStep", "PopupMiniGameCarryOn",
                                       "PopupMiniGameStepByStepResult"};
    std::vector<std::string> over;
    driver->EachFrame([&] {
        for (const std::string& name : OpenScreens()) {
            if (std::ranges::find(own, name) == own.end() && std::ranges::find(over, name) == over.end()) {
                over.push_back(name);
            }
        }
    });
    // The first right step starts the clock.
    Play(Page()->CurrentRun()->Front() ? "tap leftBtn" : "tap rightBtn");
    Play("wait 5\n" + Shot("running"));
    Play("until PopupMiniGameCarryOn 45\nwait 1\n" + Shot("time_up"));
    Play("tap PopupMiniGameCarryOn/noBtn\nuntil PopupMiniGameStepByStepResult 5\nwait 1.5");
    Play("tap PopupMiniGameStepByStepResult/btn\ngone PopupMiniGameStepByStepResult\nwait 5\n" + Shot("after_run"));
    EXPECT_TRUE(over.empty()) << over.front();
    driver->EachFrame({});

    // The page's close lets the queue go on.
    Play("tap PageMiniGame_StepByStep/closeBtn\ngone PageMiniGame_StepByStep 5\nuntil PopupBadgeOpen 10\nwait 1\n" +
         Shot("badges_after_run"));
}

/// What opens on its own trigger, and the screen it shows.
struct SelfOpening {
    const char* name;
    std::function<void()> trigger;
    const char* shows;
    /// Some are dropped rather than held while a tutorial runs.
    bool heldByTutorials = true;
};

/// Each self-opening screen, raised while a mini game's page or a tutorial stands, waits for its end.
TEST_F(PlayGuardScenarioTest, NothingThatOpensOnItsOwnOpensOverTheGuard) {
    options.app.settings = {"ads.seconds=1"};
    BootOnTheFestival(3600, true);
    for (int look = 0; look < 30 && (GameRoot::InGameSystem().inInitPopups || !OpenScreens().empty()); ++look) {
        Play(OpenScreens().empty() ? "wait 1" : "back\nwait 1");
    }
    Play("wait 2");
    ASSERT_TRUE(OpenScreens().empty()) << driver->DescribeScreen();
    ASSERT_FALSE(GameRoot::InGameSystem().inInitPopups);

    const std::vector<SelfOpening> offers{
        {"an entry queued from outside",
         [] {
             const auto open = [](Callback<> done) {
                 GameRoot::UISystem().OpenUI<PopupMessage>(
                     {GameRoot::Lifetime(), [](PopupMessage& popup) { popup.Show("", "queued"); }}, done);
             };
             EXPECT_TRUE(GameRoot::InGameSystem().QueueEntry(open));
         },
         "PopupMessage"},
        {"a content introduction",
         [] { ContentIntroductions::AfterUpgradesClose("review", [] { GameRoot::UISystem().OpenUI<PopupReview>(); }); },
         "PopupReview"},
        {"the lent costumes' end", [] { ProjectUtility::ExpireCostumeNotice(); }, "PopupToastmessage"},
        {"a limited package that starts",
         [] {
             UserDataSystem& user = GameRoot::UserData();
             user.LimitPackageData.StartLimitPackage(ShopSystem::PremiumDiscount, {}, E_SHOPPACKAGE_TYPE::MAIN);
             GameRoot::ShopSystem().AssignPackage();
             ProjectUtility::CheckLimitPackageOpen();
         },
         "PagePackage"},
        // Toasts go by themselves within seconds, so these are looked for at once as well.
        {"a helper cat leaving", [] { ProjectUtility::ToastHelperLeft(kHelper); }, "PopupToastmessage"},
        {"a rapid cat leaving", [] { ProjectUtility::ToastRapidCatLeft(); }, "PopupToastSmall"},
        {"the earnings of a time away", [this] { Play("away 600"); }, "PopupOfflineReward", false},
        {"a one-time event that unlocks",
         [] {
             // The event's lock stands again, as for a player who has not gathered its item yet.
             OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
             ASSERT_TRUE(events.CurEvent && events.CurUserData);
             const int item = events.CurEvent->need_item_idx;
             auto& items = GameRoot::UserData().ItemData;
             while (const auto stack = FindItem(items, item)) items.Remove(stack);
             events.CurUserData->CurLv = 1;
             events.CheckEvent();
             ASSERT_TRUE(events.IsLockOpen.Value());
             GameRoot::UserData().SetReward(Config::RewardType::Item, item, BigInt(events.CurEvent->need_item_value));
             EXPECT_TRUE(events.IsOpened.Value());
         },
         "PopupOneTimeEventOpen"},
    };
    struct Guard {
        const char* name;
        std::function<void()> raise;
        std::function<void()> lift;
    };
    const std::vector<Guard> guards{
        {"mini game",
         [this] {
             auto* game = GameRoot::MiniGameSystem().GetMiniGame<StepByStepGame>(MiniGameSystem::InitType::Festival);
             ASSERT_TRUE(game);
             game->Play();
             Play("until PageMiniGame_StepByStep\nwait 1");
         },
         [this] { Play("tap PageMiniGame_StepByStep/closeBtn\ngone PageMiniGame_StepByStep 5"); }},
        {"tutorial",
         [this] {
             // The run's tutorial, seen again: its first step waits for a tap on the HUD.
             std::erase(GameRoot::UserData().Tutorial, std::string(kRunTutorial));
             GameRoot::TutorialSystem().StartTutorial(kRunTutorial, false);
             Play("until TutorialMap/clickobj 5");
         },
         [this] {
             GameRoot::TutorialSystem().ClearActiveTutorial();
             Play("wait 0.2");
         }},
    };
    for (const Guard& guard : guards) {
        for (const SelfOpening& offer : offers) {
            if (!offer.heldByTutorials && std::string_view(guard.name) == "tutorial") continue;
            SCOPED_TRACE(std::string(offer.name) + " over a " + guard.name);
            guard.raise();
            ASSERT_EQ(PlayGuard::Holding(), guard.name);
            offer.trigger();
            Play("wait 0.5");
            EXPECT_FALSE(driver->IsShown(offer.shows));
            Play("wait 2.5");
            EXPECT_FALSE(driver->IsShown(offer.shows));
            guard.lift();
            Play(std::string("until ") + offer.shows + " 10\nwait 1");
            // Closed, and whatever it led on to.
            for (int look = 0; look < 10 && !OpenScreens().empty(); ++look) Play("back\nwait 1");
            Play("wait 2");
            ASSERT_TRUE(OpenScreens().empty()) << driver->DescribeScreen();
            // The limited package again, as a new one would be.
            GameRoot::UserData().LimitPackageData.Clear();
            GameRoot::UserData().ShopData.LoginShowPopupTime = DateTime();
            GameRoot::UserData().SetRecordValue(Config::RecordKeys::LimitPackagePopupDay, -1,
                                                ShopSystem::PremiumDiscount);
        }
    }
}

}  // namespace
