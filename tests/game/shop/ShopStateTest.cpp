/*
 * Runs the booted game through its shop with the clock under the tests' control and reads the
 * outcome from the shop, the save data and the HUD. Most tests move the time, spend or buy
 * something, play a short driver script so that frames pass, and then compare state. Purchases go
 * through the practice store's confirm window, so a script has to tap a button before the result
 * exists. The clock, the saved purchases and the offered packages are shared within a test, which
 * makes the order of steps part of what is checked. The price test at the end needs no running
 * game.
 */
#include <vector>

#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Label.h"
#include "game/ads/AdButtons.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/BoostSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

using Manager = Morvasta::InAppPurchaseManager;
using Location = ShopSystem::InAppPurchaseLocation;

// Boots the game in the constructor and plays the loading screen away, so a test body starts with
// the shop and the HUD ready to use.
class ShopStateTest : public GameTest {
protected:
    ShopStateTest() {
        Boot();
        Play("gone LoadingBasic 8");
    }

    static ShopSystem& Shop() { return GameRoot::ShopSystem(); }
    static ShopData& Saved() { return GameRoot::UserData().ShopData; }
    static int Tickets() { return GameRoot::UserData().GetItemData(Config::ItemIdx::AdSkip)->ItemCount(); }
    // The clock goes on running after it is set, so the cheat time is a base with the elapsed real
    // time taken off. With 20 seconds elapsed, a wanted 09:00:00 is stored as 08:59:40 and reads
    // 09:00:00 now. Without the subtraction the clock would stand ahead by the elapsed time.
    static void SetNow(DateTime now) { TimeSystem::SetCheatTime(now.AddSeconds(-Time::Real())); }
    // Jumps relative to the game's own clock, then plays a little over a second so the systems
    // that watch the time get frames in which to notice it.
    void Pass(double seconds) {
        SetNow(TimeSystem::GetCurTime().AddSeconds(seconds));
        Play("wait 1.2");
    }
    /// Buys through the practice store, tapping its confirm or cancel.
    void Buy(const char* productId, int itemIdx, Callback<> grant = {}, bool confirm = true) {
        // The request alone grants nothing: the script waits for the confirm window, gives it half
        // a second and taps one of its buttons. The no-ads purchases pass no grant callback and
        // rely on the shop for their effect, while the package tests record the purchase through
        // the callback.
        Shop().InappPurchase(productId, itemIdx, Location::shop, std::move(grant));
        Play(std::string("until StoreConfirm\nwait 0.5\ntap ") + (confirm ? "storeBuyBtn" : "storeCancelBtn") +
             "\nwait 1");
    }
    /// The main shop's offers; the world's have their own tab.
    static std::vector<int> Offered() {
        // The list keeps the shop's own order, and the tests compare it whole, so a package in the
        // wrong place fails as much as a missing one.
        std::vector<int> rows;
        for (const auto* row : Shop().GetAssignPackageList(ShopSystem::E_SHOPPACKAGE_TYPE::MAIN))
            rows.push_back(row->idx);
        return rows;
    }
};

TEST_F(ShopStateTest, TheDaysBoxesAreChargedAtNineAndTheAdBoxCoolsDownBetweenUses) {
    EXPECT_TRUE(Saved().FreeBoxProperty.Value());
    EXPECT_EQ(Saved().AdBoxCount.Value(), 3);
    EXPECT_TRUE(Saved().FreeGemProperty.Value());
    // The starting list holds just the ad box, even though the free box is available too. The
    // property beside it reads 0 here and -1 further down, once the ad box has been used.
    EXPECT_EQ(Shop().EnableOpenBox.Items(), std::vector<int>{ShopSystem::AD_SUITCASE});
    EXPECT_EQ(Shop().EnableOpenBoxProperty.Value(), 0);

    // The free box first: the ad box stays openable.
    Shop().SetFreeBoxOpenTime(TimeSystem::GetCurTime());
    EXPECT_FALSE(Saved().FreeBoxProperty.Value());
    EXPECT_TRUE(Shop().EnableOpenBox.Contains(ShopSystem::AD_SUITCASE));
    // A restart on the same day charges nothing.
    Restart(60);
    EXPECT_FALSE(Saved().FreeBoxProperty.Value());

    // The same call now falls to the ad box, because the free one is gone: the count drops from 3
    // to 2 and the cooldown takes the box off the openable list.
    Shop().SetFreeBoxOpenTime(TimeSystem::GetCurTime());
    EXPECT_EQ(Saved().AdBoxCount.Value(), 2);
    EXPECT_FALSE(Shop().EnableOpenBox.Contains(ShopSystem::AD_SUITCASE));
    EXPECT_EQ(Shop().EnableOpenBoxProperty.Value(), -1);
    // One second more than the cooldown avoids a check exactly on its edge.
    Pass(Shop().shop_ad_suitcase_cooltime + 1);
    EXPECT_TRUE(Shop().EnableOpenBox.Contains(ShopSystem::AD_SUITCASE)) << "cooled down";

    // A second before nine nothing changes; at nine all comes back.
    Shop().SetFreeBoxOpenTime(TimeSystem::GetCurTime());
    // Starting two seconds early, the first wait ends about a second before the reset and the
    // second about a second after it. The game runs on throughout, so the refill has to come from
    // the running clock and not from a restart.
    SetNow(Shop().AdBoxResetTime.AddSeconds(-2));
    Play("wait 1");
    EXPECT_EQ(Saved().AdBoxCount.Value(), 1);
    Play("wait 2");
    EXPECT_TRUE(Saved().FreeBoxProperty.Value());
    EXPECT_EQ(Saved().AdBoxCount.Value(), 3);
    EXPECT_TRUE(Shop().EnableOpenBox.Contains(ShopSystem::AD_SUITCASE));
    // The reset must also move its own time forward, or the next day would have no refill to wait
    // for.
    EXPECT_GT(Shop().AdBoxResetTime, TimeSystem::GetCurTime());
}

