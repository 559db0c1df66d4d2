/*
 * Checks how a reward cell turns a type, index, grade and count into text, colours and visible
 * parts. The fixture boots the game and builds one live cell from inline markup under the UI root;
 * the tests then call Set on it and read its named children back. Grade folding is tested as a
 * plain function, and the smaller reward cell is built by its own test.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Label.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/ItemArticle.h"
#include "support/GameTest.h"

namespace {

class ItemArticleTest : public GameTest {
protected:
    ItemArticleTest() {
        Boot();
        cell = Templates::InstantiateText(R"(<Canvas layer="Top" order="700"><ItemArticle name="cell"/></Canvas>)",
                                          GameRoot::UISystem().UIRootT.Get())
                   .FindDescendant("cell")
                   ->Get<ItemArticle>();
        // Two frames pass before a test calls Set, so the new cell is tested as part of a running
        // scene.
        driver->Step(2);
    }
    std::string CountText() const { return cell->Object().FindDescendant("Count")->Get<Label>()->Text(); }

    Ref<ItemArticle> cell;
};

TEST_F(ItemArticleTest, AmountsAreWrittenForTheirKind) {
    cell->Set(1, 1, 0, BigInt(1000000));
    EXPECT_EQ(CountText(), Morvasta::MvUtility::CalculateMoneyToString(BigInt(1000000)));
    // Index 1 of type 1 goes through the money formatter, while index 2 is written as plain
    // digits.
    cell->Set(1, 2, 0, BigInt(1500));
    EXPECT_EQ(CountText(), "1500");
    // The grade passed here is 3, so the 11 read back shows that the argument does not decide it
    // for this type.
    cell->Set(2, 1, 3, BigInt(4));
    EXPECT_EQ(cell->Grade, 11) << "an item is drawn in the top grade's colours";
    // A count of zero leaves the pet's label empty instead of writing "0", and the pet view takes
    // the place of the plain one.
    cell->Set(7, 1, 0, BigInt(0));
    EXPECT_EQ(cell->Object().FindDescendant("PetCount")->Get<Label>()->Text(), "");
    EXPECT_TRUE(cell->Object().FindDescendant("Pet")->IsActive());
    EXPECT_FALSE(cell->Object().FindDescendant("Plain")->IsActive());
}

TEST_F(ItemArticleTest, ANegativeTypeOnlyHidesTheCellAndNoAdsHasNoDetails) {
    cell->Set(1, 2, 0, BigInt(5));
    // Nothing but the visibility may change here: Type still holds the 1 of the call before, not
    // -1.
    cell->Set(-1, 9, 9, BigInt(9));
    EXPECT_FALSE(cell->Object().IsActive());
    EXPECT_EQ(cell->Type, 1);
    cell->Set(0, 3, 0, BigInt(1));
    EXPECT_EQ(cell->Idx, 3);
    cell->Set(99, 0, 0, BigInt(1));
    cell->OnClickItemInfo();
    // The frames give a popup time to appear, so that its absence from the screen means something.
    driver->Step(3);
    EXPECT_EQ(Play("screen").find("PopupItemDetail"), std::string::npos);
    // The same cell with a type that has details does open the popup, which shows that the tap
    // reaches it.
    cell->Set(1, 2, 0, BigInt(5));
    Play("tap cell\nuntil PopupItemDetail");
}

TEST_F(ItemArticleTest, GradesFoldIntoTheCostumeColours) {
    // A grade falls to the nearest lower colour step, and 0 is raised to 1: 6 gives 4, 10 gives 7,
    // and 30 stops at 11.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2},  {4, 4},   {5, 4},
                                         {6, 4}, {7, 7}, {10, 7}, {11, 11}, {30, 11}};
    for (const auto& [grade, folded] : cases) EXPECT_EQ(ItemArticle::FoldGrade(grade), folded) << grade;
}

}  // namespace

namespace {

TEST_F(ItemArticleTest, TheSmallCellShowsItsMarksAndEmpties) {
    SceneObject& made = Templates::InstantiateText(
        R"(<Canvas layer="Top" order="700"><ItemReward name="small" icon="Atlas_UI_Common/icon_gem"/></Canvas>)",
        GameRoot::UISystem().UIRootT.Get());
    driver->Step(2);
    ItemReward& small = *made.FindDescendant("small")->Get<ItemReward>();
    small.Set(1, 2, BigInt(5), true, false);
    small.SetText("x5");
    EXPECT_TRUE(made.FindDescendant("Check")->IsActive());
    EXPECT_FALSE(made.FindDescendant("Lock")->IsActive());
    small.SetLock(true);
    EXPECT_TRUE(made.FindDescendant("Lock")->IsActive());
    // Emptying must also clear the "x5" written by SetText, or a reused cell would show an old
    // amount.
    small.SetEmpty();
    EXPECT_EQ(made.FindDescendant("Text")->Get<Label>()->Text(), "");
}

}  // namespace
