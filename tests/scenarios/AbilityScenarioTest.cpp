#include "game/frame/GameRoot.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/ui/PageAbility.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

class AbilityScenarioTest : public GameTest {};

TEST_F(AbilityScenarioTest, BuyingTheFirstAbilityRevealsTheSecondAndStartsTips) {
    Boot();
    // The abilities open on stage 4: a player past it, with a few gems.
    GameRoot::UserData().mainData->StageData.StageIdx = 5;
    GameRoot::UserData().Cash = 120;
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Ability);
    GameRoot::UserData().Save(true);
    Restart();
    UserDataSystem& user = GameRoot::UserData();
    Play("tap AbilityItemBtn\nuntil PageAbility\nwait 1\n" + Shot("abilities_before"));
    const PageAbility& page = *GameRoot::UISystem().GetUI<PageAbility>();
    EXPECT_FALSE(page.Items()[1]->Object().FindDescendant("buyBtn")->IsActive());
    Play("tap buyBtn\nwait 2\n" + Shot("abilities_after"));
    ASSERT_EQ(user.AbilityData.Count(), 1);
    EXPECT_EQ(user.Cash.Value(), 120 - AbilitySystem::CostAt(1, 0));
    EXPECT_GT(GameRoot::AbilitySystem().GetAbilityBuffValue(AbilitySystem::AbilityType::TipRatio), 0);
    EXPECT_TRUE(page.Items()[1]->Object().FindDescendant("buyBtn")->IsActive());
    // The next level costs more than the gems left: the tap charges nothing.
    const int left = user.Cash.Value();
    Play("tap buyBtn\nwait 1");
    EXPECT_EQ(user.AbilityData[0]->Level(), left >= AbilitySystem::CostAt(1, 1) ? 2 : 1);
}

TEST_F(AbilityScenarioTest, ThePopupFormListsTheSameAbilities) {
    Boot();
    GameRoot::UserData().Cash = 100;
    // Nothing in the game opens the popup form; it shares the page's cells.
    GameRoot::UISystem().OpenUI<PopupAbility>();
    Play("until PopupAbility\nwait 1\n" + Shot("popup_ability") + "\ntap buyBtn\nwait 2");
    EXPECT_EQ(GameRoot::UserData().AbilityData.Count(), 1);
}

}  // namespace
