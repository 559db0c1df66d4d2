/*
 * Boots the real game in a test fixture and checks when the no-ads offer appears, where it leads
 * and what owning it changes. The tests write progress straight into the save or call game code
 * directly. They then pass text commands to Play, which lets the game run, waits for screens and
 * taps controls, and they compare the screen and the save with what is expected. Options and
 * content must be set before Boot. The second fixture reuses the first one's page lookup but runs
 * on an edited copy of the content, where the offer takes its later form.
 */
#include <fmt/core.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "core/Files.h"
#include "core/Text.h"
#include "engine/render/SceneDrawing.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/ads/MvMaxProp.h"
#include "game/ads/NoAds.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/ui/effects/RewardEffectParts.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

class NoAdsOfferScenarioTest : public GameTest {
protected:
    // Null while no package page is shown, so the tests assert it before reading PackageIdx and
    // use the null itself as proof that no offer came up.
    static PagePackage* Page() { return GameRoot::UISystem().GetShownUI<PagePackage>(); }
};

TEST_F(NoAdsOfferScenarioTest, TheSeventhStagesUpgradeOffersNoAdsAndItsIconFliesToTheHud) {
    // A phone, and wide windows whose margins hold the side columns.
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1920, 1080}, std::pair{1280, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        // One test body boots once per window size, so the driver and data folder of the previous
        // round are cleared first. Otherwise the upgrades and the first-time flag could carry
        // over, and the offer would not be a first one.
        driver.reset();
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        options.width = width;
        options.height = height;
        Boot();
        IUserDataMode& mode = *GameRoot::UserData().CurMode;
        mode.StageData.StageIdx = 7;
        // Six upgrades on stage 7 leave the player one short, which shows that the seventh
        // triggers the offer and not the stage alone.
        for (int order = 1; order <= 6; ++order) mode.UpdatedData.Add(order);
        Play("wait 1");
        EXPECT_FALSE(driver->IsShown("NoAdsArea"));
        // The seventh upgrade, as the upgrades popup buys it.
        mode.UpdatedData.Add(7);
        Play("until PagePackage\nwait 1");
        ASSERT_TRUE(Page());
        EXPECT_EQ(Page()->PackageIdx, ShopSystem::Premium);
        const std::string shape = fmt::format("{}x{}", width, height);
        Play("tap PagePackage/closeBtn\ngone PagePackage");
        // In a wide window the picture flies out of the play area to the button in its margin, and is seen there: the
        // screen differs where it flies from the screen without it.
        const Rect play{{0, 0}, Screen::Size()};
        const bool margins = Screen::WindowArea() != play;
        bool beside = false;
        // Polls for at most 200 x 0.02 = 4 seconds of play and stops at the first sample whose
        // centre lies outside the play area. The flights are looked up again after every wait,
        // since an effect may have ended meanwhile.
        for (int frame = 0; frame < 200 && margins && !beside; ++frame) {
            Play("wait 0.02");
            const std::vector<GoodEffect*> flights = Scene::Get().FindAll<GoodEffect>();
            if (flights.empty()) continue;
            SceneObject& flight = flights.front()->Object();
            const Vec2 middle = Canvas::ScreenRect(flight).Center();
            if (play.Contains(middle)) continue;
            beside = true;
            Play(Shot("noads_flight-" + shape));
            const Color seen = SceneDrawing::Screenshot().At(Screen::ToSurface(middle));
            // Hidden for one screenshot and then shown again, so that the flight can go on. No
            // Play call comes between the two shots, which leaves the picture as the difference
            // between them.
            flight.SetActive(false);
            const Color without = SceneDrawing::Screenshot().At(Screen::ToSurface(middle));
            flight.SetActive(true);
            // The three channel differences are summed: 0.05, 0.04 and 0.03 give 0.12 and pass,
            // though no channel reaches 0.1 alone.
            EXPECT_GT(std::abs(seen.r - without.r) + std::abs(seen.g - without.g) + std::abs(seen.b - without.b), 0.1f)
                << "the picture flying at " << middle.x << "," << middle.y << " is hidden beside the play area";
        }
        // Holds in both directions: without margins the loop never runs, so beside stays false and
        // equals margins.
        EXPECT_EQ(beside, margins) << "the picture never flew beside the play area";
        Play("wait 3\n" + Shot("noads_area-" + shape));
        EXPECT_TRUE(GameRoot::UserData().ShowNoAdsPackData.isShowFirstTime);
        EXPECT_TRUE(driver->IsShown("NoAdsImage"));
        // Before the packages open, the stage's button leads to the offer again.
        Play("tap btn_Noads_Stage\nuntil PagePackage\ntap PagePackage/closeBtn\ngone PagePackage");
    }
}

