#include <functional>
#include <string>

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
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

/// Every screen that grants after an ad, closed while its ad plays: the reward still arrives, and only once.
class RewardedGrantTest : public GameTest {
protected:
    RewardedGrantTest() { options.app.settings = {"ads.seconds=2"}; }

    static UserDataSystem& User() { return GameRoot::UserData(); }
    static IUserDataMode& Mode() { return *GameRoot::UserData().CurMode; }
    static void OpenTreats() {
        GameRoot::UISystem().OpenUI<PopupTreat>({GameRoot::Lifetime(), [](PopupTreat& popup) { popup.Init(); }});
    }
    static int TreatLeft(int idx) { return GameRoot::TreatSystem().Find(idx)->remainTimeProperty.Value(); }
    static int TreatTime(int idx) { return GameRoot::TreatSystem().Find(idx)->treatTable.active_time; }
    static int AdsWatched() { return User().GetRecordCount(Config::RecordCountKeys::AdWatchCount); }

    /// Asks for the ad on the screen, closes the screen as the ad starts, and watches the ad to its end.
    void WatchAfterClosing(const std::string& tapAd, const std::function<void()>& close) {
        Play(tapAd + "\nuntil AdStandIn");
        close();
        Play("wait 3\ntap collectBtn\ngone AdStandIn\nwait 2");
    }
    /// A hidden popup lives on until the game reloads, which takes every screen with it.
    static void Reload() { ProjectUtility::ReLoadGame(false); }
    void WaitForReload() { Play("until HUDTotal 20\nwait 1"); }
};

TEST_F(RewardedGrantTest, ATreatsAdStartsItsTreatAfterThePopupClosed) {
    Boot();
    // A player past the stage where the treats open; the unified treat's is the list's ad.
    User().mainData->StageData.StageIdx = 7;
    User().Save(true);
    OpenTreats();
    Play("until PopupTreat\nwait 1");
    const int treat = TreatSystem::UnitiedTreatIdx;
    ASSERT_EQ(TreatLeft(treat), 0);
    WatchAfterClosing("tap PopupTreat/adBtn", Reload);
    WaitForReload();
    EXPECT_NEAR(TreatLeft(treat), TreatTime(treat), 3) << "started once";
    EXPECT_EQ(User().GetRecordCount(Config::RecordCountKeys::UnifiedTreatCount), 1);
    EXPECT_EQ(AdsWatched(), 1);
}

TEST_F(RewardedGrantTest, TheUnifiedTreatsAdCountsItsUseAfterItsPopupClosed) {
    Boot();
    User().mainData->StageData.StageIdx = 7;
    ::TreatSystem& treats = GameRoot::TreatSystem();
    User().Save(true);
    treats.Init();
    treats.SetDirectAppearanceUnifiedTreat();
    Play("wait 1\ntap unifiedTreatBtn\nuntil PopupTreatHelicopter\nwait 1");
    WatchAfterClosing("tap PopupTreatHelicopter/adBtn", Reload);
    WaitForReload();
    EXPECT_EQ(User().GetRecordCount(Config::RecordCountKeys::UnifiedTreatCount), 1);
    EXPECT_NEAR(TreatLeft(TreatSystem::UnitiedTreatIdx), TreatTime(TreatSystem::UnitiedTreatIdx), 3);
}

TEST_F(RewardedGrantTest, TheFeaturedDishsCoolTimeIsCutAfterThePopupClosed) {
    Boot();
    // A player past the hit menu, whose featured dish was stopped and is cooling.
    User().mainData->StageData.StageIdx = 8;
    ::MainFoodSystem& food = GameRoot::MainFoodSystem();
    food.Create();
    food.Init(false);
    OpenTreats();
    Play("until PopupTreat\nwait 0.5\ntap hitmenuTab\nwait 0.5\ntap marcketingBtn\ngone PopupToastMarcketing 5");
    OpenTreats();
    Play(
        "until PopupTreat\nwait 0.5\ntap hitmenuTab\nwait 0.5\ntap stopBtn\nuntil PopupHitMenuStop\n"
        "tap CancelBtn\ngone PopupHitMenuStop\nwait 1");
    ASSERT_GT(food.ResetTimeProperty.Value(), 0);
    User().Save(true);
    WatchAfterClosing("tap coolimeResetBtn", Reload);
    WaitForReload();
    EXPECT_EQ(GameRoot::MainFoodSystem().ResetTimeProperty.Value(), 0);
    EXPECT_TRUE(GameRoot::MainFoodSystem().EnableSelectMainFood());
}

TEST_F(RewardedGrantTest, TheOfflineBonusIsPaidOnceAfterThePopupClosed) {
    Boot();
    Mode().StageData.StageIdx = 2;
    Mode().StageData.SlotState.begin().value()->SlotCountProperty = 2;
    const BigInt reward = OfflineReward::RewardOf(OfflineReward::BaseValue(3600));
    const BigInt bonus = OfflineReward::BonusOf(reward);
    ASSERT_GT(bonus, 0);
    Play("away 3600\nuntil PopupOfflineReward\nwait 1");
    const BigInt before = Mode().Money.Value();
    WatchAfterClosing("tap doubleBtn", [] { GameRoot::UISystem().CloseUI<PopupOfflineReward>(); });
    const BigInt paid = Mode().Money.Value() - before;
    EXPECT_GE(paid, bonus);
    EXPECT_LT(paid, bonus + bonus) << "paid once";
}

TEST_F(RewardedGrantTest, AnAdUpgradeIsBoughtOnceAfterThePopupClosed) {
    Boot();
    // Stage 1's fifth upgrade, a new helper, is paid by watching an ad.
    ASSERT_TRUE(StageUpgrades::IsAdPaid(*StageUpgrades::Row(5)));
    const int cashiers = Mode().StageData.FindStaff(1)->StaffCount;
    Play("tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1");
    WatchAfterClosing("tap UpgradeAdsBtn", Reload);
    WaitForReload();
    EXPECT_TRUE(Mode().UpdatedData.Contains(5));
    EXPECT_EQ(Mode().StageData.FindStaff(1)->StaffCount, cashiers + 1);
}

TEST_F(RewardedGrantTest, TheHudsBoostRunsAfterTheGameReloadedDuringItsAd) {
    Boot();
    Mode().StageData.SetStageIdx(3);
    Mode().UpdatedData.Add(3);
    User().Tutorial.push_back("5");
    User().Save(true);
    Restart();
    Play("wait 1");
    ASSERT_FALSE(GameRoot::BoostSystem().IsBoost.Value());
    WatchAfterClosing("tap BoostBtn", Reload);
    WaitForReload();
    ::BoostSystem& boost = GameRoot::BoostSystem();
    EXPECT_TRUE(boost.IsBoost.Value());
    EXPECT_LE(boost.RemainBoostTime.Value(), boost.BoostIncreamentTime.Value()) << "one ad's time";
}

}  // namespace
