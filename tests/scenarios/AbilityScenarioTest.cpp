#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "drive/Names.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigEnums.h"
#include "game/data/Localization.h"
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

/// The HUD's button names what it opens, in every language: the page of the cats' talents bought with gems, under the
/// same name as its title and as the tutorial that brings the player to it.
TEST_F(AbilityScenarioTest, TheHudsButtonNamesTheTalentsThatItOpens) {
    Boot();
    GameRoot::UserData().mainData->StageData.StageIdx = 5;
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Ability);
    GameRoot::UserData().Save(true);
    Restart();
    const auto lower = [](std::string text) {
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    for (const Config::Language language : {Config::Language::en, Config::Language::ko, Config::Language::ja,
                                            Config::Language::es, Config::Language::cn, Config::Language::tw}) {
        SCOPED_TRACE(EnumName(language));
        GameRoot::UserData().Language = language;
        GameRoot::UISystem().RefreshTexts();
        Play("wait 0.5");
        const std::vector<SceneObject*> buttons = Names::Find("HUDTotal/AbilityItemBtn");
        ASSERT_FALSE(buttons.empty());
        const Label* caption = buttons.front()->GetInChildren<Label>();
        ASSERT_TRUE(caption && !caption->Text().empty());
        const std::string name = caption->Text();
        EXPECT_NE(lower(LocalizeExtention::GetString("str_tutorial_ability_title", language)).find(lower(name)),
                  std::string::npos)
            << "\"" << name << "\" is not what the tutorial calls the talents";
        Play("tap HUDTotal/AbilityItemBtn\nuntil PageAbility\nwait 1");
        const PageAbility* page = GameRoot::UISystem().GetShownUI<PageAbility>();
        ASSERT_NE(page, nullptr);
        const std::vector<Label*> texts = page->Object().GetAllInChildren<Label>();
        EXPECT_TRUE(std::ranges::any_of(texts, [&](const Label* label) { return label->Text() == name; }))
            << "the page's title is not \"" << name << "\"";
        Play("tap PageAbility/closeBtn\ngone PageAbility");
    }
}

}  // namespace
