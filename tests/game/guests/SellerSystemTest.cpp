/*
 * Checks how the seller draws a list of offers, prices them and hands over what is bought. Refresh
 * fills one offer for each SellerList row and sets the next renewal time; the update each second
 * renews the list once that time has passed. Prices combine the row's or the grade's cost with the
 * discount drawn for the offer. Buying marks the offer object itself as sold out, so a mark on a
 * replaced offer does not reach the current list.
 */
#include <memory>

#include "game/collection/CostumeRules.h"
#include "game/data/tables/GuestTables.h"
#include "game/guests/SellerSystem.h"
#include "game/progression/ProgressionTest.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/SpecialSaleSystem.h"

namespace {

class SellerSystemTest : public ProgressionTest {
protected:
    SellerSystemTest() {
        WriteTable("Define",
                   std::string(kDefines) + "seller_refresh_time,6\nseller_max_grade,4\nblack_sale_seller_off,100\n");
        // Rows 2 to 4 are the costume offers, and the rest give items or currency. Only row 5
        // carries a cost of its own.
        WriteTable("SellerList",
                   "idx,price_type,reward_type,reward_idx,reward_count,cost\n"
                   "1,2,2,2,1,0\n2,1,3,0,1,0\n3,1,3,0,1,0\n4,1,3,0,1,0\n5,1,1,1,600,100\n6,3,1,2,500,0\n");
        // Order 7 exists only in group 99 and order 1 of group -1 is the only one there with a
        // weight, so the expected draws are certain.
        WriteTable("SellerOff",
                   "grade,order,off,rate,product_id\n99,7,100,1,\n-1,1,250,1,\n-1,2,250,0,\n1,1,0,1,\n2,1,500,1,\n");
        // Grade 1 has no weight, so a random costume is always grade 2.
        WriteTable("SellerGroup", "grade,rate\n1,0\n2,5\n");
        WriteTable("CostumeInfo", "idx,parts\n101,1\n102,1\n103,1\n");
        WriteTable("CostumeUpgrade", "grade,max_level,value,value_add,seller_cost\n1,10,5,1,20\n2,15,10,1,40\n");
        WriteTable("CostumeMerge", "step,ingredient_costume_type,costume_type_grade,costume_count\n1,1,1,2\n");
        WriteTable("ContentsOpen", "idx,open_stage,open_upgrade_order,tutorial_whether,coming_soon\n15,1,6,0,0\n");
        Enter(GameType::Main);
        SetNow(kStart);
        Morvasta::CostumeUpgradeExtention::CalculateUpgradeTable();
    }
    static ::SellerSystem& Seller() { return GameRoot::SellerSystem(); }
    static void Own(int costumeIdx, int grade) {
        auto costume = std::make_shared<CostumeData>();
        costume->CostumeIdx = costumeIdx;
        costume->CostumeGrade = grade;
        costume->CostumeLevel = 1;
        User().AddCostume(costume, 0, false);
    }
};

TEST_F(SellerSystemTest, ANewPlayerGetsOffersAtOnceAndRefreshesFollowTheStepFromNine) {
    Seller().Init();
    EXPECT_EQ(User().SellerItemData.Count(), 6);
    EXPECT_TRUE(Seller().isHudAlarm.Value());
    // Steps of 6 h from 9:00 give 3, 9, 15 and 21. At exactly 3:00 the next renewal is 9:00, and
    // 22:00 runs over to 3:00 the next day.
    const struct {
        DateTime now;
        DateTime next;
    } cases[] = {
        {{2026, 3, 1, 10, 30}, {2026, 3, 1, 15}},
        {{2026, 3, 1, 3}, {2026, 3, 1, 9}},
        {{2026, 3, 1, 22}, {2026, 3, 2, 3}},
    };
    for (const auto& c : cases) {
        SetNow(c.now);
        Seller().Refresh();
        EXPECT_EQ(User().SellerTime, c.next);
    }
    // Nothing is drawn again before that time.
    Seller().Offer(2)->soldOut = true;
    SetNow({2026, 3, 2, 2, 59});
    Seller().UpdateOneSeconds();
    EXPECT_TRUE(Seller().Offer(2)->soldOut);
    SetNow({2026, 3, 2, 3, 0, 1});
    Seller().UpdateOneSeconds();
    EXPECT_FALSE(Seller().Offer(2)->soldOut);
}

TEST_F(SellerSystemTest, CostumeRowsOfferWhatAMergeLacksThenSingleCostumesThenARandomOne) {
    // The merge table asks for two ingredients besides the base costume, so two copies of 101 are
    // one short.
    Own(101, 1);
    Own(101, 1);  // a third copy merges them
    Own(102, 1);
    Own(103, 5);  // above the seller's grades
    Seller().Refresh();
    const auto costume = [](int row) { return std::pair(Seller().Offer(row)->itemIdx, Seller().Offer(row)->grade); };
    EXPECT_EQ(costume(2), std::pair(101, 1));
    EXPECT_EQ(costume(3), std::pair(102, 1));
    EXPECT_EQ(costume(4).second, 2);  // drawn by the groups' weights
    // Each offer draws its discount from its own group.
    EXPECT_EQ(Seller().Offer(1)->grade, SellerSystem::kItemGroup);
    EXPECT_EQ(Seller().Offer(1)->offOrder, 7);
    EXPECT_EQ(Seller().Offer(5)->grade, SellerSystem::kOtherGroup);
    EXPECT_EQ(Seller().Offer(5)->offOrder, 1);
}

TEST_F(SellerSystemTest, GemPricesTakeTheDiscountAndTheSellerSaleTruncating) {
    Seller().Refresh();
    const auto& coins = *Morvasta::SellerList::GetData(5);
    // 100 less 250 per thousand is 75.
    EXPECT_EQ(SellerSystem::GemPrice(coins, *Seller().Offer(5)), 75);
    GameRoot::SpecialSaleSystem().IsSeller = true;
    // The sale takes another 100 per thousand off the 75, and 67.5 is cut to 67.
    EXPECT_EQ(SellerSystem::GemPrice(coins, *Seller().Offer(5)), 67);
    // Switched off again, or the costume price below would be 18 instead of 20.
    GameRoot::SpecialSaleSystem().IsSeller = false;
    // A costume's cost is its grade's.
    const auto& random = *Morvasta::SellerList::GetData(4);
    EXPECT_EQ(SellerSystem::GemCost(random, *Seller().Offer(4)), 40);
    // Grade 2 costs 40, and its own discount group takes off 500 per thousand.
    EXPECT_EQ(SellerSystem::GemPrice(random, *Seller().Offer(4)), 20);
}

TEST_F(SellerSystemTest, ABoughtOfferGrantsItsGoodsOnceAndStaysSoldOutAfterARestart) {
    Seller().Refresh();
    const int keys = User().GetItemData(2)->ItemCount();
    ASSERT_TRUE(SellerSystem::BuyOffer(Seller().Offer(1)));
    EXPECT_EQ(User().GetItemData(2)->ItemCount(), keys + 1);
    ASSERT_TRUE(SellerSystem::BuyOffer(Seller().Offer(2)));
    EXPECT_EQ(User().CostumeData.Count(), 1);
    EXPECT_EQ(User().CostumeData[0]->CostumeGrade, Seller().Offer(2)->grade);
    // An offer taken at the tap is the one granted, even when a renewal has replaced the list meanwhile.
    const auto gems = Seller().Offer(6);
    Seller().Refresh();
    const int cash = User().Cash.Value();
    ASSERT_TRUE(SellerSystem::BuyOffer(gems));
    EXPECT_EQ(User().Cash.Value(), cash + 500);
    EXPECT_FALSE(Seller().Offer(6)->soldOut);
    // Bought from the renewed list, unlike offer 2, whose mark went with the old one. After the
    // relaunch only offer 1 may therefore be sold out.
    ASSERT_TRUE(SellerSystem::BuyOffer(Seller().Offer(1)));

    User().Save(true);
    Relaunch();
    EXPECT_TRUE(Seller().Offer(1)->soldOut);
    EXPECT_FALSE(Seller().Offer(2)->soldOut);
    EXPECT_FALSE(SellerSystem::BuyOffer(nullptr));
}

}  // namespace
