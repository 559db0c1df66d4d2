#include <vector>

#include "game/ads/MvMaxProp.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "support/GameTest.h"

namespace {

/// A feature that asks for a rewarded ad, and what it was told.
class RewardedAdTest : public GameTest {
protected:
    RewardedAdTest() {
        options.app.settings = {"ads.seconds=2"};
        Boot();
        Play("wait 1");
    }

    void Ask(MvMaxProp::AdRewardType type = MvMaxProp::AdRewardType::Booster) {
        Ad().ShowRewardAD(type, {GameRoot::Lifetime(), [this](bool earned) { results.push_back(earned); }});
    }
    static MvMaxProp& Ad() { return GameRoot::PluginSystem().ADProp; }
    int Watched() const { return GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::AdWatchCount); }

    std::vector<bool> results;
};

TEST_F(RewardedAdTest, AWatchedAdPaysOnceAndCounts) {
    Ask();
    Play("until AdStandIn\nwait 3\ntap collectBtn\nwait 2");
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Watched(), 1);
    // The next ad is loaded by itself.
    Play("wait 1");
    EXPECT_TRUE(Ad().IsRewardedAd());
}

TEST_F(RewardedAdTest, LeavingEarlyAnswersNoOnceWithoutANotice) {
    Ask();
    Play("until AdStandIn\ntap AdStandIn/closeBtn\nwait 70");
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Watched(), 0);
}

TEST_F(RewardedAdTest, ARewardReportedJustAfterTheCloseStillPays) {
    Play("set ads.reward-after-close true");
    Ask();
    Play("until AdStandIn\nwait 3\ntap collectBtn\nwait 3");
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(RewardedAdTest, NoFillAndAFailedDisplayAnswerNoOnce) {
    for (const char* fault : {"ads.display-fail=true", "ads.no-fill=true"}) {
        results.clear();
        options.app.settings = {"ads.seconds=2", fault};
        driver.reset();
        Boot();
        Ask();
        Play("wait 70");
        EXPECT_EQ(results, std::vector<bool>{false}) << fault;
        // Nothing plays later on its own, even once ads come again.
        Play("set ads.no-fill false\nset ads.display-fail false\nwait 70");
        EXPECT_EQ(Play("screen").find("AdStandIn"), std::string::npos) << fault;
        EXPECT_EQ(results.size(), 1u) << fault;
    }
}

TEST_F(RewardedAdTest, ASecondRequestReplacesTheFirst) {
    std::vector<bool> first;
    Ad().ShowRewardAD(MvMaxProp::AdRewardType::Offline,
                      {GameRoot::Lifetime(), [&first](bool earned) { first.push_back(earned); }});
    Ask();
    Play("until AdStandIn\nwait 3\ntap collectBtn\nwait 2");
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(results, std::vector<bool>{true});
}

}  // namespace
