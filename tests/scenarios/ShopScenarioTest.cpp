#include <algorithm>
#include <cmath>
#include <vector>

#include <gmock/gmock.h>

#include "core/Format.h"
#include "core/Json.h"
#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/animation/Animator.h"
#include "engine/render/Screen.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Config.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/PiggyBankSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/shop/ui/PackageComponent.h"
#include "game/shop/ui/PagePackage.h"
#include "game/shop/ui/PageShop.h"
#include "game/shop/ui/PiggyBank.h"
#include "game/shop/ui/PopupPurchaseDone.h"
#include "game/shop/ui/ShopContentsCash.h"
#include "game/tutorial/TutorialGameSteps.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "kits/local/Journal.h"
#include "support/GameTest.h"

namespace {

/// The shop opens with the seventh upgrade of stage 4.
constexpr int kShopStage = 4;
// The upgrades before it, 1 to 6, are bought in both variants of the fixture's boot; the seventh
// is what opens the shop.
constexpr int kShopUpgrade = 7;

class ShopScenarioTest : public GameTest {
protected:
    /// A player on the shop's stage, with the upgrades before the shop's bought.
    void BootAtShopStage(bool shopUpgradeBought) {
        // The save can be edited only once a game is running, so this boots, edits, saves and
        // restarts. After that the shop, its button and the HUD are built from the edited state.
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.StageIdx = kShopStage;
        for (int order = 1; order < kShopUpgrade; ++order) user.mainData->UpdatedData.Add(order);
        if (shopUpgradeBought) user.mainData->UpdatedData.Add(kShopUpgrade);
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Ability);
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Boost);
        // The restart reads the save back, so edits not written here would be lost.
        user.Save(true);
        Restart();
    }

    // Reads the running game's balance on each call, so it stays right across restarts.
    static int Gems() { return GameRoot::UserData().Cash.Value(); }
    // Returns a row of the loaded table. A restart loads the tables again, so call this anew
    // instead of keeping the reference.
    static const Morvasta::ShopCurrencyData& FirstPack() { return Morvasta::ShopCurrency::DataList()[0]; }
};

TEST_F(ShopScenarioTest, TheShopIsShutUntilItsUpgrade) {
    BootAtShopStage(false);
    // Neither the shop button nor the gem counter, which is no button yet, can be tapped.
    const std::string screen = Play("wait 1\nscreen");
    // `Play` returns what the script's `screen` command lists, so a name missing from that text
    // cannot be tapped at this point.
    EXPECT_EQ(screen.find("ShopBtn"), std::string::npos);
    EXPECT_EQ(screen.find("CashBtn"), std::string::npos);
}

TEST_F(ShopScenarioTest, TheGemPlusOpensTheGemTabWhereAFirstPackPaysDoubleAndStaysBought) {
    BootAtShopStage(true);
    Play("until ShopBtn\ntap CashText\nuntil PageShop\nwait 1\n" + Shot("shop_gem_tab"));
    const PageShop& page = *GameRoot::UISystem().GetUI<PageShop>();
    EXPECT_EQ(page.FocusContents, PageShop::ShopContentsType::Gem);
    // Tells which way the shop was entered: 2 for the gem counter, 0 for the shop button further
    // down.
    EXPECT_EQ(page.logPlace, 2);
    // The cast is right only for the gem section, which is built as `ShopContentsCash`. There is
    // one cell for each row of the table.
    const auto& cells = static_cast<ShopContentsCash*>(page.Contents(PageShop::ShopContentsType::Gem))->Items();
    ASSERT_EQ(cells.size(), Morvasta::ShopCurrency::DataList().size());

    // Cancelled in the store's sheet: nothing changes.
    const int before = Gems();
    // The sheet is closed without buying, so the balance stands and the badge stays: the cancelled
    // try has not used up the double first purchase.
    Play("tap ItemShopCash/Btn\nuntil StoreConfirm\nwait 0.5\ntap storeCancelBtn\ngone LoadingBasic\nwait 0.5");
    EXPECT_EQ(Gems(), before);
    EXPECT_TRUE(cells[0]->Object().FindDescendant("PromoBadge")->IsActive());

    Play("tap ItemShopCash/Btn\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone LoadingBasic\nwait 3\n" +
         Shot("shop_gem_bought"));
    // With 50 gems and a pack of 100, the first purchase gives 250 and the second, after the
    // restart, 350. That is why the last check counts three packs.
    EXPECT_EQ(Gems(), before + 2 * FirstPack().gem_count) << "the first purchase of a pack pays double";
    EXPECT_FALSE(cells[0]->Object().FindDescendant("PromoBadge")->IsActive());

    Restart();
    // The balance comes from the save now, which shows that the grant was written and not just
    // displayed.
    EXPECT_EQ(Gems(), before + 2 * FirstPack().gem_count);
    Play("until ShopBtn\ntap ShopBtn\nuntil PageShop\nwait 1");
    EXPECT_EQ(GameRoot::UISystem().GetUI<PageShop>()->logPlace, 0);
    // The premium tab comes first: the gem packs are further down.
    Play(
        "wait 1\ndrag 360 1100 360 200\nwait 1\ntap ItemShopCash/Btn\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\n"
        "gone LoadingBasic\nwait 3");
    EXPECT_EQ(Gems(), before + 3 * FirstPack().gem_count) << "the second pays the plain count";
}

