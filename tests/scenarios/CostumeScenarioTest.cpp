/*
 * Plays the costume features through a running game and checks the player's data beside what the
 * screen shows: wearing, levelling, merging, suitcases, try-outs, notification dots and package
 * offers. A typical test boots a game, writes stage, tutorials or gems straight into the player's
 * data, saves and restarts so that the game loads that state, then gives Play a script of taps and
 * waits. The player's data is fetched again through GameRoot after a restart, while a costume
 * record made earlier then serves only for its Idx. The second fixture builds on the first and
 * adds a running limited package, for the offers that the wardrobe opens.
 */
#include <algorithm>

#include "drive/Names.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/collection/CostumeEquip.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/CostumeTryouts.h"
#include "game/collection/SuitcaseDates.h"
#include "game/collection/ui/CostumeGradePopups.h"
#include "game/collection/ui/ItemCostume.h"
#include "game/collection/ui/MergeGuides.h"
#include "game/collection/ui/PageCostume.h"
#include "game/collection/ui/PageCostumeMergeSuccess.h"
#include "game/collection/ui/PopupCostumeAbility.h"
#include "game/collection/ui/PopupCostumeDetail.h"
#include "game/collection/ui/ShopContentSuitCases.h"
#include "game/collection/ui/SuitcaseLevels.h"
#include "game/collection/ui/SuitcaseWidgets.h"
#include "game/data/Config.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/LimitPackageData.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/shop/ui/PageShop.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "support/GameTest.h"

