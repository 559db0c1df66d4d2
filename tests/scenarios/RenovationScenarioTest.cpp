/*
 * Finishes restaurant stages and renovates them into the next, checking the page, the popups, the
 * story and the save along the way. The tests set a stage in the save, raise its machines to the
 * top level and drive the renovation by script; where the stage must be loaded from the start,
 * they save and restart first. Tutorials belonging to later stages are marked as done beforehand
 * so that they do not get in the way of the taps. Others look at the page itself: the state of its
 * rows, the movement of its art and what it says on the last stage.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "drive/Names.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Renovation.h"
#include "game/progression/ui/PageRenovate.h"
#include "game/restaurant/facilities/InGameRestaurantPassSection.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameItemValue.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "kits/local/Journal.h"
#include "support/GameTest.h"

namespace {

class RenovationScenarioTest : public GameTest {
protected:
    // Goes through the current mode on each call, so it stays right after a restart has replaced
    // the save's objects.
    static StageData& Stage() { return GameRoot::UserData().CurMode->StageData; }
    // Raises the levels directly instead of paying for upgrades. The top level comes from the
    // current stage's table row, so StageIdx must be set first, and just the machines already in
    // SlotState are touched.
    static void MaxAllMachines() {
        const int top = Morvasta::StageSet::GetData(Stage().StageIdx)->machine_max_lv;
        for (const auto& [machine, slot] : Stage().SlotState) slot->LevelProperty = top;
    }
    /// Stage 7 finished and renovated, through the region's end and its story, up to what greets stage 8.
    void RenovateTheSeventhStage(bool noAds) {
        Boot();
        Stage().StageIdx = 7;
        // These tutorials would otherwise start on a stage this far on. They are cleared and saved
        // before the restart, which then loads stage 7 as a player who has been through them.
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Ability);
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_ChapterPass);
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Att);
        GameRoot::UserData().Save(true);
        Restart();
        ASSERT_EQ(Stage().StageIdx, 7);
        // Set after the restart, on the shop of the game that is now running, and before the
        // renovation that decides about the interstitial.
        GameRoot::ShopSystem().NoAds = noAds;
        MaxAllMachines();
        // Past the middle of a region the player is first told that the progress can be saved.
        Play("tap HUDTotal/NextChapterBtn\nuntil PopupSaveInfo\ntap btn_Close\nuntil PageRenovate\nwait 1\n" +
             Shot("renovate_region_end"));
        // Confirming the clear leads into the story, which is skipped through its menu. The last
        // tap goes to a point on the screen rather than to a named object.
        Play(
            "tap renovateFreeBtn\nuntil PopupStageClear\nwait 1\ntap PopupStageClear/okBtn\nuntil UIStoryScript 20\n"
            "wait 2\ntap m_BtnMenu\ntap m_BtnSkip\nwait 1\ntap 360 250\n");
    }
};

TEST_F(RenovationScenarioTest, AFinishedStageIsRenovatedIntoTheNext) {
    Boot();
    Play("tap HUDTotal/NextStageBtn\nuntil PageRenovate\nwait 1\n" + Shot("renovate_unfinished") +
         "\ntap "
         "renovateFreeBtn\nwait 0.5");
    // With unfinished machines the button does nothing, so the stage must still be the first.
    EXPECT_EQ(Stage().StageIdx, 1);
    Play("tap PageRenovate/closeBtn\ngone PageRenovate");

    MaxAllMachines();
    // A machine's upgrade panel left open goes as the stage is cleared.
    Play("tap Slots#1\nwait 0.5");
    // The panel may not have been created, or may exist but be hidden; both count as not shown.
    const auto panelShown = [] {
        const InGameUpgradeUI* panel = GameRoot::UISystem().GetFloatingUI<InGameUpgradeUI>();
        return panel && panel->Object().IsActiveInHierarchy();
    };
    ASSERT_TRUE(panelShown());
    Play("tap HUDTotal/NextStageBtn\nuntil PageRenovate\nwait 1\n" + Shot("renovate_finished") +
         "\ntap "
         "renovateFreeBtn\nuntil PopupStageClear\n"
         "wait 1");
    EXPECT_FALSE(panelShown());
    Play(Shot("stage_clear") + "\ntap PopupStageClear/okBtn\nuntil PopupStageOpen 20\nwait 1\n" + Shot("stage_open") +
         "\ntap PopupStageOpen/okBtn\ngone PopupStageOpen");
    EXPECT_EQ(Stage().StageIdx, 2);
    EXPECT_EQ(GameRoot::UserData().StageQuest.idx, 1);

    // The new stage's first quest asks for its first machine; claiming it pays and moves on.
    Play("until HUDTotal/questText\n" + Shot("stage_quest"));
    const int gems = GameRoot::UserData().Cash.Value();
    // Before the quest is done its button only points to the goal, so the gems must stay the same.
    Play("tap focusBtn\nwait 0.5");
    EXPECT_EQ(gems, GameRoot::UserData().Cash.Value());
    // Opens the machine directly in the save's data, which fulfils the quest without playing for
    // the money.
    Stage().FindSlot(1)->OpenSlot(1);
    Play("wait 0.5\n" + Shot("stage_quest_done") + "\ntap claimBtn\nwait 0.5");
    EXPECT_GT(GameRoot::UserData().Cash.Value(), gems);
    EXPECT_EQ(GameRoot::UserData().StageQuest.idx, 2);
    // The restart shows that the new stage was saved and not just held in memory.
    Restart();
    EXPECT_EQ(GameRoot::UserData().CurMode->StageData.StageIdx, 2);
}

// A region's page lists its seven stages around the current one; a locked row is dimmed and its title outlined.
TEST_F(RenovationScenarioTest, TheRegionsRowsShowTheirStagesStateWithTheTitleOutlinedUnderTheDim) {
    Boot();
    Stage().StageIdx = 9;
    GameRoot::UISystem().OpenUI<PageRenovate>();
    Play("until PageRenovate\nwait 1\n" + Shot("renovate_stage_9"));
    const PageRenovate& page = *GameRoot::UISystem().GetUI<PageRenovate>();
    // Stage 9 is the second of the region's stages 8 to 14, hence 2 of 7.
    EXPECT_EQ(page.Object().FindDescendant("regionCount")->Get<Label>()->Text(), "2/7");
    using State = ItemRenovate_Stage::State;
    // One state for each row from stage 8 on: 8 is finished, 9 is the current one and 10 to 14 are
    // locked.
    const State states[] = {State::Finished, State::Current, State::Locked, State::Locked,
                            State::Locked,   State::Locked,  State::Locked};
    // Fatal on purpose: with more rows than states the loop below would read past the end of the
    // array.
    ASSERT_EQ(page.Items().size(), std::size(states));
    for (std::size_t i = 0; i < page.Items().size(); ++i) {
        const ItemRenovate_Stage& row = *page.Items()[i];
        // Names the row's stage in the message of a failing check, since the loop repeats the same
        // checks for each row.
        SCOPED_TRACE(row.GetStage());
        EXPECT_EQ(row.GetStage(), 8 + static_cast<int>(i));
        EXPECT_EQ(row.GetState(), states[i]);
        const bool dimmed = row.Object().FindDescendant("dim")->IsActiveInHierarchy();
        EXPECT_EQ(dimmed, states[i] == State::Locked);
        // The outline goes with the dim: a locked row has both, the others neither.
        EXPECT_EQ(row.Object().FindDescendant("title")->Get<Label>()->Outlined(), dimmed);
    }
}

TEST_F(RenovationScenarioTest, TheRegionsArtFollowsTheListSlowerThanIt) {
    Boot();
    Play("tap HUDTotal/NextStageBtn\nuntil PageRenovate\nwait 2.5");
    const SceneObject& page = GameRoot::UISystem().GetUI<PageRenovate>()->Object();
    const SceneObject* slot = page.FindDescendant("backgroundSlot");
    // Checked before front() is called, which has no defined result on an empty list.
    ASSERT_TRUE(slot && !slot->Children().empty());
    SceneObject& art = *slot->Children().front();
    ScrollView& list = *page.FindDescendant("scroll")->Get<ScrollView>();
    // Position 1 is the top of the list and 0 its bottom. The short wait after each change lets
    // the page move its art before it is measured.
    list.SetVerticalPosition(1);
    Play("wait 0.1");
    const float top = art.AnchoredPosition().y;
    list.SetVerticalPosition(0);
    Play("wait 0.1");
    // The whole way down the list moves the art by 400 units, and half of it, checked next, by
    // 200, so the art follows in proportion to the scroll position.
    EXPECT_NEAR(art.AnchoredPosition().y - top, 400, 0.5f);
    list.SetVerticalPosition(0.5f);
    Play("wait 0.1");
    EXPECT_NEAR(art.AnchoredPosition().y - top, 200, 0.5f);
}

TEST_F(RenovationScenarioTest, TheRegionsLastStageLeadsIntoTheNextRegion) {
    RenovateTheSeventhStage(false);
    // From stage 8 on, a stage reached by a renovation opens with an interstitial, and beneath it the no-ads offer,
    // before its greeting.
    Play("until AdStandIn 20\n" + Shot("next_stage_interstitial") + "\ntap AdStandIn/closeBtn\ngone AdStandIn");
    ASSERT_TRUE(GameRoot::UISystem().GetShownUI<PagePackage>());
    EXPECT_EQ(GameRoot::UISystem().GetShownUI<PagePackage>()->PackageIdx, ShopSystem::Premium);
    // The shop's cards mark an offer not yet looked at; the offer itself, open, has nothing to mark.
    const SceneObject* dot = GameRoot::UISystem().GetShownUI<PagePackage>()->Object().FindDescendant("Reddot_New");
    EXPECT_FALSE(dot && dot->IsActiveInHierarchy());
    Play("wait 1\n" + Shot("next_stage_noads") + "\ntap PagePackage/closeBtn\nuntil PopupStageOpen 5");
    // Collects the placements of the journalled interstitials in order. Comparing the whole list
    // proves both the placement and that there was a single one.
    const auto interstitials = [] {
        std::vector<std::string> placements;
        for (const Json& line : Journal::Read("analytics")) {
            if (line["event"].AsString() == "m_ads_inter") placements.push_back(line["values"]["idx"].AsString());
        }
        return placements;
    };
    EXPECT_EQ(interstitials(), std::vector<std::string>{"nextstage"});
    Play("tap PopupStageOpen/okBtn\ngone PopupStageOpen");
    EXPECT_EQ(Stage().StageIdx, 8);
    // Stage 7 closed the first region, so the stage after it must belong to region 2.
    EXPECT_EQ(Morvasta::StageSet::GetData(8)->region, 2);
}

TEST_F(RenovationScenarioTest, ANoAdsOwnerReachesTheNextRegionWithoutTheInterstitialOrTheOffer) {
    RenovateTheSeventhStage(true);
    // No ad or offer is closed on the way here; the greeting has to come up without that help.
    Play("until PopupStageOpen 20");
    EXPECT_FALSE(driver->IsShown("AdStandIn"));
    EXPECT_FALSE(GameRoot::UISystem().GetShownUI<PagePackage>());
    // The journal is searched as well, because an interstitial that came and went during the wait
    // would no longer be on the screen.
    for (const Json& line : Journal::Read("analytics")) EXPECT_NE(line["event"].AsString(), "m_ads_inter");
    EXPECT_EQ(Stage().StageIdx, 8);
}

TEST_F(RenovationScenarioTest, AStageThatGivesAKeyIsRenovatedByItsYellowButton) {
    Boot();
    Stage().StageIdx = 10;
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Ability);
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_ChapterPass);
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Att);
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Costume);
    GameRoot::UserData().Save(true);
    Restart();
    MaxAllMachines();
    Play("tap HUDTotal/NextStageBtn\nuntil PageRenovate\nwait 1\n" + Shot("renovate_key") +
         "\ntap renovateBtn\nuntil PopupStageClear\nwait 1\n" + Shot("cleared"));
    // The HUD may be missing or merely hidden while the story plays; either way it is not shown.
    const auto hudShown = [] {
        const HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
        return hud && hud->Object().IsActiveInHierarchy();
    };
    const auto touchesBlocked = [] { return GameRoot::UISystem().LockScreen->IsActiveInHierarchy(); };
    // The clear's story plays with the HUD gone.
    Play("tap PopupStageClear/okBtn\nwait 0.1");
    // Checked a tenth of a second after the tap, well before the story appears, so the HUD must go
    // and the touches must be blocked at once.
    EXPECT_FALSE(hudShown());
    EXPECT_TRUE(touchesBlocked());
    Play("until UIStoryScript 20\nwait 2\n" + Shot("clear_story"));
    EXPECT_FALSE(hudShown());
    // Read during the story, before the burst, to serve as the base for both counts below.
    const int keys = GameRoot::UserData().GetItemData(Config::ItemIdx::SilverKey)->ItemCount();
    Play("tap m_BtnMenu\ntap m_BtnSkip\nwait 1\ntap 360 250\nuntil GetRewardEffect 20\nwait 0.3\n" +
         Shot("clear_key_burst"));
    // The key bursts from the middle, only shown: the next stage grants it, once.
    const SceneObject* burst = Names::Find("GetRewardEffect").front();
    EXPECT_TRUE(touchesBlocked());
    EXPECT_FALSE(hudShown());
    EXPECT_NEAR(burst->Position().x, Screen::Size().x / 2, 1);
    // While the burst is on screen the stage is still 10 and the number of keys unchanged. The key
    // is added with the move to stage 11, so after the burst the count is keys + 1; granting it
    // here too would make it keys + 2.
    EXPECT_EQ(Stage().StageIdx, 10);
    EXPECT_EQ(GameRoot::UserData().GetItemData(Config::ItemIdx::SilverKey)->ItemCount(), keys);
    Play("gone GetRewardEffect 10\nuntil HUDTotal 20");
    EXPECT_EQ(Stage().StageIdx, 11);
    EXPECT_EQ(GameRoot::UserData().GetItemData(Config::ItemIdx::SilverKey)->ItemCount(), keys + 1);
}

// A dish waits on the pass with its price as the stage is renovated: the price goes with the stage's work, rather than
// stand over the counter through the story and the cats' goodbye after it.
TEST_F(RenovationScenarioTest, NoPriceStaysOverTheCounterThroughTheClearsStoryAndShow) {
    Boot();
    Stage().StageIdx = 3;
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Ability);
    GameRoot::UserData().Save(true);
    Restart();
    MaxAllMachines();
    Play("wait 5\ntap HUDTotal/NextStageBtn\nuntil PageRenovate\nwait 1");
    // The dish is placed after the renovation page has opened, so little time is left for it to be
    // served away before the renovation starts.
    InGameRestaurantPassSection& pass = *InGameRestaurant::Current()->CurInGameStage->GetPassSectionList().front();
    const Config::FoodInfo dish{1, BigInt(311), false};
    // The same dish is first announced to the pass and then served as complete with the same item
    // and value, which makes its price appear over the counter.
    pass.AddFood(dish);
    pass.ServeCompFood(dish.itemIdx, dish.itemValue);
    // Gives an empty string when no price is active, and otherwise its text. An active price
    // without a label gives "?", so it cannot be mistaken for no price at all.
    const auto priceShown = [] {
        const InGameItemValue* left = GameRoot::UISystem().GetActiveFloatingUI<InGameItemValue>();
        const Label* text = left ? left->Object().GetInChildren<Label>(Search::IncludeInactive) : nullptr;
        return left ? (text ? text->Text() : std::string("?")) : std::string();
    };
    // Without this check the later ones would prove nothing, as they would also pass if the price
    // had never appeared.
    ASSERT_NE(priceShown(), "") << "the dish shows its price";
    Play(
        "tap renovateFreeBtn\nuntil PopupStageClear\nwait 1\ntap PopupStageClear/okBtn\nuntil UIStoryScript 20\nwait "
        "2\n" +
        Shot("clear_story"));
    EXPECT_EQ(priceShown(), "") << "through the story";
    Play("tap m_BtnMenu\ntap m_BtnSkip\nwait 1\ntap 360 250\nwait 3\n" + Shot("clear_show"));
    // The stage must not have changed yet. On the next stage the old price would be gone anyway,
    // and the check after this would say nothing about the show.
    ASSERT_EQ(Stage().StageIdx, 3) << "still the show";
    EXPECT_EQ(priceShown(), "") << "through the show";
}

TEST_F(RenovationScenarioTest, TheLastStageInvitesNoRenovation) {
    Boot();
    // Counts up until a stage has no next one, so the test follows the tables. With three main
    // stages, 1 and 2 have a successor and the loop stops at 3.
    int last = 0;
    // The main stages run on from 1; the events' and the daily adventure's stages are numbered far above.
    for (last = 1; Renovation::HasNextStage(last);) ++last;
    // The last stage lies beyond the start of more tutorials than the earlier tests reach, so a
    // longer list is cleared before saving.
    Stage().StageIdx = last;
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Ability);
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_ChapterPass);
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Att);
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Costume);
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_StaffSkin);
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_EventQuest);
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Badge);
    GameRoot::UserData().Save(true);
    Restart();
    // The stage entry offers a package once the packages are open.
    Play("until PagePackage\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage");
    // In a quest week its notice comes too; the back key closes it.
    if (driver->StepUntil([this] { return driver->IsShown("PopupEventQuestOpen"); }, 3)) {
        // Whether this notice comes depends on the running events. The condition waits up to three
        // seconds and gives false if it does not appear, and the test then goes on without the
        // back key.
        Play("wait 1\nback\ngone PopupEventQuestOpen");
    }
    // In a festival with the merge board, its invitation comes next; the back key declines it.
    if (driver->StepUntil([this] { return driver->IsShown("PopupMiniGameMerge_Notice"); }, 3)) {
        Play("wait 1\nback\ngone PopupMiniGameMerge_Notice");
    }
    // Makes sure the start of the game has left the player on the last stage before its machines
    // are raised.
    ASSERT_EQ(Stage().StageIdx, last);
    MaxAllMachines();
    Play("wait 1\n" + Shot("last_stage_hud"));
    const HUDTotal& hud = *GameRoot::UISystem().GetUI<HUDTotal>();
    const SceneObject* chapter = hud.Object().FindDescendant("NextChapterBtn");
    // The next-chapter button is there even though no region follows; its label says so in the
    // next check, and it still opens the renovation page.
    ASSERT_TRUE(chapter && chapter->IsActiveInHierarchy());
    EXPECT_EQ(chapter->GetInChildren<Label>()->Text(), "Stages") << "there is no next region";

    Play("tap HUDTotal/NextChapterBtn\nuntil PageRenovate\nwait 1\n" + Shot("renovate_last_stage"));
    // Joins the texts of the active objects with this name, each ended by a semicolon, with "+"
    // for one that has no label. One expected text with one semicolon therefore proves that a
    // single such object is shown, and an empty string that none is.
    const auto shown = [](std::string_view name) {
        std::string texts;
        for (const SceneObject* found : Names::Find(name)) {
            if (found->IsActiveInHierarchy()) texts += found->Get<Label>() ? found->Get<Label>()->Text() + ";" : "+;";
        }
        return texts;
    };
    EXPECT_EQ(shown("PageRenovate/progressText"), "All machines are at the top!;");
    EXPECT_EQ(shown("PageRenovate/moreMark"), "More stages coming soon!;");
    // The two results are joined, so the string is empty only if both the free and the yellow
    // button are hidden.
    EXPECT_EQ(shown("PageRenovate/renovateFreeBtn") + shown("PageRenovate/renovateBtn"), "");
    EXPECT_EQ(Stage().StageIdx, last);
}

}  // namespace