TEST_F(ShopScenarioTest, APurchaseIsGrantedOnceEvenWhenTheGameReloadedWhileTheStoreAsked) {
    BootAtShopStage(true);
    struct Case {
        const char* name;
        const char* ask;
        /// What the purchase pays, in gems, once the store has been asked.
        int (*pays)();
    };
    const Case cases[] = {
        {"a gem pack", "tap CashText\nuntil PageShop\nwait 1\ntap ItemShopCash/Btn",
         [] { return 2 * FirstPack().gem_count; }},
        {"the piggy bank", "tap btn_Piggy\nuntil PopupPiggyBank\nwait 1\ntap PurchaseBtn",
         [] { return GameRoot::UserData().PiggyCash; }},
    };
    for (const Case& sale : cases) {
        SCOPED_TRACE(sale.name);
        UserDataSystem& user = GameRoot::UserData();
        // Set for both cases, though just the piggy bank's needs it: at its minimum the bank can
        // be bought. The HUD was drawn before this, hence the redraw.
        user.PiggyCash = GameRoot::PiggyBankSystem().piggybank_purchase_min_count.Value();
        HudPiggyBank::RedrawOnHud();
        Play("until ShopBtn\nwait 0.5\n" + std::string(sale.ask) + "\nuntil StoreConfirm\nwait 0.5");
        const int before = Gems();
        // Worked out before the purchase, because the bank's content is zero once it has paid.
        const int pays = sale.pays();
        // A reload takes every screen with it.
        ProjectUtility::ReLoadGame(false);
        // The sheet outlives the reload, while the screen that asked for the purchase is gone, so
        // the grant cannot depend on that screen. A grant made twice would show in the balance
        // just as a missing one would.
        Play("wait 1\ntap storeBuyBtn\ngone StoreConfirm\nuntil HUDTotal 20\nwait 3");
        EXPECT_EQ(Gems(), before + pays) << "paid once";
        // Closed after the grant, the screens open again at the next case.
        Play("wait 1");
        // Not every purchase ends with this popup, so it is closed only if it came; left open, it
        // would be in the way of the next case's taps.
        if (driver->IsShown("PopupPurchaseDone")) Play("tap PopupPurchaseDone/closeBtn\ngone PopupPurchaseDone");
    }
    // The piggy bank is the last case, so its purchase is what emptied the bank.
    EXPECT_EQ(GameRoot::UserData().PiggyCash, 0) << "the bank emptied";
}

TEST_F(ShopScenarioTest, ATutorialStepTurnsTheOpenShopToItsTab) {
    BootAtShopStage(true);
    Play("until ShopBtn\ntap ShopBtn\nuntil PageShop\nwait 2");
    PageShop& page = *GameRoot::UISystem().GetUI<PageShop>();
    const SceneObject& gems = page.Contents(PageShop::ShopContentsType::Gem)->Object();
    const float before = Canvas::ScreenRect(gems).Center().y;
    SceneObject& step = Templates::InstantiateText(R"(<TutorialEntityShopFocus focusType="Gem" active="false"/>)");
    // The step is built inactive and started by hand, so the test decides when the page turns.
    step.Get<TutorialEntityShopFocus>()->StartEntity();
    // The step is complete as soon as it has started; it does not wait for the page to finish
    // moving.
    EXPECT_TRUE(step.Get<TutorialEntityShopFocus>()->Complete);
    Play("wait 2");
    EXPECT_EQ(page.FocusContents, PageShop::ShopContentsType::Gem);
    // The gem packs, below the premium tab, come up towards the middle of the page.
    EXPECT_GT(Canvas::ScreenRect(gems).Center().y, before + 100);
    // The test made this object outside any tutorial, so it removes it itself.
    step.Destroy();
}

TEST_F(ShopScenarioTest, TheGemTabGlidesIntoViewEasingOutAsAQuartic) {
    BootAtShopStage(true);
    Play("until ShopBtn");
    std::vector<float> heights;
    // Set before the tap, so the record takes in the first frame of the page. Frames in which the
    // page is not shown add nothing.
    driver->EachFrame([&heights] {
        const PageShop* page = GameRoot::UISystem().GetShownUI<PageShop>();
        if (!page) return;
        heights.push_back(page->Object().FindDescendant("MainArea")->Get<ScrollView>()->Content().LocalPosition().y);
    });
    Play("tap CashText\nuntil PageShop\nwait 1.5");
    // An empty function takes the watcher off. It refers to the local `heights`, so it must not
    // outlast this test.
    driver->EachFrame({});
    ASSERT_GT(heights.size(), 40u);
    // The page lays the area out at its top first; the glide sets off from there after a pause.
    constexpr std::size_t kRest = 5;
    std::size_t moved = 0;
    // Finds the first frame that moves after five equal ones. At index 6 it compares entries 1 to
    // 5 with each other and then with entry 6, so a jump while the page is first laid out is not
    // taken for the glide.
    for (std::size_t i = kRest + 1; i < heights.size(); ++i) {
        const bool rested =
            std::all_of(heights.begin() + static_cast<std::ptrdiff_t>(i - kRest),
                        heights.begin() + static_cast<std::ptrdiff_t>(i), [&](float h) { return h == heights[i - 1]; });
        if (rested && heights[i] != heights[i - 1]) {
            moved = i;
            break;
        }
    }
    ASSERT_GT(moved, 0u);
    // The height just before the first move and the last one recorded; the glide is measured as a
    // fraction of the way between them.
    const float from = heights[moved - 1], to = heights.back();
    ASSERT_GT(std::abs(to - from), 100.0f) << "the gem tab lies further down";
    // The glide takes 0.4 s; its first step may fall in the frame before the first one seen to move.
    const auto error = [&](Ease ease) {
        // Tries both possible first frames and keeps the better fit. For each it takes the largest
        // gap between the recorded fraction and the curve. At 60 frames a second, the first moved
        // frame would stand at t = 0.042 or 0.083 of the 0.4 s.
        float best = 1;
        for (int start = static_cast<int>(moved) - 1; start <= static_cast<int>(moved); ++start) {
            float worst = 0;
            for (std::size_t frame = moved; frame < heights.size(); ++frame) {
                const float t = static_cast<float>(static_cast<int>(frame) - start + 1) *
                                static_cast<float>(Driver::kFrameSeconds) / 0.4f;
                worst = std::max(worst, std::abs((heights[frame] - from) / (to - from) - Evaluate(ease, t)));
            }
            best = std::min(best, worst);
        }
        return best;
    };
    // The fit tells the curves apart: the cubic glide of other lists is well off.
    EXPECT_GT(error(Ease::OutCubic), 0.02f);
    // A quarter of the way through, a quartic has covered 0.684 of the distance and a cubic 0.578,
    // so an error under 0.01 fits just one of them. The text streamed here is built only on
    // failure.
    EXPECT_LT(error(Ease::OutQuart), 0.01f) << [&] {
        std::string all = "moved at " + std::to_string(moved) + ":";
        for (const float h : heights) all += " " + std::to_string(static_cast<int>(h));
        return all;
    }();
}