namespace {

/// Whether the detail popup's costume cell shows its own level badge beside the popup's level text.
bool CellShowsItsLevel(const PopupCostumeDetail& popup) {
    // A popup without a costume cell counts as showing no badge.
    const auto* cell = popup.Object().GetInChildren<ItemCostume>();
    if (!cell) return false;
    // Only active labels count, so a badge that is present but switched off is the same as none.
    // The prefix is enough: "Lv.3" matches whatever the level.
    for (const Label* label : cell->Object().GetAllInChildren<Label>(Search::ActiveOnly))
        if (label->Text().starts_with("Lv.")) return true;
    return false;
}

// Shared start for the costume tests. OnStageTen brings up a saved player on the stage, and Own
// then gives him a costume of a chosen design and grade. Own writes to the current player's data,
// so the game must be booted before it is called, and a costume that should outlive a restart has
// to be saved.
class CostumeScenarioTest : public GameTest {
protected:
    /// A player on stage 10, where the costumes open, who has been through their tutorial.
    void OnStageTen(int gems) {
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        // The index is written straight into the record: no earlier stage is played and no upgrade
        // is marked as bought. A test that needs upgrades adds their orders to UpdatedData itself.
        user.mainData->StageData.StageIdx = 10;
        // Marked as done so that none of these tutorials lays its mask over the taps that follow.
        // The tests that need the costume tutorial itself set up their own start and leave
        // Tuto_Costume out.
        for (const char* done :
             {TutorialSystem::Tuto_Ability, TutorialSystem::Tuto_Treat, TutorialSystem::Tuto_Boost,
              TutorialSystem::Tuto_HitMenu, TutorialSystem::Tuto_GemRatio, TutorialSystem::Tuto_Token,
              TutorialSystem::Tuto_Costume, TutorialSystem::Tuto_ChapterPass, TutorialSystem::Tuto_Att})
            GameRoot::TutorialSystem().TutoClear(done);
        user.Cash = gems;
        // Saved and started again so that the game comes up on stage 10 by its own start, with the
        // tutorials already done, instead of being changed under a stage that is running.
        user.Save(true);
        Restart();
    }
    // Gives the player one costume and returns the shared record. Until a restart the tests read
    // later changes of level and grade straight from this pointer; afterwards they pass its Idx to
    // FindCostume to reach the loaded copy.
    static std::shared_ptr<CostumeData> Own(int costume, int grade) {
        auto record = std::make_shared<CostumeData>();
        record->CostumeIdx = costume;
        record->CostumeGrade = grade;
        // Idx is not filled in above, yet the tests use it as the costume's key right after this
        // call, so it is AddCostume that has to leave a distinct one in the record.
        GameRoot::UserData().AddCostume(record, 0, false);
        return record;
    }
};

// Follows one Epic hat from the list to the detail popup, then worn, levelled for gems, saved and
// drawn on the cat. The revenue is compared at each step: it must rise once for the wearing and
// again for the level, and still stand above the bare figure after a restart.
TEST_F(CostumeScenarioTest, AWornCostumeRaisesTheRevenueAndLevelsUpForGems) {
    OnStageTen(100);
    UserDataSystem& user = GameRoot::UserData();
    // Three different grades make the order of the list plain: the tap below names no cell number
    // and must reach this hat.
    const auto hat = Own(105, 4);
    Own(201, 2);
    Own(301, 1);
    // Measured when the three costumes are already owned, so whatever owning them adds is in the
    // figure and the later rise comes from wearing one.
    const int revenueBefore = ProjectUtility::GetRealTotalValue();
    Play("wait 2\ntap ItemBtn\nuntil PageCostume\nwait 1\n" + Shot("wardrobe"));
    Play("tap ItemCostume\nuntil PopupCostumeDetail\nwait 1\n" + Shot("detail") + "\ntap EquipBtn\nwait 1.5\n" +
         Shot("worn"));
    ASSERT_TRUE(user.EquipCostumes.Contains(hat->Idx)) << "the grandest costume leads the list";
    const int revenueWorn = ProjectUtility::GetRealTotalValue();
    EXPECT_GT(revenueWorn, revenueBefore);
    // The table row for grade 4 at level 1 holds the price of the step from level 1 to 2. The
    // balance must end at exactly 100 less that price.
    const int price = Morvasta::CostumeUpgradeExtention::GetUpgradeData(4, 1)->UpgradePrice;
    Play("tap InfoUpgrade1\nwait 1.5\n" + Shot("levelled"));
    EXPECT_EQ(hat->CostumeLevel, 2);
    EXPECT_EQ(user.Cash.Value(), 100 - price);
    EXPECT_GT(ProjectUtility::GetRealTotalValue(), revenueWorn);
    // The bonuses: the Epic hat's Rare and Epic abilities, each in its own row.
    Play("tap TotalBuffInfoBtn\nuntil PopupCostumeAbility\nwait 1\n" + Shot("bonuses"));
    const auto* bonuses = GameRoot::UISystem().GetShownUI<PopupCostumeAbility>();
    ASSERT_TRUE(bonuses);
    EXPECT_EQ(bonuses->Abilities().size(), 2u);
    Play("tap PopupCostumeAbility/closeBtn\ngone PopupCostumeAbility");

    // What is worn and its level come back with the game, and the boss cat in the restaurant wears the Epic hat's
    // grander art in place of its own toque.
    Restart();
    // EquipCostumes holds Idx values, so the worn record is reached in two steps, the Idx and then
    // FindCostume. The pointer hat still belongs to the game before the restart and would prove
    // nothing here.
    ASSERT_EQ(GameRoot::UserData().EquipCostumes.Count(), 1);
    EXPECT_EQ(GameRoot::UserData().FindCostume(GameRoot::UserData().EquipCostumes[0])->CostumeLevel, 2);
    EXPECT_GT(ProjectUtility::GetRealTotalValue(), revenueBefore);
    Play("wait 2\n" + Shot("restaurant"));
    // The restaurant's boss cat is the same rig, dressed the same way when its look loads.
    SceneObject& look = Templates::Instantiate("Character_Cat", &InGameRestaurant::Current()->Object());
    // Dresses the new rig from what the player wears, so its sets can be listed without searching
    // the scene for the boss cat.
    look.Get<CostumeEquip>()->InitSelfUser();
    // Key and grade must both match: a set for hat 105 that belongs to another grade does not
    // count as the Epic look.
    bool grandHatShown = false;
    for (const CostumeSet* set : look.GetAllInChildren<CostumeSet>(Search::ActiveOnly))
        grandHatShown = grandHatShown || (set->CostumeKey() == 105 && set->CostumeGrade() == 4);
    EXPECT_TRUE(grandHatShown);
    const SceneObject* ownHat = look.FindDescendant("Hat");
    ASSERT_TRUE(ownHat);
    EXPECT_FALSE(ownHat->IsActive()) << "an Epic hat covers the toque";
}

// Dresses a rig from a bare list of records. The first usable costume of a part wins, an index
// without a row is passed over, and a part that the list does not mention keeps what it wore
// before.
TEST_F(CostumeScenarioTest, AGivenCatWearsTheFirstCostumeOfEachPartAndKeepsTheRest) {
    Boot();
    SceneObject& look = Templates::Instantiate("Character_Cat", &InGameRestaurant::Current()->Object());
    CostumeEquip& wardrobe = *look.Get<CostumeEquip>();
    // Builds a loose record that never enters the player's data, unlike Own, since WearCostumes is
    // handed the records themselves.
    const auto given = [](int costume, int grade) {
        auto record = std::make_shared<CostumeData>();
        record->CostumeIdx = costume;
        record->CostumeGrade = grade;
        return record;
    };
    // Puts a hand item on before the list is worn. The list has nothing for that part, so this is
    // the look that must survive.
    wardrobe.UpdateCostume(3, 301, 1);
    // Two hats (the first is worn, and it is only Rare), an Epic outfit, no hand item, and a row that is not there.
    wardrobe.WearCostumes({given(9999, 5), given(102, 3), given(105, 4), given(204, 4)});
    // Pairs of key and grade, sorted before the comparison because the order of the sets inside
    // the rig does not matter here.
    std::vector<std::pair<int, int>> shown;
    for (const CostumeSet* set : look.GetAllInChildren<CostumeSet>(Search::ActiveOnly))
        shown.emplace_back(set->CostumeKey(), set->CostumeGrade());
    std::ranges::sort(shown);
    // Below Epic the set that shows carries grade 0: the hat given as 102 at grade 3 appears as
    // {102, 0}, and 301 at grade 1 as {301, 0}. The outfit 204 at grade 4 appears as {204, 4}.
    // Neither 9999, which has no row, nor 105, which comes after another hat, may appear.
    const std::vector<std::pair<int, int>> expected{{102, 0}, {204, 4}, {301, 0}};
    EXPECT_EQ(shown, expected) << "the hand keeps its own look";
    ASSERT_TRUE(look.FindDescendant("Hat"));
    EXPECT_TRUE(look.FindDescendant("Hat")->IsActive()) << "a Rare hat leaves the toque on";
}

// Merges three Common berets and follows the record that was picked first. It keeps its Idx and
// stays worn, one grade up and back at level 1, while the two copies disappear and the gems spent
// on its levels return. The counts are read on both sides of the result page's closing, because
// the merge takes effect only then.
TEST_F(CostumeScenarioTest, ThreeCopiesMergeIntoOneAGradeHigherAndTheirLevelsComeBack) {
    OnStageTen(0);
    UserDataSystem& user = GameRoot::UserData();
    const auto base = Own(101, 1);
    base->CostumeLevel = 3;
    Own(101, 1);
    Own(101, 1);
    Own(102, 1);
    const auto outfit = Own(201, 1);
    // Worn before the merge, to check that the worn list still names this record after its grade
    // has changed.
    user.EquipCostume(base->Idx);
    // Level 3 was reached by two paid steps, 1 to 2 and 2 to 3, so the refund is the sum of the
    // rows for levels 1 and 2 at grade 1.
    const int refund = Morvasta::CostumeUpgradeExtention::GetUpgradeData(1, 1)->UpgradePrice +
                       Morvasta::CostumeUpgradeExtention::GetUpgradeData(1, 2)->UpgradePrice;
    Play("wait 2\ntap ItemBtn\nuntil PageCostume\nwait 1\ntap MergeBtn\nwait 0.5\n" + Shot("merge_tab"));
    // The levelled copy leads; picking it locks what its recipe does not take (another hat design).
    Play("tap Scroll/ItemCostume\nwait 0.5\n" + Shot("base"));
    auto* page = GameRoot::UISystem().GetShownUI<PageCostume>();
    ASSERT_TRUE(page);
    // One tap must have picked exactly one costume, and its Idx shows that it was the levelled
    // copy.
    ASSERT_EQ(page->MergeSelection(), std::vector<int>{base->Idx});
    // Cell 4 is tapped first, while the recipe still has free places, so its refusal comes from
    // the lock and not from a full selection. Cells 2 and 3 then bring the selection from one to
    // three.
    Play("tap Scroll/ItemCostume#4\ntap Scroll/ItemCostume#2\ntap Scroll/ItemCostume#3\nwait 0.5\n" + Shot("full"));
    EXPECT_EQ(page->MergeSelection().size(), 3u) << "the other design is locked, so the two copies fill it";

    // The first tap on ConfirmBtn comes 0.3 after the page opens, while its show still runs, and
    // must have no effect. The tap after the longer wait below is the one that closes it.
    Play("tap MergtStartBtn\nuntil PageCostumeMergeSuccess\nwait 0.3\ntap ConfirmBtn\nwait 0.1");
    EXPECT_TRUE(GameRoot::UISystem().GetShownUI<PageCostumeMergeSuccess>()) << "the show cannot be cut short";
    EXPECT_EQ(user.CostumeData.Count(), 5) << "nothing merges before the page closes";
    Play("wait 2\n" + Shot("result") + "\ntap ConfirmBtn\nuntil PopupRestoreGem\nwait 0.5\n" + Shot("refund"));
    // Five owned less the two copies used up leaves three: the base, hat 102 and the outfit.
    EXPECT_EQ(user.CostumeData.Count(), 3);
    EXPECT_EQ(base->CostumeGrade, 2);
    EXPECT_EQ(base->CostumeLevel, 1);
    EXPECT_TRUE(user.EquipCostumes.Contains(base->Idx));
    EXPECT_EQ(user.Cash.Value(), refund);
    Play("tap PopupRestoreGem/ConfirmBtn\ngone PopupRestoreGem\nwait 0.5\n" + Shot("after"));
    // The guide lists every step, from the one that makes Uncommon to the one that makes the top grade.
    Play("tap MergeGuideBtn\nuntil PopupMergeManual\nwait 0.5\n" + Shot("manual"));
    const auto* manual = GameRoot::UISystem().GetShownUI<PopupMergeManual>();
    ASSERT_TRUE(manual);
    EXPECT_EQ(manual->Object().GetAllInChildren<ItemMergeInfo>(Search::ActiveOnly).size(), 10u);
    Play("tap PopupMergeManual/closeBtn\ngone PopupMergeManual");

    Restart();
    // The restart loads the player's data anew, so it is fetched again here; base and outfit serve
    // only for their Idx from now on.
    UserDataSystem& again = GameRoot::UserData();
    ASSERT_EQ(again.CostumeData.Count(), 3);
    ASSERT_TRUE(again.FindCostume(base->Idx));
    EXPECT_EQ(again.FindCostume(base->Idx)->CostumeGrade, 2);
    EXPECT_TRUE(again.FindCostume(outfit->Idx));
    EXPECT_EQ(again.Cash.Value(), refund);
}

// The popup is opened by a design number, not by the Idx of an owned record, and has to find by
// itself the owned costumes that could merge with it: the two berets, but not the outfit. Its
// merge button must then open the wardrobe with the merge tab already chosen.
TEST_F(CostumeScenarioTest, ACostumeOnOfferListsTheOwnedOnesThatWouldTakeItAndLeadsToTheMergeTab) {
    OnStageTen(0);
    const auto first = Own(101, 1);
    const auto second = Own(101, 1);
    Own(201, 1);
    Play("wait 2");
    GameRoot::UISystem().OpenUI<PopupCostumeDetail>(
        {GameRoot::Lifetime(), [](PopupCostumeDetail& popup) { popup.Show(101, 1, 1, true); }});
    Play("until PopupCostumeDetail\nwait 1\n" + Shot("mergeable"));
    const auto* detail = GameRoot::UISystem().GetShownUI<PopupCostumeDetail>();
    ASSERT_TRUE(detail);
    EXPECT_FALSE(CellShowsItsLevel(*detail)) << "the level shows once, beside the cell";
    // The cells are compared by Idx and in the order shown: first the one beret, then the other,
    // and no third entry for design 201.
    std::vector<int> listed;
    for (const ItemCostume* cell :
         detail->Object().FindDescendant("mergeableRoot")->GetAllInChildren<ItemCostume>(Search::ActiveOnly))
        listed.push_back(cell->ItemIdx());
    EXPECT_EQ(listed, (std::vector<int>{first->Idx, second->Idx}));
    Play("tap GotoMergeBtn\nuntil PageCostume\nwait 1\n" + Shot("merge_tab"));
    EXPECT_EQ(GameRoot::UISystem().GetShownUI<PageCostume>()->CurTab, PageCostume::Tab::Merge);
}

// The player holds two Common berets, one short of a merge, and the seller is made to offer the
// third. The wardrobe must show the seller's button together with its merge mark, and the button
// must lead to the seller.
TEST_F(CostumeScenarioTest, TheWardrobesSellerButtonIsMarkedWhileItSellsWhatAMergeLacks) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    user.mainData->StageData.StageIdx = 13;
    // The list holds tutorial keys as text, so "1" to "33" are pushed as strings. With them
    // recorded as played, those tutorials do not come between the taps.
    for (int key = 1; key <= 33; ++key) user.Tutorial.push_back(std::to_string(key));
    Own(101, 1);
    Own(101, 1);
    user.Save(true);
    Restart();
    // The stage entry offers a package once the packages are open.
    Play("until PagePackage\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage");
    Play("wait 2");
    // Every offer the seller's rows call for, each a Common beret: the third copy the two owned ones lack.
    UserDataSystem& restarted = GameRoot::UserData();
    // The seller's own offers are dropped first, so the mark can only come from the ones added
    // below.
    restarted.SellerItemData.Clear();
    // One offer for each row of the table, under that row's idx, so the seller's places are filled
    // whatever the length of the table.
    for (const auto& row : Morvasta::SellerList::DataList()) {
        auto offer = std::make_shared<SellerItemData>();
        offer->idx = row.idx;
        offer->itemIdx = 101;
        offer->grade = 1;
        restarted.SellerItemData.Add(offer);
    }
    Play("tap ItemBtn\nuntil PageCostume\nwait 1\n" + Shot("seller_hint"));
    const auto* page = GameRoot::UISystem().GetShownUI<PageCostume>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->Object().FindDescendant("SellerBtn")->IsActive());
    EXPECT_TRUE(page->Object().FindDescendant("obj_SellerMerge")->IsActive());
    Play("tap SellerBtn\nuntil PopupSeller\nwait 1\n" + Shot("seller"));
}

