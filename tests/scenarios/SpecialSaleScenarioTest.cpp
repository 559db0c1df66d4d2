/*
 * Plays a limited-time sale from start to finish by sending scripted taps and waits to a booted
 * game, then checks the save data, the sale system and the live page objects. The tests start from
 * the state SetUp leaves: a saved game past its tutorials, restarted on the sale's second day with
 * the opening package page closed. Each then opens the sale or the wardrobe by script and compares
 * gem counts, offers and visible parts before and after. The tall Korean fixture reuses that path
 * with another screen height and restarts once more after changing the language.
 */
#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/CollectionRecords.h"
#include "game/save/records/LimitPackageData.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/shop/ui/PagePackage.h"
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
        // The options have to be filled in before Boot, which starts the game with them.
        options.height = height;
        options.now = DateTime{2026, 3, 7, 10, 30};
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.StageIdx = 11;
        for (int order = 1; order <= 7; ++order) user.mainData->UpdatedData.Add(order);
        for (int tutorial = 1; tutorial <= 33; ++tutorial) {
            GameRoot::TutorialSystem().TutoClear(std::to_string(tutorial));
        }
        // The progress is written to the save before Restart, so the game comes up again as one
        // that already has it.
        user.Save(true);
        Restart();
        // The restarted game opens a package page by itself; it is closed here so that the tests'
        // first taps reach the screen beneath.
        Play("until PagePackage\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage\nwait 1.5");
    }

    int height = 1280;

    // Looked up on each call, so no test keeps a page reference across a restart or reload.
    static PageSpecialSale& Page() { return *GameRoot::UISystem().GetUI<PageSpecialSale>(); }
    // Finds a cell by its data's idx, not by its position in the list, and skips empty entries.
    // The result is null when no cell has that idx, and the tests dereference it at once, so ask
    // only for offers the page holds.
    static const ItemSpecialSale* Cell(int idx) {
        for (const auto& item : Page().Items()) {
            if (item && item->Data()->idx == idx) return item.Get();
        }
        return nullptr;
    }
    // A part that doesn't exist counts as not shown, just like an inactive one. A renamed part
    // would therefore still satisfy an EXPECT_FALSE; only the EXPECT_TRUE checks prove that the
    // name is right.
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
    // The store's confirmation is still up after the reload, so the purchase is completed in a
    // game that no longer has the page it began on.
    Play("wait 1\ntap storeBuyBtn\ngone StoreConfirm\nuntil PopupPurchaseDone 20\nwait 1");
    // Exact equality catches both failures: a lost grant leaves the count at gems, a repeated one
    // adds element_count1 twice.
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), gems + Morvasta::ShopPackage::GetData(61)->element_count1) << "once";
    EXPECT_TRUE(GameRoot::UserData().BuyInappIds.Contains("vriskorn_sale_day_2"));
}

TEST_F(SpecialSaleScenarioTest, OnlyTodaysOfferBuysAndTheGiftComesOnceAllAreBought) {
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    ASSERT_TRUE(sale.IsSpecialSale.Value());
    // Days count from zero: 7 March is day 1 of a sale that began on the 6th. Cell 1 is therefore
    // today's, while its product id ends in day_2.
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
    // The cell is looked up again, so the check doesn't rely on the earlier reference outliving
    // the purchase.
    EXPECT_TRUE(Shows(*Cell(1), "soldOutObj"));
    EXPECT_FALSE(sale.CheckCurBundleAllBuy());

    // Once every offer is owned the gift unlocks, and is taken once.
    auto& bought = GameRoot::UserData().BuyInappIds;
    // Together with day_2, bought above, these seven complete the set. Adding the ids directly
    // skips the store, so no gems are granted and the open page isn't told.
    for (const char* product : {"vriskorn_sale_day_1", "vriskorn_sale_day_3", "vriskorn_sale_day_4",
                                "vriskorn_permanent_revenuex2_blackfriday", "vriskorn_sale_soft", "vriskorn_sale_chest",
                                "vriskorn_sale_jar"}) {
        if (!bought.Contains(product)) bought.Add(product);
    }
    ASSERT_TRUE(sale.CheckCurBundleAllBuy());
    EXPECT_FALSE(GameRoot::GameNotification().IsOn(Category::SpecialSaleAllBuyGift));
    // The notification is still off although all offers are owned; this refresh is what turns it
    // on.
    Page().RefreshAllBuyGift();
    EXPECT_TRUE(GameRoot::GameNotification().IsOn(Category::SpecialSaleAllBuyGift)) << "the gift waits";
    const int beforeGift = GameRoot::UserData().Cash.Value();
    Play("wait 0.5\n" + Shot("sale_gift") + "\ntap allBuyGiftBtn\nwait 3");
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), beforeGift + sale.curInfo->purchase_reward_count);
    // The second tap is measured against the same beforeGift, so a gift paid twice would show up
    // here.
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
    // The page must survive a wait within the same day first, so that its closing below can be put
    // down to the date change.
    EXPECT_TRUE(Page().IsShown());
    // 48600 seconds are 13 hours 30 minutes; counted from the 10:30 start, they carry the clock to
    // midnight, and the waits already played push it past.
    Play("away 48600\ngone PageSpecialSale 3");
}

