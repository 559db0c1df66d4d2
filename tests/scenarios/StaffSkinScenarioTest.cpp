/*
 * Plays the staff skins through the running game, from how a skin is got to how the restaurant
 * shows it. The fixture writes a player's progress into the save and restarts, so each test begins
 * with the game loading that state. From there tap scripts handed to Play work the pages, pop-ups,
 * ads and store as a player would. The checks then compare two sides that must agree: the save's
 * StaffSkinData and what the scene shows, such as hats, marks and prices. Because a restart or
 * reload rebuilds the scene, cats and pages are looked up afresh instead of being kept.
 */
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>

#include "drive/Driver.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/ads/MvMaxProp.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/StaffSkinEquip.h"
#include "game/collection/StaffSkinRules.h"
#include "game/collection/ui/ItemCostumeSkin.h"
#include "game/collection/ui/PageCostume.h"
#include "game/collection/ui/StaffSkinPageInfo.h"
#include "game/collection/ui/StaffSkinPopups.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/progression/Economy.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

// Indices into the staff skin table, the same numbers that the save holds in selectSkin. Index 0
// is the uniform. Hat sprites carry the index in their names, so skin 4 gives "Skin_4_Hat".
constexpr int kPicnic = 4;
constexpr int kBee = 5;
constexpr int kButler = 10;
constexpr int kDragon = 11;

class StaffSkinScenarioTest : public GameTest {
protected:
    // The scripts wait 2 after AdStandIn appears, which outlasts an ad of this length. A test that
    // changes the setting has to change its waits too, and must do so before it boots.
    StaffSkinScenarioTest() { options.app.settings = {"ads.seconds=1"}; }

    /// A player on stage 13 with the staff skins open, every tutorial up to theirs played.
    void OnStageThirteen() {
        // The user data is reached through GameRoot, so the game has to be up before the save can
        // be edited.
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.StageIdx = 13;
        for (int order = 1; order <= 3; ++order) user.mainData->UpdatedData.Add(order);
        // Tutorial keys are stored as text, hence "1" to "33". A tutorial left out here could
        // start in the middle of a script and get in the way of its taps.
        for (int key = 1; key <= 33; ++key) user.Tutorial.push_back(std::to_string(key));
        // The edits must be saved before the restart, since the restarted game builds its stage
        // and its menus from the save.
        user.Save(true);
        Restart();
        // The stage entry offers a package once the packages are open.
        Play("until PagePackage\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage\nwait 2");
    }

    /// The crew cats of the restaurant, each dressed by its skin component.
    static std::vector<StaffSkinEquip*> Crew() {
        // An empty crew is reported as a failure here, because the callers' loops would otherwise
        // check nothing and pass. The pointers hold only while this scene stands, so call again
        // after a restart.
        const std::vector<StaffSkinEquip*> crew = Scene::Get().FindAll<StaffSkinEquip>();
        EXPECT_FALSE(crew.empty());
        return crew;
    }
    /// The hat that a crew cat wears: its skin's, or "" in the uniform.
    static std::string HatOf(const StaffSkinEquip& cat) {
        // Three outcomes: a visible skin hat gives its sprite name, a hidden one gives "" when the
        // uniform's hat is on, and "none" when neither is. The last keeps a bareheaded cat from
        // passing as one in uniform.
        const SceneObject* hat = cat.Object().FindDescendant("spHat_Skin");
        const SceneObject* uniform = cat.Object().FindDescendant("Hat");
        if (!hat || !hat->IsActiveInHierarchy()) return uniform && uniform->IsActive() ? "" : "none";
        return hat->Get<SpriteRenderer>()->sprite.Name();
    }