// Checks the tooltip alone, with no page around it. Its second argument is the grade that a merge
// makes, and it must draw the recipe from the grade below: 5 shows the step from 4 to 5. The slots
// are the base and the copies it takes, with a plus between neighbours, so one copy gives two
// slots and one plus.
TEST_F(CostumeScenarioTest, TheMergeTooltipShowsTheStepBelowAGrade) {
    Boot();
    SceneObject& tip = Templates::Instantiate("UI/Item/TooltipMerge", &GameRoot::GetMainCanvasTR());
    TooltipMerge& tooltip = *tip.Get<TooltipMerge>();
    // Counts the direct children of Steps that have this name and are switched on. Leaving out the
    // others matters at the second ShowTooltip, when pieces from the first may still be there.
    const auto shown = [&tip](std::string_view name) {
        int count = 0;
        for (const SceneObject* child : tip.FindDescendant("Steps")->Children())
            count += child->IsActive() && child->Name() == name ? 1 : 0;
        return count;
    };
    // Epic to Epic+1 takes one copy: two slots and one plus.
    tooltip.ShowTooltip(101, 5, 0, 0);
    EXPECT_TRUE(tip.IsActive());
    EXPECT_EQ(shown("MergeSlots"), 2);
    EXPECT_EQ(shown("Arrows"), 1);
    // Rare to Epic takes two of the part: three slots.
    tooltip.ShowTooltip(101, 4, 0, 0);
    EXPECT_EQ(shown("MergeSlots"), 3);
    // The tooltip merges nothing itself: its button runs the action it was given, and this flag
    // shows that the click came through. It is captured by reference, so it has to outlive the
    // click below.
    bool merged = false;
    tooltip.GotoMergeAction = {GameRoot::Lifetime(), [&merged] { merged = true; }};
    tooltip.OnClickMerge();
    EXPECT_TRUE(merged);
    tooltip.Hide();
    EXPECT_FALSE(tip.IsActive());
}

// Resets a levelled hat twice in a row. The balance must show one refund and not two, and the hat
// must stand at level 1.
TEST_F(CostumeScenarioTest, AResetGivesTheLevelsGemsBackOnceHoweverOftenItIsTapped) {
    OnStageTen(0);
    UserDataSystem& user = GameRoot::UserData();
    const auto hat = Own(105, 4);
    hat->CostumeLevel = 4;
    // The arguments are grade and then level, which are both 4 here. Level 4 was reached by three
    // paid steps, so the rows for levels 1, 2 and 3 add up to the refund. The row for level 4 is
    // the price of going on to 5 and is not part of it.
    const int refund = ProjectUtility::GetCostumeLevelRefund(4, 4);
    ASSERT_EQ(refund, Morvasta::CostumeUpgradeExtention::GetUpgradeData(4, 1)->UpgradePrice +
                          Morvasta::CostumeUpgradeExtention::GetUpgradeData(4, 2)->UpgradePrice +
                          Morvasta::CostumeUpgradeExtention::GetUpgradeData(4, 3)->UpgradePrice);
    Play(
        "wait 2\ntap ItemBtn\nuntil PageCostume\nwait 1\ntap Scroll/ItemCostume\nuntil PopupCostumeDetail\nwait 1\n"
        "tap ResetBtn\nuntil PopupCostumeLevelReset\nwait 1\n" +
        Shot("reset"));
    auto* reset = GameRoot::UISystem().GetShownUI<PopupCostumeLevelReset>();
    ASSERT_TRUE(reset);
    // Called directly because a tap through Play lets time pass, and the popup might close before
    // the second one. This way both calls reach the same open popup.
    reset->OnClickReset();
    reset->OnClickReset();
    EXPECT_EQ(user.Cash.Value(), refund);
    EXPECT_EQ(hat->CostumeLevel, 1);
    Play("gone PopupCostumeLevelReset\nwait 1\n" + Shot("after"));
    // At level 1 there is nothing to give back, and the button says so.
    EXPECT_EQ(ProjectUtility::GetCostumeLevelRefund(4, 1), 0);
    // The detail popup has stayed open underneath and is not opened again, so it must have
    // followed the reset by itself.
    EXPECT_FALSE(GameRoot::UISystem()
                     .GetShownUI<PopupCostumeDetail>()
                     ->Object()
                     .FindDescendant("ResetBtn")
                     ->Get<Button>()
                     ->Interactable());
}

// Raises a grade for gems up to the result page, then restarts the game with that page still open:
// balance and grade must be as they were. The same path is then played to its end, where the
// payment, the rise and the refund of the levels must all be in place and survive another restart.
TEST_F(CostumeScenarioTest, AGemGradeUpPaysAndRisesTogetherWhenItsPageCloses) {
    OnStageTen(1000);
    const auto beret = Own(102, 2);
    // Levelled so that the rise has gems to give back: five paid steps lead from level 1 to 6.
    beret->CostumeLevel = 6;
    // The cost is read from the row of the grade that is reached, so a rise from 2 to 3 uses row
    // 3.
    const int cost = Morvasta::CostumeUpgrade::GetData(3)->upgrade_grade_cost;
    const int restored = ProjectUtility::GetCostumeLevelRefund(2, 6);
    Play(
        "wait 2\ntap ItemBtn\nuntil PageCostume\nwait 1\ntap Scroll/ItemCostume\nuntil PopupCostumeDetail\nwait 1\n"
        "tap SpecialBuffItem/Btn\nuntil PopupCostumeRankUp\nwait 1\n" +
        Shot("rank_up"));
    Play("tap gradeUpBtn\nuntil PageCostumeMergeSuccess\nwait 0.5");
    // Stopped while the page shows: nothing was paid and nothing rose.
    Restart();
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), 1000);
    EXPECT_EQ(GameRoot::UserData().FindCostume(beret->Idx)->CostumeGrade, 2);

    // The restart has left no page open, so the path begins again at the HUD. The wait of 2.5 lets
    // the page's show end, since ConfirmBtn cannot cut it short.
    Play(
        "wait 2\ntap ItemBtn\nuntil PageCostume\nwait 1\ntap Scroll/ItemCostume\nuntil PopupCostumeDetail\nwait 1\n"
        "tap SpecialBuffItem/Btn\nuntil PopupCostumeRankUp\nwait 1\ntap gradeUpBtn\nuntil PageCostumeMergeSuccess\n"
        "wait 2.5\n" +
        Shot("graded") + "\ntap ConfirmBtn\nuntil PopupRestoreGem\nwait 0.5\n" + Shot("restored"));
    const auto graded = GameRoot::UserData().FindCostume(beret->Idx);
    EXPECT_EQ(graded->CostumeGrade, 3);
    EXPECT_EQ(graded->CostumeLevel, 1);
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), 1000 - cost + restored);
    Restart();
    EXPECT_EQ(GameRoot::UserData().FindCostume(beret->Idx)->CostumeGrade, 3);
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), 1000 - cost + restored);
}