TEST_F(ShopScenarioTest, SwitchingToTheWorldAreaBuildsItAndLogsItOnce) {
    // The world area opens with the daily adventure, at stage 13's seventh upgrade.
    BootOnStageWithUpgrades(14, 7);
    const auto logged = [] {
        int count = 0;
        // The comparison adds 1 for a matching line and 0 otherwise.
        for (const Json& line : Journal::Read("analytics")) count += line["event"].AsString() == "m_world_shop_enter";
        return count;
    };
    GameRoot::UISystem().OpenUI<PageShop>();
    Play("until PageShop\nwait 1");
    // Counted after the shop has opened, so the differences below come from the two area switches
    // alone.
    const int before = logged();
    Play("tap WorldAreaToggle\nwait 1\n" + Shot("world_area"));
    EXPECT_EQ(GameRoot::UISystem().GetUI<PageShop>()->GetOpenTab(), PageShop::Tab::World);
    EXPECT_EQ(logged() - before, 1);
    Play("tap MainAreaToggle\nwait 1");
    EXPECT_EQ(GameRoot::UISystem().GetUI<PageShop>()->GetOpenTab(), PageShop::Tab::Main);
    // Going back to the main area adds no entry, so the count stays at one.
    EXPECT_EQ(logged() - before, 1);
}

TEST_F(ShopScenarioTest, TheWorldAreaShowsItsCurrenciesWithTheIconsTheirPricesUse) {
    BootOnStageWithUpgrades(14, 7);
    // The callback receives the page and turns it to the world shop's section, which saves the
    // taps of the test before.
    GameRoot::UISystem().OpenUI<PageShop>(
        {GameRoot::Lifetime(), [](PageShop& shop) { shop.SetFocusContents(PageShop::ShopContentsType::WorldShop); }});
    Play("until PageShop\nwait 1\n" + Shot("world_currencies"));
    const PageShop* page = GameRoot::UISystem().GetUI<PageShop>();
    for (const auto& [label, item] : {std::pair{"JellyText", Config::ItemIdx::DailyAdventureReward},
                                      std::pair{"TicketText", Config::ItemIdx::DailyAdventureTicket}}) {
        SCOPED_TRACE(label);
        // The label sits inside the pill together with the icon, so the icon is looked for under
        // the label's parent.
        const SceneObject* pill = page->Object().FindDescendant(label)->Parent();
        ASSERT_TRUE(pill->IsActive());
        std::vector<std::string> shown;
        for (const Image* image : pill->GetAllInChildren<Image>()) shown.push_back(image->Sprite().Name());
        // The pill draws other images besides the icon, so the item's icon need only be among
        // them. Its name comes from the item table, which ties the pill to the currency's own row.
        EXPECT_THAT(shown, testing::Contains(Morvasta::ItemInfo::GetData(static_cast<int>(item))->icon));
    }
}

TEST_F(ShopScenarioTest, ShortOfGemsOffersThePacksOnceTheShopIsOpen) {
    BootAtShopStage(true);
    ProjectUtility::InsufficientGem(500, ShopSystem::InAppPurchaseLocation::popup);
    Play("until PopupBuyGem\nwait 1\n" + Shot("shop_buy_gem"));
    // Hidden before the next offer, so the second popup is tested on its own.
    GameRoot::UISystem().GetUI<PopupBuyGem>()->Hide();
    // A recommended pack past the end of the list is the first one.
    ProjectUtility::InsufficientTargetGem(99, ShopSystem::InAppPurchaseLocation::dungeon);
    Play("until PopupTargetInsufficient\nwait 1\n" + Shot("shop_target_gem"));
    const int before = Gems();
    Play("tap recommandItem/Btn\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone LoadingBasic\nwait 3");
    // The first pack has not been bought in this test, so it pays double from this popup too.
    EXPECT_EQ(Gems(), before + 2 * FirstPack().gem_count);
    EXPECT_FALSE(GameRoot::UISystem().GetUI<PopupTargetInsufficient>()->IsShown());
}

