/*
 * Boots a game, opens the shop's premium tab or the compact no-ads popup, and checks which offers
 * appear and what a purchase or an ad reward changes. Each test first shapes the player's state
 * through GameRoot (no-ads ownership, today's ad count, stage, a running limited package), then
 * drives the screen with Play scripts and reads the result from the driver and the save. The order
 * matters: the state is set before the page opens, so the tab is built from it.
 */
#include <string>

#include "engine/scene/SceneObject.h"
#include "game/ads/EcpmAdsSystem.h"
#include "game/ads/PopupShopPremium.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

class PremiumTabScenarioTest : public GameTest {
protected:
    void SetUp() override {
        // The settings go in before Boot so that the game starts with them.
        options.app.settings = {"ads.seconds=1"};
        Boot();
    }
    // Opening is a request with a callback: the callback turns the page to its premium contents,
    // and the script then waits until those contents exist plus two seconds. Tests that need a
    // special state must set it before calling this.
    void OpenPremium() {
        GameRoot::UISystem().OpenUI<PageShop>(
            {GameRoot::Lifetime(), [](PageShop& page) { page.SetFocusContents(PageShop::ShopContentsType::Premium); }});
        Play("until PremiumContents\nwait 2");
    }
    static int Daily() { return GameRoot::UserData().GetRecordValue(Config::RecordKeys::EcpmDailyCount); }
};

TEST_F(PremiumTabScenarioTest, ANoAdsOwnersLadderPaysEachStepOnceUpToTheSharedCap) {
    GameRoot::ShopSystem().NoAds = true;
    const int most = GameRoot::EcpmAdsSystem().define_MaxCount;
    // Two steps are left below the cap. The tap on btn_Reward takes the count from most - 2 to
    // most - 1, and the RecordWatch call further down takes it to most, where obj_Refresh replaces
    // obj_Reward.
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::EcpmDailyCount, most - 2);
    OpenPremium();
    Play(Shot("premium_noads"));
    // Read after the page has opened, so the difference below holds just what the one collected ad
    // paid.
    const int gems = GameRoot::UserData().Cash.Value();
    Play("tap btn_Reward\nuntil AdStandIn\nwait 2\ntap collectBtn\ngone AdStandIn\nwait 2");
    EXPECT_EQ(GameRoot::UserData().Cash.Value() - gems, GameRoot::EcpmAdsSystem().define_GemValue);
    EXPECT_EQ(Daily(), most - 1);
    // The HUD's offer counts towards the same cap: once it is reached the button pays nothing more.
    GameRoot::EcpmAdsSystem().RecordWatch("hud");
    Play("wait 2\n" + Shot("premium_done"));
    EXPECT_FALSE(driver->IsShown("obj_Reward"));
    EXPECT_TRUE(driver->IsShown("obj_Refresh"));
}

TEST_F(PremiumTabScenarioTest, APlayerWithAdsIsOfferedNoAds) {
    OpenPremium();
    Play(Shot("premium_ads"));
    EXPECT_TRUE(driver->IsShown("btn_Info"));
    EXPECT_FALSE(driver->IsShown("btn_Reward"));
    Play("tap btn_Info\nuntil PagePackage\ntap PagePackage/closeBtn\ngone PagePackage");
}

TEST_F(PremiumTabScenarioTest, WhileItsOfferRunsTheDiscountedNoAdsStandsBesideTheFullPrice) {
    // Puts the player on the stage the table names for the discount; without that entry the stage
    // becomes 0.
    GameRoot::UserData().mainData->StageData.StageIdx = Morvasta::Define::ValueOr("premium_discount_on_stage", 0);
    GameRoot::UserData().LimitPackageData.StartLimitPackage(ShopSystem::PremiumDiscount, {}, E_SHOPPACKAGE_TYPE::MAIN);
    OpenPremium();
    Play(Shot("premium_noads_discount"));
    EXPECT_TRUE(driver->IsShown("text_NoadsDiscount_TagPrice"));
    EXPECT_TRUE(driver->IsShown("text_NoadsDiscount_Price"));
    // Full no-ads is not discounted itself, so it shows no list price of its own.
    EXPECT_FALSE(driver->IsShown("text_BeforeNoads_TagPrice"));
}