// Covers the refill at start-up, where the reset time went by while the game was closed.
TEST_F(ShopStateTest, ARestartAfterNineOfALaterDayRechargesTheBoxes) {
    Shop().SetFreeBoxOpenTime(TimeSystem::GetCurTime());
    // The first call used the free box and this one takes an ad use, so neither expectation below
    // could hold without a recharge.
    Shop().SetFreeBoxOpenTime(TimeSystem::GetCurTime());
    // Measured from the game clock, so the restart lands five seconds after the reset whatever
    // time the test began at.
    const double untilNine = (Shop().AdBoxResetTime - TimeSystem::GetCurTime()).TotalSeconds();
    Restart(untilNine + 5);
    EXPECT_TRUE(Saved().FreeBoxProperty.Value());
    EXPECT_EQ(Saved().AdBoxCount.Value(), 3);
}

TEST_F(ShopStateTest, NoAdsLiteSpendsATicketForEachUseAndRefillsAtNine) {
    Buy(Manager::NoAdsLite_productID, ShopSystem::NoAdsLitePackage);
    // A fatal check, since the ticket counts below mean nothing if the purchase did not go
    // through.
    ASSERT_TRUE(Shop().NoAdsLite);
    EXPECT_EQ(Tickets(), 10);

    HUDTotal& hud = *GameRoot::UISystem().GetUI<HUDTotal>();
    // The boost button has to be put on show before the script can tap it.
    hud.ShowBoostBtn(true, false);
    Play("wait 0.2\ntap BoostBtn\nwait 1.5");
    EXPECT_EQ(Tickets(), 9);
    EXPECT_TRUE(GameRoot::BoostSystem().IsBoost.Value()) << "rewarded without an ad";
    Play("tap BoostBtn\nwait 1.5");
    EXPECT_EQ(Tickets(), 8);
    // The dim over the ad button has to be off while tickets remain. The search includes inactive
    // objects because the wanted result is an inactive one, which a plain search could miss and
    // leave a null pointer to follow.
    EXPECT_FALSE(hud.Object()
                     .FindDescendant("BoostBtn")
                     ->GetInChildren<ButtonAdsDim>(Search::IncludeInactive)
                     ->Object()
                     .IsActive());
    Play(Shot("shop-lite-tickets"));
    EXPECT_EQ(hud.Object().FindDescendant("text_BoostNoAdsLite")->Get<Label>()->Text(), "8/10");

    // Spent out: the button plays ads again, and the time to the next tickets shows.
    for (int left = 8; left > 0; --left) Play("tap BoostBtn\nwait 1.5");
    EXPECT_EQ(Tickets(), 0);
    Play("wait 0.5\n" + Shot("shop-lite-timer"));
    // The timer and the ticket counter trade places: one has to be visible in the hierarchy, the
    // other switched off.
    EXPECT_TRUE(hud.Object().FindDescendant("hudNoAdsLiteTimeComponent")->IsActiveInHierarchy());
    EXPECT_FALSE(hud.Object().FindDescendant("obj_BoostNoAdsLite")->IsActive());

    // Tickets are not topped up before nine, however often the game starts.
    Play("wait 5");
    // This restart stays before the reset time, so it shows that starting the game does not hand
    // out tickets by itself.
    Restart(60);
    EXPECT_EQ(Tickets(), 0);
    // One second past the reset, with the game running, the count goes straight from 0 back to 10.
    SetNow(Shop().AdBoxResetTime.AddSeconds(1));
    Play("wait 1.5");
    EXPECT_EQ(Tickets(), 10);
}