TEST_F(ShopScenarioTest, APackagePageSellsItsPackageOnceAndListsWhatCame) {
    BootAtShopStage(true);
    constexpr int kStarter = 1;
    // The reference holds to the end, as this test does not restart and the tables stay loaded.
    const auto& row = *Morvasta::ShopPackage::GetData(kStarter);
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::hud, kStarter);
    // A second offer while one shows is refused, not queued.
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::hud, 3);
    Play("until PagePackage\nwait 1\n" + Shot("package_page"));
    PagePackage& page = *GameRoot::UISystem().GetUI<PagePackage>();
    ASSERT_TRUE(page.Package);
    // Still the starter package, which shows that the second offer did not replace it.
    EXPECT_EQ(page.Package->PackageIdx, kStarter);

    const int before = Gems();
    Play("tap btn_Buy\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\nuntil PopupPurchaseDone\nwait 1\n" +
         Shot("purchase_done"));
    // The row's first element is paid in gems and its second as an item, so the two are checked in
    // different places of the save.
    EXPECT_EQ(Gems(), before + row.element_count1);
    EXPECT_EQ(GameRoot::UserData().GetItemData(row.element_idx2)->ItemCount(), row.element_count2);
    EXPECT_TRUE(GameRoot::UserData().ShopData.PurchasePackages.Contains(kStarter));
    EXPECT_FALSE(page.IsShown());
    // The lock is what refuses a second offer while one is showing. If it stayed on after the
    // purchase, package 3 below could not open.
    EXPECT_FALSE(PagePackage::ShowLock());
    Play("tap closeBtn\ngone PopupPurchaseDone");

    // Shown again, the cached page draws the other package on a fresh card.
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::hud, 3);
    Play("until PagePackage\nwait 1");
    // `page` still refers to the same object, since the page is reused, but the card it points to
    // is a new one. Read `Package` again instead of keeping the old card.
    EXPECT_EQ(page.Package->PackageIdx, 3);
}

TEST_F(ShopScenarioTest, AnOfferThatIsNoLongerAssignedClosesItsPage) {
    BootAtShopStage(true);
    // Revenue x2 is never assigned: a change of the assigned offers closes its page.
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::hud, ShopSystem::MultiRevenue);
    Play("until PagePackage\nwait 1\n" + Shot("revenue_page"));
    // Working the offers out again is what closes the page: nothing is tapped between here and the
    // wait for it to go.
    GameRoot::ShopSystem().AssignPackage();
    Play("gone PagePackage");
    EXPECT_FALSE(PagePackage::ShowLock());
}

TEST_F(ShopScenarioTest, TheSaleRunsOnTheCalendarAroundWhicheverDayItIs) {
    // Years past any date the sheets name, the calendar still brings the special sale round every four weeks: the
    // day after its Friday, it runs.
    options.now = DateTime{2031, 5, 24, 15};
    // The clock is set through the options before this, because the sale is worked out from the
    // time the game starts with.
    Boot();
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    ASSERT_NE(sale.curInfo, nullptr);
    EXPECT_EQ(sale.curInfo->idx, 1);
    // 23 May 2031 is a Friday. The game's clock stands at 15:00 on the Saturday, 39 hours after
    // the start.
    EXPECT_EQ(sale.startTime, (DateTime{2031, 5, 23}));
    EXPECT_TRUE(sale.IsSpecialSale.Value());
    EXPECT_TRUE(sale.IsNoAds.Value());
    // The sale's no-ads product goes with a purchase of it.
    EXPECT_EQ(ProjectUtility::IsSpecialSale(SpecialSaleSystem::Key_NOADS), 1);
}

TEST_F(ShopScenarioTest, TheUpgradesPiggyIsTaggedWhileTheSaleSellsThePiggyBank) {
    BootAtShopStage(true);
    for (const bool onSale : {false, true}) {
        SCOPED_TRACE(onSale ? "on sale" : "no sale");
        // Set on the system directly, whatever the calendar says, and before the popup opens so
        // that the popup draws with it.
        GameRoot::SpecialSaleSystem().IsPiggy = onSale;
        Play("until hudPiggyBank\ntap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\n" +
             Shot(onSale ? "upgrades_piggy_sale" : "upgrades_piggy"));
        EXPECT_EQ(driver->IsShown("Obj_BFPiggy"), onSale);
        // Closed so that the next pass opens the popup again with the other value.
        Play("tap PopupUpgrades/closeBtn\ngone PopupUpgrades");
    }
}

