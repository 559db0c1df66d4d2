/*
 * Buys and restores products through the practice store, and checks that each payment grants
 * exactly once, whatever happens between paying and delivery. A purchase starts in ShopSystem,
 * waits for the StoreConfirm dialog and grants through a callback, while restores go straight to
 * the manager. Store settings add delays, double deliveries and silence, and restarts show what is
 * kept in the save and what the store still knows.
 */
#include <vector>

#include "core/Files.h"
#include "game/frame/GameRoot.h"
#include "game/progression/TreatSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopSystem.h"
#include "support/GameTest.h"

namespace {

using Manager = Morvasta::InAppPurchaseManager;
constexpr const char* kGems = "vriskorn_gem_1";
constexpr int kGemsInPouch = 100;
/// The offer that sells the automatic treats.
constexpr int kAutoTreatOffer = 99997;

/// A shop screen that sells a pouch of gems and no-ads.
class PurchaseTest : public GameTest {
protected:
    PurchaseTest() { Boot(); }

    // Only starts the purchase: the caller still has to answer StoreConfirm, and the callback runs
    // when the delivery arrives.
    void BuyGems() {
        GameRoot::ShopSystem().InappPurchase(kGems, 1, ShopSystem::InAppPurchaseLocation::shop,
                                             {GameRoot::Lifetime(), [this] {
                                                  // Counted apart from the gems, so a double grant
                                                  // shows up as a count as well as an amount.
                                                  ++grants;
                                                  GameRoot::UserData().SetReward(Config::CurrencyID::Cash,
                                                                                 BigInt(kGemsInPouch));
                                              }});
    }
    static int Gems() { return GameRoot::UserData().Cash.Value(); }
    static bool Owns(const char* id) { return GameRoot::UserData().BuyInappIds.Contains(id); }

