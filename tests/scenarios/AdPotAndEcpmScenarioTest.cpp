/*
 * Tests two ways of earning gems from ads: a pot that fills as new machines are opened, and an
 * offer made to owners of the no-ads purchase. The state is prepared by writing to the user data
 * directly, then the HUD and popups are worked through Play as a player would. Stage, ownership
 * and earlier gem counts have to be set or read before the ad is collected, since the checks
 * compare the balance before and after. The second fixture goes further and saves a prepared
 * player, restarts, and opens real machines by tapping them.
 */
#include <string>

#include <fmt/core.h>
#include "drive/Driver.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/ads/EcpmAdsSystem.h"
#include "game/ads/OpenSlotAdSystem.h"
#include "game/ads/PageECPMAds.h"
#include "game/ads/PopupBonusAdsMsg.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameDormantUI.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

class AdPotAndEcpmScenarioTest : public GameTest {
protected:
    // The setting has to be in place before Boot. It keeps an ad at two seconds, which is why the
    // scripts wait three before tapping collectBtn.
    void SetUp() override {
        options.app.settings = {"ads.seconds=2"};
        Boot();
    }
    static OpenSlotAdSystem& Pot() { return GameRoot::OpenSlotAdSystem(); }
    static EcpmAdsSystem& Ecpm() { return GameRoot::EcpmAdsSystem(); }
    static int Daily() { return GameRoot::UserData().GetRecordValue(Config::RecordKeys::EcpmDailyCount); }
};

TEST_F(AdPotAndEcpmScenarioTest, NewMachinesFillThePotAndOneAdPaysItAll) {
    // Shut, the content banks nothing.
    Pot().ShowOpenSlotAd(3);
    EXPECT_EQ(Pot().RemainTimeProperty.Count(), 0);
    // Writes the index alone and loads no other stage; this is enough to open the content.
    GameRoot::UserData().CurMode->StageData.StageIdx = 16;
    // Offers one machine more than the pot can hold, so the last call must be turned away. With a
    // maximum of 5, say, the loop would run from 1 to 6 and the count would stay at 5.
    for (int menu = 1; menu <= Pot().machineopen_ad_gem_max + 1; ++menu) Pot().ShowOpenSlotAd(menu);
    // A second banking of one machine changes nothing, and the pot stops at its most.
    Pot().ShowOpenSlotAd(1);
    EXPECT_EQ(Pot().RemainTimeProperty.Count(), Pot().machineopen_ad_gem_max);
    EXPECT_TRUE(Pot().OpenGemCheck(1));
    Play("wait 1\nshot /tmp/ad_pot_hud.png");
    const std::string hud = Play("screen");
    // The counter shows what is banked against the most it can hold, so a full pot reads the same
    // on both sides.
    EXPECT_NE(hud.find("50 / 50"), std::string::npos) << hud;

    const int gems = GameRoot::UserData().Cash.Value();
    Play("tap hudMachineGem\nuntil PopupBonusAdsMsg\nwait 1\nshot /tmp/ad_pot_popup.png");
    // The popup goes before the ad does; the ad still pays.
    Play("tap adsBtn\nuntil AdStandIn\nwait 3\ntap collectBtn\nwait 3");
    EXPECT_FALSE(GameRoot::UISystem().GetShownUI<PopupBonusAdsMsg>());
    // The whole pot is paid at once. Afterwards both the running timers and the saved opening
    // times must be empty, or a restart could bring the paid gems back.
    EXPECT_EQ(GameRoot::UserData().Cash.Value() - gems, Pot().MaxGem());
    EXPECT_EQ(Pot().RemainTimeProperty.Count(), 0);
    EXPECT_EQ(GameRoot::UserData().OpenSlotAdData.OpenTimeDict.Count(), 0);
    // Empty, the counter hides, and the next machine banks again.
    Play("gone hudMachineGem 3");
    Pot().ShowOpenSlotAd(4);
    EXPECT_EQ(Pot().RemainTimeProperty.Count(), 1);
}

TEST_F(AdPotAndEcpmScenarioTest, ALoadedSaveBringsItsOwnPot) {
    GameRoot::UserData().CurMode->StageData.StageIdx = 16;
    Pot().ShowOpenSlotAd(2);
    Pot().ShowOpenSlotAd(3);
    // Goes back to a stage too early for banking, so the two offers found after the restart come
    // from the save and not from new banking.
    GameRoot::UserData().CurMode->StageData.StageIdx = 1;
    Restart(30);
    // The timers are worked out again from the saved times.
    EXPECT_EQ(Pot().RemainTimeProperty.Count(), 2);
    const auto* timer = Pot().RemainTimeProperty.Find(2);
    ASSERT_TRUE(timer);
    // Restart(30) lets 30 seconds pass while the game is shut, and the timer has to account for
    // them: a limit of 600 would leave at most 570.
    EXPECT_LE((*timer)->Value(), Pot().machineopen_ad_gem_limit_time - 30);
}