TEST_F(PremiumTabScenarioTest, TheCompactNoAdsOfferBuysNoAdsAndLeadsToItsPage) {
    GameRoot::UISystem().OpenUI<PopupShopPremium>();
    Play("until PopupShopPremium\nwait 1\n" + Shot("popup_shop_premium"));
    // The popup advertises a full day's reward, the gems of one ad times the daily count. With 10
    // gems and 5 ads, for example, the screen's description would have to contain "50 gems".
    const int daily = Morvasta::Define::ValueOr("ads_reward_ecpm_gem_value", 0) *
                      Morvasta::Define::ValueOr("ads_reward_ecpm_max_count", 0);
    EXPECT_NE(driver->DescribeScreen().find(std::to_string(daily) + " gems"), std::string::npos);
    EXPECT_TRUE(driver->IsShown("$4.99"));
    Play("tap btn_Detail\nuntil PagePackage\nwait 1\n" + Shot("detail") +
         "\ntap PagePackage/closeBtn\ngone PagePackage\nwait 1");
    EXPECT_TRUE(driver->IsShown("PopupShopPremium")) << "without a purchase the popup stays";

    // Buying goes through the store's own question; the popup closes on the purchase, whereas the
    // detour to the detail page above left it open.
    Play("tap btn_Buy\nuntil StoreConfirm\ntap storeBuyBtn\nuntil PopupPurchaseDone\nwait 1");
    EXPECT_TRUE(GameRoot::ShopSystem().NoAds);
    EXPECT_FALSE(driver->IsShown("PopupShopPremium"));
    EXPECT_EQ(GameRoot::UserData().ShopData.LastPurchasePackage.Value(), ShopSystem::Premium);
}

TEST_F(PremiumTabScenarioTest, TheCompactOffersNoAdsIsOwnedEvenWhenTheGameReloadedWhileTheStoreAsked) {
    GameRoot::UISystem().OpenUI<PopupShopPremium>();
    Play("until PopupShopPremium\nwait 1\ntap btn_Buy\nuntil StoreConfirm\nwait 0.5");
    // A reload takes the popup with it.
    ProjectUtility::ReLoadGame(false);
    // The store's question outlives the reload, so it is answered here with its popup already
    // gone. The wait for HUDTotal makes sure the reloaded game is up before ownership is read.
    Play("wait 1\ntap storeBuyBtn\ngone StoreConfirm\nuntil HUDTotal 20\nwait 2");
    EXPECT_TRUE(GameRoot::ShopSystem().NoAds);
    EXPECT_EQ(GameRoot::UserData().ShopData.LastPurchasePackage.Value(), ShopSystem::Premium);
}

TEST_F(PremiumTabScenarioTest, ItsCarouselShowsOneOfferAtATime) {
    // From the stage of no-ads lite the carousel turns between it and the full no-ads.
    GameRoot::UserData().mainData->StageData.StageIdx = Morvasta::Define::Value("noads_lite_on_stage") + 2;
    OpenPremium();
    const SceneObject& tab = GameRoot::UISystem().GetUI<PageShop>()->Object();
    // Looks at the whole hierarchy, so an offer under a hidden parent counts as not shown. The
    // lambda refers to the open page's object and must not be used after that page closes.
    const auto shown = [&tab](const char* name) { return tab.FindDescendant(name)->IsActiveInHierarchy(); };
    int lite = 0, full = 0;
    // Sixteen looks half a second apart cover about eight seconds of turning. In each, exactly one
    // of the two offers may be active, and over the whole span both must have had a turn.
    for (int step = 0; step < 16; ++step) {
        Play("wait 0.5");
        EXPECT_NE(shown("obj_NoAdsLite"), shown("pack_Noads")) << "at " << step * 0.5 << " s";
        lite += shown("obj_NoAdsLite");
        full += shown("pack_Noads");
    }
    EXPECT_GT(lite, 0);
    EXPECT_GT(full, 0);
    Play(Shot("premium_carousel"));
}

TEST_F(PremiumTabScenarioTest, TheCarouselOpensOnTheDiscountedNoAdsWhileItsOfferRuns) {
    GameRoot::UserData().mainData->StageData.StageIdx = Morvasta::Define::Value("noads_lite_on_stage") + 2;
    // Opens the tab, notes which offer is in front, and closes the page again, so each call sees a
    // fresh opening rather than a carousel already turning. The answer is a C string, hence the
    // comparisons by content with EXPECT_STREQ.
    const auto first = [this] {
        OpenPremium();
        const SceneObject& tab = GameRoot::UISystem().GetUI<PageShop>()->Object();
        const bool lite = tab.FindDescendant("obj_NoAdsLite")->IsActiveInHierarchy();
        const bool full = tab.FindDescendant("pack_Noads")->IsActiveInHierarchy();
        EXPECT_NE(lite, full);
        Play("tap PageShop/closeBtn\ngone PageShop");
        return lite ? "lite" : "no-ads";
    };
    // The cheaper offer leads; a running discount puts the discounted no-ads first, and its end the lite again.
    EXPECT_STREQ(first(), "lite");
    GameRoot::UserData().LimitPackageData.StartLimitPackage(ShopSystem::PremiumDiscount, {}, E_SHOPPACKAGE_TYPE::MAIN);
    EXPECT_STREQ(first(), "no-ads");
    // Asked a second time to show that the discount leads on each opening while it runs, not just
    // on the first.
    EXPECT_STREQ(first(), "no-ads");
    PackageData& discount =
        *GameRoot::UserData().LimitPackageData.GetLimitPackage(ShopSystem::PremiumDiscount)->packageData;
    // Ends the offer at once instead of waiting it out: the end moves to the present and the
    // remaining time to zero.
    discount.EndTime = TimeSystem::GetCurTime();
    discount.RemainTimeProperty = 0;
    EXPECT_STREQ(first(), "lite");
}

}  // namespace
