/*
 * Follows treats, which are timed buffs bought with an ad, a token or gems, from purchase to end.
 * Using a treat adds to its remaining time and switches its buff on, and the one-second tick
 * counts that time and the cool time down. The tests also cover the unified treat with its bonus
 * use, the button that shows and hides, a treat that outlives a restart, and the reasons a
 * purchase is refused. Each test calls Start once its tables and saved data are ready.
 */
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/ProgressionTest.h"
#include "game/progression/TreatSystem.h"
#include "game/save/UserDataSystem.h"

namespace {

using BuffType = BuffSystem::BuffType;
using BuffTarget = BuffSystem::BuffTarget;

class TreatSystemTest : public ProgressionTest {
protected:
    TreatSystemTest() {
        // The button first waits 90 seconds, is held for 30, and waits 180 after a later Init.
        WriteTable("Define", std::string(kDefines) +
                                 "ad_speedup_appear_active_time,90\nad_speedup_appear_cooltime,180\n"
                                 "ad_speedup_appear_holdtime,30\n");
        // Treat 104 is the unified one: 50 percent for 180 seconds, or, as a bonus, 200 percent of
        // that for 400 seconds. 202 and 203 both cost 50 gems and boost revenue, but 202 is
        // stackable and 203 is not.
        WriteTable(
            "TreatList",
            "idx,name,desc,enable,purchase_type,buff_type,buff_value,active_time,ad_cooltime,price,icon,item_idx,"
            "bonus_count,bonus_value,bonus_time,stackable\n"
            "104,n,d,1,1,88888,50,180,300,0,i,13,4,200,400,0\n"
            "202,n,d,1,6,3,200,600,300,50,i,8,0,0,0,1\n"
            "203,n,d,1,6,3,500,60,300,50,i,9,0,0,0,0\n");
        WriteTable("ContentsOpen", "idx,open_stage,open_upgrade_order,tutorial_whether,coming_soon\n19,1,-1,0,0\n");
        Enter(GameType::Main);
        SetNow(kStart);
    }
    static ::TreatSystem& Treats() { return GameRoot::TreatSystem(); }
    // The treats come last, once the boost and buff systems that carry their effects are set up.
    static void Start() {
        GameRoot::BoostSystem().Init();
        GameRoot::BuffSystem().Create();
        Treats().Init();
    }
    static float StaffSpeed() {
        return GameRoot::BuffSystem().GetBuffValue(BuffType::AllStaffMoveSpeed, BuffTarget::AllStaff);
    }
};

TEST_F(TreatSystemTest, EveryUseAddsItsTimeAndAnAdOrANonStackableUseStartsTheCoolTime) {
    Start();
    Treats().UseTreat(202, false, false);
    Tick(500);
    Treats().UseTreat(202, false, false);
    // 100 seconds were left of the first 600, and the second use adds 600.
    EXPECT_EQ(Treats().Find(202)->remainTimeProperty.Value(), 700);
    EXPECT_FALSE(Treats().Find(202)->treatData->isCoolTime.Value());

    Treats().UseTreat(203, false, false);
    Tick();
    EXPECT_TRUE(Treats().Find(203)->treatData->isCoolTime.Value());
    // The ad is what starts the cool time here, as 202 used without one did not.
    Treats().UseTreat(202, true, false);
    Tick(300);  // the cool time includes its last second
    EXPECT_TRUE(Treats().Find(202)->treatData->isCoolTime.Value());
    Tick();
    EXPECT_FALSE(Treats().Find(202)->treatData->isCoolTime.Value());
}

TEST_F(TreatSystemTest, ABoostTreatMultipliesRevenueUntilTheTickThatEndsIt) {
    Start();
    Treats().UseTreat(203, false, false);
    // 500 percent is a factor of 5, in force at once without waiting for a tick.
    EXPECT_FLOAT_EQ(GameRoot::BoostSystem().BoostIncreamentValueTopUI.Value(), 5);
    Tick(59);
    EXPECT_TRUE(Treats().Find(203)->isActive.Value());
    Tick();
    EXPECT_FALSE(Treats().Find(203)->isActive.Value());
    EXPECT_FLOAT_EQ(GameRoot::BoostSystem().BoostIncreamentValueTopUI.Value(), 1);
    // The buff goes together with the treat. One left behind would keep multiplying revenue.
    EXPECT_FALSE(GameRoot::BuffSystem().HasBuff(BuffSystem::Treat, 203));
}

TEST_F(TreatSystemTest, EveryFifthUnifiedUseIsABonusAndSurvivesARestart) {
    Start();
    for (int use = 0; use < 4; ++use) {
        EXPECT_EQ(ProjectUtility::GetUnifiedTreatCount(), use);
        // The uses are counted in the player's records, and the test adds them itself.
        User().AddRecordCount(Config::RecordCountKeys::UnifiedTreatCount, 1);
    }
    EXPECT_EQ(ProjectUtility::GetUnifiedTreatCount(), 4);
    // With four uses counted this one is the bonus, so it lasts 400 seconds and not 180.
    Treats().UseTreat(104, true, true);
    User().AddRecordCount(Config::RecordCountKeys::UnifiedTreatCount, 1);
    EXPECT_EQ(Treats().Find(104)->remainTimeProperty.Value(), 400);
    EXPECT_FLOAT_EQ(StaffSpeed(), 1.0f);  // 50 % twice, of the bonus
    // The relaunch below starts from what is saved here.
    User().Save(true);

    Relaunch();
    Enter(GameType::Main);
    Start();
    EXPECT_TRUE(Treats().Find(104)->isBonusProperty.Value());
    EXPECT_FLOAT_EQ(StaffSpeed(), 1.0f);
    // The fifth use brings the count round to 0.
    EXPECT_EQ(ProjectUtility::GetUnifiedTreatCount(), 0);
}

TEST_F(TreatSystemTest, TheUnifiedButtonHidesLongerAfterLaunchAndThenAlternates) {
    Start();
    EXPECT_EQ(Treats().UnifiedTreatRemainTimeProperty.Value(), 90);
    Tick(90);
    EXPECT_EQ(Treats().UnifiedTreatProperty.Value(), TreatSystem::Status::Show);
    Tick(30);
    EXPECT_EQ(Treats().UnifiedTreatProperty.Value(), TreatSystem::Status::Hide);
    // A second Init in the same launch takes the longer wait.
    Treats().Init();
    EXPECT_EQ(Treats().UnifiedTreatRemainTimeProperty.Value(), 180);
}

TEST_F(TreatSystemTest, ARunningBoostTokenBecomesTreatTimeOnTheCalendar) {
    auto token = std::make_shared<BoostTokenData>();
    token->TokenIdx = 202;
    token->TokenEndtime = kStart.AddMinutes(10);
    token->TokenBoostOn = true;
    // Added before Start, because the treats' Init is what turns a running token into time.
    User().BoostTokenData.Add(token);
    Start();
    EXPECT_NEAR(Treats().Find(202)->remainTimeProperty.Value(), 600, 2);
    // The token is emptied once its time has moved to the treat, so the time is held in one place.
    EXPECT_EQ(token->TokenEndtime, DateTime());
    EXPECT_FALSE(token->TokenBoostOn.Value());
    Treats().ForceEndTreat(202);
    // Ending it by force leaves the time that came from the token.
    EXPECT_GT(Treats().Find(202)->remainTimeProperty.Value(), 500);
}

}  // namespace

