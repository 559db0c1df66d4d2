/*
 * Checks that a reward survives the loss of the screen that asked for it. A test brings up an
 * offer, notes the state before, starts the ad, and closes the popup or reloads the whole game
 * while the ad plays. Once the ad is collected and the HUD is back, it reads the state again and
 * expects one grant, neither none nor two. Systems are fetched anew from GameRoot after a reload,
 * while figures from before it are kept as plain values. The second half runs the same course over
 * a table of offers.
 */
#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "drive/Driver.h"
#include "engine/render/Camera.h"
#include "game/ads/ADSBooster.h"
#include "game/ads/AdScreens.h"
#include "game/ads/AdSupplySystem.h"
#include "game/ads/EcpmAdsSystem.h"
#include "game/ads/OpenSlotAdSystem.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/MainFoodSystem.h"
#include "game/progression/OfflineReward.h"
#include "game/progression/StageUpgrades.h"
#include "game/progression/TreatSystem.h"
#include "game/progression/ui/PopupOfflineReward.h"
#include "game/progression/ui/PopupTreat.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/progression/ui/UnifiedTreat.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/SlidingPanels.h"
#include "support/GameTest.h"

namespace {

/// Every screen that grants after an ad, closed while its ad plays: the reward still arrives, and only once.
class RewardedGrantTest : public GameTest {
public:
    using GameTest::Play;

protected:
    // Sets the ad's length but doesn't boot, so a test calls Boot itself before it touches any
    // GameRoot system.
    RewardedGrantTest() { options.app.settings = {"ads.seconds=2"}; }

    static UserDataSystem& User() { return GameRoot::UserData(); }
    static IUserDataMode& Mode() { return *GameRoot::UserData().CurMode; }
    // Init runs in the callback that receives the popup, so callers wait for PopupTreat before
    // they tap in it.
    static void OpenTreats() {
        GameRoot::UISystem().OpenUI<PopupTreat>({GameRoot::Lifetime(), [](PopupTreat& popup) { popup.Init(); }});
    }
    // The index must name an existing treat, as the result of Find is used without a check.
    static int TreatLeft(int idx) { return GameRoot::TreatSystem().Find(idx)->remainTimeProperty.Value(); }
    // The full running time from the table, against which TreatLeft is compared to tell one grant
    // from two.
    static int TreatTime(int idx) { return GameRoot::TreatSystem().Find(idx)->treatTable.active_time; }
    static int AdsWatched() { return User().GetRecordCount(Config::RecordCountKeys::AdWatchCount); }

