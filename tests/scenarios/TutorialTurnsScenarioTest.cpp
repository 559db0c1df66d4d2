#include <sstream>
#include <string>
#include <vector>

#include "drive/Autoplay.h"
#include "engine/scene/Scene.h"
#include "game/data/tables/CoreTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/StageUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialMap.h"
#include "game/tutorial/TutorialSystem.h"
#include "support/GameTest.h"

namespace {

/// When the restaurant's tutorials begin: once the player is back in the restaurant, and one after another.
class TutorialTurnsScenarioTest : public GameTest {
protected:
    /// A player on `stage` with its first upgrades bought, every tutorial played but `unplayed`.
    void Reach(int stage, int bought, std::initializer_list<std::string> unplayed) {
        Boot();
        IUserDataMode& mode = *GameRoot::UserData().CurMode;
        mode.StageData.SetStageIdx(stage);
        for (int order = 1; order <= bought; ++order) mode.UpdatedData.Add(order);
        for (int key = 1; key <= 33; ++key) {
            if (std::ranges::find(unplayed, std::to_string(key)) == unplayed.end()) {
                GameRoot::TutorialSystem().TutoClear(std::to_string(key));
            }
        }
        GameRoot::UserData().Save(true);
        Restart();
        ClosePackageOffer();
        Play("wait 1");
    }
    static bool StepShown() {
        for (const Component* component : Scene::Get().AllComponents(Search::ActiveOnly)) {
            if (dynamic_cast<const TutorialEntity*>(component)) return true;
        }
        return false;
    }
    /// The tutorial maps in the scene, running or waiting.
    static int Maps() {
        int maps = 0;
        for (const Component* component : Scene::Get().AllComponents(Search::IncludeInactive)) {
            if (dynamic_cast<const TutorialMap*>(component)) ++maps;
        }
        return maps;
    }
};

TEST_F(TutorialTurnsScenarioTest, ARestaurantTutorialWaitsUntilThePlayerHasLeftTheShop) {
    // The gem ratio is open on stage 8, and its tutorial starts as the gems reach the second ability's price.
    Reach(8, 3, {TutorialSystem::Tuto_GemRatio});
    Play("tap CashText\nuntil PageShop\nwait 1");
    const auto ability = Morvasta::AbilityInfo::GetData(static_cast<int>(AbilitySystem::AbilityType::AdSupplyGemRatio));
    ASSERT_TRUE(ability);
    GameRoot::UserData().Cash = ability->unlock_cost;
    ASSERT_TRUE(driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_GemRatio); }));
    Play("wait 3\n" + Shot("shop_over_the_tutorial"));
    EXPECT_FALSE(StepShown()) << "a step under the shop";
    EXPECT_TRUE(driver->IsShown("PageShop"));

    Play("tap PageShop/closeBtn\ngone PageShop");
    const TutorialTaps taps = TapThroughTutorial("gem_ratio");
    EXPECT_GT(taps.holes, 2);
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive());
    EXPECT_TRUE(AbilitySystem::IsOwned(AbilitySystem::AbilityType::AdSupplyGemRatio)) << "the holes took the taps";
}

TEST_F(TutorialTurnsScenarioTest, IntroductionsDueTogetherPlayOneAfterAnotherAsAPlayerMeetsThem) {
    // A player back on stage 8 who never met the tokens (stage 5), the treats (6) or the hit menu (7); the third
    // upgrade opens the gem ratio.
    using T = TutorialSystem;
    Reach(8, 2, {T::Tuto_Token, T::Tuto_Treat, T::Tuto_HitMenu, T::Tuto_GemRatio});
    GameRoot::UserData().CurMode->Money = StageUpgrades::Price(StageUpgrades::Row(3)->cost);
    Play("tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait 1");
    ASSERT_TRUE(StageUpgrades::IsBought(3));
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive()) << "a tutorial started before the earlier ones";
    if (driver->IsShown("PopupUpgrades")) Play("tap PopupUpgrades/closeBtn\ngone PopupUpgrades");

    std::vector<std::string> met;
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(); }));
        ASSERT_TRUE(driver->StepUntil([] { return Maps() > 0; }));
        met.push_back(GameRoot::TutorialSystem().RunningKey());
        EXPECT_EQ(Maps(), 1) << "one map at a time";
        const TutorialTaps taps = TapThroughTutorial("turn" + std::to_string(turn));
        EXPECT_GT(taps.holes, 0);
        EXPECT_FALSE(GameRoot::TutorialSystem().IsActive());
        // What the last one opened is closed, as a player does.
        Play("wait 1");
        if (driver->IsShown("PopupTreat")) Play("tap PopupTreat/closeBtn\ngone PopupTreat");
    }
    EXPECT_EQ(met, (std::vector<std::string>{T::Tuto_Token, T::Tuto_Treat, T::Tuto_HitMenu, T::Tuto_GemRatio}));
    Play("wait 3");
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive());
}

TEST_F(TutorialTurnsScenarioTest, ThePlainPlayerLeavesThePagesItDidNotOpenForTheTutorialThatWaits) {
    // A monkey left the chapter pass and a region's stage page open; the treats' tutorial comes due meanwhile.
    Reach(8, 0, {TutorialSystem::Tuto_Treat});
    Play(
        "tap hudStagePassBtn\nuntil PopupChapterPass\nwait 1\ntap PopupChapterPass/Btn#1\nuntil PageChapterPassStage\n"
        "wait 1");
    GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_Treat);

    std::ostringstream log;
    Autoplay player(*driver, log);
    player.stuckShot = TestShot("stuck");
    const auto met = [] {
        return GameRoot::TutorialSystem().RunningKey() == TutorialSystem::Tuto_Treat && StepShown();
    };
    for (int move = 0; move < 200 && !met(); ++move) player.Step();
    ASSERT_TRUE(met()) << "the tutorial never came on";
    EXPECT_FALSE(driver->IsShown("PageChapterPassStage"));
    for (int move = 0; move < 200 && GameRoot::TutorialSystem().IsActive(); ++move) player.Step();
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive()) << "the player followed it to its end";
    // The pass's popup made way as the tutorial began: it closes what pops up.
    EXPECT_FALSE(driver->IsShown("PopupChapterPass"));
}

}  // namespace