TEST_F(ShopStateTest, TheTopEdgeMakesRoomForTheBannerAndNoAdsTakesBothAway) {
    HUDTotal& hud = *GameRoot::UISystem().GetUI<HUDTotal>();
    SceneObject& top = *hud.Object().FindDescendant("Area_Top");
    hud.ActiveBanner(true);
    Play("wait 1\n" + Shot("shop-banner"));
    EXPECT_TRUE(GameRoot::PluginSystem().ADProp.IsShowBanner());
    // The top area moves down for the banner, and down is negative here, so a y below -99 means at
    // least that much room was made.
    EXPECT_LT(top.AnchoredPosition().y, -99);

    Buy(Manager::NoAds_productID, ShopSystem::Premium);
    EXPECT_FALSE(GameRoot::PluginSystem().ADProp.IsShowBanner());
    EXPECT_FLOAT_EQ(top.AnchoredPosition().y, 0);
    // Asking for the banner again after the purchase must not move the top area, so the layout has
    // to depend on whether a banner can come and not on the request.
    hud.ActiveBanner(true);
    EXPECT_FLOAT_EQ(top.AnchoredPosition().y, 0) << "no room for a banner that does not come";
}

TEST_F(ShopStateTest, EachCategoryOffersItsFirstPackageUntilItIsBoughtOrBoughtToday) {
    // The guest package has a category of its own; the shop's tab shows it only to a player with a visiting guest.
    constexpr int kGuestPackage = Manager::Customer_ChancePackage;
    // The discounted no-ads comes before no-ads in its category, but only from its stage on.
    EXPECT_EQ(Offered(), (std::vector<int>{1, 12, 3, kGuestPackage}));

    // Stands in for the grant a shop card would pass. The buy time is written before the package
    // is added, so whatever reacts to the new entry already sees that the daily package was bought
    // today. The callback is tied to the game's lifetime, not to the test's.
    const auto addPackage = [](int idx) {
        return Callback<>{GameRoot::Lifetime(), [idx] {
                              if (idx == 3) Saved().DailyBuyTime = TimeSystem::GetCurTime();
                              Saved().PurchasePackages.Add(idx);
                          }};
    };
    // The grant callback is passed although the purchase is cancelled, which proves that
    // cancelling keeps it from running.
    Buy("vriskorn_package_daily_1", 3, addPackage(3), false);
    EXPECT_EQ(Offered(), (std::vector<int>{1, 12, 3, kGuestPackage})) << "a cancelled purchase changes nothing";
    EXPECT_TRUE(Saved().PurchasePackages.IsEmpty());

    Buy("vriskorn_package_starter", 1, addPackage(1));
    // Package 3 leaves the offers for the rest of the day, and no other package takes its place.
    Buy("vriskorn_package_daily_1", 3, addPackage(3));
    // The starter's category goes on to its next package: the closet, then the sweet start.
    EXPECT_EQ(Offered(), (std::vector<int>{Manager::Starter3_PackageIdx, 12, kGuestPackage}));
    Buy("vriskorn_package_starter_3", Manager::Starter3_PackageIdx, addPackage(Manager::Starter3_PackageIdx));
    EXPECT_EQ(Offered(), (std::vector<int>{13, 12, kGuestPackage}));
    // The daily package comes back on the next calendar day.
    SetNow(TimeSystem::GetCurTime().Date().AddDays(1).AddSeconds(60));
    // No purchase happens after the jump, so the offers are rebuilt by hand for the new date.
    Shop().AssignPackage();
    EXPECT_EQ(Offered(), (std::vector<int>{13, 12, 3, kGuestPackage}));

    // With no-ads lite the upgrade takes no-ads' place, until it is bought.
    Buy(Manager::NoAdsLite_productID, ShopSystem::NoAdsLitePackage);
    Shop().AssignPackage();
    // 56 stands exactly where 12 was, while the other three entries keep their places.
    EXPECT_EQ(Offered(), (std::vector<int>{13, 56, 3, kGuestPackage}));
    Buy(Manager::NoAds_Lite_Upgrade_productID, ShopSystem::NoAdsLiteUpgradePackage);
    EXPECT_TRUE(Shop().NoAds);
    // Looks for the bought upgrade alone, leaving open what the category offers after it.
    EXPECT_EQ(std::ranges::count(Offered(), ShopSystem::NoAdsLiteUpgradePackage), 0);
}

