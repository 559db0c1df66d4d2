/*
 * Plays the shop's world area, a limited package's button, the box mark on the shop button and the
 * earnings offer in a booted game, and checks both what the screen shows and what the player's
 * data holds. The fixture builds a player, saves and restarts, so a test begins in a running game
 * with the package page closed. Scripts given to Play, one command to a line, do the tapping and
 * waiting; between them the tests read or change the live data through GameRoot. Tests of the
 * world area call OpenWorldArea first, because its cards are looked up on the open shop page.
 */
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigEnums.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/HudPackage.h"
#include "game/shop/ui/PackageAddOns.h"
#include "game/shop/ui/PagePackage.h"
#include "game/shop/ui/PageShop.h"
#include "game/shop/ui/ShopContentsWorld.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

constexpr int kTickets = static_cast<int>(Config::ItemIdx::DailyAdventureTicket);
constexpr int kJelly = static_cast<int>(Config::ItemIdx::DailyAdventureReward);

/// Stage 14, past the daily adventure's opening, where the shop's world area opens.
class WorldShopScenarioTest : public GameTest {
protected:
    // The stage, the tutorials and the gems are written into the first boot's data and saved
    // before Restart, so the game that the tests see starts up with them.
    void SetUp() override {
        options.height = height;
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.StageIdx = 14;
        for (int tutorial = 1; tutorial <= 33; ++tutorial)
            GameRoot::TutorialSystem().TutoClear(std::to_string(tutorial));
        // Enough for one ticket at 60 with 40 left over, which is too little for the card after
        // it; the gem counts expected below rest on this figure.
        user.Cash = 100;
        user.Save(true);
        Restart();
        // The package page comes up after the restart and would be in the way of the buttons the
        // tests tap, so it is closed first.
        Play("until PagePackage\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage\nwait 1");
    }

    // SetUp reads this, and GoogleTest calls SetUp after the constructors, so a derived fixture
    // can change it in its constructor.
    int height = 1280;

    static int Gems() { return GameRoot::UserData().Cash.Value(); }
    static int Items(int idx) { return GameRoot::UserData().GetItemData(idx)->ItemCount(); }
    // Needs PageShop open, as OpenWorldArea leaves it. Here i counts the goods from 0, while
    // buyBtn#n in a script counts buttons over the whole page: buyBtn#4 belongs to Card(0) and
    // buyBtn#9 to Card(5).
    static const ItemShopWorldMap& Card(int i) {
        auto* tab = static_cast<ShopContentsWorldMap*>(
            GameRoot::UISystem().GetUI<PageShop>()->Contents(PageShop::ShopContentsType::WorldShop));
        return *tab->Items()[i];
    }
    static std::string CostOf(const ItemShopWorldMap& card) {
        return card.Object().FindDescendant("costText")->Get<Label>()->Text();
    }
    void OpenWorldArea() {
        Play("tap ShopBtn\nuntil PageShop\nwait 1\ntap WorldAreaToggle\nwait 1.5\n" + Shot("world_area"));
    }
};

TEST_F(WorldShopScenarioTest, TheWorldAreaSellsItsGoodsForGemsJellyOrAtTheStore) {
    OpenWorldArea();
    // The prices below belong to known goods, so the test stops here when the first card is
    // another row.
    ASSERT_EQ(Card(0).Data()->idx, 1);
    EXPECT_EQ(CostOf(Card(0)), "60");
    EXPECT_EQ(CostOf(Card(5)), "$2.99") << "a store product shows the store's price";

    // The goods come after the world packages and the day's three pet pieces: a ticket for gems.
    const int tickets = Items(kTickets);
    Play("drag 360 1000 360 500\nwait 1\n" + Shot("world_goods") + "\ntap PageShop/buyBtn#4\nwait 2");
    // 100 - 60 = 40, so the purchase charged the price that Card(0) shows.
    EXPECT_EQ(Gems(), 40);
    EXPECT_EQ(Items(kTickets), tickets + 1);
    // Three more cost more gems than are left: a toast, and nothing changes.
    const std::string screen = Play("tap PageShop/buyBtn#5\nuntil PopupToastmessage\nwait 0.5\nscreen");
    EXPECT_NE(screen.find(LocalizeExtention::GetString("str_shop_world_item_desc")), std::string::npos);
    EXPECT_EQ(Gems(), 40);
    EXPECT_EQ(Items(kTickets), tickets + 1);
    // A silver key for jelly.
    GameRoot::UserData().SetReward(Config::ItemIdx::DailyAdventureReward, 300);
    const int keys = Items(static_cast<int>(Config::ItemIdx::SilverKey));
    Play("gone PopupToastmessage 5\ntap PageShop/buyBtn#6\nwait 2");
    // The key takes the whole jelly balance, with the 300 granted above in it.
    EXPECT_EQ(Items(kJelly), 0);
    EXPECT_EQ(Items(static_cast<int>(Config::ItemIdx::SilverKey)), keys + 1);
    // Ten tickets at the store, and none for a cancel.
    Play(
        "drag 360 1100 360 400\nwait 1\ntap PageShop/buyBtn#9\nuntil StoreConfirm\nwait 0.5\ntap storeCancelBtn\ngone "
        "StoreConfirm\nwait 1");
    EXPECT_EQ(Items(kTickets), tickets + 1);
    Play("tap PageShop/buyBtn#9\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone StoreConfirm\nwait 2");
    // One ticket for gems and ten from the store make 11; the cancelled purchase adds none.
    EXPECT_EQ(Items(kTickets), tickets + 11);
    // The test itself saves nothing after the purchases, so the count after this restart shows
    // that the game did.
    Restart();
    EXPECT_EQ(Items(kTickets), tickets + 11);
}