TEST_F(NoAdsOfferScenarioTest, NoAdsRefundsTheBoosterTimeAbilityOnceAndTopsItUp) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    // The ability that lengthens the boost, four levels in.
    constexpr int kBoosterTime = 7;
    user.AbilityData.Add(std::make_shared<AbilityData>(kBoosterTime, 4));
    const auto row = Morvasta::AbilityInfo::GetData(kBoosterTime);
    ASSERT_TRUE(row);
    // Level 4 means the unlock plus three upgrades, each dearer than the last by upgrade_cost_add.
    // With costs of 10, 5 and 2 that is 10 + 3 * 5 + 3 * 2 = 31.
    const int refund = row->unlock_cost + 3 * row->upgrade_cost + (0 + 1 + 2) * row->upgrade_cost_add;
    const int before = user.Cash.Value();
    ProjectUtility::SetNoAds();
    Play("until PopupMessage\nwait 1\n" + Shot("refund"));
    EXPECT_EQ(user.Cash.Value(), before + refund);
    EXPECT_EQ(user.AbilityData[0]->Level(), row->max_level);
    // Looks for the bare digits in the screen's text, so a refund written with a separator, such
    // as 1,200, would not be found.
    EXPECT_NE(Play("screen").find(std::to_string(refund)), std::string::npos) << "the popup shows the gems";
    Play("tap PopupMessage/YesBtn\ngone PopupMessage");
    // A second purchase of the family refunds nothing.
    ProjectUtility::SetNoAds();
    Play("wait 1");
    // Compared with the same total as after the first call, so a second refund of any size fails
    // here.
    EXPECT_EQ(user.Cash.Value(), before + refund);
    EXPECT_FALSE(driver->IsShown("PopupMessage"));
}

TEST_F(NoAdsOfferScenarioTest, ANoAdsOwnerSeesNeitherTheAreaNorTheButton) {
    Boot();
    // Set before the upgrades are added, so ownership is already known when the conditions that
    // bring up the offer in the first test are met.
    GameRoot::ShopSystem().NoAds = true;
    IUserDataMode& mode = *GameRoot::UserData().CurMode;
    mode.StageData.StageIdx = 7;
    for (int order = 1; order <= 7; ++order) mode.UpdatedData.Add(order);
    Play("wait 2");
    EXPECT_FALSE(Page());
    EXPECT_FALSE(driver->IsShown("btn_Noads_Stage"));
}

/// A content pack whose packages are open from the first stage.
class NoAdsAfterAdsScenarioTest : public NoAdsOfferScenarioTest {
protected:
    NoAdsAfterAdsScenarioTest() {
        std::filesystem::copy(DefaultContentDir(), content.Path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path table = content.Path() / "tables/ContentsOpen.csv";
        // The search text must match the row in the shipped table exactly, so a change to that row
        // has to be repeated here.
        EXPECT_TRUE(Files::Write(table, Text::Replace(Files::Read(table).value(), "7,11,7,0,0,", "7,1,-1,0,0,")));
        options.app.contentDir = content.Path();
        options.app.settings = {"ads.seconds=1"};
    }
    // Requests the ad directly from ADProp and ignores its result. The wait of 2 seconds outlasts
    // the 1-second ad set in the constructor, so a longer ads.seconds needs a longer wait. The ad
    // must be gone before the next call.
    void WatchAd() {
        GameRoot::PluginSystem().ADProp.ShowRewardAD(MvMaxProp::AdRewardType::Booster,
                                                     {GameRoot::Lifetime(), [](bool) {}});
        Play("until AdStandIn\nwait 2\ntap collectBtn\ngone AdStandIn\nwait 1");
    }
    TempFolder content;
};

TEST_F(NoAdsAfterAdsScenarioTest, OnceThePackagesAreOpenTheAreaIsAButtonThatLeadsToTheOffer) {
    Boot();
    Play("until PagePackage\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage");
    GameRoot::UserData().mainData->StageData.StageIdx = 9;
    HUDTotal& hud = *GameRoot::UISystem().GetUI<HUDTotal>();
    // The stage index was written directly into the save, so the HUD is told by hand to check it
    // and show the area.
    hud.CheckNoads_Stage();
    hud.ShowNoAdsArea(true);
    Play("wait 1\n" + Shot("noads_area_open"));
    EXPECT_TRUE(driver->IsShown("NoAdsImage"));
    EXPECT_FALSE(driver->IsShown("btn_Noads_Stage"));
    Play("tap NoAdsOfferBtn\nuntil PagePackage\nwait 1");
    ASSERT_TRUE(Page());
    EXPECT_EQ(Page()->PackageIdx, ShopSystem::Premium);
    Play("tap PagePackage/closeBtn\ngone PagePackage");
}

TEST_F(NoAdsAfterAdsScenarioTest, EnoughRewardedAdsOfferNoAdsOnceADay) {
    Boot();
    // The stage entry offers a package once the packages are open.
    Play("until PagePackage\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage");
    GameRoot::UserData().mainData->StageData.StageIdx = 9;
    // With the packages open the HUD counts the first offer as made, so the daily count applies.
    ASSERT_TRUE(GameRoot::UserData().ShowNoAdsPackData.isShowFirstTime);
    const int enough = Morvasta::Define::Value("noads_daily_appear_ad_count");
    // Stops one ad short: if the table says 3, two ads run here, the count reads 2 and the next
    // WatchAd brings the offer.
    for (int ad = 1; ad < enough; ++ad) WatchAd();
    EXPECT_FALSE(Page());
    EXPECT_EQ(GameRoot::UserData().ShowNoAdsPackData.adsShowCount, enough - 1);
    WatchAd();
    Play("until PagePackage 3\nwait 1");
    ASSERT_TRUE(Page());
    // Below the stage of no-ads lite, full no-ads.
    EXPECT_EQ(Page()->PackageIdx, ShopSystem::Premium);
    Play("tap PagePackage/closeBtn\ngone PagePackage\nwait 3");
    // The same day, however many ads, nothing more, and they are not counted.
    for (int ad = 0; ad < enough; ++ad) WatchAd();
    EXPECT_FALSE(Page());
    EXPECT_EQ(GameRoot::UserData().ShowNoAdsPackData.adsShowCount, 0);
}

}  // namespace
