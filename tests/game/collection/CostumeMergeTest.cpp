/*
 * Checks which costumes can be merged, asked both from the target's side and from the
 * ingredient's. Small recipe tables are written first, Own then adds records to the save, and the
 * ProjectUtility functions are asked again after each change. The recipes are looked up by step,
 * which the tests pass as the target's grade.
 */
#include <memory>

#include "game/collection/CostumeMerge.h"
#include "support/SaveTest.h"

namespace {

using namespace ProjectUtility;

// The two hats share part 1 and the shirt is part 2, so a recipe by part may mix the hats but not
// the shirt.
constexpr int kHat = 101;
constexpr int kOtherHat = 102;
constexpr int kShirt = 201;

class CostumeMergeTest : public SaveTest {
protected:
    CostumeMergeTest() {
        WriteTable("CostumeInfo", "idx,parts\n101,1\n102,1\n201,2\n");
        // Grade 1 takes two more copies; 4 to 5 takes one grade-4 copy; 2 takes two hats of grade 2; 3 cannot.
        WriteTable("CostumeMerge",
                   "step,ingredient_costume_type,costume_type_grade,costume_count\n"
                   "1,1,1,2\n2,2,2,2\n3,3,3,1\n5,1,4,1\n11,1,11,1\n");
    }
    // Returns the number that AddCostume gives the record; in a new save they run 1, 2, 3 in order
    // of adding.
    static int Own(int costume, int grade, bool tryOut = false) {
        auto record = std::make_shared<CostumeData>();
        record->CostumeIdx = costume;
        record->CostumeGrade = grade;
        record->hasExpire = tryOut;
        return User().AddCostume(record, 0, false);
    }
};

// The recipe takes two copies besides the target, so three hats are needed in all.
TEST_F(CostumeMergeTest, SameCostumeRecipesCountTheTargetAmongItsCopies) {
    Own(kHat, 1);
    Own(kHat, 1);
    EXPECT_FALSE(IsEnableMerge(1, kHat));
    EXPECT_TRUE(IsInsufficientMerge(1, kHat));
    EXPECT_TRUE(IsSufficientMerge(1, kHat));
    EXPECT_TRUE(IsInsufficientMergeIngredient(1, kHat)) << "a third copy completes it";

    Own(kHat, 1, true);
    EXPECT_FALSE(IsEnableMerge(1, kHat)) << "a try-out is no ingredient";
    EXPECT_FALSE(IsInsufficientMerge(1, kHat)) << "but it is counted here";
    Own(kHat, 1);
    EXPECT_TRUE(IsEnableMerge(1, kHat));
    EXPECT_TRUE(IsEnablMergeIngredient(1, kHat));
    EXPECT_FALSE(IsEnablMergeIngredient(1, kOtherHat));
}

TEST_F(CostumeMergeTest, AHigherTargetNeedsItsIngredientsBesideItself) {
    // With nothing owned the recipe still answers from a count of 0.
    EXPECT_TRUE(IsInsufficientMerge(5, kHat));
    EXPECT_FALSE(IsEnablMergeIngredient(4, kHat));
    EXPECT_TRUE(GetMergeableCostumeIdxWithIngredient(4, kHat).empty());

    // The target has grade 5, but its ingredient is a copy of grade 4, so the target alone isn't
    // enough.
    const int target = Own(kHat, 5);
    EXPECT_FALSE(IsEnableMerge(5, kHat));
    EXPECT_TRUE(IsSufficientMerge(5, kHat));
    Own(kHat, 4);
    EXPECT_TRUE(IsEnableMerge(5, kHat));
    EXPECT_FALSE(IsInsufficientMerge(5, kHat));
    EXPECT_EQ(GetMergeableCostumeIdxWithIngredient(4, kHat), std::vector<int>{target});
}

TEST_F(CostumeMergeTest, SamePartRecipesTakeAnyCostumeOfThePart) {
    const int first = Own(kHat, 2);
    EXPECT_FALSE(IsEnableMerge(2, kHat));
    const int tryOut = Own(kOtherHat, 2, true);
    Own(kShirt, 2);
    EXPECT_TRUE(IsInsufficientMerge(2, kHat)) << "two hats of grade 2, the target among them";
    EXPECT_FALSE(IsEnableMerge(2, kHat));
    Own(kOtherHat, 2);
    // Two real hats are owned, but one is the target and the try-out doesn't count, which leaves
    // one ingredient of two.
    EXPECT_FALSE(IsEnableMerge(2, kHat)) << "the target is not its own ingredient";
    Own(kHat, 2);
    EXPECT_TRUE(IsEnableMerge(2, kHat));
    EXPECT_FALSE(IsEnableMerge(2, kShirt));
    // The shirt took number 3 and is left out for its part. The try-out is listed, as it may be a
    // target though not an ingredient.
    EXPECT_EQ(GetMergeableCostumeIdxWithIngredient(2, kOtherHat), (std::vector<int>{first, tryOut, 4, 5}));
}

TEST_F(CostumeMergeTest, TheTopGradeAndUnknownRecipeTypesNeverMerge) {
    // Three copies are more than the rows for 11 and 3 ask for, so a refusal there can't come from
    // too few. Grade 4 has no row at all.
    for (int i = 0; i < 3; ++i) Own(kHat, 11);
    for (int i = 0; i < 3; ++i) Own(kHat, 3);
    for (const int grade : {11, 3, 4}) {
        EXPECT_FALSE(IsEnableMerge(grade, kHat)) << grade;
        EXPECT_FALSE(IsSufficientMerge(grade, kHat)) << grade;
    }
    EXPECT_FALSE(IsSufficientMergeIngredient(11, kHat));
    EXPECT_TRUE(GetMergeableCostumeIdxWithIngredient(3, kHat).empty());
}

}  // namespace