    int grants = 0;
};

TEST_F(PurchaseTest, ACancelledPurchaseChangesNothingAndABoughtOneGrantsOnce) {
    const int before = Gems();
    BuyGems();
    Play("until StoreConfirm\nwait 0.5\ntap storeCancelBtn\nwait 1");
    EXPECT_EQ(Gems(), before);
    EXPECT_EQ(grants, 0);
    // A cancellation must bring the shop back to None; the purchase that follows starts from
    // there.
    EXPECT_EQ(GameRoot::ShopSystem().state, ShopSystem::ShopState::None);

    Play("set store.deliver-twice true");
    BuyGems();
    Play("until StoreConfirm\nwait 0.5\ntap storeBuyBtn\nwait 1");
    EXPECT_EQ(Gems(), before + kGemsInPouch);
    EXPECT_EQ(grants, 1) << "a second delivery of the same transaction grants nothing";
}

TEST_F(PurchaseTest, EachPurchaseOfAPouchIsItsOwnTransaction) {
    const int before = Gems();
    for (int i = 0; i < 2; ++i) {
        BuyGems();
        // Each round finishes its delivery before the next begins, so the two transactions never
        // overlap.
        Play("until StoreConfirm\nwait 0.5\ntap storeBuyBtn\nwait 1");
    }
    EXPECT_EQ(grants, 2) << "the second is not taken for a redelivery of the first";
    EXPECT_EQ(Gems(), before + 2 * kGemsInPouch);
}

TEST_F(PurchaseTest, AGameClosedBeforeTheDeliveryNeitherLosesNorDoublesIt) {
    const int before = Gems();
    // The payment is made, and the game closes before the delivery arrives.
    Play("set store.delay 5");
    BuyGems();
    // One second is well short of the five the delivery takes, so the restart falls between
    // payment and delivery.
    Play("until StoreConfirm\nwait 0.5\ntap storeBuyBtn\nwait 1");
    Restart();
    // The delivery comes again at the start; nobody is waiting, so the next purchase of the pouch takes it.
    EXPECT_EQ(Gems(), before);
    Play("set store.delay 0");
    // No buy button is tapped this time: the waiting delivery alone must run this call's callback.
    BuyGems();
    Play("wait 1");
    EXPECT_FALSE(driver->IsShown("StoreConfirm")) << "paid for already";
    EXPECT_EQ(Gems(), before + kGemsInPouch);
    // Once granted, the delivery must not come again at the next start.
    Restart();
    EXPECT_EQ(Gems(), before + kGemsInPouch);
}

TEST_F(PurchaseTest, NoAdsThePassAndTheAutoTreatsSurviveARestartAndComeBackByRestoreAfterTheSaveIsGone) {
    GameRoot::ShopSystem().InappPurchase(Manager::NoAds_productID, 12, ShopSystem::InAppPurchaseLocation::premium);
    Play("until StoreConfirm\nwait 0.5\ntap storeBuyBtn\nwait 1");
    EXPECT_TRUE(GameRoot::ShopSystem().NoAds);
    const char* const pass = "vriskorn_chapter_pass_01";
    GameRoot::ShopSystem().InappPurchase(pass, 1, ShopSystem::InAppPurchaseLocation::stage_list);
    Play("until StoreConfirm\nwait 0.5\ntap storeBuyBtn\nwait 1");
    EXPECT_TRUE(Owns(pass));
    // The flag is set by this callback, not by the test afterwards, so seeing it after the restart
    // shows it was saved.
    GameRoot::ShopSystem().InappPurchase(Manager::AutoTreat_ProductID, kAutoTreatOffer,
                                         ShopSystem::InAppPurchaseLocation::seller,
                                         {GameRoot::Lifetime(), [] { GameRoot::TreatSystem().AutoTreat = true; }});
    Play("until StoreConfirm\nwait 0.5\ntap storeBuyBtn\nwait 1");
    EXPECT_TRUE(Owns(Manager::AutoTreat_ProductID));
    Restart();
    EXPECT_TRUE(GameRoot::ShopSystem().NoAds);
    EXPECT_TRUE(GameRoot::TreatSystem().AutoTreat);

    // A new save on the same device: the store still knows.
    driver.reset();
    // The game is shut down first, so it is not running while its files go. The backup goes too,
    // or the old progress could come back from it.
    for (const char* file : {"Master.dat", "Master.dat.savebackup"}) std::filesystem::remove(data.Path() / file);
    Boot();
    // A fresh save starts without the purchases; they return only when a restore is asked for.
    EXPECT_FALSE(GameRoot::ShopSystem().NoAds);
    // A list, not a single value, so that a second answer would be seen.
    std::vector<Manager::Result> results;
    GameRoot::InAppPurchaseManager().RestorePurchase(
        {GameRoot::Lifetime(), [&results](Manager::Result result) { results.push_back(result); }});
    Play("wait 1");
    EXPECT_EQ(results, std::vector<Manager::Result>{Manager::Result::Success});
    EXPECT_TRUE(GameRoot::ShopSystem().NoAds);
    EXPECT_TRUE(Owns(Manager::NoAds_productID));
    EXPECT_TRUE(Owns(pass)) << "the region's pass comes back with the rest";
    EXPECT_TRUE(Owns(Manager::AutoTreat_ProductID)) << "the automatic treats were paid for once";
    // No purchase callback is registered in this run, so the restore itself has to turn the treats
    // on.
    EXPECT_TRUE(GameRoot::TreatSystem().AutoTreat);
    Restart();
    EXPECT_TRUE(GameRoot::TreatSystem().AutoTreat) << "kept in the save";
}

TEST_F(PurchaseTest, ARestoreThatTheStoreNeverAnswersFailsOnceAfterHalfAMinute) {
    Play("set kits.stall store");
    std::vector<Manager::Result> results;
    GameRoot::InAppPurchaseManager().RestorePurchase(
        {GameRoot::Lifetime(), [&results](Manager::Result result) { results.push_back(result); }});
    // Nothing at 29 seconds and a failure by 31 puts the limit around half a minute.
    Play("wait 29");
    EXPECT_TRUE(results.empty());
    Play("wait 2");
    EXPECT_EQ(results, std::vector<Manager::Result>{Manager::Result::Failed});
    // The store's answer after that is too late to count.
    Play("set kits.stall none\nwait 2");
    EXPECT_EQ(results, std::vector<Manager::Result>{Manager::Result::Failed});
}

TEST_F(PurchaseTest, BuyingOwnedNoAdsAgainSucceedsWithoutACharge) {
    GameRoot::ShopSystem().InappPurchase(Manager::NoAds_productID, 12, ShopSystem::InAppPurchaseLocation::premium);
    Play("until StoreConfirm\nwait 0.5\ntap storeBuyBtn\nwait 1");
    std::vector<Manager::Result> results;
    // Goes to the manager directly, which must answer Success without opening the dialog even
    // though the product is already owned.
    GameRoot::InAppPurchaseManager().BuyProductID(
        Manager::NoAds_productID, 12, 0,
        {GameRoot::Lifetime(), [&results](Manager::Result r) { results.push_back(r); }});
    Play("wait 1");
    EXPECT_FALSE(driver->IsShown("StoreConfirm"));
    EXPECT_EQ(results, std::vector<Manager::Result>{Manager::Result::Success});
}

}  // namespace
