#include "game/guests/BadgeSystem.h"

#include "core/Random.h"
#include "game/data/ConfigEnums.h"
#include "game/guests/ui/BadgePackageValue.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/ProgressionTest.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;
using Refusal = BadgeSystem::InviteRefusal;

/// Two critics, A serving three invitations and B five; three badges, two of them on A's list.
class BadgeSystemTest : public ProgressionTest {
protected:
    BadgeSystemTest() {
        WriteTable("Define", std::string(kDefines) +
                                 "badge_mileage,100\nbadge_get_1,1\nbadge_get_2,2\nbadge_get_3,3\nbadge_get_4,1\n");
        WriteTable("BadgeList",
                   "idx,grade,unlock_value,value,level_value_add,upgrade_cost,upgrade_cost_add\n"
                   "1,1,1,50,10,2,1\n2,2,3,80,20,3,2\n3,5,5,200,40,4,0\n");
        WriteTable("BadgeRank",
                   "rank,max_lv,value,level_value_add,rank_up_cost,rank_upgrade_cost\n"
                   "1,3,10,5,4,0\n2,5,20,10,6,1\n");
        WriteTable("BadgeCritic", "idx,unlock_count,reward_list_idx\n1,3,10\n2,5,20\n");
        WriteTable("BadgeCriticReward",
                   "idx,order,reward_idx,reward_value,ratio\n10,1,1,2,1\n10,2,2,1,3\n20,1,3,1,1\n20,2,2,4,1\n");
        WriteTable("ContentsOpen", "idx,open_stage,open_upgrade_order,tutorial_whether,coming_soon\n42,1,-1,0,0\n");
        Badges().Init();
    }
    static ::BadgeSystem& Badges() { return GameRoot::BadgeSystem(); }
    static BadgeData& Saved() { return User().badgeData; }
    static std::shared_ptr<BadgeData::Badge> Hold(int idx, int rank, int level, int count) {
        Saved().AddBadge(idx, 0);
        const auto badge = Saved().FindBadge(idx);
        *badge = {.idx = idx, .rank = rank, .level = level, .count = count};
        return badge;
    }
    static float BadgeBuff() {
        float sum = 0;
        for (const auto& buff : GameRoot::BuffSystem().BuffList()) {
            if (buff->BuffIdx == BuffSystem::Badge) sum += buff->Value;
        }
        return sum;
    }
};

TEST_F(BadgeSystemTest, TheCriticFollowsTheInvitationsMade) {
    const struct {
        int step;
        int critic;
    } cases[] = {{0, 1}, {2, 1}, {3, 2}, {7, 2}, {40, 2}};
    for (const auto& c : cases) {
        Saved().step = c.step;
        Badges().isActive = true;
        Badges().InitCritic();
        ASSERT_TRUE(Badges().curCritic) << c.step;
        EXPECT_EQ(Badges().curCritic->idx, c.critic) << c.step;
        EXPECT_FALSE(Badges().isActive.Value());
    }
    EXPECT_EQ(BadgeSystem::TotalUnlockCount(), 8);
}

TEST_F(BadgeSystemTest, ValuesLevelsAndRanksPreviewWhatTheyWillGive) {
    const BadgeData::Badge spoon{.idx = 1, .rank = 1, .level = 1};
    // 50 + 1 x 10 at level 1; each level adds 10 + 5.
    EXPECT_FLOAT_EQ(BadgeSystem::CalcValue(&spoon, 1), 0.06f);
    EXPECT_FLOAT_EQ(BadgeSystem::CalcValue(&spoon, 3), 0.09f);
    // Past rank 1's last level: rank 2 at level 3, 50 + 20 + 2 x (10 + 10).
    EXPECT_FLOAT_EQ(BadgeSystem::CalcValue(&spoon, 4), 0.11f);
    const BadgeData::Badge top{.idx = 1, .rank = 2, .level = 5};
    EXPECT_FLOAT_EQ(BadgeSystem::CalcValue(&top, 6), 0);
    const BadgeData::Badge unknown{.idx = 9, .rank = 1, .level = 1};
    EXPECT_FLOAT_EQ(BadgeSystem::CalcValue(&unknown, 1), 0);
    EXPECT_FLOAT_EQ(BadgeSystem::CalcValue(nullptr, 1), 0);
    EXPECT_FLOAT_EQ(BadgeSystem::CalcValue(&spoon, 0), 0);
}