    /// The sale's mark over the selected skin.
    static const SceneObject& SaleMark() {
        // Needs PageCostume to be open, as the result of the lookup is dereferenced unchecked.
        return *GameRoot::UISystem().GetUI<PageCostume>()->Object().FindDescendant("obj_BF");
    }
    // Starts from the restaurant's HUD, where ItemBtn can be tapped, so a page opened earlier has
    // to be closed first.
    void OpenSkinTab() { Play("tap ItemBtn\nuntil PageCostume\nwait 0.5\ntap toggle_Skin\nwait 0.8"); }
    /// Taps the list's cell of a skin where the player sees it, scrolling the list down to it when it is further on.
    void TapCell(int skin) {
        // Looks at the list up to four times, with a drag after each look that found nothing to
        // tap.
        for (int scroll = 0; scroll < 4; ++scroll) {
            for (ItemCostumeSkin* cell : Scene::Get().FindAll<ItemCostumeSkin>()) {
                if (cell->SkinIdx() != skin || !cell->Object().IsActiveInHierarchy()) continue;
                const Rect frame = Canvas::ScreenRect(*cell->ButtonObject());
                const Vec2 centre = (frame.min + frame.max) * 0.5f;
                // Screen rects count y from the bottom, so this passes over a cell whose centre
                // lies within 40 of the lower edge; the next drag brings it higher.
                if (centre.y < 40) continue;
                // Scripts count y from the top, hence the flip: on a screen 1280 high, a centre at
                // y 100 is tapped at 1180.
                Play(fmt::format("tap {} {}\nwait 0.5", centre.x, static_cast<float>(Screen::Height()) - centre.y));
                return;
            }
            // The finger moves up by 200, which pulls the rows further down the list into view.
            // The wait lets the list settle before the cells are measured again.
            Play("drag 360 1180 360 980\nwait 0.8");
        }
        // FAIL leaves only this helper. The calling test runs on, so later failures in it may just
        // follow from this one.
        FAIL() << "no cell shows skin " << skin;
    }
    /// A close look at the crew, past the HUD.
    void LookAtCrew(const std::string& shot) {
        // The place and zoom are kept because the loop moves the game's own camera, and later
        // steps need the view as it was.
        Camera& camera = *InGameRestaurant::Current()->MainCamera();
        const float size = camera.orthographicSize;
        const Vec2 place = camera.Object().Position();
        for (const StaffSkinEquip* cat : Crew()) {
            const Vec2 at = cat->Object().Position();
            camera.Object().SetPosition({at.x - 1.0f, at.y - 0.5f});
            camera.orthographicSize = 4;
            Play("wait 0.2\n" + Shot(fmt::format("{}_{}", shot, static_cast<int>(cat->GetStaffType()))));
        }
        camera.orthographicSize = size;
        camera.Object().SetPosition(place);
    }
    void WatchAd() {
        // The ad is asked for as a booster's and its result is ignored: what the tests use is that
        // any such ad counts towards a skin opened by ads.
        GameRoot::PluginSystem().ADProp.ShowRewardAD(MvMaxProp::AdRewardType::Booster,
                                                     {GameRoot::Lifetime(), [](bool) {}});
        Play("until AdStandIn\nwait 2\ntap collectBtn\ngone AdStandIn\nwait 0.5");
    }
};

TEST_F(StaffSkinScenarioTest, AClaimedSkinDressesTheWholeCrewUntilTheUniformIsWornAgain) {
    OnStageThirteen();
    ASSERT_FALSE(Crew().empty());
    for (const StaffSkinEquip* cat : Crew()) EXPECT_EQ(HatOf(*cat), "") << "in uniform";
    // Both figures are taken before the claim, so the later checks measure the skin's own effect
    // whatever else the player's progress adds.
    const int revenueBefore = ProjectUtility::GetRealTotalValue();
    const int bonusBefore = ProjectUtility::GetCostumeBuffValue(false);

    OpenSkinTab();
    Play(Shot("tab"));
    TapCell(kPicnic);
    Play(Shot("picnic") + "\ntap Claim\nuntil PopupGetCostumeSkin\nwait 1\n" + Shot("claimed"));
    Play(
        "tap PopupGetCostumeSkin/okBtn\ngone PopupGetCostumeSkin\ntap PageCostume/closeBtn\ngone PageCostume\nwait "
        "1\n" +
        Shot("restaurant"));
    const StaffSkinData& skins = GameRoot::UserData().StaffSkinData;
    EXPECT_EQ(skins.selectSkin, kPicnic);
    EXPECT_EQ(ProjectUtility::GetCostumeBuffValue(false), bonusBefore + 5);
    EXPECT_GT(ProjectUtility::GetRealTotalValue(), revenueBefore);
    for (const StaffSkinEquip* cat : Crew()) {
        // This skin has a separate hat for the chef, so the expected sprite depends on the staff
        // type.
        EXPECT_EQ(HatOf(*cat), cat->GetStaffType() == Config::E_STAFF_UI_TYPE::CHEF ? "Skin_4_Hat_Chef" : "Skin_4_Hat");
    }
    LookAtCrew("crew");

    // The skin comes back with the game, on the crew and on the previews.
    Restart();
    Play("wait 2");
    EXPECT_EQ(GameRoot::UserData().StaffSkinData.selectSkin, kPicnic);
    for (const StaffSkinEquip* cat : Crew()) EXPECT_NE(HatOf(*cat), "");
    OpenSkinTab();
    EXPECT_EQ(GameRoot::UserData().StaffSkinData.GetSkinTotalValue(), 5);
    // Cell 0 is the uniform. Wearing it sets selectSkin back to 0 but leaves the picnic skin
    // owned.
    TapCell(0);
    Play(Shot("uniform_selected") + "\ntap Wear\nwait 1\n" + Shot("uniform_worn"));
    EXPECT_EQ(GameRoot::UserData().StaffSkinData.selectSkin, 0);
    Play("tap PageCostume/closeBtn\ngone PageCostume\nwait 0.5");
    for (const StaffSkinEquip* cat : Crew()) EXPECT_EQ(HatOf(*cat), "") << "back in uniform";
    EXPECT_EQ(ProjectUtility::GetCostumeBuffValue(false), bonusBefore + 5) << "an owned skin counts unworn";
}