namespace {

TEST_F(TreatSystemTest, APurchaseSaysWhyItWasRefusedAndChangesNothingThen) {
    using Result = TreatSystem::BuyResult;
    Start();
    UserDataSystem& user = User();
    // Item 8 is the token that treat 202 names in its row.
    const auto tokens = [&user] { return user.GetItemData(8)->ItemCount(); };
    const auto left = [](int idx) { return Treats().Find(idx)->remainTimeProperty.Value(); };
    // One gem short of the price of 50.
    user.Cash = 49;

    EXPECT_EQ(Treats().BuyWithToken(999), Result::NoTreat);
    EXPECT_EQ(Treats().BuyWithToken(202), Result::NoToken);
    EXPECT_EQ(Treats().BuyWithGems(202), Result::GemsShort);
    EXPECT_EQ(Treats().BuyWithAd(202, {}), Result::NotOffered) << "the lollipop is bought by token or gems";
    EXPECT_EQ(Treats().BuyWithGems(104), Result::NotOffered);
    EXPECT_EQ(Treats().UseBonus(104), Result::NotOffered) << "the bonus use comes after four";
    // After six refusals neither the gems nor the treat's time has moved.
    EXPECT_EQ(user.Cash.Value(), 49);
    EXPECT_EQ(left(202), 0);

    user.SetReward(Config::RewardType::Item, 8, BigInt(1));
    // The token pays for it, so the 49 gems are not needed.
    EXPECT_EQ(Treats().BuyWithToken(202), Result::Bought);
    EXPECT_EQ(tokens(), 0);
    EXPECT_EQ(left(202), 600);
    user.Cash = 50;
    EXPECT_EQ(Treats().BuyWithGems(202), Result::Bought);
    EXPECT_EQ(user.Cash.Value(), 0);
    EXPECT_EQ(left(202), 1200) << "a stackable treat adds its time";

    // The unified treat's ad is refused while its last one cools, before any ad plays.
    Treats().Find(104)->treatData->adUseTime = kStart;
    EXPECT_EQ(Treats().BuyWithAd(104, {}), Result::Cooling);
    EXPECT_EQ(left(104), 0);
}

}  // namespace