TEST_F(BadgeSystemTest, LevelAndRankUpsPayTheirPiecesAndRebuildTheBonus) {
    const auto badge = Hold(2, 1, 0, 2);
    EXPECT_FALSE(Badges().BadgeLevelUp(2));  // the unlock takes 3
    EXPECT_EQ(badge->level, 0);
    EXPECT_EQ(badge->count, 2);
    EXPECT_FALSE(Badges().BadgeLevelUp(5));

    badge->count = 3 + 3 + 4 + 4;
    ASSERT_TRUE(Badges().BadgeLevelUp(2));
    EXPECT_EQ(badge->count, 11);
    EXPECT_FLOAT_EQ(BadgeBuff(), 0.1f);     // 80 + 2 x 10
    ASSERT_TRUE(Badges().BadgeLevelUp(2));  // 3 + 2 x 0
    ASSERT_TRUE(Badges().BadgeLevelUp(2));  // 3 + 2 x 1
    EXPECT_EQ(badge->level, 3);
    EXPECT_EQ(badge->count, 3);
    EXPECT_FALSE(Badges().BadgeRankUp(2));  // 4
    badge->count = 4 + 3 + 2 * 2 + 1;
    ASSERT_TRUE(Badges().BadgeRankUp(2));
    EXPECT_EQ(badge->rank, 2);
    EXPECT_EQ(badge->level, 3);
    // A rank-up leaves the bonus to its caller.
    EXPECT_FLOAT_EQ(BadgeBuff(), 0.1f + 2 * 0.025f);
    Badges().InitBuff();
    EXPECT_FLOAT_EQ(BadgeBuff(), BadgeSystem::CalcValue(badge.get(), 3));
    // The next level costs the new rank's extra piece too.
    ASSERT_TRUE(Badges().BadgeLevelUp(2));
    EXPECT_EQ(badge->count, 0);
    EXPECT_FLOAT_EQ(BadgeBuff(), BadgeSystem::CalcValue(badge.get(), 4));

    // The bonus is left out by a rebuild of the list until the badges add it again.
    GameRoot::BuffSystem().Create();
    EXPECT_FLOAT_EQ(BadgeBuff(), 0);
    Badges().Init();
    EXPECT_FLOAT_EQ(BadgeBuff(), BadgeSystem::CalcValue(badge.get(), 4));
}

TEST_F(BadgeSystemTest, TheFirstInvitationsGiveFixedBadgesAndLaterOnesDrawOnlyWhatIsNotComplete) {
    for (int step = 0; step < 4; ++step) {
        Saved().step = step;
        const std::pair<int, int> expected{step == 3 ? 1 : step + 1, 1};
        EXPECT_EQ(Badges().GetCriticRandomReward(), expected) << step;
    }
    Saved().step = 4;
    Badges().InitCritic();  // B: badge 3 (weight 1) and badge 2 (weight 1)
    int drawn[4] = {};
    for (int i = 0; i < 200; ++i) ++drawn[Badges().GetCriticRandomReward().first];
    EXPECT_GT(drawn[3], 50);
    EXPECT_GT(drawn[2], 50);

    // Badge 3 at the top, its pieces all spent: only badge 2 is left to draw.
    Hold(3, 2, 5, 0);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Badges().GetCriticRandomReward(), std::make_pair(2, 4));
    // Badge 2 with as many pieces as its top measures, but too few for what its levels really cost, is still drawn.
    const int measure = BadgeSystem::GetBadgeGetCount(2, 2, 5);
    Hold(2, 1, 1, measure - BadgeSystem::GetBadgeGetCount(2, 1, 1));
    EXPECT_FALSE(BadgeSystem::IsComplete(*Saved().FindBadge(2)));
    EXPECT_EQ(Badges().GetCriticRandomReward(), std::make_pair(2, 4));
    // With enough for every remaining level and rank it is complete, and nothing is left.
    Saved().FindBadge(2)->count = 3 + 5 + 4 + 6 + 8 + 10;
    EXPECT_TRUE(BadgeSystem::IsComplete(*Saved().FindBadge(2)));
    EXPECT_EQ(Badges().GetCriticRandomReward(), std::make_pair(0, 0));
}

TEST_F(BadgeSystemTest, AnInvitationThatCannotBeServedChargesNothing) {
    EXPECT_EQ(Badges().Invite(), Refusal::Mileage);
    Saved().mileage = 100;
    Badges().isActive = true;
    EXPECT_EQ(Badges().Invite(), Refusal::Visiting);
    Badges().isActive = false;
    // No restaurant is playing, so no machine could serve the critic.
    EXPECT_EQ(Badges().Invite(), Refusal::NoMachine);
    Hold(1, 2, 5, 0);
    Hold(2, 2, 5, 0);
    EXPECT_EQ(Badges().Invite(), Refusal::NoReward);
    WriteTable("BadgeCritic", "idx,unlock_count,reward_list_idx\n");
    Badges().Init();
    Saved().mileage = 100;
    EXPECT_EQ(Badges().Invite(), Refusal::NoCritic);
    EXPECT_EQ(Saved().mileage.Value(), 100);
    EXPECT_EQ(Saved().step, 0);
    EXPECT_FALSE(Badges().isActive.Value());
}