TEST_F(StaffSkinScenarioTest, AnAdSkinOpensAfterItsAdsAndAStoreSkinOnPurchase) {
    OnStageThirteen();
    // Four ads stop one short of the price, and the fifth, watched below, opens the skin. Checking
    // on both sides pins the threshold at exactly five.
    for (int ad = 0; ad < 4; ++ad) WatchAd();
    EXPECT_FALSE(ProjectUtility::IsUnlockStaffSkin(kBee));
    OpenSkinTab();
    TapCell(kBee);
    Play(Shot("bee_counting"));
    Play("tap PageCostume/closeBtn\ngone PageCostume");
    WatchAd();
    // Unlocked is not yet owned: the skin enters the save only with the Claim below.
    EXPECT_TRUE(ProjectUtility::IsUnlockStaffSkin(kBee));
    OpenSkinTab();
    TapCell(kBee);
    Play("tap Claim\nuntil PopupGetCostumeSkin\nwait 1\n" + Shot("bee") +
         "\ntap PopupGetCostumeSkin/okBtn\ngone PopupGetCostumeSkin");
    EXPECT_TRUE(GameRoot::UserData().StaffSkinData.IsSkin(kBee));

    TapCell(kButler);
    Play(Shot("butler") +
         "\ntap $2.99\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\nuntil PopupGetCostumeSkin\nwait 1\n" +
         Shot("butler_bought"));
    const StaffSkinData& skins = GameRoot::UserData().StaffSkinData;
    EXPECT_TRUE(skins.IsSkin(kButler));
    EXPECT_EQ(skins.selectSkin, kButler);
    // The total adds up the owned skins, 4 for the bee and 8 for the butler, although only the
    // butler is worn.
    EXPECT_EQ(skins.GetSkinTotalValue(), 4 + 8);
}

TEST_F(StaffSkinScenarioTest, ASkinIsTheCrewsEvenWhenTheGameReloadedWhileTheAdOrTheStoreAsked) {
    options.app.settings = {"ads.seconds=2"};
    OnStageThirteen();
    const auto offer = [this](int skin) {
        // The skin is captured by value, since the returned function runs long after offer has
        // ended.
        return [this, skin] {
            GameRoot::UISystem().OpenUI<PopupIAPStaffSkin>(
                {GameRoot::Lifetime(), [skin](PopupIAPStaffSkin& popup) { popup.Init(skin); }});
            Play("until PopupIAPStaffSkin\nwait 1");
        };
    };
    // The offer welcomes the skin after the reload; the wardrobe's page, gone with it, leaves the skin worn.
    const std::string welcomed =
        "\nuntil PopupGetCostumeSkin 20\nwait 1\ntap PopupGetCostumeSkin/okBtn\ngone PopupGetCostumeSkin";
    // One interrupted sale: open brings up the offer or page, ask plays up to the pending ad or
    // store question, and answer is played after the reload.
    struct Case {
        int skin;
        std::function<void()> open;
        const char* ask;
        std::string answer;
    };
    // The cases share one running game and its save, so each needs a skin that the earlier ones
    // have not given, and must leave the HUD clear for the next.
    for (const Case& sale :
         {Case{kBee, offer(kBee), "tap btn_Ads\nuntil AdStandIn", "wait 3\ntap collectBtn\ngone AdStandIn" + welcomed},
          Case{kDragon, offer(kDragon), "tap btn_Buy\nuntil StoreConfirm",
               "wait 1\ntap storeBuyBtn\ngone StoreConfirm" + welcomed},
          Case{kButler,
               [this] {
                   OpenSkinTab();
                   TapCell(kButler);
               },
               "tap $2.99\nuntil StoreConfirm", "wait 1\ntap storeBuyBtn\ngone StoreConfirm"}}) {
        SCOPED_TRACE(sale.skin);
        sale.open();
        Play(sale.ask);
        // A reload takes the offer or the page with it.
        ProjectUtility::ReLoadGame(false);
        Play(sale.answer + "\nuntil HUDTotal 20\nwait 1");
        EXPECT_TRUE(GameRoot::UserData().StaffSkinData.IsSkin(sale.skin));
        EXPECT_EQ(GameRoot::UserData().StaffSkinData.selectSkin, sale.skin);
    }
}

