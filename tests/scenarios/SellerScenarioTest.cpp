/*
 * Plays the seller's whole course by script: its arrival with an upgrade, its tutorial, buying its
 * offers, their renewal and a sale. The fixture prepares a save, restarts the game on it and
 * leaves the rest to the test. Tests then note the gems, buy through the popup and compare the
 * gems and the soldOut flag of the offer. Restarts and reloads in between show that both survive
 * being read back from the save.
 */
#include <fmt/core.h>

#include <string>

#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/ui/Canvas.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/guests/SellerSystem.h"
#include "game/guests/ui/PopupSeller.h"
#include "game/progression/Economy.h"
#include "game/progression/StageUpgrades.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

// Brings the game to one of two starting points: just before the seller's upgrade, or with the
// seller in place. The second builds on the first, and both end in a restart, so the tests run on
// a loaded save.
class SellerScenarioTest : public GameTest {
protected:
    // Fetched on every call instead of being kept, because a restart loads the user data again.
    static IUserDataMode& Mode() { return *GameRoot::UserData().CurMode; }
    static UserDataSystem& User() { return GameRoot::UserData(); }

    /// A player on the seller's stage with every upgrade before its own bought, and the other tutorials played.
    void BeforeTheSeller() {
        Boot();
        const auto gate = Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::seller));
        // Ends only this helper when the row is missing; the calling test still continues.
        ASSERT_TRUE(gate);
        sellerOrder = gate->open_upgrade_order;
        Mode().StageData.SetStageIdx(gate->open_stage);
        // Marks every tutorial from 1 to 33 as played except the seller's, so no other of these
        // can get in the way of the script.
        for (int key = 1; key <= 33; ++key) {
            if (std::to_string(key) != TutorialSystem::Tuto_Seller) User().Tutorial.push_back(std::to_string(key));
        }
        // Stops one short of the seller's upgrade. With an order of 12, upgrades 1 to 11 are
        // bought and 12 is the next one on offer.
        for (int order = 1; order < sellerOrder; ++order) Mode().UpdatedData.Add(order);
        User().Save(true);
        Restart();
        ClosePackageOffer();
        Play("wait 1");
    }
    /// The seller's stage with the seller open and its tutorial played.
    void WithTheSeller(int gems) {
        BeforeTheSeller();
        // sellerOrder is known only after BeforeTheSeller has run. Adding the upgrade and the
        // tutorial directly skips both the purchase and the talk.
        Mode().UpdatedData.Add(sellerOrder);
        User().Tutorial.push_back(TutorialSystem::Tuto_Seller);
        User().Cash = gems;
        // The upgrade, the tutorial entry and the gems have to be in the save before the restart
        // loads it.
        User().Save(true);
        Restart();
        Play("wait 1");
    }
    // False as well while no restaurant is loaded, so it can be asked at any time.
    static bool SellerStands() {
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        return restaurant && restaurant->curSeller;
    }

    // Order of the upgrade that places the seller, read from the ContentsOpen row; 0 until
    // BeforeTheSeller has run.
    int sellerOrder = 0;
};

TEST_F(SellerScenarioTest, TheSellersUpgradePlacesItAndItsTutorialGivesTheAdOfferFree) {
    BeforeTheSeller();
    EXPECT_FALSE(SellerStands());
    // Gives exactly the price of the seller's upgrade, so this one purchase can be paid.
    Mode().Money = StageUpgrades::Price(StageUpgrades::Row(sellerOrder)->cost);
    // Noted before the tutorial, as its free offer pays out gems.
    const int gems = User().Cash.Value();
    Play("tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait 0.5");
    Play("gone PopupUpgrades 5\nwait 1");
    ASSERT_TRUE(SellerStands());
    ASSERT_TRUE(GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Seller, true));
    Play("wait 1\n" + Shot("seller_arrives"));
    // The talk, the tap on the seller, its pack, the talk and the free offer.
    ReadTutorialTalk();
    TapTutorialHole();
    Play("until PopupSeller\nwait 1\n" + Shot("seller_popup_tutorial"));
    ReadTutorialTalk();
    TapTutorialHole();
    Play("wait 1.5\n" + Shot("seller_free_offer"));
    EXPECT_TRUE(SellerSystem::Offer(1)->soldOut);
    // The exact sum shows that the reward was paid once and that nothing was charged. The script
    // has no ad step between the tap and this check.
    EXPECT_EQ(User().Cash.Value(), gems + Morvasta::SellerList::GetData(1)->reward_count);
    ReadTutorialTalk();
    Play("wait 3\n" + Shot("seller_tutorial_end"));
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive());
    // It stands on every visit from now on.
    Restart();
    Play("wait 1");
    EXPECT_TRUE(SellerStands());
}

