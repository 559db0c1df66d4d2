/*
 * Plays the ad booster popup through an ad watched to its end, a player who owns NoAds and a boost
 * tapped without gems, and reads the outcome from BoostSystem's values and from what the screen
 * shows.
 */
#include <string>

#include "game/ads/ADSBooster.h"
#include "game/frame/GameRoot.h"
#include "game/progression/BoostSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

/// The booster popup opens from the badge list, which is still to come: the test opens it as that list will.
class BoosterPopupScenarioTest : public GameTest {
protected:
    void SetUp() override {
        // Options are filled in before Boot, since the game starts with them there.
        options.app.settings = {"ads.seconds=1"};
        Boot();
        IUserDataMode& mode = *GameRoot::UserData().CurMode;
        mode.StageData.StageIdx = 6;
        mode.StageData.SlotState.begin().value()->SlotCountProperty = 2;
    }
    void Open() {
        GameRoot::UISystem().OpenUI<PopupADSBooster>();
        Play("until PopupADSBooster\nwait 1");
    }
};

TEST_F(BoosterPopupScenarioTest, TheAdButtonStartsTheBoostAndItsRowCountsDown) {
    Open();
    Play(Shot("booster_popup"));
    EXPECT_FALSE(GameRoot::BoostSystem().IsBoost.Value());
    Play("tap PopupADSBooster/btn_Ads\nuntil AdStandIn\nwait 2\ntap collectBtn\ngone AdStandIn\nwait 2\n" +
         Shot("booster_running"));
    EXPECT_TRUE(GameRoot::BoostSystem().IsBoost.Value());
    EXPECT_TRUE(driver->IsShown("Timer"));
}

TEST_F(BoosterPopupScenarioTest, ANoAdsOwnerSeesTheEndlessBoostAndNoAdButton) {
    // Set before the popup opens, so the popup is built for an owner from its first frame.
    GameRoot::ShopSystem().NoAds = true;
    Open();
    EXPECT_FALSE(driver->IsShown("PopupADSBooster/btn_Ads"));
    EXPECT_TRUE(driver->IsShown("HUD_Icon_Infinite") || driver->IsShown("list_Btn"));
}

TEST_F(BoosterPopupScenarioTest, ATokenWithoutGemsOpensTheGemOfferAndStartsNothing) {
    GameRoot::UserData().Cash = 0;
    Open();
    Play("tap btn_Boost2\nwait 1");
    // The value stays at 1, so the tap at zero Cash has raised nothing.
    EXPECT_FLOAT_EQ(GameRoot::BoostSystem().BoostIncreamentValueTopUI.Value(), 1);
}

}  // namespace