TEST_F(ShopScenarioTest, TheUpgradeThatFillsThePiggyPointsAtItUntilItIsTapped) {
    BootAtShopStage(true);
    UserDataSystem& user = GameRoot::UserData();
    const PiggyBankSystem& piggy = GameRoot::PiggyBankSystem();
    const int full = piggy.piggybank_full_count.Value();
    // Two upgrades short of full: the first only adds to it, the second fills it.
    user.PiggyCash = full - 2 * piggy.piggybank_get_count.Value();
    // Ample money, so that an upgrade is not refused for want of coins.
    user.CurMode->Money = BigInt(1000000);
    Play("until hudPiggyBank\ntap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1");
    const SceneObject& popup = GameRoot::UISystem().GetUI<PopupUpgrades>()->Object();
    // Both parts are followed through their pointers below, so a missing one ends the test here.
    ASSERT_TRUE(popup.FindDescendant("PiggyProgressEnablePurchaseObj") && popup.FindDescendant("FullNoti"));
    // The mark on the gauge stands where the bank starts to open.
    const Rect gauge = Canvas::ScreenRect(*popup.FindDescendant("PiggyProgress"));
    const Rect mark = Canvas::ScreenRect(*popup.FindDescendant("PiggyProgressEnablePurchaseObj"));
    // Compares the mark's distance from the gauge's left end, over its width, with minimum over
    // full: 60 of 100 would put it at 0.6. The cast keeps the division from being cut down to a
    // whole number.
    EXPECT_NEAR((mark.Center().x - gauge.min.x) / gauge.Width(),
                static_cast<float>(piggy.piggybank_purchase_min_count.Value()) / full, 0.01f);
    Play("tap PopupUpgrades/UpgradeBtn\nwait 2");
    // With a full count of 100 and 10 for an upgrade, the bank goes from 80 to 90 here and to 100
    // on the next tap, so this first one must show neither notice nor arrow.
    EXPECT_FALSE(driver->IsShown("FullNoti"));
    EXPECT_FALSE(driver->IsShown("ArrowObj"));
    Play("tap PopupUpgrades/UpgradeBtn\nwait 2.5\n" + Shot("upgrades_piggy_filled"));
    ASSERT_EQ(user.PiggyCash, full);
    EXPECT_TRUE(driver->IsShown("FullNoti"));
    EXPECT_TRUE(driver->IsShown("ArrowObj"));
    // The notice leaves by itself; the arrow stays until the piggy is tapped.
    Play("wait 4");
    const Animator* notice = popup.FindDescendant("FullNoti")->Get<Animator>();
    // The animator's state is read because the notice can finish its animation while its object
    // stays active.
    EXPECT_TRUE(notice->IsInState("Hidden")) << notice->CurrentState().name;
    EXPECT_TRUE(driver->IsShown("ArrowObj"));
    Play("tap PopupUpgrades/PiggyBtn\nuntil PopupPiggyBank\nwait 1\ntap PopupPiggyBank/closeBtn\ngone PopupPiggyBank");
    // Opening the bank from the arrow's own piggy is what puts the arrow away.
    EXPECT_FALSE(driver->IsShown("ArrowObj"));
}

TEST_F(ShopScenarioTest, ThePiggysRisingPlusFadesAwayAndComesBackWholeForTheNextUpgrade) {
    BootAtShopStage(true);
    UserDataSystem& user = GameRoot::UserData();
    const PiggyBankSystem& piggy = GameRoot::PiggyBankSystem();
    // Three upgrades short, so the two bought here leave the bank below full and its filling
    // effects stay out of the way: 70, 80, 90 with 100 as full and 10 a time.
    user.PiggyCash = piggy.piggybank_full_count.Value() - 3 * piggy.piggybank_get_count.Value();
    user.CurMode->Money = BigInt(1000000);
    Play("until hudPiggyBank\ntap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1");
    const SceneObject& plus = *GameRoot::UISystem().GetUI<PopupUpgrades>()->Object().FindDescendant("PiggyEarnObj");
    const CanvasGroup* group = plus.Get<CanvasGroup>();
    ASSERT_TRUE(group);
    // The plus is inactive until the gems arrive, so its becoming active marks the start of the
    // rise.
    const auto landed = [&] { return plus.IsActive(); };
    // It rises over the piggy and stays clear of the money pill above, coin and all.
    const SceneObject& pill =
        *GameRoot::UISystem().GetUI<PopupUpgrades>()->Object().FindDescendant("moneyText")->Parent();
    bool crossed = false;
    // Returns false on every frame, so `StepUntil` runs its whole time and each frame is looked
    // at. The result is therefore dropped, and the finding is kept in `crossed`.
    const auto watchRise = [&] {
        if (!plus.IsActiveInHierarchy()) return false;
        const Rect text = Canvas::ScreenRect(plus);
        crossed = crossed || text.Overlaps(Canvas::ScreenRect(pill));
        // The pill's children are checked one by one because a part such as the coin may reach
        // beyond the pill's own rectangle.
        for (const SceneObject* part : pill.Children()) crossed = crossed || text.Overlaps(Canvas::ScreenRect(*part));
        return false;
    };
    // The plus rises once the upgrade's gems land in the piggy.
    Play("tap PopupUpgrades/UpgradeBtn");
    ASSERT_TRUE(driver->StepUntil(landed));
    (void)driver->StepUntil(watchRise, 0.35);
    Play(Shot("plus_fading"));
    ASSERT_TRUE(plus.IsActive());
    // About 0.35 s into the rise the plus has to be visibly fading but still readable, so its
    // alpha is bounded from both sides.
    EXPECT_LT(group->alpha, 0.95f) << "it fades as it rises";
    EXPECT_GT(group->alpha, 0.2f) << "slowly at first";
    (void)driver->StepUntil(watchRise, 0.3);
    EXPECT_FALSE(plus.IsActive());
    EXPECT_FALSE(crossed);
    // The next upgrade's plus is whole again.
    Play("tap PopupUpgrades/UpgradeBtn");
    ASSERT_TRUE(driver->StepUntil(landed));
    Play("wait 0.05");
    // The same object is shown again, so without a reset it would start with the alpha its last
    // fade left behind.
    EXPECT_GT(group->alpha, 0.95f);
}

TEST_F(ShopScenarioTest, AFullPiggyThatEmptiesWhileTheUpgradesAreOpenShowsEmpty) {
    BootAtShopStage(true);
    UserDataSystem& user = GameRoot::UserData();
    const int full = GameRoot::PiggyBankSystem().piggybank_full_count.Value();
    user.PiggyCash = full;
    // Due in three seconds: late enough for the popup to open on a full bank and soon enough to
    // run out during the wait of 4 below.
    user.PiggyResetTime = TimeSystem::GetCurTime() + TimeSpan::FromSeconds(3);
    // Has the running system take up the reset time that was just written into the save.
    GameRoot::PiggyBankSystem().InitReset();
    Play("until hudPiggyBank\ntap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 0.5");
    const Label& amount =
        *GameRoot::UISystem().GetUI<PopupUpgrades>()->Object().FindDescendant("PiggyCashText")->Get<Label>();
    // Proves that the popup was open before the bank emptied, so the change checked below happens
    // in front of the player. The one argument fills both places, as in "250/250".
    ASSERT_EQ(amount.Text(), Format("{0}/{0}", full));
    Play("wait 4\n" + Shot("upgrades_piggy_emptied"));
    ASSERT_EQ(GameRoot::UserData().PiggyCash, 0);
    EXPECT_EQ(amount.Text(), Format("0/{0}", full));
}

