/*
 * Plays the game through scripted taps and waits to check when the world packages are offered,
 * which package each entry point opens, and when an offer disappears. Each test boots its own
 * player, then edits the user data directly to reach the state it needs, such as a visit count, an
 * owned pet or an earlier purchase. The scripts move the UI, and the expectations then read the
 * live page, widget or tab objects. A screen that was closed during an edit is opened again before
 * it is checked.
 */
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/adventure/ui/DailyAdventureLobby.h"
#include "game/collection/ui/PetPageInfo.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/HudPackage.h"
#include "game/shop/ui/PackageComponent.h"
#include "game/shop/ui/PagePackage.h"
#include "game/shop/ui/PageShop.h"
#include "game/shop/ui/ShopContentsPackage.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameAdventureTest.h"

namespace {

using Manager = Morvasta::InAppPurchaseManager;

// Sold by World_WitchPackage; the pet's name and the package's name don't match, so pair them by
// this id.
constexpr int kBiscuit = 2;
// Sold by World_PiratePackage.
constexpr int kMaple = 3;

class WorldPackagesScenarioTest : public AdventureGameTest {
protected:
    // Starts from a screen where the adventure button can be tapped, which is where CloseLobby
    // returns. The last second also gives a page that opens by itself time to appear, so a check
    // for no page right after this call means something.
    void OpenLobby() { Play("tap HudDailyAdventureButton\nuntil PageContentMap\nuntil DailyAdventure_Lobby\nwait 1"); }
    void CloseLobby() { Play("tap DailyAdventure_Lobby/backBtn\ngone DailyAdventure_Lobby\nwait 1"); }

    /// Which of the lobby's package widgets show, in order.
    static std::vector<bool> WidgetsShown() {
        // A hidden widget adds false instead of being left out, so positions stay fixed: index 0
        // is btn_Pack#1 in the scripts and index 2 is btn_Pack#3.
        std::vector<bool> shown;
        for (const HudWorldPackageComponent* widget : Scene::Get().FindAll<HudWorldPackageComponent>()) {
            // The search covers the whole scene, so widgets of this type outside the lobby have to
            // be filtered out.
            if (widget->Object().GetInParents<DailyAdventure_Lobby>()) shown.push_back(widget->IsShown());
        }
        return shown;
    }
    // Returns -1 when no package page is shown, which lets a test state "no page" as an ordinary
    // comparison.
    static int ShownPackage() {
        const PagePackage* page = GameRoot::UISystem().GetShownUI<PagePackage>();
        return page ? page->PackageIdx : -1;
    }
    // Takes the driver path of a buy button and returns once the purchase popup is gone. It fits
    // purchases where that popup is the next thing to handle; the pet page's purchase also raises
    // PopupGetPet, so that test spells out its own steps.
    void Buy(const std::string& button) {
        Play("tap " + button +
             "\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\nuntil PopupPurchaseDone\nwait 1\n"
             "tap PopupPurchaseDone/closeBtn\ngone PopupPurchaseDone\nwait 1");
    }
};

TEST_F(WorldPackagesScenarioTest, TheLobbyOffersTheStarterOnTheSecondVisitAndThePetsUntilTheyAreOwned) {
    BootSeasoned(1);
    // Before any run the widgets wait.
    User().dailyAdventureData->enterCount = 0;
    OpenLobby();
    EXPECT_EQ(WidgetsShown(), (std::vector<bool>{false, false, false}));
    CloseLobby();
    // On the second visit the starter's page opens by itself, once.
    User().dailyAdventureData->enterCount = 2;
    OpenLobby();
    // Nothing is tapped between the lobby and this page, so reaching it proves that it opened by
    // itself.
    Play("until PagePackage\nwait 1\n" + Shot("starter_offer"));
    EXPECT_EQ(ShownPackage(), Manager::World_StarterPackage);
    EXPECT_EQ(GameRoot::UISystem().GetShownUI<PagePackage>()->Location, ShopSystem::InAppPurchaseLocation::popup);
    Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 0.5\n" + Shot("lobby_packages"));
    EXPECT_EQ(User().GetRecordValue(Config::RecordKeys::World_StarterPackage), 1);
    EXPECT_EQ(WidgetsShown(), (std::vector<bool>{true, true, true}));
    CloseLobby();
    OpenLobby();
    EXPECT_EQ(ShownPackage(), -1) << "the page opens by itself once";

    // The third widget sells Biscuit: bought, the pet has all its pieces and the widget goes.
    Play("tap DailyAdventure_Lobby/btn_Pack#3\nuntil PagePackage\nwait 1\n" + Shot("pet_package"));
    EXPECT_EQ(ShownPackage(), Manager::World_WitchPackage);
    EXPECT_EQ(GameRoot::UISystem().GetShownUI<PagePackage>()->Location,
              ShopSystem::InAppPurchaseLocation::dungeonlobby);
    // The expected amounts come from the shop table, so changing the package's contents there
    // doesn't break the test.
    const auto row = Morvasta::ShopPackage::GetData(Manager::World_WitchPackage);
    // Read before buying, because the check is on the difference: if the row grants 100 gems, a
    // balance of 250 must become 350.
    const int gems = User().Cash.Value();
    Buy("PagePackage/BuyBtn");
    const auto biscuit = User().FindPet(kBiscuit);
    // Stops the test here if the pet is missing, since the next lines dereference it.
    ASSERT_TRUE(biscuit);
    EXPECT_EQ(biscuit->count, row->element_count1);
    EXPECT_EQ(User().Cash.Value(), gems + row->element_count3);
    // The lobby was not reopened after the purchase, so the widget has to react while the lobby is
    // on screen.
    EXPECT_EQ(WidgetsShown(), (std::vector<bool>{true, true, false}));
    CloseLobby();
    // Owning Maple takes the second away too.
    User().AddPet(kMaple, 1);
    OpenLobby();
    EXPECT_EQ(WidgetsShown(), (std::vector<bool>{true, false, false}));
}

/// The lobby that a run's end opens starts the pets' tutorial for a player with no pet yet: the starter's page of the
/// second entry waits for it, and opens once it is over.
TEST_F(WorldPackagesScenarioTest, TheStartersPageWaitsForThePetsTutorialThatTheLobbyStarts) {
    BootSeasoned(1);
    User().dailyAdventureData->enterCount = 2;
    // With its entry gone from the list, the pets' tutorial can start again for this player.
    std::erase(User().Tutorial, std::string(TutorialSystem::Tuto_Pet));
    // Guards the precondition that the booted player lacks this pet.
    ASSERT_FALSE(User().FindPet(1));
    // Opens the lobby by the call instead of OpenLobby's taps, because the route under test is the
    // one taken at a run's end.
    GameRoot::InGameSystem().OpenAdventureLobby();
    Play("until DailyAdventure_Lobby\nwait 2\n" + Shot("pets_tutorial"));
    ASSERT_TRUE(GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Pet, true)) << "the pets' tutorial runs";
    EXPECT_EQ(ShownPackage(), -1) << "no page over the tutorial";
    // Ends the tutorial without playing its steps; the waiting page should then open with no
    // further input.
    GameRoot::TutorialSystem().ClearActiveTutorial();
    Play("until PagePackage 5\nwait 1\n" + Shot("starter_after_tutorial"));
    EXPECT_EQ(ShownPackage(), Manager::World_StarterPackage);
    EXPECT_EQ(User().GetRecordValue(Config::RecordKeys::World_StarterPackage), 1);
}

