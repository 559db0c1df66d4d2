#include "game/frame/GameRoot.h"
#include "game/progression/StageUpgrades.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

class UpgradesScenarioTest : public GameTest {
protected:
    void OpenUpgrades() {
        GameRoot::UISystem().OpenUI<PopupUpgrades>();
        Play("until PopupUpgrades\nwait 1");
    }
    static IUserDataMode& Mode() { return *GameRoot::UserData().CurMode; }
};

TEST_F(UpgradesScenarioTest, AnUpgradeOneCoinShortWaitsForTheMoneyAndStaysBoughtAfterARestart) {
    Boot();
    const BigInt price = StageUpgrades::Row(1)->cost;
    Mode().Money = price - 1;
    OpenUpgrades();
    Play("shot /tmp/upgrades_short.png\ntap UpgradeBtn\nwait 0.5");
    EXPECT_FALSE(Mode().UpdatedData.Contains(1));
    Mode().Money = price;
    Play("wait 0.2\ntap UpgradeBtn\nwait 1\nshot /tmp/upgrades_bought.png");
    ASSERT_TRUE(Mode().UpdatedData.Contains(1));
    EXPECT_EQ(Mode().Money.Value(), 0);
    EXPECT_EQ(Mode().StageData.GuestCount, 2);
    Restart();
    EXPECT_TRUE(GameRoot::UserData().CurMode->UpdatedData.Contains(1));
    EXPECT_EQ(GameRoot::UserData().CurMode->StageData.GuestCount, 2);
}

}  // namespace