// The store's dialog outlives the reload, and the purchase is confirmed only when the page that
// asked for it is gone. A gain of 0 tickets would mean the goods were lost, and 20 that they were
// given twice.
TEST_F(WorldShopScenarioTest, GoodsBoughtAtTheStoreComeOnceEvenWhenTheGameReloadedWhileItAsked) {
    OpenWorldArea();
    const int tickets = Items(kTickets);
    Play(
        "drag 360 1000 360 500\nwait 1\ndrag 360 1100 360 400\nwait 1\ntap PageShop/buyBtn#9\nuntil StoreConfirm\nwait "
        "0.5");
    // A reload takes the shop with it.
    ProjectUtility::ReLoadGame(false);
    // Waiting for the HUD makes sure the tickets are counted in the reloaded game.
    Play("wait 1\ntap storeBuyBtn\ngone StoreConfirm\nuntil HUDTotal 20\nwait 2");
    EXPECT_EQ(Items(kTickets), tickets + 10) << "ten tickets, once";
}

TEST_F(WorldShopScenarioTest, ADayPetPieceSellsOnceForWhatTheCardShows) {
    OpenWorldArea();
    // A reference to the live list, so soldOut can be read again after the purchase.
    const auto& pieces = GameRoot::UserData().WorldShopDayLimitDatas;
    ASSERT_FALSE(pieces.empty());
    const int pet = pieces[0]->itemIdx;
    const auto row = Morvasta::PetInfo::GetData(pet);
    const auto* tab = GameRoot::UISystem().GetUI<PageShop>()->Contents(PageShop::ShopContentsType::WorldShopDayLimit);
    const SceneObject& card = *tab->Object().FindDescendant("card");
    // The card shows what the purchase charges.
    EXPECT_EQ(card.FindDescendant("costText")->Get<Label>()->Text(), std::to_string(row->pet_day_limit_cost));
    // Grants exactly the price. The purchase then empties the balance, which is why even a cost of
    // 1 cannot be met afterwards.
    GameRoot::UserData().SetReward(row->pet_day_limit_type, row->pet_day_limit_idx, BigInt(row->pet_day_limit_cost));
    Play("tap PageShop/buyBtn#1\nwait 2\n" + Shot("pet_piece_bought"));
    EXPECT_TRUE(pieces[0]->soldOut);
    EXPECT_TRUE(card.FindDescendant("soldOutObj")->IsActive());
    EXPECT_FALSE(ProjectUtility::CheckCost(row->pet_day_limit_type, row->pet_day_limit_idx, BigInt(1)));
    // A second tap buys nothing.
    GameRoot::UserData().SetReward(row->pet_day_limit_type, row->pet_day_limit_idx, BigInt(row->pet_day_limit_cost));
    Play("tap PageShop/buyBtn#1\nwait 1");
    // The second grant is still there in full, so the tap on the sold-out card charged nothing.
    EXPECT_TRUE(
        ProjectUtility::CheckCost(row->pet_day_limit_type, row->pet_day_limit_idx, BigInt(row->pet_day_limit_cost)));
}

TEST_F(WorldShopScenarioTest, APackageButtonBoundToALimitedPackageCountsDownUntilItIsBought) {
    // The attributes btn_Pack, img_Icon and text_Timer give the component its child objects by
    // their ids. The holder hangs under the game's own UI root and stays there until the Destroy
    // at the end of the test.
    SceneObject& holder = Templates::InstantiateText(
        R"(<Object class="HudWorldPackageComponent" btn_Pack="pack" img_Icon="icon" text_Timer="timer">
             <Object id="pack" class="Button" size="150 160"><Image id="icon" size="120"/><Label id="timer"/></Object>
           </Object>)",
        GameRoot::UISystem().UIRootT.Get());
    auto& button = *holder.Get<HudWorldPackageComponent>();
    // The no-ads discount is a limited package: hidden until its offer runs.
    GameRoot::UserData().LimitPackageData.Clear();
    button.SetPackage(39, ShopSystem::InAppPurchaseLocation::dungeonlobby);
    EXPECT_FALSE(button.IsShown());
    GameRoot::UserData().LimitPackageData.StartLimitPackage(39, {}, E_SHOPPACKAGE_TYPE::MAIN);
    button.SetPackage(39, ShopSystem::InAppPurchaseLocation::dungeonlobby);
    EXPECT_TRUE(button.IsShown());
    Play("wait 2");
    EXPECT_FALSE(holder.FindDescendant("timer")->Get<Label>()->Text().empty());
    // Calls the handler directly, so the check covers what the click does and not whether a tap
    // reaches the button.
    button.OnClick_Package();
    Play("until PagePackage\nwait 1");
    EXPECT_EQ(GameRoot::UISystem().GetUI<PagePackage>()->Location, ShopSystem::InAppPurchaseLocation::dungeonlobby);
    // Recording the product id stands for a purchase. Neither SetPackage nor a frame comes between
    // this and the check, so IsShown has to answer from the list as it is now.
    GameRoot::UserData().BuyInappIds.Add(Morvasta::ShopPackage::GetData(39)->product_id);
    EXPECT_FALSE(button.IsShown()) << "bought";
    // A package without a row shows nothing.
    button.SetPackage(9999, ShopSystem::InAppPurchaseLocation::dungeonlobby);
    EXPECT_FALSE(button.IsShown());
    holder.Destroy();
}

