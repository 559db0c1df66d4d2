/*
 * Runs pet openings, weighted draws, unlocking and levelling on small tables and checks the
 * results and the save. An opening turns each draw into pieces as far as the pet still needs them
 * and the surplus into cookies, and returns the entries, the cookie roll of each draw and the draw
 * that each entry came from. A full pet can then be unlocked, and cookies pay for its levels.
 * Where chance plays a part, the tests seed the generator or assert only what holds for any roll.
 */
#include <map>

#include "core/Random.h"
#include "game/collection/PetRules.h"
#include "game/data/tables/CollectionTables.h"
#include "support/SaveTest.h"

namespace {

using namespace ProjectUtility;

constexpr int kTutorialPet = 1;
constexpr int kCorrectionPet = 4;
constexpr int kRarePet = 6;
constexpr int kGroup = 1;
constexpr int kCookies = static_cast<int>(Config::ItemIdx::PetUpgradeCost);

class PetRulesTest : public SaveTest {
protected:
    PetRulesTest() {
        // Openings 2 and 3 are corrections, and 99 is out of reach of these tests. A surplus piece
        // is worth 5 cookies for a common pet and 20 for a rare one.
        WriteTable("Define",
                   "idx,value\ncrew_move_speed,200\ntutorial_pet_idx,1\ngacha_correction_1,2\ngacha_correction_2,3\n"
                   "gacha_correction_3,99\ngacha_correction_pet_idx,4\ngacha_correction_pet_piece_value,10\n"
                   "common_pet_fish_multiple,5\nrare_pet_fish_multiple,20\n");
        // Each pet needs 10 pieces, so a draw of 10 fills one at once and a draw of 5 fills half.
        WriteTable("PetInfo",
                   "idx,pet_grade,get_type,pet_need_count,evol_lv\n1,1,1,10,3\n4,1,1,10,3\n5,1,1,10,3\n6,2,1,10,3\n");
        // Group 1: the free pet whole, the correction pet whole, and by weight pet 5 (weight 3) or the rare pet (1).
        // Group 2 weighs nothing; group 3 always gives the rare pet and no cookies.
        WriteTable("PetRatio",
                   "group,order,pet_idx,piece_value,ratio\n1,1,1,10,0\n1,2,4,10,0\n1,3,5,5,3\n1,4,6,5,1\n2,1,5,5,0\n3,"
                   "1,6,5,1\n");
        // Only group 1 has cookie rows: each draw rolls 30 or 60 with equal chance.
        WriteTable("PetFishRatio",
                   "group,order,reward_type,reward_idx,reward_value,ratio\n1,1,2,14,30,1\n1,2,2,14,60,1\n");
        // A row's cost is for the step up from its level: 100 from 1 and 200 from 2. Level 3 is
        // the last row and so the top.
        WriteTable("PetUpgrade",
                   "grade,level,value,cost_type,cost_idx,cost_value\n1,1,2,2,14,100\n1,2,4,2,14,200\n1,3,6,2,14,0\n");
    }
    static int Cookies() { return User().GetItemData(kCookies)->ItemCount(); }
    // -1 tells a pet without a record from one that has a record with 0 pieces.
    static int Pieces(int pet) {
        const auto record = User().FindPet(pet);
        return record ? record->count : -1;
    }
};

TEST_F(PetRulesTest, TheFreeOpeningFillsTheTutorialPetAndTurnsTheRestIntoCookies) {
    const auto [entries, fish, draws] = PetGachaReward(1, kGroup, 3, true);
    // A negative value means pieces turned into cookies: the pet is full after the first draw, so
    // the other two give -10 each.
    ASSERT_EQ(entries.size(), 3u) << "one draw fills it, the next two find it full";
    EXPECT_EQ(entries[0].rewardValue, BigInt(10));
    EXPECT_EQ(entries[1].rewardValue, BigInt(-10));
    EXPECT_EQ(entries[2].rewardValue, BigInt(-10));
    EXPECT_EQ(draws, (std::vector<int>{0, 1, 2})) << "each its own draw, so each its own reveal";
    ASSERT_EQ(fish.size(), 3u) << "one roll a draw";
    // The rolls differ from run to run, so their sum is taken from the result. The surplus adds 2
    // draws of 10 pieces at 5 cookies, 100 in all.
    int rolled = 0;
    for (const int value : fish) rolled += value;
    EXPECT_EQ(Cookies(), rolled + 2 * 10 * 5);
    EXPECT_EQ(Pieces(kTutorialPet), 10);
    EXPECT_EQ(User().FindPet(kTutorialPet)->level.Value(), 0) << "full, not unlocked";
    EXPECT_EQ(User().GetRecordCount(Config::RecordCountKeys::PetGachaCount), 1);
    EXPECT_TRUE(User().IsSavePending());
}

TEST_F(PetRulesTest, CorrectionOpeningsComeUntilAGachaPetIsOwned) {
    // Brings the opening count to 1, so that the next opening is number 2, the first correction.
    PetGachaReward(1, kGroup, 1, true);
    const auto second = PetGachaReward(1, kGroup, 2, false).first;
    ASSERT_EQ(second.size(), 2u) << "the second opening is a correction: the whole correction pet, then cookies";
    EXPECT_EQ(second[0].rewardIdx, kCorrectionPet);
    EXPECT_EQ(second[1].rewardValue, BigInt(-10));
    // Opening 3 is a correction too, but the correction pet is owned now: it draws by weight.
    Random::Seed(7);
    // The correction pet has weight 0, so a draw by weight can't give it.
    for (const auto& entry : PetGachaReward(1, kGroup, 4, false).first) EXPECT_NE(entry.rewardIdx, kCorrectionPet);
    EXPECT_EQ(PetGachaReward(1, kGroup, 0, false).first.size(), 0u);
    EXPECT_EQ(User().GetRecordCount(Config::RecordCountKeys::PetGachaCount), 4) << "an empty opening still counts";
}

TEST_F(PetRulesTest, WeightsDecideTheDrawAndAnEmptyGroupGivesNothing) {
    Random::Seed(11);
    std::map<int, int> drawn;
    // Weights 3 and 1 lead to about 300 and 100 of 400 draws; the bounds below leave wide room for
    // chance.
    for (int draw = 0; draw < 400; ++draw) ++drawn[PetGacha(kGroup)->pet_idx];
    EXPECT_EQ(drawn.count(kTutorialPet), 0u) << "weight 0";
    EXPECT_GT(drawn[5], 2 * drawn[kRarePet]);
    EXPECT_GT(drawn[kRarePet], 40);
    EXPECT_EQ(PetGacha(2), nullptr) << "a group of weight 0";
    EXPECT_EQ(PetGacha(9), nullptr) << "no rows";
}

TEST_F(PetRulesTest, ADrawPastTheNeedKeepsWhatFitsAndCountsFromWhatTheLastLeft) {
    // With 8 of 10 pieces held, a draw of 5 splits: 2 fit, and 3 become cookies at the rare rate,
    // 3 * 20 = 60.
    User().AddPet(kRarePet, 8);
    const auto [entries, fish, draws] = PetGachaReward(1, 3, 1, false);
    EXPECT_EQ(fish, std::vector<int>{0}) << "a group without cookie rows rolls 0";
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].rewardValue, BigInt(2));
    EXPECT_EQ(entries[1].rewardValue, BigInt(-3));
    EXPECT_EQ(draws, (std::vector<int>{0, 0})) << "kept and turned, from the one draw";
    EXPECT_EQ(Cookies(), 3 * 20);
    EXPECT_EQ(Pieces(kRarePet), 10);
}