TEST_F(SellerScenarioTest, OffersBoughtByGemsAdAndStoreStaySoldOutAfterARestart) {
    WithTheSeller(5000);
    ASSERT_TRUE(SellerStands());
    PopupSeller::Open({});
    Play("until PopupSeller\nwait 1\n" + Shot("seller_popup"));
    const int gems = User().Cash.Value();
    const auto& silver = *Morvasta::SellerList::GetData(4);
    // Worked out before buying, through the same function that applies a sale, so the expected
    // amount is the price at this moment.
    const int price = SellerSystem::GemPrice(silver, *SellerSystem::Offer(4));
    // The drag scrolls the list up by 200 so that row 4 can be tapped; the later rows need a
    // longer drag.
    Play("drag 360 800 360 600\nwait 1\ntap ItemSeller#4/gemButton\nwait 1");
    EXPECT_TRUE(SellerSystem::Offer(4)->soldOut);
    EXPECT_EQ(User().Cash.Value(), gems - price);
    Play("drag 360 800 360 300\nwait 1\ntap ItemSeller#5/adButton\nuntil AdStandIn\nwait 3\ntap collectBtn\nwait 2");
    EXPECT_TRUE(SellerSystem::Offer(5)->soldOut);
    Play(
        "drag 360 800 360 300\nwait 1\ntap ItemSeller#7/inappButton\nuntil StoreConfirm\nwait 0.5\ntap "
        "storeBuyBtn\ngone LoadingBasic\nwait 2");
    Play(Shot("seller_bought"));
    EXPECT_TRUE(SellerSystem::Offer(7)->soldOut);
    Restart();
    // Offers are looked up again after the restart, so this reads what was saved. Row 2 was never
    // bought and shows that the flag is kept for each offer on its own.
    for (const int row : {4, 5, 7}) EXPECT_TRUE(SellerSystem::Offer(row)->soldOut) << row;
    EXPECT_FALSE(SellerSystem::Offer(2)->soldOut);
}

TEST_F(SellerScenarioTest, AnOfferPaidByAdOrInTheStoreIsGrantedOnceAndSoldOutEvenWhenTheGameReloadedMeanwhile) {
    // Set before WithTheSeller, which boots the game, so the setting is there from the start. The
    // script's wait of 3 then outlasts the ad of 2 seconds.
    options.app.settings = {"ads.seconds=2"};
    WithTheSeller(0);
    // Splits a purchase in two: "ask" runs until the ad or the store dialog is up, "answer"
    // completes it. The reload goes in between.
    struct Case {
        int row;
        const char* ask;
        const char* answer;
    };
    // Row 1 pays 20 gems for an ad, row 7 600 gems in the store.
    for (const Case& sale :
         {Case{1, "tap ItemSeller#1/adButton\nuntil AdStandIn", "wait 3\ntap collectBtn\ngone AdStandIn"},
          Case{7,
               "drag 360 800 360 200\nwait 1\ndrag 360 800 360 200\nwait 1\ntap ItemSeller#7/inappButton\nuntil "
               "StoreConfirm",
               "wait 1\ntap storeBuyBtn\ngone StoreConfirm"}}) {
        SCOPED_TRACE(sale.row);
        // Opened again for each row, because the reload of the previous round closed it.
        PopupSeller::Open({});
        Play("until PopupSeller\nwait 1");
        // Measured anew in each round, as the first reward stays. From 0 gems, row 1 leads to 20
        // and row 7 from there to 620; a reward granted twice would give 40 in the first round.
        const int gems = User().Cash.Value();
        const int pays = Morvasta::SellerList::GetData(sale.row)->reward_count;
        Play(sale.ask);
        // A reload takes the popup with it and reads the save, with its offers, anew.
        ProjectUtility::ReLoadGame(false);
        Play(std::string(sale.answer) + "\nuntil HUDTotal 20\nwait 2");
        EXPECT_EQ(User().Cash.Value(), gems + pays) << "paid once";
        EXPECT_TRUE(SellerSystem::Offer(sale.row)->soldOut) << "not to be bought again";
    }
}

TEST_F(SellerScenarioTest, ARenewalClosesTheOpenPopupWithItsToastThenTheHudCatCalls) {
    WithTheSeller(100);
    PopupSeller::Open({});
    Play("until PopupSeller\nwait 1");
    // Owning what a merge lacks makes an offer of it, and the cat brings the merge hint.
    auto costume = std::make_shared<CostumeData>();
    costume->CostumeIdx = 101;
    costume->CostumeGrade = 1;
    User().AddCostume(costume, 0, false);
    // A separate object with the same index and grade. Adding the first pointer again would put
    // one shared costume in twice instead of two equal ones.
    auto copy = std::make_shared<CostumeData>(*costume);
    User().AddCostume(copy, 0, false);
    // Renews the offers while the popup is open, which is what has to close it.
    GameRoot::SellerSystem().Refresh();
    Play("gone PopupSeller 3\nuntil PopupToastmessage\nwait 0.3\n" + Shot("seller_renewed"));
    // The toast has to be gone first, as the cat's call on the HUD comes after it.
    Play("gone PopupToastmessage 8\nwait 1\n" + Shot("seller_cat_calls"));
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find("Merge!"), std::string::npos) << screen;
    Play("wait 8");
    // The alarm ends by itself: the script only waited and tapped nothing.
    EXPECT_FALSE(GameRoot::SellerSystem().isHudAlarm.Value());
}

TEST_F(SellerScenarioTest, TheSellerSaleLowersGemPricesAndShowsItsLabels) {
    WithTheSeller(100);
    // Switched on before the popup opens, so its labels are built with the sale in force.
    GameRoot::SpecialSaleSystem().IsSeller = true;
    PopupSeller::Open({});
    Play("until PopupSeller\nwait 1\n" + Shot("seller_sale"));
    const auto& silver = *Morvasta::SellerList::GetData(2);
    const auto offer = SellerSystem::Offer(2);
    // GemCost is the amount before the sale and GemPrice the one after it, so the sale shows as
    // the gap between them.
    const int cost = SellerSystem::GemCost(silver, *offer);
    const int price = SellerSystem::GemPrice(silver, *offer);
    EXPECT_LT(price, cost);
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find(std::to_string(price)), std::string::npos) << screen;
    // The cast drops the fraction of the price's share before it is taken from 100. A price of 67
    // on a cost of 99 is 67.67 percent, cut to 67, so the label reads 33%.
    EXPECT_NE(screen.find(std::to_string(100 - static_cast<int>(static_cast<float>(price) / cost * 100.0f)) + "%"),
              std::string::npos)
        << screen;
}

}  // namespace