// Lends two Epic costumes for a minute over the player's own. After 50 seconds nothing may have
// changed; the next 10.5 pass the end at 60, and then both must be gone from the wardrobe and from
// the worn list. That list is filled again from what is still owned, and the next expiry falls
// back to the empty DateTime.
TEST_F(CostumeScenarioTest, TryOutsGoBackAtTheirTimeAndTheBestOwnedCostumesAreWornAgain) {
    OnStageTen(0);
    Play("wait 3");  // the stage's entry, which finds nothing lent
    UserDataSystem& user = GameRoot::UserData();
    const auto hat = Own(101, 1);
    Own(201, 1);
    const auto outfit = Own(203, 3);
    // Both try-outs share this end time, so they go back together.
    const DateTime end = TimeSystem::GetCurTime().AddSeconds(60);
    std::vector<int> lent;
    // A try-out begins as an ordinary costume from Own; the expiry date put on its record is what
    // makes it a loan. Both are worn, so that their leaving also empties two parts.
    for (const auto& [costume, grade] : {std::pair{105, 4}, std::pair{204, 4}}) {
        const auto tryOut = Own(costume, grade);
        tryOut->SetExpireDate(end);
        user.EquipCostume(tryOut->Idx);
        lent.push_back(tryOut->Idx);
    }
    // The stage's entry has already looked for lent costumes and found none. These dates were set
    // after it, so the check has to be started here.
    ProjectUtility::StartCostumeExpireCheck(end);
    Play("wait 50");
    EXPECT_EQ(user.CostumeData.Count(), 5);
    EXPECT_EQ(ProjectUtility::FastestExpire(), end);
    Play("wait 10.5\nuntil PopupToastmessage\n" + Shot("toast"));
    EXPECT_EQ(user.CostumeData.Count(), 3);
    for (const int id : lent) EXPECT_FALSE(user.FindCostume(id));
    // Outfit 203 at grade 3 is preferred to 201 at grade 1, which stays owned but not worn.
    EXPECT_EQ(user.EquipCostumes.Items(), (std::vector<int>{hat->Idx, outfit->Idx}))
        << "the best of each part, and no hand item";
    EXPECT_EQ(ProjectUtility::FastestExpire(), DateTime());
    // The package they came from is offered again once the notice has gone.
    Play("until PagePackage\nwait 1\n" + Shot("offer"));
}

// The box may show for either of two reasons, its dates or the keys in the player's hands. They
// are taken one at a time: within the dates without keys, past them without keys, and past them
// with two keys.
TEST_F(CostumeScenarioTest, TheFestivalBoxIsOnSaleOnItsDatesAndStaysWhileItsKeysLast) {
    // Its two weeks of the four, whatever the year.
    options.now = DateTime{2031, 6, 4, 12};
    // The game boots in here, so the date above has to be set first.
    OnStageTen(0);
    const auto box = Morvasta::ShopSuitCase::GetData(10001);
    ASSERT_TRUE(box);
    EXPECT_TRUE(ProjectUtility::IsShopSuitCaseInPeriod(box.Get()));
    EXPECT_TRUE(GameRoot::ShopSystem().EventSuitCaseVisibleProperty.Value());
    Play("wait 2\ntap SuitcaseBtn\nuntil PageShop\nwait 1\n" + Shot("festival"));
    EXPECT_TRUE(GameRoot::UISystem().GetShownUI<PageShop>()->Object().FindDescendant("eventLayout")->IsActive());

    // Past its dates the next run is made, and the box shows only while the player holds its keys.
    Restart(16 * 24 * 3600.0);
    // The restart skipped sixteen days, from 4 June to 20 June. That is longer than the two weeks
    // of the sale, so the date lies outside it whichever day it began.
    EXPECT_FALSE(ProjectUtility::IsShopSuitCaseInPeriod(Morvasta::ShopSuitCase::GetData(10001).Get()));
    EXPECT_FALSE(GameRoot::ShopSystem().EventSuitCaseVisibleProperty.Value());
    GameRoot::UserData().SetReward(Config::ItemIdx::EventKey, 2);
    Play("wait 2");
    EXPECT_TRUE(GameRoot::ShopSystem().EventSuitCaseVisibleProperty.Value());
}

// Opens the day's free box from its card and then spends twelve silver keys in one opening. The
// costumes go from 0 to 1 to 13, and the keys end at 0.
TEST_F(CostumeScenarioTest, TheShopsBoxTabOpensTheFreeBoxThenTwelveWithKeys) {
    OnStageTen(0);
    UserDataSystem& user = GameRoot::UserData();
    Play("wait 2\ntap SuitcaseBtn\nuntil PageShop\nwait 1\n" + Shot("box_tab"));
    Play("tap AdsBtn\nuntil PageGacha\nwait 1\ntap OpenBtn\nwait 3\n" + Shot("free_box"));
    EXPECT_EQ(user.CostumeData.Count(), 1);
    // The property says whether the free box is still to be had, so it must turn false with the
    // opening.
    EXPECT_FALSE(user.ShopData.FreeBoxProperty.Value());
    Play("tap ConfirmBtn\ngone PageGacha\nwait 1");

    // The day's free box is gone; its card turns to the ad boxes.
    Play("wait 1\n" + Shot("ad_box"));

    user.SetReward(Config::RewardType::Item, static_cast<int>(Config::ItemIdx::SilverKey), BigInt(12));
    Play("wait 3\ntap BuyKeyBtn\nuntil PageGacha\nwait 1\ntap OpenBtn\nwait 0.6\ntap SkipBtn\nwait 1\n" +
         Shot("twelve"));
    EXPECT_EQ(user.CostumeData.Count(), 13);
    EXPECT_EQ(user.GetItemData(Config::ItemIdx::SilverKey)->ItemCount(), 0);
}

// Takes the ad box through an ad closed early, an ad watched to its end and a tap during the cool
// time. Only the watched ad may give a costume and lower AdBoxCount: the count reads ads, then ads
// - 1, and stays there.
TEST_F(CostumeScenarioTest, TheAdBoxWaitsOutItsCoolTimeAndAnAdClosedEarlySpendsNothing) {
    OnStageTen(0);
    UserDataSystem& user = GameRoot::UserData();
    // With the free box marked as taken, the card offers the ad box.
    user.ShopData.FreeBoxProperty = false;
    Play("wait 2\ntap SuitcaseBtn\nuntil PageShop\nwait 1");
    // Read from the game and not written down as a number, since only the change matters. It must
    // be above zero, or there would be no ad to play.
    const int ads = user.ShopData.AdBoxCount.Value();
    ASSERT_GT(ads, 0);
    Play("tap AdsBtn\nuntil AdStandIn\ntap AdStandIn/closeBtn\ngone AdStandIn\nwait 1");
    EXPECT_EQ(user.ShopData.AdBoxCount.Value(), ads) << "an ad not watched to its end spends nothing";
    EXPECT_EQ(user.CostumeData.Count(), 0);

    // This time the ad runs before collectBtn is tapped, in place of the closeBtn used above. That
    // makes it count as watched.
    Play(
        "tap AdsBtn\nuntil AdStandIn\nwait 2\ntap collectBtn\nuntil PageGacha\nwait 1\ntap OpenBtn\nwait 3\n"
        "tap ConfirmBtn\ngone PageGacha\nwait 1");
    EXPECT_EQ(user.CostumeData.Count(), 1);
    EXPECT_EQ(user.ShopData.AdBoxCount.Value(), ads - 1);
    const int coolTime = GameRoot::ShopSystem().AdBoxTimeProperty.Value();
    // The steps below use more than two seconds before their check, so the cool time has to be
    // longer than that for the tap to come too early.
    ASSERT_GT(coolTime, 3);

    // Before the cool time is out a tap tells when the next box is ready, and opens nothing.
    Play("wait 2\ntap AdsWaitBtn\nuntil PopupToastmessage\nwait 0.3\n" + Shot("early_tap"));
    EXPECT_FALSE(driver->IsShown("AdStandIn"));
    EXPECT_LT(GameRoot::ShopSystem().AdBoxTimeProperty.Value(), coolTime) << "the cool time runs";
    EXPECT_EQ(user.ShopData.AdBoxCount.Value(), ads - 1);
}