    /// Asks for the ad on the screen, closes the screen as the ad starts, and watches the ad to its end.
    void WatchAfterClosing(const std::string& tapAd, const std::function<void()>& close) {
        // Waits for the ad itself before closing, so that the screen goes while the ad plays and
        // not before it was asked for.
        Play(tapAd + "\nuntil AdStandIn");
        close();
        // Three seconds outlast the ad's two. The wait after it has gone gives a late or second
        // grant time to land before the checks.
        Play("wait 3\ntap collectBtn\ngone AdStandIn\nwait 2");
    }
    /// A hidden popup lives on until the game reloads, which takes every screen with it.
    static void Reload() { ProjectUtility::ReLoadGame(false); }
    // HUDTotal on the screen marks the reloaded game as running; state read before that could
    // belong to neither game.
    void WaitForReload() { Play("until HUDTotal 20\nwait 1"); }
};

TEST_F(RewardedGrantTest, ATreatsAdStartsItsTreatAfterThePopupClosed) {
    Boot();
    // A player past the stage where the treats open; the unified treat's is the list's ad.
    User().mainData->StageData.StageIdx = 7;
    // Saved ahead of the ad, so that the stage set by hand is in the save when the game reloads.
    User().Save(true);
    OpenTreats();
    Play("until PopupTreat\nwait 1");
    const int treat = TreatSystem::UnitiedTreatIdx;
    // A treat that already ran would have time left whatever the ad did, and the check at the end
    // would prove nothing.
    ASSERT_EQ(TreatLeft(treat), 0);
    WatchAfterClosing("tap PopupTreat/adBtn", Reload);
    WaitForReload();
    // The 3 allows for the seconds that pass between the grant and this line. Were the time added
    // twice, about double would be left, far outside it.
    EXPECT_NEAR(TreatLeft(treat), TreatTime(treat), 3) << "started once";
    EXPECT_EQ(User().GetRecordCount(Config::RecordCountKeys::UnifiedTreatCount), 1);
    EXPECT_EQ(AdsWatched(), 1);
}

// The same treat as in the test before, but reached through its own button and popup, which must
// grant and count the same way.
TEST_F(RewardedGrantTest, TheUnifiedTreatsAdCountsItsUseAfterItsPopupClosed) {
    Boot();
    User().mainData->StageData.StageIdx = 7;
    ::TreatSystem& treats = GameRoot::TreatSystem();
    User().Save(true);
    treats.Init();
    // Comes after Init; the script below then finds unifiedTreatBtn to tap within a second.
    treats.SetDirectAppearanceUnifiedTreat();
    Play("wait 1\ntap unifiedTreatBtn\nuntil PopupTreatHelicopter\nwait 1");
    WatchAfterClosing("tap PopupTreatHelicopter/adBtn", Reload);
    WaitForReload();
    EXPECT_EQ(User().GetRecordCount(Config::RecordCountKeys::UnifiedTreatCount), 1);
    EXPECT_NEAR(TreatLeft(TreatSystem::UnitiedTreatIdx), TreatTime(TreatSystem::UnitiedTreatIdx), 3);
}

// Takes three visits to the popup's hit menu: one starts the dish, one stops it so that it cools,
// and the last tap asks for the ad that ends the cooling.
TEST_F(RewardedGrantTest, TheFeaturedDishsCoolTimeIsCutAfterThePopupClosed) {
    Boot();
    // A player past the hit menu, whose featured dish was stopped and is cooling.
    User().mainData->StageData.StageIdx = 8;
    ::MainFoodSystem& food = GameRoot::MainFoodSystem();
    // The system is created and initialised after the stage is set and before the popup opens on
    // it.
    food.Create();
    food.Init(false);
    OpenTreats();
    Play("until PopupTreat\nwait 0.5\ntap hitmenuTab\nwait 0.5\ntap marcketingBtn\ngone PopupToastMarcketing 5");
    // The treats are opened anew, as the script that follows waits for PopupTreat from the start.
    OpenTreats();
    Play(
        "until PopupTreat\nwait 0.5\ntap hitmenuTab\nwait 0.5\ntap stopBtn\nuntil PopupHitMenuStop\n"
        "tap CancelBtn\ngone PopupHitMenuStop\nwait 1");
    // Without a cooling time to cut, the 0 expected at the end would hold with no grant at all.
    ASSERT_GT(food.ResetTimeProperty.Value(), 0);
    User().Save(true);
    WatchAfterClosing("tap coolimeResetBtn", Reload);
    WaitForReload();
    // The time must be 0 and not merely shorter, and the dish can be chosen again.
    EXPECT_EQ(GameRoot::MainFoodSystem().ResetTimeProperty.Value(), 0);
    EXPECT_TRUE(GameRoot::MainFoodSystem().EnableSelectMainFood());
}

TEST_F(RewardedGrantTest, TheOfflineBonusIsPaidOnceAfterThePopupClosed) {
    Boot();
    Mode().StageData.StageIdx = 2;
    Mode().StageData.SlotState.begin().value()->SlotCountProperty = 2;
    // Worked out before the game goes away, from the same 3600 seconds that the script below
    // spends away, and with the slots already set.
    const BigInt reward = OfflineReward::RewardOf(OfflineReward::BaseValue(3600));
    const BigInt bonus = OfflineReward::BonusOf(reward);
    // With a bonus of 0 the range checked at the end would be empty, as no sum is at least 0 and
    // below 0.
    ASSERT_GT(bonus, 0);
    Play("away 3600\nuntil PopupOfflineReward\nwait 1");
    // Read with the popup already open, so that what came in before the tap isn't counted as
    // bonus.
    const BigInt before = GameRoot::UserData().CurMode->Money.Value();
    // Closes just the popup and leaves the game running, so there is no reload to wait for.
    WatchAfterClosing("tap doubleBtn", [] { GameRoot::UISystem().CloseUI<PopupOfflineReward>(); });
    const BigInt paid = GameRoot::UserData().CurMode->Money.Value() - before;
    // A range, since other income may arrive while the ad plays: with a bonus of 1000, a gain of
    // 1040 passes, while 990 and 2000 fail.
    EXPECT_GE(paid, bonus);
    EXPECT_LT(paid, bonus + bonus) << "paid once";
}

TEST_F(RewardedGrantTest, AnAdUpgradeIsBoughtOnceAfterThePopupClosed) {
    Boot();
    // Stage 1's fifth upgrade, a new helper, is paid by watching an ad.
    ASSERT_TRUE(StageUpgrades::IsAdPaid(*StageUpgrades::Row(5)));
    // Counted before the purchase. That upgrade 5 is marked as bought can't show a double grant,
    // but a staff count raised by two would.
    const int cashiers = GameRoot::UserData().CurMode->StageData.FindStaff(1)->StaffCount;
    Play("tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1");
    WatchAfterClosing("tap UpgradeAdsBtn", Reload);
    WaitForReload();
    EXPECT_TRUE(Mode().UpdatedData.Contains(5));
    EXPECT_EQ(GameRoot::UserData().CurMode->StageData.FindStaff(1)->StaffCount, cashiers + 1);
}

TEST_F(RewardedGrantTest, TheHudsBoostRunsAfterTheGameReloadedDuringItsAd) {
    Boot();
    Mode().StageData.SetStageIdx(3);
    Mode().UpdatedData.Add(3);
    User().Tutorial.push_back("5");
    // The stage, the upgrade and the tutorial step are saved first and the game is started again,
    // so that the HUD with its BoostBtn comes up from that state.
    User().Save(true);
    Restart();
    Play("wait 1");
    // A boost already running would make the later check pass without the ad.
    ASSERT_FALSE(GameRoot::BoostSystem().IsBoost.Value());
    WatchAfterClosing("tap BoostBtn", Reload);
    WaitForReload();
    ::BoostSystem& boost = GameRoot::BoostSystem();
    EXPECT_TRUE(boost.IsBoost.Value());
    // An upper bound is enough, as the time is already running down: if one ad gave 600, two would
    // leave close to 1200.
    EXPECT_LE(boost.RemainBoostTime.Value(), boost.BoostIncreamentTime.Value()) << "one ad's time";
}

/// The offers of ads that the HUD and the shop make, each asked for, the game reloaded while its ad plays, and the ad
/// watched: each pays once.
struct OfferCase {
    // Shown as the test's name, after CaseName has worked on it.
    const char* name;
    /// Brings the offer on the screen, and gives the check to run once the ad has been watched.
    std::function<std::function<void()>(RewardedGrantTest&)> open;
    /// The taps that start the ad.
    const char* ask;
};

int Gems() {
    return GameRoot::UserData().Cash.Value();
}

int EcpmToday() {
    return GameRoot::UserData().GetRecordValue(Config::RecordKeys::EcpmDailyCount);
}

// Writes straight to the current mode, so it must follow Boot. The slot state must have at least
// one entry, as the first is used unchecked.
void OnStageSix() {
    IUserDataMode& mode = *GameRoot::UserData().CurMode;
    mode.StageData.StageIdx = 6;
    mode.StageData.SlotState.begin().value()->SlotCountProperty = 2;
}

// Built on the first call and kept from then on. The lambdas touch GameRoot when they are run, not
// when the table is built, so the list can be made before any game has booted.
const std::vector<OfferCase>& OfferCases() {
    static const std::vector<OfferCase> cases = {
        {"the ad supply",
         [](RewardedGrantTest& test) {
             OnStageSix();
             // Both times are set before Init, and with a wait of 2 the button is expected within
             // the 8 that the script allows.
             Morvasta::Define::SetValue("supply_ad_appear_cooltime", 2);
             Morvasta::Define::SetValue("supply_ad_appear_holdtime", 60);
             GameRoot::AdSupplySystem().Init();
             test.Play("until AdSupplyBtn 8\nwait 1\ntap AdSupplyBtn\nuntil PopupAdSupply\nwait 1");
             // Read before the ad and captured by value, because the check runs after this
             // function has returned and the game has reloaded.
             const int watched = GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::AdSupplyRewardCount);
             return std::function<void()>([watched] {
                 EXPECT_EQ(GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::AdSupplyRewardCount),
                           watched + 1);
             });
         },
         "tap rewardBtn"},
        {"the machines' gem pot",
         [](RewardedGrantTest& test) {
             OpenSlotAdSystem& pot = GameRoot::OpenSlotAdSystem();
             GameRoot::UserData().CurMode->StageData.StageIdx = 16;
             // Fills the pot from three machines, so the payment covers more than a single one.
             for (int menu = 1; menu <= 3; ++menu) pot.ShowOpenSlotAd(menu);
             test.Play("wait 1\ntap hudMachineGem\nuntil PopupBonusAdsMsg\nwait 1");
             const int before = Gems();
             // Has to be read now: the check expects the pot to be empty after the payment, so its
             // worth can't be asked for then.
             const int pays = pot.PotGems();
             return std::function<void()>([before, pays] {
                 EXPECT_EQ(Gems() - before, pays);
                 EXPECT_EQ(GameRoot::OpenSlotAdSystem().RemainTimeProperty.Count(), 0);
             });
         },
         "tap adsBtn"},
        {"the booster popup",
         [](RewardedGrantTest& test) {
             OnStageSix();
             GameRoot::UISystem().OpenUI<PopupADSBooster>();
             test.Play("until PopupADSBooster\nwait 1");
             // Captures nothing, as the boost system is looked up when the check runs, in the
             // reloaded game.
             return std::function<void()>([] { EXPECT_TRUE(GameRoot::BoostSystem().IsBoost.Value()); });
         },
         "tap PopupADSBooster/btn_Ads"},
        {"the sliding panel boost",
         [](RewardedGrantTest& test) {
             OnStageSix();
             GameRoot::UISystem().OpenUI<HUDBottom>();
             test.Play("until HUDBottom\nwait 1");
             // In place of the restaurant's own HUD, whose boost stands at the same spot.
             GameRoot::UISystem().GetUI<HUDTotal>()->Object().SetActive(false);
             EXPECT_FALSE(GameRoot::BoostSystem().IsBoost.Value());
             return std::function<void()>([] {
                 const ::BoostSystem& boost = GameRoot::BoostSystem();
                 EXPECT_TRUE(boost.IsBoost.Value());
                 EXPECT_LE(boost.RemainBoostTime.Value(), boost.BoostIncreamentTime.Value()) << "one ad's time";
             });
         },
         "tap HUDBottom/BoostBtn"},
        {"the shop's premium tab",
         [](RewardedGrantTest& test) {
             // Owning no-ads doesn't keep this ad from playing: the shared test still expects one
             // more watched ad.
             GameRoot::ShopSystem().NoAds = true;
             // The tab is chosen as the page is handed over; the script waits for its contents
             // before the gems are counted.
             GameRoot::UISystem().OpenUI<PageShop>({GameRoot::Lifetime(), [](PageShop& page) {
                                                        page.SetFocusContents(PageShop::ShopContentsType::Premium);
                                                    }});
             test.Play("until PremiumContents\nwait 2");
             const int before = Gems();
             const int today = EcpmToday();
             return std::function<void()>([before, today] {
                 EXPECT_EQ(Gems() - before, GameRoot::EcpmAdsSystem().define_GemValue);
                 EXPECT_EQ(EcpmToday(), today + 1);
             });
         },
         "tap btn_Reward"},
        {"the eCPM offer of a no-ads owner",
         [](RewardedGrantTest& test) {
             // The stage comes from the system's own setting, so this case keeps pace when that
             // value changes.
             GameRoot::UserData().mainData->StageData.StageIdx = GameRoot::EcpmAdsSystem().define_StartStage;
             GameRoot::ShopSystem().NoAds = true;
             test.Play("until btn_EcpmAds 20\nwait 1\ntap btn_EcpmAds\nuntil PageECPMAds\nwait 1");
             const int before = Gems();
             const int today = EcpmToday();
             return std::function<void()>([before, today] {
                 EXPECT_EQ(Gems() - before, GameRoot::EcpmAdsSystem().define_GemValue);
                 EXPECT_EQ(EcpmToday(), today + 1);
             });
         },
         "tap btn_Ads"},
        {"the ad cat's box",
         [](RewardedGrantTest& test) {
             // Stage 1's fifth upgrade hires a cat for an ad, which comes in its own box; the box offers one more.
             test.Play(
                 "tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap UpgradeAdsBtn\nuntil AdStandIn\nwait 3\n"
                 "tap collectBtn\ngone AdStandIn\nwait 1\ntap PopupUpgrades/closeBtn\ngone PopupUpgrades\nwait 2");
             InGameRestaurant& restaurant = *InGameRestaurant::Current();
             // The list can hold empty references, so each is tested before its flag is read.
             const auto cat = std::ranges::find_if(restaurant.activeWaiter,
                                                   [](const Ref<IStaff>& staff) { return staff && staff->isAdsStaff; });
             EXPECT_NE(cat, restaurant.activeWaiter.end());
             // An ASSERT can't be used in a lambda that returns a value, so the failure is noted
             // above, and this return keeps the end iterator from being dereferenced.
             if (cat == restaurant.activeWaiter.end()) return std::function<void()>([] {});
             // The box is tapped by position: the cat's place in the world becomes a screen point
             // and then the coordinates that the tap takes.
             const Vec2 box = Driver::ShotPoint(Camera::Main()->WorldToScreenPoint((*cat)->Object().Position()));
             test.Play(fmt::format("tap {} {}\nuntil OpenSlotADBtn 5\nwait 1", box.x, box.y));
             // Counted after the first cat was hired. Starting from one helper, this reads 2 and
             // the check expects 3.
             const int cashiers = GameRoot::UserData().CurMode->StageData.FindStaff(1)->StaffCount;
             return std::function<void()>([cashiers] {
                 EXPECT_EQ(GameRoot::UserData().CurMode->StageData.FindStaff(1)->StaffCount, cashiers + 1);
             });
         },
         "tap OpenSlotADBtn"},
        {"the investment",
         [](RewardedGrantTest& test) {
             GameRoot::UISystem().OpenUI<PopupInvestment>();
             test.Play("until PopupInvestment\nwait 1");
             const BigInt before = GameRoot::UserData().CurMode->Money.Value();
             return std::function<void()>([before] {
                 const BigInt paid = GameRoot::UserData().CurMode->Money.Value() - before;
                 // At least one payment and less than two: with a value of 500, a gain of 500 to
                 // 999 passes, which leaves room for other income.
                 const BigInt coins(Morvasta::Define::Value("ads_reward_stage2"));
                 EXPECT_GE(paid, coins);
                 EXPECT_LT(paid, coins + coins) << "once";
             });
         },
         "tap RewardBtn"},
    };
    return cases;
}

// Joins the fixture's helpers with the offer under test. An offer's open gets the fixture from
// outside the class, which is why Play is made public there.
class AdOfferGrantTest : public RewardedGrantTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(AdOfferGrantTest, PaysOnceAfterTheGameReloadedDuringItsAd) {
    Boot();
    const std::function<void()> check = GetParam().open(*this);
    // Read after open and not before, since the ad cat's case watches a whole ad while opening; an
    // earlier reading would end up two behind instead of one.
    const int watched = AdsWatched();
    WatchAfterClosing(GetParam().ask, Reload);
    WaitForReload();
    // Runs once the HUD is back, so that the systems it looks up are those of the reloaded game.
    check();
    EXPECT_EQ(AdsWatched(), watched + 1);
}

// GoogleTest allows just letters, digits and underscores in these names, so phrases with spaces
// such as "the ad supply" go through CaseName.
INSTANTIATE_TEST_SUITE_P(EachOffer, AdOfferGrantTest, testing::ValuesIn(OfferCases()),
                         [](const testing::TestParamInfo<OfferCase>& info) { return CaseName(info.param.name); });

}  // namespace
