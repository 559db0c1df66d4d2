#include <string>
#include <vector>

#include <algorithm>

#include <fmt/core.h>

#include "drive/Driver.h"
#include "engine/render/Camera.h"
#include "game/ads/AdScreens.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/ui/PopupTreat.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/ui/framework/UISystem.h"
#include "kits/local/Journal.h"
#include "support/GameTest.h"

namespace {

/// The small screens that wrap one ad each; nothing in the game opens the first three yet, so the tests do.
class AdScreensScenarioTest : public GameTest {
protected:
    void SetUp() override {
        // Set ahead of Boot so that the game starts with it. The scripts wait 2 before tapping
        // collectBtn, which outlasts this one second.
        options.app.settings = {"ads.seconds=1"};
        Boot();
    }
    // Keeps the dumped values of matching lines in journal order. An event that was not logged
    // gives an empty list, so a size check of 1 fails on a missing report and on a double one.
    static std::vector<std::string> Logged(const std::string& event) {
        std::vector<std::string> found;
        for (const Json& line : Journal::Read("analytics")) {
            if (line["event"].AsString() == event) found.push_back(line["values"].Dump());
        }
        return found;
    }
};

TEST_F(AdScreensScenarioTest, TheAdCatPopupPassesOnTheAdsAnswer) {
    // Both popups' callbacks hold this by reference, so it has to outlive them. A callback that
    // answered twice would show as an extra entry.
    std::vector<bool> answers;
    const auto open = [&answers] {
        GameRoot::UISystem().OpenUI<PopupADStaff>(
            {GameRoot::Lifetime(), [&answers](PopupADStaff& popup) {
                 popup.Init({1, 5}, {GameRoot::Lifetime(), [&answers](bool cat) { answers.push_back(cat); }});
             }});
    };
    open();
    Play("until PopupADStaff\nwait 1\n" + Shot("ad_staff"));
    Play("tap adsBtn\nuntil AdStandIn\nwait 2\ntap collectBtn\ngone AdStandIn\nwait 1");
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(GameRoot::UISystem().GetShownUI<PopupADStaff>());
    // Declined, the cat comes only to a no-ads owner.
    open();
    Play("until PopupADStaff\nwait 1\ntap exitBtn\ngone PopupADStaff");
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(AdScreensScenarioTest, AnAdCatsBoxSendsItsIconToTheHudAndItsAdAddsACat) {
    // Stage 1's fifth upgrade hires a cat for an ad; it comes in its own box.
    Play(
        "tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap UpgradeAdsBtn\nuntil AdStandIn\nwait 2\n"
        "tap collectBtn\ngone AdStandIn\nwait 1\ntap PopupUpgrades/closeBtn\ngone PopupUpgrades\nwait 2");
    InGameRestaurant& restaurant = *InGameRestaurant::Current();
    const auto adCat =
        std::ranges::find_if(restaurant.activeWaiter, [](const Ref<IStaff>& cat) { return cat && cat->isAdsStaff; });
    // Asserted, because the next line dereferences the iterator and end() has nothing behind it.
    ASSERT_NE(adCat, restaurant.activeWaiter.end());
    ASSERT_TRUE((*adCat)->isClosed());
    EXPECT_FALSE(driver->IsShown("OpenSlotADBtn"));
    // A tap at a position takes the driver's shot coordinates, so the cat's world position goes
    // through the camera first.
    const Vec2 box = Driver::ShotPoint(Camera::Main()->WorldToScreenPoint((*adCat)->Object().Position()));
    Play(fmt::format("tap {} {}\nuntil OpenSlotADBtn 5\nwait 1\n", box.x, box.y) + Shot("ad_cat_offer"));
    // This is the last use of adCat: the second ad adds to activeWaiter, which may invalidate an
    // iterator into it.
    EXPECT_FALSE((*adCat)->isClosed());
    const int cashiers = GameRoot::UserData().CurMode->StageData.FindStaff(1)->StaffCount;
    const size_t cats = restaurant.activeWaiter.size();
    Play("tap OpenSlotADBtn\nuntil AdStandIn\nwait 2\ntap collectBtn\ngone AdStandIn\ngone OpenSlotADBtn 2\nwait 1");
    EXPECT_EQ(GameRoot::UserData().CurMode->StageData.FindStaff(1)->StaffCount, cashiers + 1);
    EXPECT_EQ(restaurant.activeWaiter.size(), cats + 1);
    Restart();
    // Read afresh through the save data, which shows that the hired cat was stored and not just
    // placed in the scene.
    EXPECT_EQ(GameRoot::UserData().CurMode->StageData.FindStaff(1)->StaffCount, cashiers + 1);
}

TEST_F(AdScreensScenarioTest, TheInvestmentPaysItsCoinsForOneAd) {
    GameRoot::UISystem().OpenUI<PopupInvestment>();
    Play("until PopupInvestment\nwait 1\n" + Shot("investment"));
    const BigInt money = GameRoot::UserData().CurMode->Money.Value();
    Play("tap RewardBtn\nuntil AdStandIn\nwait 2\ntap collectBtn\ngone PopupInvestment 5\nwait 3");
    // A lower bound, since the restaurant may earn coins of its own while the script runs.
    EXPECT_GE(GameRoot::UserData().CurMode->Money.Value() - money,
              BigInt(Morvasta::Define::Value("ads_reward_stage2")));
    EXPECT_EQ(Logged("m_ads_stage2").size(), 1U);
}

TEST_F(AdScreensScenarioTest, TheInterstitialsWarningCountsDownThenShowsIt) {
    // The stage has to be in place before the check on the next line, which then runs with index
    // 9.
    GameRoot::UserData().mainData->StageData.StageIdx = 9;
    GameRoot::PluginSystem().CheckMaxInterstitialAds();
    Play("wait 1");
    GameRoot::UISystem().OpenUI<PageInterstitialAd>(
        {GameRoot::Lifetime(), [](PageInterstitialAd& page) { page.Set(MvMaxProp::AdInterType::NextStage); }});
    Play("until PageInterstitialAd\nwait 0.5\n" + Shot("interstitial_warning"));
    EXPECT_EQ(Logged("m_ads_inter_page").size(), 1U);
    // Half a second in, the page has been logged but the ad must still be waiting. The next script
    // taps nothing until the ad has come up by itself.
    EXPECT_FALSE(driver->IsShown("AdStandIn"));
    Play("until AdStandIn 6\ngone PageInterstitialAd 2\ntap AdStandIn/closeBtn\ngone AdStandIn");
}

TEST_F(AdScreensScenarioTest, TheTreatPopupsAdRowStartsTheBoost) {
    IUserDataMode& mode = *GameRoot::UserData().CurMode;
    mode.StageData.StageIdx = 6;
    mode.StageData.SlotState.begin().value()->SlotCountProperty = 2;
    GameRoot::UISystem().OpenUI<PopupTreat>({GameRoot::Lifetime(), [](PopupTreat& popup) { popup.Init(); }});
    Play("until PopupTreat\nwait 1\ndrag 360 1000 360 300\nwait 1\n" + Shot("treat_boosters"));
    // Checked before the ad as well, so that the boost found afterwards can be credited to it.
    EXPECT_FALSE(GameRoot::BoostSystem().IsBoost.Value());
    Play("tap ItemADSBooster/Watch\nuntil AdStandIn\nwait 2\ntap collectBtn\ngone AdStandIn\nwait 1");
    EXPECT_TRUE(GameRoot::BoostSystem().IsBoost.Value());
}

}  // namespace