// EnableOpenBox lists the boxes that can be opened, and EnableOpenBoxProperty is the index in it
// of the box to picture. The waits give the HUD time to follow a change to the list.
TEST_F(WorldShopScenarioTest, TheShopButtonShowsTheBoxThatCanBeOpened) {
    ShopSystem& shop = GameRoot::ShopSystem();
    const SceneObject& mark = *GameRoot::UISystem().GetUI<HUDTotal>()->Object().FindDescendant("BoxOpenNotiObj");
    shop.EnableOpenBox.Clear();
    Play("wait 0.5");
    EXPECT_FALSE(mark.IsActive());
    shop.EnableOpenBox.Add(ShopSystem::AD_SUITCASE);
    // An index into the list, set after the entry is added: with one entry, 0 is the only index
    // that fits.
    shop.EnableOpenBoxProperty = 0;
    Play("wait 0.5\n" + Shot("box_mark"));
    EXPECT_TRUE(mark.IsActive());
    // The expected picture takes two lookups: the shop's row gives suitcase_idx, and that
    // suitcase's row gives the icon.
    const auto box = Morvasta::ShopSuitCase::GetData(ShopSystem::AD_SUITCASE);
    const auto suitcase = Morvasta::Suitcase::GetData(box->suitcase_idx);
    EXPECT_EQ(mark.FindDescendant("BoxNotiImg")->Get<Image>()->Sprite().Name(),
              Config::GetHUDImage(suitcase->icon).Name());
    // An index beyond the list keeps the picture.
    shop.EnableOpenBoxProperty = 5;
    EXPECT_EQ(mark.FindDescendant("BoxNotiImg")->Get<Image>()->Sprite().Name(),
              Config::GetHUDImage(suitcase->icon).Name());
    shop.EnableOpenBox.Clear();
    Play("wait 0.5");
    EXPECT_FALSE(mark.IsActive());
}

TEST_F(WorldShopScenarioTest, TheEarningsX2RowSellsItsOfferAndGoesOnceBought) {
    Play("tap ShopBtn\nuntil PageShop\nwait 1");
    const SceneObject& card = *GameRoot::UISystem().GetUI<PageShop>()->Object().FindDescendant("revenueCard");
    EXPECT_TRUE(card.IsActive());
    EXPECT_EQ(card.FindDescendant("revenuePrice")->Get<Label>()->Text(),
              ProjectUtility::GetInappPrice(Morvasta::ShopEtc::GetData(ShopSystem::MultiRevenue)->product_id));
    GameRoot::UISystem()
        .GetUI<PageShop>()
        ->Object()
        .FindDescendant("RevenueX2Package")
        ->Get<RevenueX2Package>()
        ->OnClick_Buy();
    Play("until PagePackage\nwait 1\n" + Shot("revenue_page"));
    EXPECT_EQ(GameRoot::UISystem().GetUI<PagePackage>()->PackageIdx, ShopSystem::MultiRevenue);
    // The product id is recorded while the offer page is still open, in place of a purchase at the
    // store. The row is checked only after the page has closed.
    GameRoot::UserData().BuyInappIds.Add(Morvasta::ShopEtc::GetData(ShopSystem::MultiRevenue)->product_id);
    Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 0.5");
    EXPECT_FALSE(card.IsActive()) << "bought: the row goes as the offer page closes";
}

/// A tall phone, in Korean.
class TallKoreanWorldShopTest : public WorldShopScenarioTest {
protected:
    TallKoreanWorldShopTest() { height = 1680; }
};

TEST_F(TallKoreanWorldShopTest, TheWorldAreaHolds) {
    GameRoot::UserData().Language = Config::Language::ko;
    // SetUp has already booted the game in its starting language, so the new one is saved for the
    // restart to pick up.
    GameRoot::UserData().Save(true);
    Restart();
    Play("until ShopBtn\nwait 1");
    OpenWorldArea();
    // Looks for the ticket's Korean name in the text on show, which fails if the area is empty or
    // in another language.
    EXPECT_NE(Play("screen").find("모험 티켓"), std::string::npos);
}

}  // namespace