TEST_F(BadgeSystemTest, InitEndsAVisitAndForgetsTheLastDraw) {
    Badges().ReadySpawnCritic();
    Badges().tempRewrad = {2, 1};
    Badges().lastAssignedPackageIdx = 7;
    Badges().Init();
    EXPECT_FALSE(Badges().isActive.Value());
    EXPECT_FALSE(Badges().waitSwpawn);
    EXPECT_EQ(Badges().tempRewrad, std::make_pair(0, 0));
    EXPECT_EQ(Badges().lastAssignedPackageIdx, 0);
}

TEST_F(BadgeSystemTest, TheRedDotsFollowPiecesMileageAndVisits) {
    GameNotificationSystem& dots = GameRoot::GameNotification();
    dots.Create();
    const auto lit = [&dots](Category category) { return dots.IsOn(category); };
    const struct {
        int rank, level, count;
        bool on;
    } cases[] = {
        {1, 0, 0, false}, {1, 0, 3, true},  {1, 2, 4, false},  {1, 2, 5, true},
        {1, 3, 4, true},  {2, 4, 10, true}, {2, 5, 99, false},  // the top rank's last level has nothing to buy
    };
    for (const auto& c : cases) {
        Hold(2, c.rank, c.level, c.count);
        dots.UpdateNotification(Category::BadgeUpgradable);
        EXPECT_EQ(lit(Category::BadgeUpgradable), c.on) << c.rank << " " << c.level << " " << c.count;
    }

    EXPECT_FALSE(lit(Category::GemMileage));
    Saved().unUseMileage = 1;
    EXPECT_TRUE(lit(Category::GemMileage));
    Saved().UseMileage();
    EXPECT_FALSE(lit(Category::GemMileage));

    Saved().mileage = 99;
    EXPECT_FALSE(lit(Category::CriticInvitable));
    Saved().mileage = 100;
    EXPECT_TRUE(lit(Category::CriticInvitable));
    Badges().ReadySpawnCritic();
    EXPECT_FALSE(lit(Category::CriticInvitable));
    Badges().InitCritic();
    EXPECT_TRUE(lit(Category::CriticInvitable));
}

}  // namespace

TEST_F(BadgeSystemTest, TheSpecialPackageGoesOnceOneOfItsBadgesWouldReachItsTop) {
    // Five pieces of badge 1 and of badge 3, and 1000 gems: currency 2 is no badge 2.
    WriteTable("ShopPackage",
               "idx,package_type,package_category,order,element_type1,element_idx1,element_count1,element_type2,"
               "element_idx2,element_count2,element_type3,element_idx3,element_count3\n"
               "160,8,1160,1,8,1,5,8,3,5,1,2,1000\n");
    // The first badge brings the offer.
    Hold(2, 2, 5, 0);
    ASSERT_TRUE(Saved().activeSpecialPackage.count(160));
    const int top = BadgeData::GetBadgeTopCount(1);  // 1 + 2 x 4 + 4 + 6
    ASSERT_EQ(top, 19);
    // Badge 2 at its top is not in the package; badge 3 is not held.
    Saved().AddBadge(1, top - 5 - 1);
    EXPECT_TRUE(Saved().activeSpecialPackage.count(160));
    Saved().AddBadge(1, 1);
    EXPECT_FALSE(Saved().activeSpecialPackage.count(160));
}

TEST_F(BadgeSystemTest, APackagesPiecesGoIntoItsBadgesAsFarAsTheyReach) {
    // Badge 2 is held at level 1 and counts as it is; badge 1 takes the package's pieces.
    Hold(2, 1, 1, 0);
    const BadgeData::Badge other{.idx = 2, .rank = 1, .level = 1};
    const float held = BadgeSystem::CalcValue(&other, 1);
    const struct {
        int pieces;
        int rank;
        int level;
    } cases[] = {
        {1, 1, 1},    // the unlock
        {3, 1, 2},    // the unlock and one level (2 pieces)
        {5, 1, 2},    // one short of the next level's 3
        {10, 2, 3},   // up to the rank's last level, then the rank-up (4)
        {200, 2, 5},  // the top: the rest is dropped
    };
    for (const auto& c : cases) {
        Morvasta::ShopPackageData package{};
        package.element_type1 = static_cast<int>(Config::RewardType::Badge);
        package.element_idx1 = 1;
        package.element_count1 = c.pieces;
        const BadgeData::Badge after{.idx = 1, .rank = c.rank, .level = c.level};
        EXPECT_FLOAT_EQ(BadgePackageValueComponent::MultiplierAfter(package),
                        1 + held + BadgeSystem::CalcValue(&after, c.level))
            << c.pieces;
    }
}