TEST_F(ShopScenarioTest, TheUpgradesGemPlusOpensTheShopOnItsGems) {
    BootAtShopStage(true);
    Play(
        "until hudPiggyBank\ntap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/gemPlusBtn\nuntil "
        "PageShop\nwait 1");
    const PageShop& page = *GameRoot::UISystem().GetUI<PageShop>();
    EXPECT_EQ(page.FocusContents, PageShop::ShopContentsType::Gem);
    // The same place value as for the HUD's gem counter, so the two ways in are not told apart in
    // the log.
    EXPECT_EQ(page.logPlace, 2) << "logged as the HUD's gem plus is";
}

TEST_F(ShopScenarioTest, UpgradesFillThePiggyBankWhichOpensForItsGemsAndGrows) {
    BootAtShopStage(true);
    UserDataSystem& user = GameRoot::UserData();
    const PiggyBankSystem& piggy = GameRoot::PiggyBankSystem();
    const int perUpgrade = piggy.piggybank_get_count.Value();
    const int full = piggy.piggybank_full_count.Value();
    // With nothing earned for an upgrade, the check on the piggy's count would pass even if no
    // upgrade had been bought.
    ASSERT_GT(perUpgrade, 0);
    user.CurMode->Money = BigInt(1000000);
    Play(
        "until hudPiggyBank\ntap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait "
        "3\n" +
        Shot("upgrades_piggy"));
    EXPECT_EQ(user.PiggyCash, perUpgrade);
    const std::string shown = Play("screen");
    // Looks for text such as "10/250" in the listing of the screen.
    EXPECT_NE(shown.find(std::to_string(perUpgrade) + "/" + std::to_string(full)), std::string::npos)
        << "the gauge and the HUD show n/m";
    Play("tap closeBtn\ngone PopupUpgrades");

    // At its minimum the bank buys open, from the HUD's piggy.
    const auto piggyDot = [] {
        return GameRoot::GameNotification().IsOn(GameNotificationSystem::NotificationCategory::PiggyBank);
    };
    EXPECT_FALSE(piggyDot());
    // Written straight into the save to skip the many upgrades it would take. The HUD does not
    // know of it until the redraw.
    user.PiggyCash = piggy.piggybank_purchase_min_count.Value();
    HudPiggyBank::RedrawOnHud();
    Play("wait 0.5");
    EXPECT_TRUE(piggyDot()) << "a bank that can be bought is marked";
    const int gems = Gems();
    Play("tap btn_Piggy\nuntil PopupPiggyBank\nwait 1\n" + Shot("piggy_popup") +
         "\ntap PurchaseBtn\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\ngone LoadingBasic\nwait 3\n" +
         Shot("piggy_bought"));
    // The bank was set to its minimum above, so the level's `min_gem_count` is exactly what it
    // held.
    EXPECT_EQ(Gems(), gems + Morvasta::Piggybank::GetData(1)->min_gem_count) << "the bank pays what it held";
    EXPECT_EQ(user.piggyBankData.piggyBankLevel, 2);
    EXPECT_EQ(user.PiggyCash, 0);
    EXPECT_GT(piggy.piggybank_full_count.Value(), full) << "the next level holds more";

    // The level-2 reward is taken once, and stays taken.
    // A restart loads the tables again: keep what the test needs of the row.
    const int rewardLevel = Morvasta::PiggybankReward::DataList()[0].level;
    const int rewardGems = Morvasta::PiggybankReward::DataList()[0].reward_count;
    const int beforeReward = Gems();
    EXPECT_FALSE(piggyDot()) << "once the bank is looked at, its dot rests until the next day";
    Play("tap rewardGetBtn\nwait 2");
    EXPECT_EQ(Gems(), beforeReward + rewardGems);
    Restart();
    EXPECT_TRUE(GameRoot::UserData().piggyBankData.GetPiggyBankReward(rewardLevel));
    Play("until hudPiggyBank\ntap btn_Piggy\nuntil PopupPiggyBank\nwait 1");
    const auto& cells = GameRoot::UISystem().GetUI<PopupPiggyBank>()->Rewards();
    // The first cell belongs to the reward just taken, and the reloaded game hides it, so the
    // taking was saved.
    EXPECT_FALSE(cells[0]->Object().IsActive());
}