// Reloads the game while the shop's ad is on screen, so the page that asked for the ad is gone
// when it ends. The box must still open in the reloaded game, once: one costume, and one ad fewer
// for the day.
TEST_F(CostumeScenarioTest, TheShopsAdBoxOpensOnceEvenWhenTheGameReloadedWhileItsAdPlayed) {
    // Short enough for the "wait 3" below to outlast it, but long enough to reload while it plays.
    // Like the date in other tests, it is set before the boot.
    options.app.settings = {"ads.seconds=2"};
    OnStageTen(0);
    GameRoot::UserData().ShopData.FreeBoxProperty = false;
    Play("wait 2\ntap SuitcaseBtn\nuntil PageShop\nwait 1");
    const int ads = GameRoot::UserData().ShopData.AdBoxCount.Value();
    Play("tap AdsBtn\nuntil AdStandIn");
    // A reload takes the shop with it.
    ProjectUtility::ReLoadGame(false);
    // PageGacha is given a longer limit of 20, because the reloaded game has to come up before it
    // can open the page.
    Play("wait 3\ntap collectBtn\ngone AdStandIn\nuntil PageGacha 20\nwait 1\ntap OpenBtn\nwait 3");
    EXPECT_EQ(GameRoot::UserData().CostumeData.Count(), 1) << "one box, once";
    EXPECT_EQ(GameRoot::UserData().ShopData.AdBoxCount.Value(), ads - 1);
}

// One free opening carries the daily box over a level. The level-up toast is looked for twice,
// before ConfirmBtn, when it must be absent, and after it, when it must appear, so that it never
// lies over the costumes being shown.
TEST_F(CostumeScenarioTest, TheDailyBoxLevelsUpAndShowsItsNewChancesAfterThePage) {
    OnStageTen(0);
    UserDataSystem& user = GameRoot::UserData();
    // One opening short of level 3, the first to give Rare costumes.
    user.AddRecordCount(Config::RecordCountKeys::SuitCaseLevelExp, 14, 101);
    // Fourteen openings are on record, so the free box opened here is the fifteenth and brings
    // level 3.
    Play("wait 2\ntap SuitcaseBtn\nuntil PageShop\nwait 1\ntap AdsBtn\nuntil PageGacha\nwait 1\ntap OpenBtn\nwait 4\n" +
         Shot("levelled"));
    EXPECT_FALSE(GameRoot::UISystem().GetShownUI<PopupToastSuitcaseLevelUp>()) << "the toast waits for the costumes";
    Play("tap ConfirmBtn\nuntil PopupToastSuitcaseLevelUp\nwait 1\n" + Shot("toast"));
    auto* toast = GameRoot::UISystem().GetShownUI<PopupToastSuitcaseLevelUp>();
    ASSERT_TRUE(toast);
    EXPECT_TRUE(toast->Object().FindDescendant("rareFrame")->IsActive());
    Play("tap ConfirmBtn\ngone PopupToastSuitcaseLevelUp");
}

// Claims the rewards of levels 4 and 3 from the level list. A claim has two steps: the cell opens
// an overlay, and the overlay's rewardPopupBtn gives the reward and records it. Between the two,
// GetSuitCaseRewardStep must still be false.
TEST_F(CostumeScenarioTest, TheWardrobesSuitcasesShowTheDailyLevelsWhoseRewardIsTakenOnce) {
    OnStageTen(0);
    UserDataSystem& user = GameRoot::UserData();
    // Level 4: the rewards of levels 2 to 4 wait (the third reward cell is level 4's), the rest are locked.
    user.AddRecordCount(Config::RecordCountKeys::SuitCaseLevelExp, 30, 101);
    Play("wait 2\ntap ItemBtn\nuntil PageCostume\nwait 1\ntap btn_SuitCase\nuntil PopupBuySuitCases\nwait 1\n" +
         Shot("suitcases"));
    Play("tap PopupBuySuitCases/LevelInfoBtn\nuntil PopupSuitcaseLevelInfo\nwait 1\n" + Shot("levels"));
    // Only the growth by five keys is checked, so whatever the player already held is kept as the
    // starting figure.
    const int keys = user.GetItemData(Config::ItemIdx::SilverKey)->ItemCount();
    Play("tap PopupSuitcaseLevelInfo/rewardBtn#3\nwait 1\n" + Shot("claim"));
    EXPECT_FALSE(user.ShopData.GetSuitCaseRewardStep(4)) << "taken by the overlay's button, not by the cell";
    Play("tap rewardPopupBtn\nwait 2\n" + Shot("claimed"));
    EXPECT_TRUE(user.ShopData.GetSuitCaseRewardStep(4));
    EXPECT_EQ(user.GetItemData(Config::ItemIdx::SilverKey)->ItemCount(), keys + 5);
    // Level 3's is a costume, which its burst shows.
    // (Above the list's top now, so its cell is pressed from here.)
    for (ItemSuitCaseReward* cell :
         GameRoot::UISystem().GetShownUI<PopupSuitcaseLevelInfo>()->Object().GetAllInChildren<ItemSuitCaseReward>(
             Search::ActiveOnly)) {
        // The cell is found by its level, so it does not matter where the list has scrolled to.
        // The numbers in a tap path count cells instead, starting at level 2, which is why #3
        // above meant level 4.
        if (cell->Level() == 3) cell->OnClickRewardBtn();
    }
    Play("wait 1\ntap rewardPopupBtn\nwait 0.4\n" + Shot("costume_reward"));
    EXPECT_EQ(user.CostumeData.Count(), 1);
    // Its cell is ticked: a second tap gives nothing.
    Play(
        "tap PopupSuitcaseLevelInfo/closeBtn\ngone PopupSuitcaseLevelInfo\ntap PopupBuySuitCases/LevelInfoBtn\n"
        "until PopupSuitcaseLevelInfo\nwait 1\ntap PopupSuitcaseLevelInfo/closeBtn\ngone PopupSuitcaseLevelInfo");
    // Still five more than at the start: level 3 gave a costume and no keys, and closing and
    // opening the list adds none.
    EXPECT_EQ(user.GetItemData(Config::ItemIdx::SilverKey)->ItemCount(), keys + 5);
}

// A retry must charge for what it opens and not for what its button showed. Of 103 keys the first
// opening takes 100 and leaves 3. Five more arrive while the page is up, so the retry opens 3 + 5
// = 8, which makes 108 costumes and 0 keys.
TEST_F(CostumeScenarioTest, ARetryWithKeysChargesTheKeysHeldAtItsTap) {
    OnStageTen(0);
    UserDataSystem& user = GameRoot::UserData();
    const auto silver = static_cast<int>(Config::ItemIdx::SilverKey);
    // A hundred open at once; the three left are what the page offers again.
    user.SetReward(Config::RewardType::Item, silver, BigInt(103));
    Play(
        "wait 2\ntap SuitcaseBtn\nuntil PageShop\nwait 1\ntap BuyKeyBtn\nuntil PageGacha\nwait 1\ntap OpenBtn\n"
        "wait 0.6\ntap SkipBtn\nwait 1");
    ASSERT_EQ(user.CostumeData.Count(), 100);
    ASSERT_EQ(user.GetItemData(Config::ItemIdx::SilverKey)->ItemCount(), 3);
    // Keys that arrive while the page is up are opened too, and paid for: the page offered the 3 it saw.
    user.SetReward(Config::RewardType::Item, silver, BigInt(5));
    Play("tap RetryBtn\nwait 1\ntap OpenBtn\nwait 0.6\ntap SkipBtn\nwait 1\n" + Shot("retried"));
    EXPECT_EQ(user.CostumeData.Count(), 108);
    EXPECT_EQ(user.GetItemData(Config::ItemIdx::SilverKey)->ItemCount(), 0);
}

// Lets the costume tutorial run from its start to its end and then presses back once. The wardrobe
// still stands at that moment and must take the press itself, before it can lead to the question
// about leaving the game.
TEST_F(CostumeScenarioTest, RightAfterTheCostumesTutorialTheBackKeyClosesTheWardrobe) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    user.mainData->StageData.StageIdx = 10;
    // Tuto_Costume is left out of this list on purpose, so that it starts by itself after the
    // restart.
    for (const char* done : {TutorialSystem::Tuto_Ability, TutorialSystem::Tuto_ChapterPass, TutorialSystem::Tuto_Att})
        GameRoot::TutorialSystem().TutoClear(done);
    user.Save(true);
    Restart();
    Play("until TutorialMap 10");
    // TutorialMap alone does not tell which tutorial is playing, so the key is checked before
    // tapping through it.
    ASSERT_TRUE(GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Costume));
    TapThroughTutorial("costumes");
    ASSERT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Costume));
    Play("wait 0.5\nback\nwait 1\n" + Shot("after_back"));
    EXPECT_FALSE(driver->IsShown("PageCostume"));
    EXPECT_FALSE(driver->IsShown("PopupMessage")) << "no question to leave the game over the wardrobe";
}