TEST_F(ShopStateTest, BuyingNoAdsCountsForTheWholeFamilyAndTheStartersHideEachOtherOneWay) {
    ShopData& saved = Saved();
    // Pairs a bought package with the ones that then count as bought. The starters work in one
    // direction: 23 covers 31 and 1, 31 covers 1, and 1 covers nothing but itself.
    const std::pair<int, std::vector<int>> cases[] = {
        {12, {12, 26, 39}},
        {23, {1, 31, 23}},
        {31, {1, 31}},
        {1, {1}},
    };
    for (const auto& [bought, hidden] : cases) {
        // Emptied for each case, so that the answers come from a single purchase and not from
        // those of earlier rows.
        saved.PurchasePackages.Clear();
        saved.PurchasePackages.Add(bought);
        for (const int asked : {1, 12, 23, 26, 31, 39}) {
            // With 31 bought, asking for 1 expects true because it is in the hidden list, and
            // asking for 23 expects false.
            const bool expect = std::ranges::find(hidden, asked) != hidden.end();
            EXPECT_EQ(Shop().IsPurchasePackagesContains(asked), expect) << bought << " bought, asking " << asked;
        }
    }
}

TEST_F(ShopStateTest, ASalesFlagsComeAndGoWithItsDatesAndItsNoAdsSellsInIt) {
    SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    struct Moment {
        const char* at;
        bool sale, noAds, piggy, seller;
        // Counted from 0 on the sale's first day. The -1 rows lie outside a sale, and their day is
        // not compared.
        int day;
    };
    // The calendar's windows around the start: the special sale on the first Friday, a plain one two weeks on.
    const Moment moments[] = {
        {"2026-03-05 23:59:50", false, false, false, false, -1},
        {"2026-03-06 00:00:01", true, true, true, true, 0},
        {"2026-03-07 01:00:00", true, true, true, true, 1},
        {"2026-03-10 00:00:01", false, false, false, false, -1},
        {"2026-03-20 00:00:01", true, false, true, true, 0},
        {"2026-03-24 00:00:01", false, false, false, false, -1},
    };
    // The walk starts ten seconds before the first window, and the dates are checked once by hand
    // so that the card below is created with the sale off.
    SetNow(*DateTime::Parse(moments[0].at));
    sale.CheckDate();
    // A card that shows its sale look while the sale's no-ads runs.
    SceneObject& card = Templates::InstantiateText(R"(<Object class="BlackFridayChanger" isNoAds="true"
        defaultObject="plain" changeObject="onSale"><Object id="plain"/><Object id="onSale"/></Object>)");
    for (const Moment& moment : moments) {
        SetNow(*DateTime::Parse(moment.at));
        // No date check is called inside the loop: the sale has to notice the new date by itself
        // within this wait.
        Play("wait 1.2");
        EXPECT_EQ(sale.IsSpecialSale.Value(), moment.sale) << moment.at;
        EXPECT_EQ(sale.IsNoAds.Value(), moment.noAds) << moment.at;
        EXPECT_EQ(sale.IsPiggy.Value(), moment.piggy) << moment.at;
        EXPECT_EQ(sale.IsSeller.Value(), moment.seller) << moment.at;
        EXPECT_EQ(card.FindDescendant("onSale")->IsActive(), moment.noAds) << moment.at;
        // Together with the line above, this asks for exactly one of the two looks. In the plain
        // sale the card stays on its plain look, because it follows the no-ads flag and not the
        // sale as a whole.
        EXPECT_NE(card.FindDescendant("plain")->IsActive(), moment.noAds) << moment.at;
        if (moment.sale) {
            EXPECT_EQ(sale.GetDay(), moment.day) << moment.at;
        }
        EXPECT_EQ(sale.RemainTimeProperty.Value() > 0, moment.sale) << moment.at;
        if (moment.day == 1) {
            EXPECT_TRUE(sale.IsMultiRevenuePackageDay());
        }
    }
    // In the special window the sale's no-ads is bought with its index, and gives no-ads.
    SetNow(*DateTime::Parse("2026-03-07 12:00:00"));
    sale.CheckDate();
    const int saleIdx = ProjectUtility::IsSpecialSale(SpecialSaleSystem::Key_NOADS);
    EXPECT_EQ(saleIdx, 1);
    // Called directly because Buy has no parameter for the sale index, which goes in last, after
    // two empty arguments.
    Shop().InappPurchase(SpecialSaleSystem::Key_NOADS, ShopSystem::Premium, Location::premium, {}, {}, saleIdx);
    Play("until StoreConfirm\nwait 0.5\ntap storeBuyBtn\nwait 1");
    EXPECT_TRUE(Shop().NoAds);
    // The purchase was requested with the sale's key, yet it is recorded under the product ID of
    // no-ads.
    EXPECT_TRUE(GameRoot::UserData().BuyInappIds.Contains(Manager::NoAds_productID));
}

