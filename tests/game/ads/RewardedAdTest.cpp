/*
 * Plays rewarded ads through scripted input and checks the answer that the asker gets. Ask hands
 * ShowRewardAD a callback that appends to results, a Play script then collects, closes or waits
 * out the ad, and the tests compare the whole list, so a missing answer fails as well as a doubled
 * one. Faults and revenue are set ahead of Ask, so that the ad it brings already runs under them.
 */
#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "drive/Names.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include "game/ads/MvMaxProp.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "kits/local/Journal.h"
#include "support/GameTest.h"

namespace {

/// A feature that asks for a rewarded ad, and what it was told.
class RewardedAdTest : public GameTest {
protected:
    RewardedAdTest() {
        // Filled in before Boot. An ad of two seconds is why the scripts wait 3 before they tap
        // collectBtn.
        options.app.settings = {"ads.seconds=2"};
        Boot();
        Play("wait 1");
    }

    void Ask(MvMaxProp::AdRewardType type = MvMaxProp::AdRewardType::Booster) {
        Ad().ShowRewardAD(type, {GameRoot::Lifetime(), [this](bool earned) { results.push_back(earned); }});
    }
    static MvMaxProp& Ad() { return GameRoot::PluginSystem().ADProp; }
    int Watched() const { return GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::AdWatchCount); }

    // One entry per answer, in order: empty means not answered yet, {true} paid once, and {true,
    // true} would be a double payment.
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

TEST_F(RewardedAdTest, AShownAdsRevenueGoesToAnalyticsTruncatedAndToAttributionWhole) {
    Play("set ads.revenue 0.123456");
    Ask();
    Play("until AdStandIn\nwait 3\ntap collectBtn\nwait 2");
    // Searches from the end, so the newest line of that event wins. The result is a value of its
    // own, since the lines are gone once the lambda returns, and it is null when no line matches.
    const auto last = [](std::string_view kit, std::string_view event) {
        const std::vector<Json> lines = Journal::Read(kit);
        const auto found = std::ranges::find_if(
            lines.rbegin(), lines.rend(), [event](const Json& line) { return line["event"].AsString() == event; });
        return found == lines.rend() ? Json() : (*found)["values"];
    };
    const Json impression = last("analytics", "ad_impression");
    // Cut after four decimals, not rounded: 0.123456 gives 0.1234, where rounding would give
    // 0.1235.
    EXPECT_DOUBLE_EQ(impression["value"].AsDouble(), 0.1234);
    const Json record = last("attribution", "ad_revenue");
    ASSERT_FALSE(record.IsNull()) << "no ad-revenue record";
    // The tolerance is tight enough to tell the whole value from the cut one, which is 0.000056
    // lower.
    EXPECT_NEAR(record["revenue"].AsDouble(), 0.123456, 1e-6);
    EXPECT_EQ(record["monetization_network"].AsString(), impression["ad_source"].AsString());
    EXPECT_EQ(record["currency"].AsString(), "USD");
    const Json& parameters = record["parameters"];
    EXPECT_EQ(parameters["ad_unit"].AsString(), MvMaxProp::RewardUnit());
    EXPECT_EQ(parameters["ad_type"].AsString(), impression["ad_format"].AsString());
    EXPECT_EQ(parameters["country"].AsString(), "US");
    EXPECT_EQ(parameters["ad_country_code"].AsString(), "US");
    EXPECT_EQ(parameters["ad_platform"].AsString(), record["mediation_network"].AsString());
    // Two empty strings would also pass the comparison above, so the name must hold something.
    EXPECT_FALSE(parameters["ad_platform"].AsString().empty());
}

TEST_F(RewardedAdTest, LeavingEarlyAnswersNoOnceWithoutANotice) {
    Ask();
    // Closes at once, well inside the ad's two seconds, then waits long enough for a second answer
    // to show up in results.
    Play("until AdStandIn\ntap AdStandIn/closeBtn\nwait 70");
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Watched(), 0);
}

TEST_F(RewardedAdTest, ARewardReportedJustAfterTheCloseStillPays) {
    // With the reward coming after the close, answering at the close itself would give {false} or
    // {false, true}.
    Play("set ads.reward-after-close true");
    Ask();
    Play("until AdStandIn\nwait 3\ntap collectBtn\nwait 3");
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(RewardedAdTest, NoFillAndAFailedDisplayAnswerNoOnce) {
    for (const char* fault : {"ads.display-fail=true", "ads.no-fill=true"}) {
        // The fixture lives through both rounds, so the first fault's answer must not count
        // towards the second.
        results.clear();
        options.app.settings = {"ads.seconds=2", fault};
        // The old game goes before Boot starts another with the changed settings.
        driver.reset();
        Boot();
        Ask();
        // The player is told that no ad could be shown, not that the ad ended early.
        Play("until \"No ad could be shown just now. Please try again in a little while.\" 70\nwait 70");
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
    // The replaced request gets no answer at all, not even false, so a caller can't count on its
    // callback being run.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(RewardedAdTest, TheStandInsBadgeFitsAndItsCountdownShowsInEveryLanguage) {
    // Counted at both ends: a word 100 wide needs a badge of at least 148.
    constexpr float kTagEnd = 24;
    for (const Config::Language language : {Config::Language::en, Config::Language::ko, Config::Language::ja,
                                            Config::Language::es, Config::Language::cn, Config::Language::tw}) {
        SCOPED_TRACE(EnumName(language));
        GameRoot::UserData().Language = language;
        Ask();
        // Half a second into the two, about 1.5 remain: the number still reads 2, and the ring
        // stands between half and full.
        Play("until AdStandIn\nwait 0.5\n" + Shot("ad-standin-" + EnumName(language)));
        // The word keeps its full size and clear of the tag's rounded ends.
        const SceneObject& badge = *Names::Find("AdStandIn/badge").front();
        const Label& text = *badge.GetInChildren<Label>();
        EXPECT_GE(text.Object().Size().x, text.PreferredWidth()) << text.Text();
        EXPECT_GE(badge.Size().x, text.PreferredWidth() + 2 * kTagEnd) << text.Text();
        const Image& ring = *Names::Find("AdStandIn/countdownRing").front()->Get<Image>();
        const Label& number = *Names::Find("AdStandIn/countdown").front()->Get<Label>();
        EXPECT_EQ(number.Text(), "2");
        EXPECT_GT(ring.fillAmount, 0.5f);
        EXPECT_LT(ring.fillAmount, 1.0f) << "the ring runs down with the time";
        // The ad must be off the screen before the next language asks, or the next "until
        // AdStandIn" would find the old one.
        Play("tap AdStandIn/closeBtn\ngone AdStandIn\nwait 1");
    }
}

}  // namespace