TEST_F(WorldPackagesScenarioTest, TheWorldTabSellsThePackagesOfPetsNotYetUnlocked) {
    BootSeasoned(1);
    // Looks the tab up anew on each call, so the same lambda serves before and after the shop is
    // reopened. The cast relies on Page2 being the package tab.
    const auto cards = [] {
        auto* tab = static_cast<ShopContentsPackage*>(
            GameRoot::UISystem().GetUI<PageShop>()->Contents(PageShop::ShopContentsType::Page2));
        std::vector<int> packages;
        for (const auto& card : tab->Cards()) packages.push_back(card->PackageIdx);
        return packages;
    };
    Play("tap ShopBtn\nuntil PageShop\nwait 1\ntap WorldAreaToggle\nwait 1.5\n" + Shot("world_tab"));
    // Comparing whole vectors checks the order as well, and that no other card is present.
    EXPECT_EQ(cards(), (std::vector<int>{Manager::World_StarterPackage, Manager::World_WitchPackage,
                                         Manager::World_PiratePackage, Manager::World_PetUpgradePackage_2,
                                         Manager::NoAds_PackageIdx_2}));
    Play("tap PageShop/closeBtn\ngone PageShop");
    // Maple unlocked: its basket leaves the tab. Any no-ads bought: the world's no-ads goes too.
    User().AddPet(kMaple, 20);
    // AddPet has to come first, as FindPet's result is dereferenced here. Setting the level is
    // what marks the pet as unlocked, beyond holding its pieces.
    User().FindPet(kMaple)->level = 1;
    User().BuyInappIds.Add(Manager::NoAds_productID);
    GameRoot::UserData().ShopData.PurchasePackages.Add(ShopSystem::Premium);
    Play("tap ShopBtn\nuntil PageShop\nwait 1\ntap WorldAreaToggle\nwait 1.5");
    // Five cards become three: Maple's package and the no-ads one are gone, and the rest keep
    // their order.
    EXPECT_EQ(cards(), (std::vector<int>{Manager::World_StarterPackage, Manager::World_WitchPackage,
                                         Manager::World_PetUpgradePackage_2}));
}