TEST_F(ShopStateTest, OneLaunchPackageADayAndTheFirstDiscountShowingAlwaysAllowed) {
    using Manager = Morvasta::InAppPurchaseManager;
    // False lets the package show, and asking uses up the day's turn, so the order of these calls
    // matters. NoAds takes the turn, Starter is then refused, and the discount still gets one
    // showing of its own before it is refused too.
    EXPECT_FALSE(ProjectUtility::CheckOneDayPackage(Manager::NoAds_PackageIdx));
    EXPECT_TRUE(ProjectUtility::CheckOneDayPackage(Manager::Starter_PackageIdx));
    EXPECT_EQ(GameRoot::UserData().GetRecordValue(Config::RecordKeys::ShowStarterPackage), 1);
    EXPECT_FALSE(ProjectUtility::CheckOneDayPackage(Manager::NoAds_Discount_PackageIdx));
    EXPECT_TRUE(ProjectUtility::CheckOneDayPackage(Manager::NoAds_Discount_PackageIdx));
}

TEST_F(ShopStateTest, AGemPackBoughtBeforeItWasCountedCountsOnce) {
    GameRoot::UserData().BuyInappIds.Add("vriskorn_gem_1");
    // The result is how many promotional purchases are left out of the 2 passed in. The pack is
    // already among the bought IDs, so 2 - 1 = 1. The repeated call must not count that purchase
    // again, and the pack not bought keeps its full 2.
    EXPECT_EQ(ProjectUtility::GetShopCashPromotionCount("vriskorn_gem_1", 2), 1);
    EXPECT_EQ(ProjectUtility::GetShopCashPromotionCount("vriskorn_gem_1", 2), 1);
    EXPECT_EQ(ProjectUtility::GetShopCashPromotionCount("vriskorn_gem_2", 2), 2);
}

TEST_F(ShopStateTest, BeingShortOfGemsBeforeTheShopOpensSaysSo) {
    bool closed = false;
    ProjectUtility::InsufficientGem(50, Location::treat, {GameRoot::Lifetime(), [&closed] { closed = true; }});
    // The screen is read while the toast is up, and the long wait after it gives the toast time to
    // close and the callback time to set the flag.
    const std::string screen = Play("until PopupToastmessage\nwait 0.3\nscreen\n" + Shot("shop-toast") + "\nwait 5");
    EXPECT_NE(screen.find("Not enough gems yet."), std::string::npos) << screen;
    EXPECT_TRUE(closed);
}

TEST(ShopPrices, APriceIsRewrittenInTheStoresOwnStyle) {
    // Each row holds the store's text, the new amount and the expected text. Currency sign, its
    // side and its spacing stay. In "1.234,56 €" the comma marks the decimals, so 2469.12 becomes
    // "2.469,12 €". The dot in "Rp 15.000" has three digits after it and counts as grouping, so
    // 30000 comes out as "Rp 30,000". A text without digits, such as "free", is returned as it is.
    const std::tuple<const char*, double, const char*> cases[] = {
        {"$4.99", 9.98, "$9.98"},
        {"₩1,200", 2400, "₩2,400"},
        {"1.234,56 €", 2469.12, "2.469,12 €"},
        {"15,99 zł", 31.98, "31,98 zł"},
        {"Rp 15.000", 30000, "Rp 30,000"},
        {"¥1500", 3000, "¥3,000"},
        {"4,99\u00A0€", 9.98, "9,98\u00A0€"},
        {"1\u202F234,56\u00A0€", 2469.12, "2.469,12\u00A0€"},
        {"free", 2, "free"},
        {"", 2.5, "2.5"},
    };
    for (const auto& [text, amount, expected] : cases) {
        EXPECT_EQ(ProjectUtility::ReplaceLocalizedPriceAmount(text, amount), expected) << text;
    }
}

}  // namespace
