#include <algorithm>
#include <list>
#include <memory>
#include <string>

#include "core/DateTime.h"
#include "engine/scene/SceneObject.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/StageUpgrades.h"
#include "game/progression/ui/TooltipUpgrade.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

/// The upgrade that opens a content introduces it whatever bought it: the upgrades popup or the HUD's tooltip.
class ContentIntroductionScenarioTest : public GameTest {
protected:
    struct Case {
        const char* content;
        int stage;
        int order;  // the content's opening order
        const char* tutorial;
        bool waitsForThePopup;  // shown only once the upgrades have closed
        const char* hudButton;  // that comes with it, or null
    };
    enum class Way { Popup, Tooltip };

    ~ContentIntroductionScenarioTest() override { driver.reset(); }

    /// A new player's folder for each case.
    std::list<TempFolder> folders;

    static IUserDataMode& Mode() { return *GameRoot::UserData().CurMode; }
    static bool Started(const char* tutorial) { return GameRoot::TutorialSystem().IsActive(tutorial, true); }

    /// A new game on the case's stage, every other tutorial played and the orders before the opening one bought.
    void Reach(const Case& test) {
        driver.reset();
        options.app.dataDir = folders.emplace_back().Path();
        Boot();
        Mode().StageData.SetStageIdx(test.stage);
        for (int key = 1; key <= 33; ++key) {
            if (std::to_string(key) != test.tutorial) GameRoot::UserData().Tutorial.push_back(std::to_string(key));
        }
        for (int order = 1; order < test.order; ++order) Mode().UpdatedData.Add(order);
        GameRoot::UserData().Save(true);
        Restart();
        Play("wait 1");
        Mode().Money = StageUpgrades::Price(StageUpgrades::Row(test.order)->cost);
    }

    void Buy(const Case& test, Way way) {
        if (way == Way::Popup) {
            Play("tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait 0.5");
            ASSERT_TRUE(StageUpgrades::IsBought(test.order));
            EXPECT_EQ(Started(test.tutorial), !test.waitsForThePopup) << "over the popup";
            Play(Shot(std::string(test.content) + "_popup"));
            // A tutorial that plays over the upgrades may close them itself.
            if (driver->IsShown("PopupUpgrades")) Play("tap PopupUpgrades/closeBtn\ngone PopupUpgrades");
        } else {
            // The tooltip lives on the first stages; here it is kept to the case's.
            auto* tooltip =
                GameRoot::UISystem().GetUI<HUDTotal>()->Object().GetInChildren<TooltipUpgrade>(Search::IncludeInactive);
            ASSERT_TRUE(tooltip);
            tooltip->close_stage = test.stage + 1;
            tooltip->Init();
            Play("wait 0.5\ntap TooltipUpgrade/UpgradeBtn\nwait 0.5");
            ASSERT_TRUE(StageUpgrades::IsBought(test.order));
        }
        Play("wait 1\n" + Shot(std::string(test.content) + (way == Way::Popup ? "_after_popup" : "_tooltip")));
    }
};

TEST_F(ContentIntroductionScenarioTest, TheTooltipsPurchaseIntroducesWhatThePopupsDoes) {
    const Case cases[] = {
        {"boost", 3, 3, TutorialSystem::Tuto_Boost, false, nullptr},
        {"ability", 4, 3, TutorialSystem::Tuto_Ability, true, "AbilityItemBtn"},
    };
    for (const Case& test : cases) {
        for (const Way way : {Way::Popup, Way::Tooltip}) {
            SCOPED_TRACE(std::string(test.content) + (way == Way::Popup ? " from the popup" : " from the tooltip"));
            Reach(test);
            ASSERT_FALSE(GameRoot::TutorialSystem().IsClearTuto(test.tutorial));
            Buy(test, way);
            EXPECT_TRUE(Started(test.tutorial));
            if (test.hudButton) {
                const SceneObject* button =
                    GameRoot::UISystem().GetUI<HUDTotal>()->Object().FindDescendant(test.hudButton);
                EXPECT_TRUE(button && button->IsActiveInHierarchy()) << test.hudButton;
            }
        }
    }
}