TEST_F(WorldPackagesScenarioTest, APetsPackageOnItsPageUnlocksItAsThePageCloses) {
    BootSeasoned(1);
    Play("tap ItemBtn\nuntil PageCostume\nwait 0.5\ntap toggle_Pet\nwait 1");
    auto* tab = Scene::Get().FindFirst<PetPageInfo>();
    ASSERT_TRUE(tab);
    Play(Shot("pet_tab"));
    // The pets' treats sit in the bottom slot.
    Play("tap area_Package/btn_Pack\nuntil PagePackage\nwait 1\n" + Shot("treats"));
    EXPECT_EQ(ShownPackage(), Manager::World_PetUpgradePackage_2);
    // The location tells entry points apart: popup when the page opens by itself, dungeonlobby
    // from a lobby widget, pet from here.
    EXPECT_EQ(GameRoot::UISystem().GetShownUI<PagePackage>()->Location, ShopSystem::InAppPurchaseLocation::pet);
    Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 0.5");
    // Biscuit is sold: its basket stands by the preview; bought and closed, Biscuit joins at once.
    tab->OnClickItem(kBiscuit);
    Play("wait 1\n" + Shot("biscuit"));
    Play("tap obj_RightPackage/btn_Pack\nuntil PagePackage\nwait 1");
    EXPECT_EQ(ShownPackage(), Manager::World_WitchPackage);
    // PopupGetPet is awaited before the purchase popup is dismissed, and the two are closed in
    // that order below.
    Play("tap PagePackage/BuyBtn\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\nuntil PopupGetPet\nwait 1\n" +
         Shot("biscuit_joins"));
    const auto biscuit = User().FindPet(kBiscuit);
    ASSERT_TRUE(biscuit);
    EXPECT_EQ(biscuit->level.Value(), 1);
    Play("tap PopupGetPet/okBtn\ngone PopupGetPet\ntap PopupPurchaseDone/closeBtn\ngone PopupPurchaseDone\nwait 1");
    EXPECT_FALSE(driver->IsShown("obj_RightPackage/btn_Pack")) << "nothing left to sell for Biscuit";
}

TEST_F(WorldPackagesScenarioTest, ThePetsFirstVisitOffersBiscuitThenMapleOnce) {
    BootSeasoned(1);
    Play("tap ItemBtn\nuntil PageCostume\nwait 0.5\ntap toggle_Pet\nwait 1");
    auto* tab = Scene::Get().FindFirst<PetPageInfo>();
    ASSERT_TRUE(tab);
    tab->CheckPetPackage();
    Play("until PagePackage\nwait 1");
    EXPECT_EQ(ShownPackage(), Manager::World_WitchPackage);
    Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 0.5");
    // The same call again must do nothing; the wait that follows gives a wrongly opened page time
    // to show.
    tab->CheckPetPackage();
    Play("wait 1");
    EXPECT_EQ(ShownPackage(), -1) << "once";
    // With Biscuit unlocked, a player who was never offered one is offered Maple.
    User().SetRecordValue(Config::RecordKeys::World_ShowPetInventory, 0);
    User().AddPet(kBiscuit, 20);
    User().FindPet(kBiscuit)->level = 1;
    tab->CheckPetPackage();
    Play("until PagePackage\nwait 1");
    EXPECT_EQ(ShownPackage(), Manager::World_PiratePackage);
}

TEST_F(WorldPackagesScenarioTest, TheWorldPackagesScreensHoldOnATallScreenInKorean) {
    options.height = 1680;
    BootSeasoned(1);
    User().Language = Config::Language::ko;
    // The restart loads the player again, so the language has to be saved first to survive it.
    User().Save(true);
    Restart();
    // The visit count is not set here, so the taps below rely on the booted player already seeing
    // the widgets, with no page opening over them.
    OpenLobby();
    Play(Shot("lobby_ko_1680") + "\ntap DailyAdventure_Lobby/btn_Pack#1\nuntil PagePackage\nwait 1\n" +
         Shot("satchel_ko_1680"));
    // The only expectation in this test: the screen's text must contain the package's Korean
    // title. The other steps walk through the screens and take shots.
    EXPECT_NE(Play("screen").find("모험가의 가방"), std::string::npos);
    Play(
        "tap PagePackage/closeBtn\ngone PagePackage\ntap DailyAdventure_Lobby/btn_Pack#2\nuntil PagePackage\nwait 1\n" +
        Shot("maple_ko_1680") + "\ntap PagePackage/closeBtn\ngone PagePackage");
    CloseLobby();
    Play("tap ShopBtn\nuntil PageShop\nwait 1\ntap WorldAreaToggle\nwait 1.5\n" + Shot("world_tab_ko_1680") +
         "\ntap PageShop/closeBtn\ngone PageShop");
    Play("tap ItemBtn\nuntil PageCostume\nwait 0.5\ntap toggle_Pet\nwait 1");
    Scene::Get().FindFirst<PetPageInfo>()->OnClickItem(kBiscuit);
    Play("wait 1\n" + Shot("pet_tab_ko_1680") + "\ntap area_Package/btn_Pack\nuntil PagePackage\nwait 1\n" +
         Shot("treats_ko_1680"));
}

}  // namespace
