#include <string>

#include "drive/Driver.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "support/GameTest.h"

namespace {

/// A player who leaves the game for a while and comes back to it.
class AppOpenAdTest : public GameTest {
protected:
    static int FirstStage() { return Morvasta::Define::Value("appopen_ad_first_stage"); }
};

TEST_F(AppOpenAdTest, AnAdGreetsAPlayerBackAfterMoreThanFiveSecondsFromItsStageOnUnlessTheyHaveBought) {
    struct Case {
        const char* name;
        int stageBelowFirst;
        double away;
        bool bought;
        bool shows;
    };
    Boot();
    const int first = FirstStage();
    for (const Case& c : {Case{"back after 6 s", 0, 6, false, true}, Case{"back after 5 s", 0, 5, false, false},
                          Case{"a stage too early", 1, 60, false, false}, Case{"a buyer", 0, 60, true, false}}) {
        driver.reset();
        options.app.settings = {"ads.seconds=2"};
        BootOnStageWithUpgrades(first - c.stageBelowFirst, 1);
        if (c.bought) GameRoot::UserData().BuyInappIds.Add("vriskorn.gem1");
        // The ad loads once the ad network has started.
        Play("wait 3\naway " + std::to_string(c.away) + "\nwait 1");
        EXPECT_EQ(driver->IsShown("AdStandIn"), c.shows) << c.name;
    }
}

}  // namespace
