#include <string>

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/shop/ui/SpecialSale.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "support/GameTest.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;

/// The sale's second day: the calendar's Cat Friday runs from Friday 6 March.
class SpecialSaleScenarioTest : public GameTest {
protected:
    void SetUp() override {
        options.height = height;
        options.now = DateTime{2026, 3, 7, 10, 30};
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.StageIdx = 11;
        for (int order = 1; order <= 7; ++order) user.mainData->UpdatedData.Add(order);
        for (int tutorial = 1; tutorial <= 33; ++tutorial) {
            GameRoot::TutorialSystem().TutoClear(std::to_string(tutorial));
        }
        user.Save(true);
        Restart();
        Play("until PagePackage\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage\nwait 1.5");
    }

    int height = 1280;

    static PageSpecialSale& Page() { return *GameRoot::UISystem().GetUI<PageSpecialSale>(); }
    static const ItemSpecialSale* Cell(int idx) {
        for (const auto& item : Page().Items()) {
            if (item && item->Data()->idx == idx) return item.Get();
        }
        return nullptr;
    }
    static bool Shows(const ItemSpecialSale& cell, std::string_view part) {
        const SceneObject* object = cell.Object().FindDescendant(part);
        return object && object->IsActiveInHierarchy();
    }
};

TEST_F(SpecialSaleScenarioTest, TodaysOfferIsGrantedOnceEvenWhenTheGameReloadedWhileTheStoreAsked) {
    Play("until btn_BlackFriday\ntap btn_BlackFriday\nuntil PageSpecialSale\nwait 1");
    const int gems = GameRoot::UserData().Cash.Value();
    Play("tap 1/buyBtn\nuntil StoreConfirm\nwait 0.5");
    // A reload takes the sale's page with it.
    ProjectUtility::ReLoadGame(false);
    Play("wait 1\ntap storeBuyBtn\ngone StoreConfirm\nuntil PopupPurchaseDone 20\nwait 1");
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), gems + Morvasta::ShopPackage::GetData(61)->element_count1) << "once";
    EXPECT_TRUE(GameRoot::UserData().BuyInappIds.Contains("vriskorn_sale_day_2"));
}

TEST_F(SpecialSaleScenarioTest, OnlyTodaysOfferBuysAndTheGiftComesOnceAllAreBought) {
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    ASSERT_TRUE(sale.IsSpecialSale.Value());
    ASSERT_EQ(sale.GetDay(), 1);
    Play("until btn_BlackFriday\ntap btn_BlackFriday\nuntil PageSpecialSale\nwait 1\n" + Shot("sale_page"));

    // Yesterday's offer is gone, tomorrow's waits for its day, today's stands apart and buys.
    const ItemSpecialSale& yesterday = *Cell(0);
    const ItemSpecialSale& today = *Cell(1);
    const ItemSpecialSale& tomorrow = *Cell(2);
    EXPECT_TRUE(Shows(yesterday, "timeOverObj"));
    EXPECT_FALSE(Shows(yesterday, "buyBtn"));
    EXPECT_FALSE(Shows(tomorrow, "buyBtn"));
    EXPECT_TRUE(Shows(tomorrow, "remainTimeObj"));
    EXPECT_EQ(today.Object().Parent()->Name(), "todayRoot");
    EXPECT_TRUE(Shows(today, "buyBtn"));
    // The fixed offers buy all sale long, at their sale product's price.
    EXPECT_TRUE(Shows(*Cell(10), "buyBtn"));

    const int gems = GameRoot::UserData().Cash.Value();
    Play(
        "tap 1/buyBtn\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\nuntil PopupPurchaseDone\nwait 1\n"
        "tap PopupPurchaseDone/closeBtn\ngone PopupPurchaseDone\nwait 0.5\n" +
        Shot("sale_bought"));
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), gems + Morvasta::ShopPackage::GetData(61)->element_count1);
    EXPECT_TRUE(Shows(*Cell(1), "soldOutObj"));
    EXPECT_FALSE(sale.CheckCurBundleAllBuy());

    // Once every offer is owned the gift unlocks, and is taken once.
    auto& bought = GameRoot::UserData().BuyInappIds;
    for (const char* product : {"vriskorn_sale_day_1", "vriskorn_sale_day_3", "vriskorn_sale_day_4",
                                "vriskorn_permanent_revenuex2_blackfriday", "vriskorn_sale_soft", "vriskorn_sale_chest",
                                "vriskorn_sale_jar"}) {
        if (!bought.Contains(product)) bought.Add(product);
    }
    ASSERT_TRUE(sale.CheckCurBundleAllBuy());
    EXPECT_FALSE(GameRoot::GameNotification().IsOn(Category::SpecialSaleAllBuyGift));
    Page().RefreshAllBuyGift();
    EXPECT_TRUE(GameRoot::GameNotification().IsOn(Category::SpecialSaleAllBuyGift)) << "the gift waits";
    const int beforeGift = GameRoot::UserData().Cash.Value();
    Play("wait 0.5\n" + Shot("sale_gift") + "\ntap allBuyGiftBtn\nwait 3");
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), beforeGift + sale.curInfo->purchase_reward_count);
    Play("tap allBuyGiftBtn\nwait 3");
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), beforeGift + sale.curInfo->purchase_reward_count);
    EXPECT_TRUE(sale.CheckCurBundleAllBuyAndGiftReceive());
    EXPECT_FALSE(GameRoot::GameNotification().IsOn(Category::SpecialSaleAllBuyGift));
    Play("tap PageSpecialSale/closeBtn\ngone PageSpecialSale\nwait 1");
    EXPECT_EQ(Play("screen").find("btn_BlackFriday"), std::string::npos) << "the sale's button goes with its gift";
}

TEST_F(SpecialSaleScenarioTest, APageLeftOpenClosesAtMidnight) {
    Play("until btn_BlackFriday\ntap btn_BlackFriday\nuntil PageSpecialSale\nwait 1");
    // 13:30 to midnight.
    Play("wait 2");
    EXPECT_TRUE(Page().IsShown());
    Play("away 48600\ngone PageSpecialSale 3");
}

/// The same on a tall phone, in Korean.
class TallKoreanShopTest : public SpecialSaleScenarioTest {
protected:
    TallKoreanShopTest() { height = 1680; }
};

TEST_F(TallKoreanShopTest, TheHudsPackageButtonsThePackagesTabAndTheSalePageHold) {
    GameRoot::UserData().Language = Config::Language::ko;
    GameRoot::UserData().Save(true);
    Restart();
    Play("until btn_BlackFriday\nwait 2\n" + Shot("hud_ko_1680"));
    GameRoot::UISystem().OpenUI<PageShop>(
        {GameRoot::Lifetime(), [](PageShop& page) { page.FocusContents = PageShop::ShopContentsType::Package; }});
    Play("until PageShop\nwait 1\n" + Shot("packages_ko_1680"));
    EXPECT_NE(Play("screen").find("패키지"), std::string::npos);
    Play("tap PageShop/closeBtn\ngone PageShop\ntap btn_BlackFriday\nuntil PageSpecialSale\nwait 1\n" +
         Shot("sale_ko_1680"));
    // Nothing of the sale's cells runs off the screen's sides.
    const Rect screen{{0, 0}, Screen::Size()};
    for (const auto& item : Page().Items()) {
        for (const Label* label : item->Object().GetAllInChildren<Label>()) {
            const Rect area = Canvas::ScreenRect(label->Object());
            EXPECT_TRUE(area.min.x >= screen.min.x && area.max.x <= screen.max.x) << label->Text() << " runs off";
        }
    }
}

}  // namespace