TEST_F(PetRulesTest, OnlyAFullPetUnlocksAndLevelsUpForItsCookiesToTheTop) {
    User().AddPet(5, 9);
    PetGetUnlock(5);
    EXPECT_EQ(User().FindPet(5)->level.Value(), 0) << "one piece short";
    EXPECT_EQ(PetUpgrade(5), PetLevelUp::NotUnlocked);
    User().AddPet(5, 1);
    PetGetUnlock(5);
    EXPECT_EQ(User().FindPet(5)->level.Value(), 1);
    EXPECT_EQ(User().petTotalValue(), 2);

    // The pet is unlocked, but there are no cookies yet for the step of 100. The 300 given next
    // pay exactly for 100 + 200.
    EXPECT_EQ(PetUpgrade(5), PetLevelUp::ShortOfCost);
    User().SetReward(Config::RewardType::Item, kCookies, BigInt(300), false);
    EXPECT_EQ(PetUpgrade(5), PetLevelUp::Done);
    EXPECT_EQ(PetUpgrade(5), PetLevelUp::Done);
    EXPECT_EQ(Cookies(), 0) << "the steps from 1 and 2 cost their rows";
    EXPECT_EQ(User().FindPet(5)->level.Value(), 3);
    // 6 is the value in the row of level 3 alone; the values of the levels passed are not added
    // up.
    EXPECT_EQ(User().petTotalValue(), 6);
    EXPECT_EQ(PetUpgrade(5), PetLevelUp::AtTop);
    EXPECT_EQ(PetMaxLevel(1), 3);
    PetGetUnlock(5);
    EXPECT_EQ(User().FindPet(5)->level.Value(), 3) << "an unlocked pet stays where it is";
}

}  // namespace