TEST_F(StaffSkinScenarioTest, TheOfferTakesOneAdOrAPurchaseAndDoesNothingForAnOwnedSkin) {
    OnStageThirteen();
    GameRoot::UISystem().OpenUI<PopupIAPStaffSkin>(
        {GameRoot::Lifetime(), [](PopupIAPStaffSkin& popup) { popup.Init(kBee); }});
    Play("until PopupIAPStaffSkin\nwait 1\n" + Shot("offer_ads") +
         "\ntap btn_Ads\nuntil AdStandIn\nwait 2\n"
         "tap collectBtn\ngone AdStandIn\nuntil PopupGetCostumeSkin\nwait 1");
    const StaffSkinData& skins = GameRoot::UserData().StaffSkinData;
    EXPECT_TRUE(skins.IsSkin(kBee)) << "one ad in the offer is the whole price";
    EXPECT_EQ(skins.selectSkin, kBee);
    Play("tap PopupGetCostumeSkin/okBtn\ngone PopupGetCostumeSkin\ngone PopupIAPStaffSkin");
    // Unlike the picnic skin, the bee has one hat for every staff type, the chef included.
    for (const StaffSkinEquip* cat : Crew()) EXPECT_EQ(HatOf(*cat), "Skin_5_Hat");

    GameRoot::UISystem().OpenUI<PopupIAPStaffSkin>(
        {GameRoot::Lifetime(), [](PopupIAPStaffSkin& popup) { popup.Init(kDragon); }});
    Play("until PopupIAPStaffSkin\nwait 1\n" + Shot("offer_store") +
         "\ntap btn_Buy\nuntil StoreConfirm\nwait 0.5\n"
         "tap storeBuyBtn\nuntil PopupGetCostumeSkin\nwait 1\n" +
         Shot("dragon"));
    EXPECT_EQ(skins.selectSkin, kDragon);

    // Offered again once owned, neither button takes anything.
    Play("tap PopupGetCostumeSkin/okBtn\ngone PopupGetCostumeSkin\ngone PopupIAPStaffSkin");
    GameRoot::UISystem().OpenUI<PopupIAPStaffSkin>(
        {GameRoot::Lifetime(), [](PopupIAPStaffSkin& popup) { popup.Init(kDragon); }});
    // A fixed wait stands here because nothing is expected to appear; it gives a wrongly opened
    // StoreConfirm time to show.
    Play("until PopupIAPStaffSkin\nwait 1\ntap btn_Buy\nwait 1");
    EXPECT_FALSE(driver->IsShown("StoreConfirm"));
}

TEST_F(StaffSkinScenarioTest, OnTheSalesSkinDayItsSkinLeadsTheListAndSellsAtTheSalePrice) {
    // The calendar's sale runs four days from Friday 6 March; its fourth is the staff skins' day.
    options.now = DateTime{2026, 3, 9, 10, 30};
    OnStageThirteen();
    ASSERT_TRUE(GameRoot::SpecialSaleSystem().IsStaffSkinDay());
    OpenSkinTab();
    const auto* page = Scene::Get().FindAll<StaffSkinPageInfo>().front();
    const StaffSkinData& skins = GameRoot::UserData().StaffSkinData;
    const auto& listed = page->ListedSkins();
    // Skins already owned may stand ahead in the list, so the sale skin has to lead only those
    // still to be had.
    const auto firstUnowned =
        std::ranges::find_if(listed, [&skins](const auto* row) { return !skins.IsSkin(row->idx); });
    ASSERT_NE(firstUnowned, listed.end());
    EXPECT_EQ((*firstUnowned)->idx, SpecialSaleSystem::bf_skin);
    TapCell(SpecialSaleSystem::bf_skin);
    Play(Shot("sale_skin"));
    EXPECT_TRUE(SaleMark().IsActiveInHierarchy());
    const std::string salePrice = ProjectUtility::GetInappPrice(SpecialSaleSystem::Key_STAFFSKIN);
    // The button is found by its label, so this tap succeeds only if the page shows the sale's
    // price.
    Play("tap " + salePrice + "\nuntil StoreConfirm\nwait 0.5\ntap storeBuyBtn\nuntil PopupGetCostumeSkin\nwait 1");
    EXPECT_TRUE(skins.IsSkin(SpecialSaleSystem::bf_skin));
    EXPECT_TRUE(GameRoot::UserData().BuyInappIds.Contains(SpecialSaleSystem::Key_STAFFSKIN));
    EXPECT_FALSE(SaleMark().IsActiveInHierarchy()) << "owned, it is on sale no more";
}

