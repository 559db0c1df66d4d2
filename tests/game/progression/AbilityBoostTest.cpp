/*
 * Checks how ability levels, the boost that ads grant and the bought doubling turn into the
 * numbers the game reads. The fixture writes a small ability table and enters the main mode at a
 * fixed time; a test then fills the user's records and calls Start, which sets up abilities, boost
 * and buffs in that order. The three systems are reached through the game root and work on the
 * same user data, so records changed after Start also show whether a system follows them live.
 * Time passes only where a test ticks or grants an ad.
 */
#include "core/Random.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/ProgressionTest.h"
#include "game/shop/InAppPurchaseManager.h"

namespace {

using AbilityType = AbilitySystem::AbilityType;

class AbilityBoostTest : public ProgressionTest {
protected:
    // Levels count from one, so a value is the base plus the step times (level - 1). Ability 5
    // gives 150 at level 1 and 170 at level 3.
    AbilityBoostTest() {
        WriteTable("AbilityInfo",
                   "idx,desc,icon,unlock_cost,max_level,value,value_add,upgrade_cost,upgrade_cost_add\n"
                   "1,d,i,10,20,10,2,30,5\n3,d,i,10,20,20,5,30,5\n5,d,i,10,20,150,10,30,5\n"
                   "7,d,i,10,20,150,10,30,5\n8,d,i,10,20,25,5,30,5\n");
        Enter(GameType::Main);
        SetNow(kStart);
    }
    static void Own(int ability, int level) { User().AbilityData.Add(std::make_shared<AbilityData>(ability, level)); }
    static void Start() {
        GameRoot::AbilitySystem().Init();
        GameRoot::BoostSystem().Init();
        GameRoot::BuffSystem().Create();
    }
    static ::AbilitySystem& Abilities() { return GameRoot::AbilitySystem(); }
    static ::BoostSystem& Boost() { return GameRoot::BoostSystem(); }
};

// For ability 1 at level 4 the value is 10 + 3 x 2 = 16 and the next upgrade costs 30 + 3 x 5 =
// 45; at level 0 the cost is the unlock price of 10.
TEST_F(AbilityBoostTest, AbilitiesFollowTheirLevelsAndAnswerNothingInTheAdventure) {
    EXPECT_EQ(AbilitySystem::ValueAt(1, 4), 16);
    EXPECT_EQ(AbilitySystem::CostAt(1, 4), 45);
    EXPECT_EQ(AbilitySystem::CostAt(1, 0), 10);
    Own(5, 1);
    Start();
    EXPECT_FLOAT_EQ(Abilities().GetAbilityBuffValue(AbilityType::TipValue), 1.5f);
    EXPECT_FLOAT_EQ(Abilities().GetAbilityBuffValue(AbilityType::TipRatio), 0);
    // Added after Start, so the record has to be picked up live. Level 2 gives 25 + 5 = 30, which
    // the buff query returns undivided, while the tip value is divided by 100.
    Own(8, 2);
    User().AbilityData[0]->LevelProperty = 3;
    EXPECT_FLOAT_EQ(Abilities().GetAbilityBuffValue(AbilityType::TipValue), 1.7f);
    EXPECT_FLOAT_EQ(
        GameRoot::BuffSystem().GetBuffValue(BuffSystem::BuffType::CustomerSpeed, BuffSystem::BuffTarget::AllCostumer),
        30);
    Enter(GameType::DailyAdventure);
    EXPECT_FLOAT_EQ(Abilities().GetAbilityBuffValue(AbilityType::TipValue), 0);
}

TEST_F(AbilityBoostTest, AnotherSaveLeavesNoOldAbilityBehind) {
    Own(1, 5);
    Start();
    // Copying the shared pointer keeps the record alive after the list is cleared, so it can still
    // be changed below.
    const auto old = User().AbilityData[0];
    User().AbilityData.Clear();
    Start();
    EXPECT_FLOAT_EQ(Abilities().GetAbilityBuffValue(AbilityType::TipRatio), 0);
    old->LevelProperty = 9;  // a record of the old save no longer reaches the values
    EXPECT_FLOAT_EQ(Abilities().GetAbilityBuffValue(AbilityType::TipRatio), 0);
}

TEST_F(AbilityBoostTest, TipsFollowTheirChance) {
    Start();
    Random::Seed(3);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(Abilities().isThrowTip());
    // The forced tip is used up by one call; the next goes back to the chance, which is zero
    // without the ability.
    Abilities().forceTip = true;
    EXPECT_TRUE(Abilities().isThrowTip());
    EXPECT_FALSE(Abilities().isThrowTip());
    Abilities().AbilityValues[AbilityType::TipRatio] = 100;
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(Abilities().isThrowTip());
}

TEST_F(AbilityBoostTest, TheBoostDoublesWhileItRunsAndTheBoughtDoubleStacks) {
    Start();
    EXPECT_FLOAT_EQ(Boost().GetBoostValueWithoutTreat(), 1);
    Boost().AddEndTime(0);
    EXPECT_TRUE(Boost().IsBoost.Value());
    EXPECT_FLOAT_EQ(Boost().BoostIncreamentValue.Value(), 2);
    // The purchase doubles the running boost from 2 to 4, but the value for the bottom UI leaves
    // it out and stays at 2.
    User().BuyInappIds.Add(Morvasta::InAppPurchaseManager::MultiRevenue_productID);
    Boost().UpdateMultiRevenue();
    Boost().UpdateBoostValue();
    EXPECT_FLOAT_EQ(Boost().BoostIncreamentValue.Value(), 4);
    EXPECT_FLOAT_EQ(Boost().BoostIncreamentValueButtomUI.Value(), 2);
}

TEST_F(AbilityBoostTest, AbilitiesLengthenAndStrengthenEachAd) {
    Own(7, 1);
    Own(3, 1);
    Start();
    // The 300 seconds of an ad times 1.5 from ability 7 make 450. Two ads give 900 less the two
    // seconds spent, and ability 3 adds its 20 percent to the doubling: 2 + 0.2.
    EXPECT_EQ(Boost().BoostIncreamentTime.Value(), 450);
    Boost().AddEndTime(0);
    Boost().AddEndTime(1);
    EXPECT_EQ(User().BoostRemainTime, 898);  // each ad's own tick spends a second at once
    EXPECT_FLOAT_EQ(Boost().BoostIncreamentValue.Value(), 2.2f);
}

TEST_F(AbilityBoostTest, AShortBoostEndsAndTakesItsValueAlong) {
    std::string defines(kDefines);
    // The replaced text is 19 characters long. If the defines no longer held it, find would return
    // npos and replace would throw.
    defines.replace(defines.find("booster_ad_time,300"), 19, "booster_ad_time,2");
    WriteTable("Define", defines);
    Enter(GameType::Main);
    Start();
    Boost().AddEndTime(0);
    // One of the two seconds is already spent by the grant. The next tick ends the boost, and the
    // one after shows -1 rather than 0.
    EXPECT_EQ(Boost().RemainBoostTime.Value(), 1);
    Tick();
    EXPECT_FALSE(Boost().IsBoost.Value());
    EXPECT_FLOAT_EQ(Boost().BoostIncreamentValue.Value(), 1);
    Tick();
    EXPECT_EQ(Boost().RemainBoostTime.Value(), -1);
}

TEST_F(AbilityBoostTest, ATickThatFindsABoostRunningPricesIt) {
    Start();
    User().BoostRemainTime = 100;  // as a restored save or a grant leaves it
    Tick();
    EXPECT_TRUE(Boost().IsBoost.Value());
    EXPECT_FLOAT_EQ(Boost().BoostIncreamentValue.Value(), 2);
    EXPECT_FLOAT_EQ(GameRoot::BuffSystem().GetValueForTip(), 2);
    // The adventure does not spend boost time: the first tick took 100 to 99, and five more leave
    // it there.
    Enter(GameType::DailyAdventure);
    Tick(5);
    EXPECT_EQ(User().BoostRemainTime, 99);
}

TEST_F(AbilityBoostTest, AnEndlessBoostCountsItsSecondsWithoutWrapping) {
    Start();
    // A thousand years are about 31.5 billion seconds, far past the int range, so the shown time
    // stops at the largest int. The 50 seconds of the other counter are not spent meanwhile.
    User().BoostEndTime = kStart.AddYears(1000);
    User().BoostRemainTime = 50;
    Tick();
    EXPECT_EQ(Boost().RemainBoostTime.Value(), 2147483647);
    EXPECT_TRUE(Boost().IsBoost.Value());
    EXPECT_EQ(User().BoostRemainTime, 50);
}

TEST_F(AbilityBoostTest, TheBadgesMultiplyTheBoost) {
    Start();
    Boost().AddEndTime(0);
    GameRoot::BuffSystem().AddBuff(BuffSystem::BuffType::TotalValueMultifly, BuffSystem::Badge, 0.3f,
                                   BuffSystem::BuffTarget::SlotGroupAll, -1, 0, false);
    // The badge's 0.3 acts as a factor of 1.3 on the boost: 2 x 1.3 = 2.6.
    EXPECT_FLOAT_EQ(Boost().GetBoostValueWithBadge(), 2.6f);
}

}  // namespace
