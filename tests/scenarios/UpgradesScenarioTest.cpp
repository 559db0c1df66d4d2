#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/progression/StageUpgrades.h"
#include "game/progression/ui/ItemUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "support/GameTest.h"

namespace {

class UpgradesScenarioTest : public GameTest {
protected:
    void OpenUpgrades() { Play("tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1"); }
    static IUserDataMode& Mode() { return *GameRoot::UserData().CurMode; }
};

TEST_F(UpgradesScenarioTest, AnUpgradeOneCoinShortWaitsForTheMoneyAndStaysBoughtAfterARestart) {
    Boot();
    const BigInt price = StageUpgrades::Row(1)->cost;
    const int cashiers = Mode().StageData.FindStaff(1)->StaffCount;
    Mode().Money = price - 1;
    OpenUpgrades();
    Play(Shot("upgrades_short") + "\ntap PopupUpgrades/UpgradeBtn\nwait 0.5");
    EXPECT_FALSE(Mode().UpdatedData.Contains(1));
    Mode().Money = price;
    Play("wait 0.2\ntap PopupUpgrades/UpgradeBtn\nwait 1\n" + Shot("upgrades_bought"));
    ASSERT_TRUE(Mode().UpdatedData.Contains(1));
    EXPECT_EQ(Mode().Money.Value(), 0);
    EXPECT_EQ(Mode().StageData.FindStaff(1)->StaffCount, cashiers + 1);
    Restart();
    EXPECT_TRUE(GameRoot::UserData().CurMode->UpdatedData.Contains(1));
    EXPECT_EQ(GameRoot::UserData().CurMode->StageData.FindStaff(1)->StaffCount, cashiers + 1);
}

TEST_F(UpgradesScenarioTest, AnAdUpgradeLeftEarlyChangesNothingAndAWatchedOneBuysOnce) {
    options.app.settings = {"ads.seconds=2"};
    Boot();
    // Stage 1's fifth upgrade, a new helper, is paid by watching an ad.
    ASSERT_TRUE(StageUpgrades::IsAdPaid(*StageUpgrades::Row(5)));
    const int cashiers = Mode().StageData.FindStaff(1)->StaffCount;
    OpenUpgrades();
    Play("tap UpgradeAdsBtn\nuntil AdStandIn\ntap AdStandIn/closeBtn\nwait 3");
    EXPECT_FALSE(Mode().UpdatedData.Contains(5));
    Play("until PopupUpgrades\ntap UpgradeAdsBtn\nuntil AdStandIn\nwait 3\ntap collectBtn\nwait 3");
    EXPECT_TRUE(Mode().UpdatedData.Contains(5));
    EXPECT_EQ(Mode().StageData.FindStaff(1)->StaffCount, cashiers + 1);
    Play(Shot("upgrades_after_ad"));
}

TEST_F(UpgradesScenarioTest, TheHudOffersTheNextUpgradeOnceTheMoneyReachesIt) {
    Boot();
    // The first upgrade is left to the popup.
    Mode().Money = StageUpgrades::Row(1)->cost;
    Play("wait 0.5");
    EXPECT_EQ(Play("screen").find("TooltipUpgrade"), std::string::npos);
    ASSERT_TRUE(StageUpgrades::BuyWithMoney(1));
    const BigInt price = StageUpgrades::Row(2)->cost;
    Mode().Money = price - 1;
    Play("wait 0.5");
    EXPECT_EQ(Play("screen").find("TooltipUpgrade"), std::string::npos);
    Mode().Money = price;
    Play("wait 0.5\n" + Shot("tooltip_upgrade") + "\ntap TooltipUpgrade/UpgradeBtn\nwait 0.5");
    EXPECT_TRUE(Mode().UpdatedData.Contains(2));
    EXPECT_EQ(Mode().Money.Value(), 0);
}

TEST_F(UpgradesScenarioTest, TheHudsOfferStopsWatchingTheMoneyAsTheGameReloads) {
    Boot();
    // The restaurant serves on until the end of the frame in which the reload began, with no mode to price in.
    ProjectUtility::ReLoadGame(true, false);
    GameRoot::UserData().SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Money),
                                   BigInt(1000));
    Play("until HUDTotal 20\nwait 1");
    EXPECT_EQ(GameRoot::UserData().CurMode->StageData.StageIdx, 1);
}

TEST_F(UpgradesScenarioTest, TheQuickRowKeepsItsGemButtonWhenItsPopupFirstOpens) {
    Boot();
    // The popup makes its quick row while it is still off, and the row comes to life only when it opens.
    SceneObject& popup = Templates::InstantiateText(R"(<Object active="false"/>)");
    SceneObject& row = Templates::Instantiate(ItemUpgrades::kTemplate, &popup);
    row.Get<ItemUpgrades>()->InitQuick();
    popup.SetActive(true);
    EXPECT_TRUE(row.FindDescendant("quickBtn")->IsActiveInHierarchy());
    EXPECT_FALSE(row.FindDescendant("UpgradeBtn")->IsActiveInHierarchy());
    popup.Destroy();
}

}  // namespace
