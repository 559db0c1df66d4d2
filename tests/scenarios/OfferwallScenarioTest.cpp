#include <string>

#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

/// What the first of the stand-in's offers pays.
constexpr int kFirstOffer = 30;

class OfferwallScenarioTest : public GameTest {
protected:
    void SetUp() override { Boot(); }
    // Returns once the offerwall's row is on screen, so callers can tap its buttons straight away.
    void OpenGemTab() {
        GameRoot::UISystem().OpenUI<PageShop>(
            {GameRoot::Lifetime(), [](PageShop& page) { page.SetFocusContents(PageShop::ShopContentsType::Gem); }});
        Play("until ItemOfferwall\nwait 2");
    }
    /// Completes the first offer on the offerwall, and closes it.
    void EarnOnTheOfferwall() {
        Play(
            "tap offerwallBtn\nuntil OfferwallStandIn\ntap offerBtn\nuntil earned\ntap OfferwallStandIn/closeBtn\n"
            "gone OfferwallStandIn\nwait 3");
    }
    static int Gems() { return GameRoot::UserData().Cash.Value(); }
    // Counts balances paid out, not offers completed: it stays 0 while the spend fails.
    static int Conversions() { return GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::OfferWallCount); }
};

TEST_F(OfferwallScenarioTest, TheFreeGemsComeOnceADayAndTheOfferwallsBalancePaysOnce) {
    OpenGemTab();
    Play(Shot("offerwall_row_free"));
    int gems = Gems();
    Play("tap freeBtn\nwait 3");
    EXPECT_EQ(Gems() - gems, Morvasta::Define::ValueOr("offerwall_gem_free", 0));
    EXPECT_FALSE(driver->IsShown("freeBtn"));
    EXPECT_TRUE(driver->IsShown("remainTimeRoot"));
    Play(Shot("offerwall_row_countdown"));

    // Counted anew, as the free gems have just raised the sum.
    gems = Gems();
    Play("tap offerwallBtn\nuntil OfferwallStandIn\ntap offerBtn\nuntil earned\n" + Shot("offerwall_standin"));
    EXPECT_EQ(GameRoot::UserData().GetRecordValue(Config::RecordKeys::OfferWallMoreGem), 1);
    Play("tap OfferwallStandIn/closeBtn\ngone OfferwallStandIn\nwait 3");
    EXPECT_EQ(Gems() - gems, kFirstOffer);
    EXPECT_EQ(Conversions(), 1);
    // The balance was spent: asking again, as the shop and the stage entry do, pays nothing more.
    GameRoot::PluginSystem().TapjoyProp.UpdateReward();
    Play("wait 2");
    EXPECT_EQ(Gems() - gems, kFirstOffer);

    // The next day's reset brings the free gems back.
    Play("restart 86400\nwait 5");
    OpenGemTab();
    EXPECT_TRUE(driver->IsShown("freeBtn"));
}

TEST_F(OfferwallScenarioTest, ABalanceIsGrantedOnlyOnceItIsSpent) {
    OpenGemTab();
    // The free gems are taken before the count, which leaves the offerwall as the source of the
    // change checked below.
    Play("tap freeBtn\nwait 2\nset offerwall.spend-fail true");
    const int gems = Gems();
    EarnOnTheOfferwall();
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Conversions(), 0);

    // Two queries in flight at once still convert the balance once.
    Play("set offerwall.spend-fail false");
    // No frame is played between the two calls. If both paid, the gain would be 60 instead of 30.
    GameRoot::PluginSystem().TapjoyProp.UpdateReward();
    GameRoot::PluginSystem().TapjoyProp.UpdateReward();
    Play("wait 3");
    EXPECT_EQ(Gems() - gems, kFirstOffer);
    EXPECT_EQ(Conversions(), 1);
}

TEST_F(OfferwallScenarioTest, AFailedQueryPaysNothingAndLeavesTheBalance) {
    OpenGemTab();
    Play("tap freeBtn\nwait 2\nset offerwall.query-fail true");
    const int gems = Gems();
    EarnOnTheOfferwall();
    EXPECT_EQ(Gems(), gems);
    Play("set offerwall.query-fail false");
    GameRoot::PluginSystem().TapjoyProp.UpdateReward();
    Play("wait 3");
    EXPECT_EQ(Gems() - gems, kFirstOffer);
}

}  // namespace
