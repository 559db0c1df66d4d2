#include "engine/scene/SceneObject.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

class HUDTotalTest : public GameTest {
protected:
    HUDTotalTest() {
        Boot();
        Play("gone LoadingBasic 8");
    }

    HUDTotal& Hud() { return *GameRoot::UISystem().GetUI<HUDTotal>(); }
    SceneObject& Edge(std::string_view name) { return *Hud().Object().FindDescendant(name); }
};

TEST_F(HUDTotalTest, TheFirstStageShowsItsNumberAndMoneyButNoGems) {
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find("\"1-1\""), std::string::npos) << screen;
    EXPECT_FALSE(Edge("CashRoot").IsActiveInHierarchy());
    EXPECT_TRUE(Edge("MoneyText").IsActiveInHierarchy());
}

TEST_F(HUDTotalTest, TheCountersShowTheDisplayCopiesNotTheRealMoney) {
    UserDataSystem& user = GameRoot::UserData();
    user.SetReward(Config::CurrencyID::Money, BigInt(1500), false);
    EXPECT_EQ(Play("screen").find("\"1.5a\""), std::string::npos) << "the counter waits for the coins to land";
    user.SyncHUDCurrency();
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find("\"1.5a\""), std::string::npos) << screen;
}

TEST_F(HUDTotalTest, EdgesSlideOutAndBackAndARequestDuringASlideTurnsItRound) {
    SceneObject& bottom = Edge("Area_HudBottom");
    const float rest = bottom.AnchoredPosition().y;

    Hud().ScreenAction(false);
    Hud().ScreenAction(false);
    driver->Wait(1.1);
    EXPECT_FALSE(Hud().IsAppear());
    EXPECT_FLOAT_EQ(bottom.AnchoredPosition().y, -900);

    Hud().ScreenAction(true);
    driver->Wait(0.4);
    Hud().ScreenAction(false);
    driver->Wait(0.3);
    Hud().ScreenAction(true);
    driver->Wait(1.1);
    EXPECT_TRUE(Hud().IsAppear());
    EXPECT_TRUE(Hud().IsScreenAction());
    EXPECT_FLOAT_EQ(bottom.AnchoredPosition().y, rest);
}

TEST_F(HUDTotalTest, ItCanBeRaisedAbovePopupsAndPutBack) {
    Hud().ScreenTopOn(true);
    EXPECT_TRUE(Hud().IsScreenTopOn());
    Hud().ScreenTopOn(false);
    EXPECT_FALSE(Hud().IsScreenTopOn());
}

TEST_F(HUDTotalTest, FlyTargetsAreTheCurrencyIcons) {
    const Vec2 money = Hud().GetHUDWorldPos(Config::CurrencyID::Money);
    EXPECT_EQ(Hud().GetHUDWorldPos(Config::CurrencyID::EventQuestPoint), money);
    EXPECT_NE(money, Vec2(0, 0));
    EXPECT_EQ(Hud().GetHUDWorldPos(static_cast<Config::CurrencyID>(9)), Vec2(0, 0));
}

}  // namespace
