/*
 * Checks drawing costumes from a suitcase: the level, the guaranteed grades, the ids of new
 * costumes and the weights of the grades. Two counters in the save steer a draw: the openings
 * decide which draws are guaranteed, and the experience decides the level whose weights apply.
 * GetRandomGachaList raises both and adds the costumes to the save, so later calls in a test go on
 * from where the earlier ones ended.
 */
#include <memory>

#include "core/Random.h"
#include "game/collection/SuitcaseDraw.h"
#include "support/SaveTest.h"

namespace {

using Config::RecordCountKeys;
using ProjectUtility::GetRandomGachaList;
using ProjectUtility::GetSuitcaseLevel;

constexpr int kShopBox = 103;
// Equal to kShopBox here, but the two key different counters: the openings go by shop box, the
// experience by box.
constexpr int kBox = 103;

class SuitcaseDrawTest : public SaveTest {
protected:
    SuitcaseDrawTest() {
        WriteTable("CostumeInfo", "idx,parts,used_in_suitcase\n101,1,1\n102,1,0\n201,2,1\n");
        // Each tenth opening guarantees grade 4 and each fiftieth grade 7.
        WriteTable("Suitcase", "idx,fixed_count,fixed_grade,fixed_count2,fixed_grade2\n103,10,4,50,7\n");
        // Level 2 is the top; level 1 only ever gives grade 1 and level 2 grade 2.
        WriteTable("SuitcaseUpgrade", "idx,level,upgrade_count,grade1_ratio,grade2_ratio\n103,1,30,5,0\n103,2,0,0,7\n");
    }
    // Moves both counters as real openings would, but adds no costumes.
    static void Opened(int count) {
        User().AddRecordCount(RecordCountKeys::OpenSuitCase, count, kShopBox);
        User().AddRecordCount(RecordCountKeys::SuitCaseLevelExp, count, kBox);
    }
};

TEST_F(SuitcaseDrawTest, TheLevelClimbsWithExperienceAndStopsAtTheTop) {
    // upgrade_count is what it takes to leave a level, not a running total: 10 leads to level 2
    // and 20 more to level 3, at 30.
    WriteTable("SuitcaseUpgrade", "idx,level,upgrade_count\n103,1,10\n103,2,20\n103,3,0\n");
    // `within` is the experience gained since the level began, so 29 gives 29 - 10 = 19. At the
    // top it is -1.
    const struct {
        int exp, level, within;
    } cases[] = {{0, 1, 0}, {9, 1, 9}, {10, 2, 0}, {29, 2, 19}, {30, 3, -1}, {500, 3, -1}};
    int added = 0;
    for (const auto& [exp, level, within] : cases) {
        // The counter can only be added to, so each case adds the difference from the one before.
        User().AddRecordCount(RecordCountKeys::SuitCaseLevelExp, exp - added, kBox);
        added = exp;
        int got = 0;
        EXPECT_EQ(GetSuitcaseLevel(kBox, got), level) << exp;
        EXPECT_EQ(got, within) << exp;
    }
}

TEST_F(SuitcaseDrawTest, GuaranteesFallOnTheirOpeningsAndTheSecondTierWins) {
    // After 5 openings, the next four are numbers 6 to 9 and miss the guarantee by one.
    Opened(5);
    std::vector<int> fixed;
    auto drawn = GetRandomGachaList(kShopBox, kBox, 4, fixed);
    EXPECT_TRUE(fixed.empty());
    drawn = GetRandomGachaList(kShopBox, kBox, 1, fixed);
    EXPECT_EQ(fixed, std::vector<int>{0}) << "the tenth opening";
    EXPECT_EQ(drawn[0]->CostumeGrade, 4);

    // Openings 11 to 60: 20, 30, 40 give the first tier, 50 the second, 60 the first again.
    drawn = GetRandomGachaList(kShopBox, kBox, 50, fixed);
    // Places count from 0 within the batch, so after 10 openings place 39 is number 50, where both
    // tiers fall due. The 0 of the call before is gone, as the list is filled afresh.
    EXPECT_EQ(fixed, (std::vector<int>{9, 19, 29, 39, 49}));
    EXPECT_EQ(drawn[39]->CostumeGrade, 7);
    EXPECT_EQ(drawn[49]->CostumeGrade, 4);
    EXPECT_EQ(User().GetRecordCount(RecordCountKeys::OpenSuitCase, kShopBox), 60);
    EXPECT_EQ(User().GetRecordCount(RecordCountKeys::SuitCaseLevelExp, kBox), 60);
}

TEST_F(SuitcaseDrawTest, SmallDrawsTakeFreeIdsAndBatchesCountOnFromTheHighest) {
    auto kept = std::make_shared<CostumeData>();
    kept->CostumeIdx = 101;
    kept->Idx = 7;
    User().CostumeData.Add(kept);
    std::vector<int> fixed;
    // A draw of two takes the lowest free ids, 1 and 2, though 7 is in use. The draw of five after
    // it starts behind the highest, at 8.
    const auto few = GetRandomGachaList(kShopBox, kBox, 2, fixed);
    EXPECT_EQ(few[0]->Idx, 1);
    EXPECT_EQ(few[1]->Idx, 2);
    const auto many = GetRandomGachaList(kShopBox, kBox, 5, fixed);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(many[i]->Idx, 8 + i);
    EXPECT_EQ(User().CostumeData.Count(), 8);
    for (const auto& costume : User().CostumeData) EXPECT_NE(costume->CostumeIdx, 102) << "not in boxes";
}

TEST_F(SuitcaseDrawTest, TheWeightsOfTheLevelReachedApplyWithinABatch) {
    Opened(28);  // two short of level 2
    std::vector<int> fixed;
    // Openings 29 and 30 use up level 1, so places 2 and 3 draw with the weights of level 2. Place
    // 1 is guaranteed, so its grade says nothing about weights.
    const auto drawn = GetRandomGachaList(kShopBox, kBox, 4, fixed);
    EXPECT_EQ(fixed, std::vector<int>{1}) << "the thirtieth opening";
    EXPECT_EQ(drawn[0]->CostumeGrade, 1);
    EXPECT_EQ(drawn[2]->CostumeGrade, 2);
    EXPECT_EQ(drawn[3]->CostumeGrade, 2);
}

TEST_F(SuitcaseDrawTest, WeightsSplitTheRollInGradeOrder) {
    // The weights add up to 100, so 400 draws give about 200, 120, 0 and 80. Only their order is
    // checked, which leaves room for chance.
    WriteTable("SuitcaseUpgrade",
               "idx,level,upgrade_count,grade1_ratio,grade2_ratio,grade3_ratio,grade4_ratio\n103,1,0,50,30,0,20\n");
    int seen[12] = {};
    for (int i = 0; i < 400; ++i) ++seen[Morvasta::SuitcaseExtention::RandomBoxGacha(kBox, -1, 0)->CostumeGrade];
    EXPECT_EQ(seen[3], 0) << "a grade of weight 0";
    EXPECT_GT(seen[1], seen[2]);
    EXPECT_GT(seen[2], seen[4]);
    EXPECT_GT(seen[4], 0);
    EXPECT_EQ(seen[1] + seen[2] + seen[4], 400);

    // Without any ratio columns there is nothing to roll on, and the grade falls back to 1. A
    // grade passed as the second argument is taken as it is, where -1 leaves it to the weights.
    WriteTable("SuitcaseUpgrade", "idx,level,upgrade_count\n103,1,0\n");
    EXPECT_EQ(Morvasta::SuitcaseExtention::RandomBoxGacha(kBox, -1, 0)->CostumeGrade, 1) << "all weights 0";
    EXPECT_EQ(Morvasta::SuitcaseExtention::RandomBoxGacha(kBox, 9, 0)->CostumeGrade, 9);
}

}  // namespace