/// During the first box tutorial a key opening from the shop's card opens one box, and the HUD's box button then tells
/// the keys left, not those held before.
TEST_F(CostumeScenarioTest, DuringTheFirstBoxTutorialACardsKeyOpeningLeavesTheHudTellingTheKeysLeft) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    user.mainData->StageData.StageIdx = 10;
    for (const char* done : {TutorialSystem::Tuto_Ability, TutorialSystem::Tuto_ChapterPass, TutorialSystem::Tuto_Att})
        GameRoot::TutorialSystem().TutoClear(done);
    // No free or ad box today: the HUD's button shows the silver keys.
    user.ShopData.FreeBoxProperty = false;
    user.ShopData.AdBoxCount = 0;
    user.SetReward(Config::RewardType::Item, static_cast<int>(Config::ItemIdx::SilverKey), BigInt(3));
    user.Save(true);
    Restart();
    Play("until TutorialMap 10\nwait 1");
    ASSERT_TRUE(GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Costume));
    // Reads the number on the HUD's box button. Without such a label it gives an empty text, so
    // the comparison with "3" or "2" fails with a message instead of reaching into an empty list.
    const auto hudKeys = [] {
        const auto found = Names::Find("SuitcaseBtn/keyCountText");
        return found.empty() ? std::string() : found.front()->Get<Label>()->Text();
    };
    ASSERT_EQ(hudKeys(), "3");

    // The shop is opened from code, with its boxes in focus, because the tutorial's mask lies over
    // the HUD's own button.
    GameRoot::UISystem().OpenUI<PageShop>(
        {GameRoot::Lifetime(), [](PageShop& shop) { shop.SetFocusContents(PageShop::ShopContentsType::Suitcase); }});
    Play("until PageShop\nwait 1");
    ItemShopSuitCase* card = nullptr;
    // Several cards may share this object name, so the one wanted is picked by its Idx. A found
    // object without the component is passed over.
    for (SceneObject* found : Names::Find("ItemShopSuitCase")) {
        auto* item = found->Get<ItemShopSuitCase>();
        if (item && item->Idx == 102) card = item;
    }
    ASSERT_NE(card, nullptr);
    card->OnClickBuy();
    // The tutorial's mask waits over the HUD: the opening page's buttons are pressed through it.
    const auto press = [this](const std::string& button) {
        // The wait has to come first: front() needs at least one match, so the button must be
        // there before its click handler is run.
        Play("until " + button + "\nwait 1");
        Names::Find(button).front()->Get<Button>()->onClick();
    };
    press("PageGacha/OpenBtn");
    Play("wait 3");
    press("PageGacha/ConfirmBtn");
    Play("gone PageGacha\nwait 1");
    EXPECT_EQ(GameRoot::UserData().GetItemData(Config::ItemIdx::SilverKey)->ItemCount(), 2) << "one box, one key";
    EXPECT_EQ(GameRoot::UserData().CostumeData.Count(), 1);
    // The label is read again only when the shop has gone and the HUD is back in view. It said "3"
    // before, and one key has been spent.
    GameRoot::UISystem().GetUI<PageShop>()->Hide();
    Play("gone PageShop\nwait 1\n" + Shot("hud_keys_left"));
    EXPECT_EQ(hudKeys(), "2");
}

// The same reload as in the shop's case, but here the ad is started from the HUD's box during the
// costume tutorial. One ad must still give exactly one costume and use up one of the day's ads.
TEST_F(CostumeScenarioTest, TheHudsAdBoxOpensOnceEvenWhenTheGameReloadedWhileItsAdPlayed) {
    options.app.settings = {"ads.seconds=2"};
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    user.mainData->StageData.StageIdx = 10;
    for (const char* done : {TutorialSystem::Tuto_Ability, TutorialSystem::Tuto_ChapterPass, TutorialSystem::Tuto_Att})
        GameRoot::TutorialSystem().TutoClear(done);
    // The day's free box is gone: the HUD's box is the ad's.
    user.ShopData.FreeBoxProperty = false;
    user.Save(true);
    Restart();
    Play("until TutorialMap 10");
    const int ads = GameRoot::UserData().ShopData.AdBoxCount.Value();
    ASSERT_GT(ads, 0);
    // Plays the tutorial forward until one of its steps starts the ad. Each pass reads a talk if
    // one is up and otherwise taps the hole in the mask. After eight passes the loop gives up, and
    // the ASSERT below then fails instead of the loop running on.
    for (int step = 0; step < 8 && !driver->IsShown("AdStandIn"); ++step) {
        if (driver->IsShown("TutorialMap/TutorialEntityConversation")) {
            ReadTutorialTalk();
        } else {
            TapTutorialHole();
            Play("wait 1");
        }
    }
    ASSERT_TRUE(driver->IsShown("AdStandIn"));
    ProjectUtility::ReLoadGame(false);
    Play("wait 3\ntap collectBtn\ngone AdStandIn\nuntil PageGacha 20\nwait 1\ntap OpenBtn\nwait 3");
    EXPECT_EQ(GameRoot::UserData().CostumeData.Count(), 1) << "one box, once";
    EXPECT_EQ(GameRoot::UserData().ShopData.AdBoxCount.Value(), ads - 1);
}

// The wardrobe changes one step at a time, so each answer of the dot has a single cause: two parts
// worn with the third bare, a costume for the bare part, that costume worn, an exact tie, and last
// the same grade at a higher level.
TEST_F(CostumeScenarioTest, TheBetterCostumeDotWeighsEachWornPartAndTheBareOnes) {
    OnStageTen(0);
    UserDataSystem& user = GameRoot::UserData();
    // Has the dot worked out afresh before reading it, since the costumes have changed since the
    // last answer.
    const auto lit = [] {
        GameNotificationSystem& dots = GameRoot::GameNotification();
        dots.UpdateNotification(GameNotificationSystem::NotificationCategory::BetterCostume);
        return dots.IsOn(GameNotificationSystem::NotificationCategory::BetterCostume);
    };
    user.EquipCostume(Own(101, 2)->Idx);
    user.EquipCostume(Own(201, 2)->Idx);
    EXPECT_FALSE(lit()) << "nothing beats the two worn and nothing fits the bare part";
    const auto shoes = Own(301, 1);
    EXPECT_TRUE(lit()) << "a costume for the bare part";
    user.EquipCostume(shoes->Idx);
    EXPECT_FALSE(lit()) << "all three worn, none beaten";
    Own(102, 2);
    EXPECT_FALSE(lit()) << "the same grade at the same level is no better";
    // Own returns the stored record, so the level can be raised in place. Outfit 202 at grade 2
    // and level 3 now beats the worn 201 of the same grade at level 1.
    Own(202, 2)->CostumeLevel = 3;
    EXPECT_TRUE(lit()) << "the same grade a level higher";
}

// One visit to the wardrobe puts two dots out, and the next day lights them again. Nothing is worn
// or bought during the visit, so the dots can only have gone out because the page was seen.
TEST_F(CostumeScenarioTest, OnceTheWardrobeIsSeenItsDotsRestUntilTheNextNineOclock) {
    OnStageTen(1000);
    UserDataSystem& user = GameRoot::UserData();
    GameNotificationSystem& dots = GameRoot::GameNotification();
    using Category = GameNotificationSystem::NotificationCategory;
    user.EquipCostume(Own(101, 1)->Idx);
    // Hat 103 at grade 3 beats the worn 101 at grade 1, which lights the first dot. The second
    // depends on the gems that OnStageTen gave.
    Own(103, 3);
    dots.UpdateNotification(Category::BetterCostume);
    dots.UpdateNotification(Category::EquipCostumeUpgradable);
    ASSERT_TRUE(dots.IsOn(Category::BetterCostume));
    ASSERT_TRUE(dots.IsOn(Category::EquipCostumeUpgradable)) << "the gems pay the worn hat's next level";
    Play("wait 2\n" + Shot("dot") +
         "\ntap ItemBtn\nuntil PageCostume\nwait 1\ntap PageCostume/closeBtn\n"
         "gone PageCostume\nwait 1");
    EXPECT_FALSE(dots.IsOn(Category::BetterCostume));
    EXPECT_FALSE(dots.IsOn(Category::EquipCostumeUpgradable));
    // 10:30 the next day: past the reset, both light again.
    Play("away 86400\nwait 3\n" + Shot("next_day"));
    EXPECT_TRUE(GameRoot::GameNotification().IsOn(Category::BetterCostume));
    EXPECT_TRUE(GameRoot::GameNotification().IsOn(Category::EquipCostumeUpgradable));
}