TEST_F(ShopScenarioTest, TheBanksLaterLevelsGiveAGuestAndAPetThatWalksIn) {
    BootAtShopStage(true);
    UserDataSystem& user = GameRoot::UserData();
    PiggyBankData& bank = user.piggyBankData;
    bank.piggyBankLevel = 5;
    bank.oldUser = false;
    // These numbers are levels: the rewards of levels 2 and 3 are marked as taken, which leaves 4
    // and 5, the guest and the pet, for the taps below.
    for (const int gems : {2, 3}) bank.SetPiggyBankReward(gems);
    user.Save(true);
    Restart();
    constexpr int kGuest = 7991003;
    constexpr int kPet = 5;
    // Checked first, as the later check would prove nothing if the player already had the guest.
    ASSERT_FALSE(GameRoot::UserData().UniqueCustomerData.IsUniqueCustomer(kGuest));
    Play("until hudPiggyBank\ntap btn_Piggy\nuntil PopupPiggyBank\nwait 1\n" + Shot("guest_and_pet"));

    // A tap on the reward tells who it is.
    Play("tap itemInfoBtn\nuntil PopupUniqueCustomerInfo\nwait 1\n" + Shot("who") +
         "\ntap PopupUniqueCustomerInfo/closeBtn\ngone PopupUniqueCustomerInfo");
    // The guest first: it is the player's, and its card says so.
    Play("tap rewardGetBtn\nuntil PopupGetUniqueCustomerMsg\nwait 1\n" + Shot("guest"));
    EXPECT_TRUE(GameRoot::UserData().UniqueCustomerData.IsUniqueCustomer(kGuest));
    Play("tap PopupGetUniqueCustomerMsg/closeBtn\ngone PopupGetUniqueCustomerMsg");

    // Then the pet, whole and, before the adventure opens, walking behind the boss at once.
    Play("tap rewardGetBtn\nuntil PopupGetPet\nwait 1\n" + Shot("pet"));
    const auto pet = GameRoot::UserData().FindPet(kPet);
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->level.Value(), 1);
    EXPECT_TRUE(GameRoot::UserData().EquipPets.Contains(kPet));
    Play("tap PopupGetPet/okBtn\ngone PopupGetPet\nwait 2");
    // Asks the running restaurant as well as the save, so a pet that was equipped but did not walk
    // in would be caught.
    EXPECT_TRUE(InGameRestaurant::Current()->GetActivePet(kPet));
    EXPECT_FALSE(driver->IsShown("rewardContent")) << "every level reward is taken";

    Restart();
    // The two levels read here are the ones that were left open at the start, now read back from
    // the save.
    EXPECT_TRUE(GameRoot::UserData().piggyBankData.GetPiggyBankReward(4));
    EXPECT_TRUE(GameRoot::UserData().piggyBankData.GetPiggyBankReward(5));
    EXPECT_EQ(GameRoot::UserData().FindPet(kPet)->level.Value(), 1);
}

TEST_F(ShopScenarioTest, AFullPiggyBankEmptiesWhenItsTimeRunsOutAcrossARestart) {
    BootAtShopStage(true);
    UserDataSystem& user = GameRoot::UserData();
    PiggyBankSystem& piggy = GameRoot::PiggyBankSystem();
    // One upgrade short of full: the next fills it and starts the countdown.
    user.PiggyCash = piggy.piggybank_full_count.Value() - piggy.piggybank_get_count.Value();
    user.CurMode->Money = BigInt(1000000);
    Play(
        "until hudPiggyBank\ntap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait "
        "2");
    // The countdown starts with the filling, so the times below mean nothing unless the bank is
    // full here.
    ASSERT_EQ(user.PiggyCash, piggy.piggybank_full_count.Value());
    EXPECT_GT(piggy.piggybank_remain_reset_time.Value(), 0);
    // The countdown survives a restart on a later level too.
    GameRoot::UserData().piggyBankData.piggyBankLevel = 2;
    GameRoot::UserData().piggyBankData.oldUser = false;
    GameRoot::UserData().Save(true);
    // The argument is the time that passes while the game is closed. This minute leaves most of
    // the limit.
    Restart(60);
    EXPECT_GT(GameRoot::PiggyBankSystem().piggybank_remain_reset_time.Value(), 0);
    // The limit and another minute on top of the first restart's minute lie past the deadline, so
    // the bank empties while the game is closed.
    Restart(Morvasta::Define::Value("piggybank_limit_time_value") + 60);
    EXPECT_EQ(GameRoot::UserData().PiggyCash, 0);
    // A default `DateTime` means that no countdown is set.
    EXPECT_EQ(GameRoot::UserData().PiggyResetTime, DateTime());
}

TEST_F(ShopScenarioTest, AFullPiggyBankShowsItselfOnceADayAsTheUpgradesClose) {
    BootAtShopStage(true);
    UserDataSystem& user = GameRoot::UserData();
    const PiggyBankSystem& piggy = GameRoot::PiggyBankSystem();
    // One upgrade short of full, so the single upgrade in the script below is the one that fills
    // it.
    user.PiggyCash = piggy.piggybank_full_count.Value() - piggy.piggybank_get_count.Value();
    user.CurMode->Money = BigInt(1000000);
    const std::string upgradeOnce =
        "until hudPiggyBank\ntap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait "
        "1\ntap PopupUpgrades/closeBtn\ngone PopupUpgrades\nwait 1\n";
    // The coins' letters are told only once no popup is open: the bank shows itself as soon as the upgrades close.
    const std::string lookAgain =
        "gone PopupToastSmall 10\ntap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap "
        "PopupUpgrades/closeBtn\ngone PopupUpgrades\nwait 1\n";
    // The upgrade fills the bank while the popup is still open; the bank's own popup can come only
    // after that one has closed.
    Play(upgradeOnce);
    ASSERT_EQ(user.PiggyCash, piggy.piggybank_full_count.Value());
    ASSERT_TRUE(GameRoot::UISystem().GetShownUI<PopupPiggyBank>()) << "a bank that has just filled up shows itself";
    // The time of showing is recorded in the save, and it keeps the second look from bringing the
    // popup up again that day.
    EXPECT_NE(user.PiggyPopupTime, DateTime());
    Play("tap PopupPiggyBank/closeBtn\ngone PopupPiggyBank\n" + lookAgain);
    // The bank is still full here, so it is the day's limit that holds the popup back.
    EXPECT_FALSE(GameRoot::UISystem().GetShownUI<PopupPiggyBank>()) << "once until the next morning's reset";
}