TEST_F(SpecialSaleScenarioTest, TheSalesCostumePackagesOfferTwoOfTheBestCostumeAndOpenFromTheWardrobe) {
    UserDataSystem& user = GameRoot::UserData();
    LimitPackageData& offers = user.LimitPackageData;
    const auto costumes = [](std::initializer_list<std::array<int, 3>> made) {
        std::vector<std::shared_ptr<CostumeData>> list;
        for (const auto& [idx, grade, level] : made) {
            auto costume = std::make_shared<CostumeData>();
            costume->CostumeIdx = idx;
            costume->CostumeGrade = grade;
            costume->CostumeLevel = level;
            list.push_back(costume);
        }
        return list;
    };
    struct Case {
        std::vector<std::shared_ptr<CostumeData>> gained;
        int package;
        int costume;  // the one the package doubles
        // The grade expected on the rewards, which differs from that of the gained costume: 4 for
        // a gained grade 6, 7 for a gained grade 10.
        int grade;
    };
    // Below the legendary the best is the highest grade at its highest level; from it, the first of the highest grade
    // up to the tenth.
    const Case cases[] = {
        {costumes({{101, 4, 3}, {102, 6, 2}, {103, 6, 5}}), ShopSystem::BlackFriday_1, 103, 4},
        {costumes({{201, 8, 1}, {202, 10, 1}, {203, 10, 4}}), ShopSystem::BlackFriday_2, 202, 7},
    };
    // In the first case 102 and 103 tie at grade 6 and level 5 beats level 2, so 103 is doubled.
    // In the second 202 and 203 tie at grade 10 and 202 wins by coming first, despite its lower
    // level; the order of the list matters there. Both cases run on one save, so the first package
    // has to last until the wardrobe step.
    for (const Case& c : cases) {
        // The package must be absent beforehand, or finding it later would not show that these
        // costumes brought it.
        ASSERT_FALSE(offers.IsFindLimitPackage(c.package, false));
        user.AddCostume(c.gained, 0);
        Play("wait 1");
        if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 0.5");
        ASSERT_TRUE(offers.IsFindLimitPackage(c.package, true)) << c.package;
        const auto& extra = offers.GetLimitPackage(c.package)->list_RewardData;
        // Checked before the loop, which would pass without comparing anything if the list were
        // empty.
        ASSERT_EQ(extra.size(), 2u) << c.package;
        for (const GameRewardData& reward : extra) {
            EXPECT_EQ(std::tuple(reward.type, reward.idx, reward.grade),
                      std::tuple(static_cast<int>(Config::RewardType::Costume), c.costume, c.grade))
                << c.package;
        }
    }
    // Its button on the wardrobe, after the two first-costume packages, opens the first one.
    Play("until ItemBtn\ntap ItemBtn\nuntil PageCostume\nwait 1");
    if (driver->IsShown("PagePackage")) Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 0.5");
    Play(Shot("sale_costume_buttons") + "\ntap PageCostume/list_btnLimitPack#3\nuntil PagePackage 5\nwait 1\n" +
         Shot("sale_costume_offer"));
    EXPECT_EQ(GameRoot::UISystem().GetShownUI<PagePackage>()->PackageIdx, ShopSystem::BlackFriday_1);
}

/// The same on a tall phone, in Korean.
class TallKoreanShopTest : public SpecialSaleScenarioTest {
protected:
    // The constructor runs before SetUp, which copies height into the options; set any later, it
    // would miss the boot.
    TallKoreanShopTest() { height = 1680; }
};

TEST_F(TallKoreanShopTest, TheHudsPackageButtonsThePackagesTabAndTheSalePageHold) {
    // The language is saved and the game restarted, so the screens are built in Korean from the
    // start.
    GameRoot::UserData().Language = Config::Language::ko;
    GameRoot::UserData().Save(true);
    Restart();
    Play("until btn_BlackFriday\nwait 2\n" + Shot("hud_ko_1680"));
    // Opened from code, not by a tap, so that the callback can choose the packages tab.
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
            // Only the left and right edges are compared, and a label that exactly touches an edge
            // still passes.
            EXPECT_TRUE(area.min.x >= screen.min.x && area.max.x <= screen.max.x) << label->Text() << " runs off";
        }
    }
}

}  // namespace