// A box opened from the suitcases popup must come up above it, or OpenBtn could not be tapped
// where it stands. Both keys go in one opening, so two costumes come out, and the popup must still
// be there once the page has gone.
TEST_F(CostumeScenarioTest, ABoxOpenedFromTheWardrobesSuitcasesOpensOverThem) {
    OnStageTen(0);
    GameRoot::UserData().SetReward(Config::RewardType::Item, static_cast<int>(Config::ItemIdx::SilverKey), BigInt(2));
    Play(
        "wait 2\ntap ItemBtn\nuntil PageCostume\nwait 1\ntap btn_SuitCase\nuntil PopupBuySuitCases\nwait 1\n"
        "tap PopupBuySuitCases/BuyKeyBtn\nuntil PageGacha\nwait 1\n" +
        Shot("box_over_suitcases"));
    // The page is tapped where it stands, not under the popup.
    Play("tap OpenBtn\nwait 0.6\ntap SkipBtn\nwait 1\ntap ConfirmBtn\ngone PageGacha\nwait 1");
    EXPECT_EQ(GameRoot::UserData().CostumeData.Count(), 2);
    EXPECT_TRUE(driver->IsShown("PopupBuySuitCases")) << "the suitcases wait for the next box";
    Play("tap PopupBuySuitCases/closeBtn\ngone PopupBuySuitCases");
}

// Makes two checks on the detail popup. In Japanese and in English, the marks in a locked
// ability's row may not overlap its grade or its text. After that, the popup must hold exactly one
// subscription to the gem count while it shows, and none once it is closed.
TEST_F(CostumeScenarioTest, TheDetailPopupFollowsTheGemsOnlyWhileItShows) {
    OnStageTen(100);
    const auto hat = Own(105, 4);
    // A locked ability's info mark stands clear of the grade that opens it, in each language.
    for (const Config::Language language : {Config::Language::ja, Config::Language::en}) {
        GameRoot::UserData().Language = language;
        // Setting the player's language is not enough: the fallback order has to follow it and the
        // texts already on screen are refreshed, all before the popup opens.
        Config::UpdateFallbackOrder(language);
        GameRoot::UISystem().RefreshTexts();
        GameRoot::UISystem().OpenUI<PopupCostumeDetail>(
            {GameRoot::Lifetime(), [id = hat->Idx](PopupCostumeDetail& popup) { popup.Show(id, {}); }});
        Play("until PopupCostumeDetail\nwait 1\n" + Shot(language == Config::Language::en ? "detail_en" : "detail_ja"));
        // Counts the marks that were really compared, so that the loop cannot pass without having
        // looked at one.
        int marks = 0;
        for (const SceneObject* row : Names::Find("PopupCostumeDetail/ItemRankAddAbility")) {
            const SceneObject* grade = row->FindDescendant("GradeText", Search::ActiveOnly);
            // An open ability's text has the row to itself, with no room kept for a lock.
            if (!grade) {
                const Rect text = Canvas::ScreenRect(*row->FindDescendant("DescText"));
                const Rect whole = Canvas::ScreenRect(*row);
                // The text must take more than 85 percent of the row: in a row 400 wide it has to
                // be wider than 0.85 × 400 = 340.
                EXPECT_GT(text.max.x - text.min.x, 0.85f * (whole.max.x - whole.min.x));
            }
            for (const std::string_view name : {"infoBtnObj", "plusBtnObj"}) {
                const SceneObject* mark = row->FindDescendant(name, Search::ActiveOnly);
                // A row may show only one of the two marks or neither, and an open ability has no
                // grade text to compare with, so these are skipped and not counted.
                if (!mark || !grade) continue;
                ++marks;
                const Rect drawn = Canvas::ScreenRect(*mark);
                EXPECT_FALSE(drawn.Overlaps(Canvas::ScreenRect(*grade)))
                    << name << " over " << grade->Get<Label>()->Text();
                const Label& text = *row->FindDescendant("DescText")->Get<Label>();
                EXPECT_FALSE(drawn.Overlaps(Canvas::ScreenRect(text.Object()))) << name << " over " << text.Text();
            }
        }
        EXPECT_GT(marks, 0);
        Play("tap PopupCostumeDetail/closeBtn\ngone PopupCostumeDetail\nwait 0.5");
    }
    // Taken with the popup closed, so the other subscribers are already in the figure and only the
    // difference counts: one more while it shows, and the same number as before afterwards. A
    // subscription left behind would keep the last figure one too high.
    const int before = GameRoot::UserData().HUDCash.SubscriberCount();
    GameRoot::UISystem().OpenUI<PopupCostumeDetail>(
        {GameRoot::Lifetime(), [id = hat->Idx](PopupCostumeDetail& popup) { popup.Show(id, {}); }});
    Play("until PopupCostumeDetail\nwait 1");
    EXPECT_EQ(GameRoot::UserData().HUDCash.SubscriberCount(), before + 1);
    const auto* detail = GameRoot::UISystem().GetShownUI<PopupCostumeDetail>();
    ASSERT_TRUE(detail);
    EXPECT_FALSE(CellShowsItsLevel(*detail)) << "the level shows once, beside the cell";
    Play("tap PopupCostumeDetail/closeBtn\ngone PopupCostumeDetail\nwait 0.5");
    EXPECT_EQ(GameRoot::UserData().HUDCash.SubscriberCount(), before);
}

// Starts the bonus effect twice, the second time before the first has quite ended, and looks at
// the emitter apart from its object. By 0.9 the emitter has stopped although the text is still
// shrinking, so the second call must set it playing again and not merely leave the object switched
// on.
TEST_F(CostumeScenarioTest, EachRiseOfTheTotalBonusBurstsItsStarsAgain) {
    OnStageTen(0);
    Own(105, 4);
    Play("wait 2\ntap ItemBtn\nuntil PageCostume\nwait 1");
    PageCostume& page = *GameRoot::UISystem().GetUI<PageCostume>();
    SceneObject* stars = page.Object().FindDescendant("TotalBuffParticle");
    ASSERT_TRUE(stars);
    // Called on the page itself, so that the rise comes at a chosen moment without levelling a
    // costume.
    page.ValueUpFxOn(PageCostume::Tab::Costume);
    Play("wait 0.9");
    EXPECT_FALSE(stars->Get<ParticleEmitter>()->IsPlaying()) << "the first burst has landed";
    // A second rise while the text still shrinks back bursts again.
    page.ValueUpFxOn(PageCostume::Tab::Costume);
    Play("wait 0.1");
    EXPECT_TRUE(stars->IsActiveInHierarchy());
    EXPECT_TRUE(stars->Get<ParticleEmitter>()->IsPlaying());
    Play("wait 1.5");
    EXPECT_FALSE(stars->IsActiveInHierarchy()) << "the stars go once the text is back to its size";
}

// The total must be the sum of three separate lines: costumes, staff skins and pets. The pets'
// share is set to 3 by hand, so their line reads "+3%". The second half raises the stage and the
// upgrades, and the tab must then stand where the lock was.
TEST_F(CostumeScenarioTest, TheBonusSumsItsThreeLinesAndThePetTabWaitsBehindItsLock) {
    OnStageTen(0);
    Own(105, 4);
    GameRoot::UserData().petTotalValueProperty = 3;
    Play("wait 2\ntap ItemBtn\nuntil PageCostume\nwait 1\n" + Shot("pet_line"));
    const PageCostume& page = *GameRoot::UISystem().GetUI<PageCostume>();
    // A label that is not found gives "none", which matches no expected text, so the check fails
    // with a readable message instead of a null access.
    const auto text = [&page](const char* name) {
        const SceneObject* found = page.Object().FindDescendant(name);
        return found ? found->Get<Label>()->Text() : std::string("none");
    };
    EXPECT_EQ(text("PetBuffText"), "+3%");
    const int costumes = ProjectUtility::GetCostumeBuffValue(true);
    const int skins = GameRoot::UserData().StaffSkinData.GetSkinTotalValue();
    EXPECT_EQ(text("TotalBuffText"), "+" + std::to_string(costumes + skins + 3) + "%");
    // The pets come with the daily adventure: until then their tab is a locked place.
    EXPECT_TRUE(driver->IsShown("PageCostume/petHolder"));
    EXPECT_FALSE(driver->IsShown("PageCostume/toggle_Pet"));
    Play("tap PageCostume/closeBtn\ngone PageCostume");
    UserDataSystem& user = GameRoot::UserData();
    // Stage and upgrades are written into the running game without a restart. The page was closed
    // just before, so that it is opened anew under the new conditions.
    user.mainData->StageData.StageIdx = 14;
    for (int order = 1; order <= 7; ++order) user.mainData->UpdatedData.Add(order);
    GameRoot::UISystem().OpenUI<PageCostume>();
    Play("until PageCostume\nwait 1");
    EXPECT_FALSE(driver->IsShown("PageCostume/petHolder"));
    EXPECT_TRUE(driver->IsShown("PageCostume/toggle_Pet"));
}