TEST_F(ContentIntroductionScenarioTest, AMissedInvitationWaitsForTheTutorialThatThePurchaseIntroduces) {
    // A player past the invites' stage who never saw their first popup buys the upgrade that opens the helpers.
    const Case helper{"helper", 15, 3, TutorialSystem::Tuto_Helper, true, nullptr};
    Reach(helper);
    GameRoot::UserData().InviteFriendOpen = false;
    ASSERT_TRUE(HUDTotal::InviteOpens());
    CloseOffersBeforeGreeting();
    Play("tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait 0.5");
    ASSERT_TRUE(StageUpgrades::IsBought(helper.order));
    Play("tap PopupUpgrades/closeBtn\ngone PopupUpgrades");
    // The helpers' tutorial takes its turn first, and the invitation does not show while it plays.
    bool tutorialSeen = false;
    for (int frame = 0; frame < 60; ++frame) {
        Play("wait 0.1");
        tutorialSeen = tutorialSeen || Started(TutorialSystem::Tuto_Helper);
        ASSERT_FALSE(Started(TutorialSystem::Tuto_Helper) && driver->IsShown("PopupRecommend")) << "at frame " << frame;
    }
    ASSERT_TRUE(tutorialSeen);
    // Then it comes, once.
    TapThroughTutorial("helper");
    Play("until PopupRecommend");
    EXPECT_TRUE(GameRoot::UserData().InviteFriendOpen);
}

TEST_F(ContentIntroductionScenarioTest, AnUpgradesTutorialEndsWithoutWhatAnEarlierRequesterLeftWaiting) {
    // Something asked earlier to follow "the tutorial's end", and is still alive: these tutorials start afresh, so it
    // does not run when they end.
    struct Row {
        Case test;
        bool inAStageMapWeek;  // the seasonal event's tutorial needs one
    };
    const Row rows[] = {
        {{"hitmenu", 7, 3, TutorialSystem::Tuto_HitMenu, true, nullptr}, false},
        {{"treat", 6, 3, TutorialSystem::Tuto_Treat, true, nullptr}, false},
        {{"token", 5, 3, TutorialSystem::Tuto_Token, true, nullptr}, false},
        {{"eventopen", 12, 3, TutorialSystem::Tuto_EventEnter, true, nullptr}, true},
    };
    const DateTime ordinaryDay = options.now;
    for (const Row& row : rows) {
        const Case& test = row.test;
        SCOPED_TRACE(test.content);
        options.now = row.inAStageMapWeek ? DateTime{2026, 3, 10, 10, 30} : ordinaryDay;
        Reach(test);
        ClosePackageOffer();
        // It counts only the runs after the tutorial has started, when its key is recorded.
        const auto leftOverRuns = std::make_shared<int>(0);
        GameRoot::TutorialSystem().OnActiveTutoEnd.Add(GameRoot::Lifetime(), [leftOverRuns, key = test.tutorial] {
            if (GameRoot::TutorialSystem().IsClearTuto(key)) ++*leftOverRuns;
        });
        Buy(test, Way::Popup);
        ASSERT_TRUE(driver->StepUntil([&test] { return Started(test.tutorial); }, 10));
        Play("until TutorialMap 10");
        TutorialSystem& tutorials = GameRoot::TutorialSystem();
        for (int map = 0; map < 5 && tutorials.IsActive(); ++map) tutorials.EndTuto();
        ASSERT_FALSE(tutorials.IsActive());
        EXPECT_EQ(*leftOverRuns, 0);
    }
}

TEST_F(ContentIntroductionScenarioTest, EveryIntroductionHasItsPlaceInTheOrder) {
    // An introduction left out of the order would log an error, which fails the test.
    const auto plan = ContentIntroductions::Plan();
    for (const char* name : {"boost", "ability", "review", "token", "treat", "hitmenu", "ability_gem_ratio",
                             "inhouse_reservation_popup2"}) {
        EXPECT_NE(std::ranges::find(plan, name), plan.end()) << name;
    }
}

}  // namespace