TEST_F(AdPotAndEcpmScenarioTest, OnlyANoAdsOwnerIsOfferedGemsForAnAd) {
    // The stage condition is met first and the purchase is still missing, so the absence of an
    // offer is down to the purchase alone.
    GameRoot::UserData().mainData->StageData.StageIdx = Ecpm().define_StartStage;
    Play("wait 12");
    EXPECT_FALSE(Ecpm().RemainTimeProperty.Value() > 0);

    GameRoot::ShopSystem().NoAds = true;
    Play("until btn_EcpmAds 8\nwait 1\nshot /tmp/ecpm_hud.png\ntap btn_EcpmAds\nuntil PageECPMAds\nwait 1");
    Play("shot /tmp/ecpm_page.png");
    const int gems = GameRoot::UserData().Cash.Value();
    // The ad plays for a no-ads owner, and pays.
    Play("tap btn_Ads\nuntil AdStandIn\nwait 3\ntap collectBtn\ngone PageECPMAds 10\nwait 3");
    EXPECT_EQ(GameRoot::UserData().Cash.Value() - gems, Ecpm().define_GemValue);
    EXPECT_EQ(Daily(), 1);
    EXPECT_TRUE(Ecpm().IsCooling());
    EXPECT_FALSE(Ecpm().RemainTimeProperty.Value() > 0);

    // The day's cap holds back the next offer.
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::EcpmDailyCount, Ecpm().define_MaxCount);
    // Ends the cooldown that began with the paid ad. Otherwise that cooldown would hold back the
    // offer by itself, and the daily cap would not be tested.
    Ecpm().nextCoolTime = 0;
    Play("wait 12");
    EXPECT_FALSE(Ecpm().RemainTimeProperty.Value() > 0);
}

TEST_F(AdPotAndEcpmScenarioTest, AMachinesGemMarkerFollowsItsOfferAndANoAdsOwnerTakesItsGems) {
    // Saved as opened just now, so the marker must start with the full time.
    GameRoot::UserData().OpenSlotAdData.OpenTimeDict.Set(4, TimeSystem::GetCurTime());
    Ref<InGameOpenGemUI> marker;
    GameRoot::UISystem().LoadFloatingUI<InGameOpenGemUI>(
        {GameRoot::Lifetime(), [&marker](InGameOpenGemUI& made) { marker = made; }});
    ASSERT_TRUE(driver->StepUntil([&] { return bool(marker); }));
    // The marker is told its machine before it is made active, so it never shows without an offer.
    marker->Init(4, &InGameRestaurant::Current()->Object(), 0);
    marker->Object().SetActive(true);
    const Slider& bar = *marker->Object().GetInChildren<Slider>();
    EXPECT_FLOAT_EQ(bar.Value(), static_cast<float>(Pot().machineopen_ad_gem_limit_time));
    (*Pot().RemainTimeProperty.Find(4))->Set(30);
    // The slider has followed the timer without a step of the game, so it reacts to the change of
    // the value itself.
    EXPECT_FLOAT_EQ(bar.Value(), 30);

    GameRoot::ShopSystem().NoAds = true;
    const int gems = GameRoot::UserData().Cash.Value();
    // Calls the button's handler directly. For a no-ads owner the gems arrive with no ad to sit
    // through, and they are one machine's share, not the whole pot.
    marker->Object().GetInChildren<Button>()->onClick();
    Play("wait 2");
    EXPECT_EQ(GameRoot::UserData().Cash.Value() - gems, Pot().machineopen_ad_gem_count);
    EXPECT_FALSE(Pot().RemainTimeProperty.Contains(4));
    EXPECT_FALSE(marker->Object().IsActive());
}

TEST_F(AdPotAndEcpmScenarioTest, TheRevenueLadderPicksItsRowAndFallsBackToTheFirst) {
    EXPECT_EQ(Ecpm().GetEcpmAdsIdx(0.004), 1);
    EXPECT_EQ(Ecpm().GetEcpmAdsIdx(0.012), 3);
    // A revenue beyond the ladder does not pick the highest row but falls back to row 1, the same
    // as the lowest value above.
    EXPECT_EQ(Ecpm().GetEcpmAdsIdx(9), 1);
}

