/*
 * Opens the offline reward popup in a booted game and checks its ad button with and without an ad
 * to show. The ad setting has to be chosen before the game boots, so each test starts with
 * OpenOfflineReward.
 */
#include "engine/scene/SceneObject.h"
#include "game/ads/AdButtons.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ui/PopupOfflineReward.h"
#include "game/services/PluginSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

/// The offline reward's ad button, with and without an ad to show.
class AdButtonsTest : public GameTest {
protected:
    void OpenOfflineReward(const char* fill) {
        options.app.settings = {"ads.seconds=2", fill};
        Boot();
        // The popup is opened only after the loading screen has gone.
        Play("gone LoadingBasic 8");
        GameRoot::UISystem().OpenUI<PopupOfflineReward>(
            {GameRoot::Lifetime(), [](PopupOfflineReward& popup) { popup.Set(3600, 3600); }});
        Play("wait 2");
    }
    // The search includes inactive objects because a lifted dim is inactive; without that, the
    // pointer would be null when an ad is ready.
    static SceneObject& Dim() {
        return GameRoot::UISystem()
            .GetUI<PopupOfflineReward>()
            ->Object()
            .FindDescendant("doubleBtn")
            ->GetInChildren<ButtonAdsDim>(Search::IncludeInactive)
            ->Object();
    }
};

TEST_F(AdButtonsTest, WithoutAnAdTheButtonIsDimmedAndTakesNoTaps) {
    OpenOfflineReward("ads.no-fill=true");
    Play(Shot("shop-offline-noad"));
    EXPECT_TRUE(Dim().IsActiveInHierarchy());
    // A tap that reached the button would ask for an ad, behind the waiting mark.
    Play("tap doubleBtn\nwait 0.3");
    // Checked after 0.3 s, to give a tap that got through time to show the mark.
    EXPECT_FALSE(driver->IsShown("LoadingBasic"));
}

TEST_F(AdButtonsTest, AReadyAdLiftsTheDim) {
    OpenOfflineReward("ads.no-fill=false");
    EXPECT_TRUE(GameRoot::PluginSystem().ADProp.IsRewardedAd());
    EXPECT_FALSE(Dim().IsActive());
    Play("tap doubleBtn\nuntil AdStandIn");
}

}  // namespace