TEST_F(ShopScenarioTest, TheShopsScreensHoldOnATallScreenInKorean) {
    // The screen's size is an option of the start, so it is set before the boot.
    options.height = 1680;
    BootAtShopStage(true);
    GameRoot::UserData().Language = Config::Language::ko;
    GameRoot::UserData().PiggyCash = 250;
    // Saved and restarted so that the screens are built in Korean from the start.
    GameRoot::UserData().Save(true);
    Restart();
    Play("until ShopBtn\ntap ShopBtn\nuntil PageShop\nwait 1\n" + Shot("shop_ko_1680"));
    const std::string shop = Play("screen");
    EXPECT_NE(shop.find("보석"), std::string::npos) << shop;
    GameRoot::UISystem().GetUI<PageShop>()->Hide();
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::hud, 13);
    Play("until PagePackage\nwait 1\n" + Shot("package_ko_1680"));
    GameRoot::UISystem().GetUI<PagePackage>()->Hide();
    Play("gone PagePackage\ntap btn_Piggy\nuntil PopupPiggyBank\nwait 1\n" + Shot("piggy_ko_1680"));
    // Nothing on the piggy bank's popup runs off the screen.
    const Rect screen{{0, 0}, Screen::Size()};
    // A rectangle with its lowest and highest corner inside the screen lies inside it whole. The
    // label's text names the offender in a failure.
    for (const Label* label : GameRoot::UISystem().GetUI<PopupPiggyBank>()->Object().GetAllInChildren<Label>()) {
        const Rect area = Canvas::ScreenRect(label->Object());
        EXPECT_TRUE(screen.Contains(area.min) && screen.Contains(area.max)) << label->Text() << " runs off";
    }
}

/// The badge packages' cards in the shop hold whole within their carousel in every language: the name's ribbon below
/// the section's title, the picture beside the name rather than over it, and the buy button inside the card.
TEST_F(ShopScenarioTest, TheBadgePackagesCardsHoldTheirNamePictureAndPriceInEveryLanguage) {
    BootOnStage(17, 540, 960);
    // Past the offers that greet the save and its suitcase's talk.
    Play("wait 3");
    // Closes the offers one after another, at most four, so an offer that kept coming back could
    // not hold the test forever.
    for (int offers = 0; offers < 4 && driver->IsShown("PagePackage"); ++offers)
        Play("tap PagePackage/closeBtn\nwait 1");
    GameRoot::TutorialSystem().ClearActiveTutorial();
    UserDataSystem& user = GameRoot::UserData();
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Badge);
    // A growth and a critics' package on offer, as a badge's pieces bring them.
    user.badgeData.activeGrowthPackage.insert(42);
    user.badgeData.activeSpecialPackage.insert(160);
    for (const Config::Language language : {Config::Language::en, Config::Language::ja, Config::Language::es}) {
        SCOPED_TRACE(EnumName(language));
        user.Language = language;
        // Run after the packages are put in and the language is changed, so the shop opens on the
        // offers as they now stand.
        GameRoot::ShopSystem().AssignPackage();
        GameRoot::UISystem().ClosePopupAll();
        // The callback sets the section to show on the page that has been opened, so the badge
        // packages are in view for the screenshot and the measurements.
        GameRoot::UISystem().OpenUI<PageShop>({GameRoot::Lifetime(), [](PageShop& page) {
                                                   page.FocusContents = PageShop::ShopContentsType::PackageBadge;
                                               }});
        Play("until PageShop\nwait 2\n" + Shot("badge_packages_" + EnumName(language)));
        const SceneObject* section = Names::Find("PageShop/PackageBadgeContents").front();
        const Rect title = Canvas::ScreenRect(section->Child(0));
        const Rect view = Canvas::ScreenRect(*section->FindDescendant("Carousel"));
        int cards = 0;
        for (const PackageComponent* card : section->GetAllInChildren<PackageComponent>()) {
            const std::string name = card->Object().Name();
            const Rect whole = Canvas::ScreenRect(card->Object());
            // The ribbon is the name's parent, so the whole strip is measured and not just its
            // text.
            const Rect ribbon = Canvas::ScreenRect(*card->Object().FindDescendant("PackageName")->Parent());
            const Rect picture = Canvas::ScreenRect(*card->Object().FindDescendant("PackageIcon"));
            const Rect buy = Canvas::ScreenRect(*card->Object().FindDescendant("BuyBtn"));
            // Heights grow upwards, so the ribbon's top edge may at most touch the title's bottom
            // edge.
            EXPECT_LE(ribbon.max.y, title.min.y) << name << ": its name runs under the section's title";
            EXPECT_TRUE(ribbon.Intersection(picture).IsEmpty()) << name << ": its picture lies over its name";
            EXPECT_TRUE(whole.Contains(buy.min) && whole.Contains(buy.max)) << name << ": its price runs off the card";
            // Compares heights alone: a card that lies sideways beyond the carousel's edge still
            // passes, while one cut at the top or bottom does not.
            EXPECT_TRUE(buy.min.y >= view.min.y && ribbon.max.y <= view.max.y) << name << ": cut by the carousel";
            ++cards;
        }
        // One card for each of the two packages put in above. Without this count, a section with
        // no cards would pass the loop unchecked.
        EXPECT_EQ(cards, 2);
        // The page has to be gone before the next language, so that the wait for it cannot be met
        // by the one still showing.
        GameRoot::UISystem().GetUI<PageShop>()->Hide();
        Play("gone PageShop");
    }
}

}  // namespace