TEST_F(StaffSkinScenarioTest, OnAnotherSaleDayTheSaleSkinKeepsItsPlaceAndItsPrice) {
    // The second day of the same sale, so a sale is running but it is not the staff skins' day.
    options.now = DateTime{2026, 3, 7, 10, 30};
    OnStageThirteen();
    ASSERT_FALSE(GameRoot::SpecialSaleSystem().IsStaffSkinDay());
    OpenSkinTab();
    TapCell(SpecialSaleSystem::bf_skin);
    EXPECT_FALSE(SaleMark().IsActiveInHierarchy());
    const std::string shown = Play("screen");
    // The expected price is that of the skin's own product, not of the sale's key.
    const auto row = Morvasta::StaffSkin::GetData(SpecialSaleSystem::bf_skin);
    EXPECT_NE(shown.find(ProjectUtility::GetInappPrice(row->product_id)), std::string::npos) << shown;
}

TEST_F(StaffSkinScenarioTest, TheMannequinShowsAMissingSkinWithItsValueAndMovesOnOnceItIsOwned) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    user.mainData->StageData.StageIdx = 15;
    for (int order = 1; order <= 3; ++order) user.mainData->UpdatedData.Add(order);
    for (int key = 1; key <= 33; ++key) user.Tutorial.push_back(std::to_string(key));
    user.Save(true);
    Restart();
    Play("until PagePackage 5\nwait 0.5\ntap PagePackage/closeBtn\ngone PagePackage\nwait 2");
    // Looks the model up anew on each call, as the showcase can change or vanish. Null stands for
    // no restaurant, no stand, or a model that is hidden.
    const auto showcase = [] {
        InGameRestaurant* restaurant = InGameRestaurant::Current();
        SceneObject* stand = restaurant ? restaurant->GetMannequin() : nullptr;
        SceneObject* model = stand ? stand->FindDescendant("Mannequin") : nullptr;
        return model && model->IsActiveInHierarchy() ? model : nullptr;
    };
    // Stage 15's first row: the bee skin, which the player lacks, worn by a cashier with its bonus above it.
    const auto bee = Morvasta::StaffSkin::GetData(kBee);
    ASSERT_TRUE(bee);
    ASSERT_TRUE(showcase());
    // The skin component tells a model that shows a skin from one that shows something else; the
    // last check relies on the same difference.
    EXPECT_TRUE(showcase()->Get<StaffSkinEquip>());
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find(fmt::format("+{}%", bee->ability_value)), std::string::npos) << screen;
    Play(Shot("mannequin_skin"));
    // A tap offers the skin; once it is owned the mannequin shows the stage's next missing thing, or goes.
    const Vec2 at = Driver::ShotPoint(Camera::Main()->WorldToScreenPoint(showcase()->Position()));
    // The model stands in the world, not in the UI, so it is tapped at its projected point instead
    // of by name.
    Play(fmt::format("tap {} {}\nuntil PopupIAPStaffSkin 5\nwait 1", at.x, at.y));
    const std::string offer = Play("screen");
    EXPECT_NE(offer.find(LocalizeExtention::GetString(bee->name)), std::string::npos) << offer;
    Play(
        "tap btn_Ads\nuntil AdStandIn\nwait 2\ntap collectBtn\ngone AdStandIn\nuntil PopupGetCostumeSkin\nwait 1\n"
        "tap PopupGetCostumeSkin/okBtn\ngone PopupGetCostumeSkin\ngone PopupIAPStaffSkin\nwait 2\n" +
        Shot("mannequin_next"));
    ASSERT_TRUE(GameRoot::UserData().StaffSkinData.IsSkin(kBee));
    const SceneObject* next = showcase();
    // Either outcome is right: an empty stand, or a model without the skin component.
    EXPECT_TRUE(!next || !next->Get<StaffSkinEquip>()) << "the bee is no longer shown";
}

}  // namespace