TEST_F(CostumeScenarioTest, TheWardrobeLooksAgainForTheSocialEventsSkinAsItOpens) {
    // The evening before the social event's first day.
    options.now = DateTime{2024, 5, 2, 23, 59, 50};
    OnStageTen(0);
    GameNotificationSystem& dots = GameRoot::GameNotification();
    dots.UpdateNotification(GameNotificationSystem::NotificationCategory::SNS_Event);
    ASSERT_FALSE(dots.IsOn(GameNotificationSystem::NotificationCategory::SNS_Event));
    // The clock began ten seconds before midnight, so this wait carries the running game into the
    // event's first day. The test asks for no update after it: the opening of the wardrobe has to
    // light the dot.
    Play("wait 30");
    Play("tap ItemBtn\nuntil PageCostume\nwait 1");
    EXPECT_TRUE(dots.IsOn(GameNotificationSystem::NotificationCategory::SNS_Event));
}

/// A player on stage 12, where the packages are open, with an epic hat whose first-epic offer runs.
class CostumeLimitPackageTest : public CostumeScenarioTest {
protected:
    // Leaves each test of this fixture with FirstEpicPack running and no offer on screen.
    // BootOnStageWithUpgrades does the booting, so the tests neither boot nor call OnStageTen.
    void SetUp() override {
        BootOnStageWithUpgrades(12, 7);
        UserDataSystem& now = GameRoot::UserData();
        auto hat = std::make_shared<CostumeData>();
        hat->CostumeIdx = 105;
        hat->CostumeGrade = 4;
        // The last argument is true here, where Own passes false, so the record is built by hand.
        // The offer asserted below comes from this costume.
        now.AddCostume(hat, 0, true);
        // The offer may open at once, when nothing else is due before it.
        Play("wait 1");
        if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage");
        // Offer() needs a running offer to refer to. A failed ASSERT in SetUp keeps the test's
        // body from running without one.
        ASSERT_TRUE(GameRoot::UserData().LimitPackageData.IsFindLimitPackage(ShopSystem::FirstEpicPack, true));
    }
    // Looks the offer up on each call and returns a reference to the running one, so a
    // showCoolTime set through it takes effect in the game.
    static LimitPackageInfo& Offer() {
        return *GameRoot::UserData().LimitPackageData.GetLimitPackage(ShopSystem::FirstEpicPack);
    }
};

// Follows the offer through the wardrobe: the popup that opens with the page, the button that
// counts down and opens it again, and the button's going when the time is out.
TEST_F(CostumeLimitPackageTest, TheWardrobeOffersTheRunningPackageOnceDueAndKeepsItsButton) {
    // Its popup is due again: the wardrobe opens with it. (The no-ads discount that runs too is never offered here,
    // and is not due.)
    Offer().showCoolTime = TimeSystem::GetCurTime().AddSeconds(-1);
    // An offer is due once its showCoolTime has passed. One second ago makes the hat's offer due,
    // while an hour ahead holds the discount back. The discount may not be running at all, hence
    // the check.
    if (const auto discount = GameRoot::UserData().LimitPackageData.GetLimitPackage(ShopSystem::PremiumDiscount)) {
        discount->showCoolTime = TimeSystem::GetCurTime().AddSeconds(3600);
    }
    Play("tap ItemBtn\nuntil PagePackage 5\nwait 1\n" + Shot("offer_on_open"));
    EXPECT_EQ(GameRoot::UISystem().GetShownUI<PagePackage>()->PackageIdx, ShopSystem::FirstEpicPack);
    Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 1\n" + Shot("limit_button"));
    // Its button counts the offer down and opens it again.
    const PageCostume& page = *GameRoot::UISystem().GetUI<PageCostume>();
    // The reference is kept to the end, since the wardrobe stays open under the package page. The
    // same button must first be active and later not.
    const SceneObject& button = *page.Object().FindDescendant("list_btnLimitPack");
    EXPECT_TRUE(button.IsActiveInHierarchy());
    // The remaining time changes as the offer runs, so the expected text is made from its current
    // value and not written out.
    EXPECT_EQ(button.FindDescendant("list_textLimitTime")->Get<Label>()->Text(),
              Morvasta::MvUtility::GetTimeStringFormattingShort(Offer().packageData->RemainTimeProperty.Value()));
    Play("tap PageCostume/list_btnLimitPack\nuntil PagePackage 5\nwait 1");
    EXPECT_EQ(GameRoot::UISystem().GetShownUI<PagePackage>()->PackageIdx, ShopSystem::FirstEpicPack);
    Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 1");
    // Once its time is out the button goes.
    Offer().packageData->EndTime = TimeSystem::GetCurTime();
    Play("wait 2");
    EXPECT_FALSE(button.IsActiveInHierarchy());
}

// Puts the discount at the head of the list and makes all the offers due, the case in which taking
// the first due one would choose it. The wardrobe must pass it over for the costume package.
TEST_F(CostumeLimitPackageTest, ADueNoAdsDiscountStartedFirstLeavesTheWardrobeToTheCostumePackage) {
    LimitPackageData& offers = GameRoot::UserData().LimitPackageData;
    // The discount may be running already; it is started only if it is not, so that the list does
    // not get a second one.
    if (!offers.IsFindLimitPackage(ShopSystem::PremiumDiscount, false)) {
        offers.StartLimitPackage(ShopSystem::PremiumDiscount, {}, E_SHOPPACKAGE_TYPE::MAIN);
    }
    // The discount came first, with the stage, and both are due: of equal order, the first would be chosen.
    std::ranges::stable_partition(offers.list_Infos, [](const LimitPackageData::Offer& offer) {
        // Offers for which this holds move to the front, and the rest keep their order behind
        // them.
        return offer->GetPackageIdx() == ShopSystem::PremiumDiscount;
    });
    // With all of them due, none is passed over merely for still waiting, and what opens shows the
    // wardrobe's own choice.
    for (const auto& offer : offers.list_Infos) offer->showCoolTime = TimeSystem::GetCurTime().AddSeconds(-1);
    Play("tap ItemBtn\nuntil PageCostume\nwait 1");
    const PagePackage* shown = GameRoot::UISystem().GetShownUI<PagePackage>();
    ASSERT_NE(shown, nullptr) << "no offer opened with the wardrobe";
    EXPECT_EQ(shown->PackageIdx, ShopSystem::FirstEpicPack);
}

// A tutorial that leads into the wardrobe talks the player through it: no offer opens over it, nor once it ends while
// the page still stands. The due offer comes the next time the player opens the wardrobe himself.
TEST_F(CostumeLimitPackageTest, TheWardrobesOfferStaysShutOverATutorialAndComesOnThePlayersNextVisit) {
    Offer().showCoolTime = TimeSystem::GetCurTime().AddSeconds(-1);
    if (const auto discount = GameRoot::UserData().LimitPackageData.GetLimitPackage(ShopSystem::PremiumDiscount)) {
        discount->showCoolTime = TimeSystem::GetCurTime().AddSeconds(3600);
    }
    // The tutorial's key is taken out of the played ones first, so that it can start as if it were
    // new.
    std::erase(GameRoot::UserData().Tutorial, std::string(TutorialSystem::Tuto_StaffSkin));
    GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_StaffSkin, false);
    Play("until TutorialMap 5");
    GameRoot::UISystem().OpenUI<PageCostume>();
    Play("until PageCostume 5\nwait 2\n" + Shot("wardrobe_in_tutorial"));
    // The tutorial must still be running here, or the absence of an offer would say nothing about
    // it.
    ASSERT_TRUE(GameRoot::TutorialSystem().IsActive());
    EXPECT_FALSE(driver->IsShown("PagePackage")) << "an offer over the tutorial's talk";
    // Ended from code while the page stays open, which is the moment when an offer held back until
    // now could slip in.
    GameRoot::TutorialSystem().ClearActiveTutorial();
    Play("wait 2");
    EXPECT_FALSE(driver->IsShown("PagePackage")) << "an offer over play once the tutorial ended";
    // Closing the page and tapping ItemBtn makes this a visit of the player's own. The offer has
    // not been shown since it was made due, so it must open now.
    Play("tap PageCostume/closeBtn\ngone PageCostume\nwait 1\ntap ItemBtn\nuntil PagePackage 5\nwait 1\n" +
         Shot("offer_on_next_visit"));
    EXPECT_EQ(GameRoot::UISystem().GetShownUI<PagePackage>()->PackageIdx, ShopSystem::FirstEpicPack);
}

}  // namespace