/// A player who has just reached stage 15, where opening machines fills the gem pot.
class MachineGemScenarioTest : public GameTest {
protected:
    void SetUp() override {
        options.app.settings = {"ads.seconds=1"};
        options.height = 1680;
        Boot();
        // The player's progress is written into the user data, saved and loaded again by Restart,
        // so the game comes up as it would for such a player.
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.SetStageIdx(15);
        for (int order = 1; order <= 3; ++order) user.mainData->UpdatedData.Add(order);
        user.mainData->Money = BigInt(1000);
        // Marks the tutorial keys "1" to "33" as done, so that no tutorial gets in the way of the
        // scripted taps.
        for (int key = 1; key <= 33; ++key) user.Tutorial.push_back(std::to_string(key));
        user.Save(true);
        Restart();
        Play("gone LoadingBasic 10\nwait 1");
        // The stage entry offers a package once the packages are open.
        Play("until PagePackage 5\nwait 0.5\ntap PagePackage/closeBtn\ngone PagePackage\nwait 1\n" + Shot("greeted"));
    }
    static InGameRestaurantStage& Stage() { return *InGameRestaurant::Current()->CurInGameStage; }
    // Works out the tap from the box's present place in the view, from world to screen to the
    // driver's coordinates, so it stays right after the view has been dragged. The box must be
    // waiting to be opened beforehand.
    void OpenBox(const InGameRestaurantSlot& box) {
        ASSERT_TRUE(box.isWaitOpen());
        const Vec2 point = Driver::ShotPoint(Camera::Main()->WorldToScreenPoint(box.Object().Position()));
        Play(fmt::format("tap {} {}\nwait 0.5", point.x, point.y));
        EXPECT_FALSE(box.isWaitOpen()) << "the tap unpacks it";
    }
};

TEST_F(MachineGemScenarioTest, OpeningANewMachinesLastSlotSendsAGemToTheCounterAndOneAdPaysThePot) {
    // The view moves the first machine out from under the HUD's left column.
    Play("drag 300 1200 500 1200\nwait 1");
    for (const int machine : {0, 1}) {
        InGameRestaurantSlotGroup& group = *Stage().GetSlotGroup(machine);
        // Sets the money to exactly this machine's price, so either purchase can be paid whatever
        // the one before cost.
        GameRoot::UserData().CurMode->Money = group.InstallPrice();
        ASSERT_TRUE(driver->StepUntil([&group] { return group.LockObj.front()->IsActive(); }, 30));
        const Vec2 lock = Driver::ShotPoint(Camera::Main()->WorldToScreenPoint(group.LockObj.front()->Position()));
        Play(fmt::format("tap {} {}\nwait 0.5\ntap InGameOpenSlot/buy\nwait 0.5", lock.x, lock.y));
        OpenBox(*group.GetSlot(0));
    }
    InGameRestaurantSlotGroup& second = *Stage().GetSlotGroup(1);
    // And back, for the second machine's later slots.
    Play("drag 500 1200 300 1200\nwait 1");
    // The second machine's slots arrive one by one; only the last one's box holds a gem.
    for (int slot = 1; slot < second.MaxSlotCount(); ++slot) {
        // Checked before each further slot, so opening any slot but the last has banked nothing.
        // With three slots the check runs ahead of slots 1 and 2, and the gem may appear only
        // after slot 2.
        EXPECT_EQ(GameRoot::OpenSlotAdSystem().RemainTimeProperty.Count(), 0);
        second.AddSlot();
        Play("wait 0.5\n" + Shot(fmt::format("box{}", slot)));
        OpenBox(*second.GetSlot(slot));
    }
    Play("until hudMachineGem 5\nwait 2\n" + Shot("machine_gem_counter"));
    EXPECT_EQ(GameRoot::OpenSlotAdSystem().RemainTimeProperty.Count(), 1);
    const int gems = GameRoot::UserData().Cash.Value();
    Play(
        "tap hudMachineGem\nuntil PopupBonusAdsMsg\nwait 1\ntap adsBtn\nuntil AdStandIn\nwait 2\ntap collectBtn\n"
        "gone AdStandIn\nwait 2");
    // One finished machine is in the pot, so the ad pays a single machine's count. The first
    // machine adds nothing, as only its first slot was opened.
    EXPECT_EQ(GameRoot::UserData().Cash.Value() - gems, GameRoot::OpenSlotAdSystem().machineopen_ad_gem_count);
    EXPECT_EQ(GameRoot::OpenSlotAdSystem().RemainTimeProperty.Count(), 0);
}

}  // namespace
