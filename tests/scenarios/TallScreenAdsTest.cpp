/*
 * Opens the ad offers one after another on a 1680-high screen and takes a screenshot of each. The
 * fixture boots the game and moves the player to stage 16; the test then brings up the HUD's
 * offers, opens three of them by tapping and the last two directly. Each is closed and gone before
 * the next is opened, so none is left over the next one.
 */
#include "game/ads/ADSBooster.h"
#include "game/ads/AdScreens.h"
#include "game/ads/AdSupplySystem.h"
#include "game/ads/EcpmAdsSystem.h"
#include "game/ads/OpenSlotAdSystem.h"
#include "game/ads/PageECPMAds.h"
#include "game/ads/PopupAdSupply.h"
#include "game/ads/PopupBonusAdsMsg.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

/// The ad offers on a tall phone: the HUD's panels keep to their column and every popup fits.
class TallScreenAdsTest : public GameTest {
protected:
    void SetUp() override {
        // The height goes into the options before Boot(), while the player's data is changed after
        // it, once there is a current mode to change.
        options.height = 1680;
        Boot();
        IUserDataMode& mode = *GameRoot::UserData().CurMode;
        mode.StageData.StageIdx = 16;
        mode.StageData.SlotState.begin().value()->SlotCountProperty = 2;
    }
    // The name must be the one T's object carries on screen, since the wait, the close button's
    // path and the screenshot all use it.
    template <class T>
    void ShootPopup(const char* name) {
        GameRoot::UISystem().OpenUI<T>();
        Play(std::string("until ") + name + "\nwait 1\n" + Shot(name) + "\ntap " + name + "/closeBtn\ngone " + name);
    }
};

TEST_F(TallScreenAdsTest, TheHudsOffersAndTheirPopupsFit) {
    Morvasta::Define::SetValue("supply_ad_appear_cooltime", 2);
    GameRoot::AdSupplySystem().Init();
    GameRoot::OpenSlotAdSystem().ShowOpenSlotAd(2);
    GameRoot::ShopSystem().NoAds = true;
    Play("until AdSupplyBtn 6\nuntil btn_EcpmAds 8\nwait 1\n" + Shot("hud_offers"));
    Play("tap AdSupplyBtn\nuntil PopupAdSupply\nwait 1\n" + Shot("PopupAdSupply") +
         "\ntap PopupAdSupply/closeBtn\ngone PopupAdSupply");
    Play("tap hudMachineGem\nuntil PopupBonusAdsMsg\nwait 1\n" + Shot("PopupBonusAdsMsg") +
         "\ntap PopupBonusAdsMsg/closeBtn\ngone PopupBonusAdsMsg");
    Play("tap btn_EcpmAds\nuntil PageECPMAds\nwait 1\n" + Shot("PageECPMAds") +
         "\ntap PageECPMAds/closeBtn\ngone PageECPMAds");
    ShootPopup<PopupADSBooster>("PopupADSBooster");
    ShootPopup<PopupInvestment>("PopupInvestment");
}

}  // namespace
