#include "game/minigames/stepbystep/StepByStepRules.h"

#include <gtest/gtest.h>

#include "game/data/tables/MiniGameTables.h"
#include "support/SaveTest.h"

namespace {

/// Ranks at 100, 300 and 600, and a reward again for every 200 past the top.
class StepByStepLadderTest : public SaveTest {
protected:
    StepByStepLadderTest() {
        WriteTable("StepByStepScore",
                   "minigame_idx,ranking,score,reward_type,reward_idx,reward_grade,reward_count\n"
                   "3,1,100,1,2,0,10\n3,2,300,1,2,0,20\n3,3,600,1,2,0,30\n3,-1,200,1,2,0,5\n");
    }
};

TEST_F(StepByStepLadderTest, TheGaugeOffersTheNextRankThenTheRepeatingReward) {
    struct Case {
        int total;
        std::vector<int> claimed;
        int target;
        float value;
        bool rewardOn;
        bool complete;
    };
    const Case cases[] = {
        {250, {1}, 300, 0.75f, false, false},
        {700, {}, 100, 1, true, false},
        {700, {1, 2}, 600, 1, true, false},
        {650, {1, 2, 3}, 800, 0.25f, false, true},
        {850, {1, 2, 3, -1}, 1000, 0.25f, false, true},
        {1000, {1, 2, 3, -1}, 1000, 1, true, true},
        {500, {1, 2, 3}, 0, 0, false, false},  // the top is claimed but not reached: nothing left to offer
    };
    for (const Case& c : cases) {
        const StepByStep::Gauge gauge = StepByStep::Ladder(3, c.total, c.claimed);
        EXPECT_EQ(gauge.complete, c.complete) << c.total;
        EXPECT_EQ(gauge.target, c.target) << c.total;
        EXPECT_FLOAT_EQ(gauge.value, c.value) << c.total;
        EXPECT_EQ(gauge.rewardOn, c.rewardOn) << c.total;
    }
    EXPECT_FALSE(StepByStep::Ladder(9, 1000, {}).reward);  // a game without ranks
}

/// A column of four, a goal of six, ten points a step, twenty a second left and fifty for no mistake.
StepByStep::Settings Small() {
    return {.goal = 6,
            .limitTime = 10,
            .minusTime = 4,
            .scoreMultiply = 10,
            .timeMultiply = 20,
            .clearBonus = 50,
            .continueTime = 5};
}

TEST(StepByStepRunTest, AMistakeCostsTimeAndTheRunEndsAtItsGoalWhateverTheMix) {
    // Every step is of the first kind, answered with the left button.
    StepByStep::Run run(Small(), 4, [] { return 0; });
    EXPECT_TRUE(run.Answer(true));
    EXPECT_TRUE(run.timerOn);
    run.Tick(2.7f);
    EXPECT_FALSE(run.Answer(false));
    EXPECT_FLOAT_EQ(run.timer, 3.3f);
    for (int step = 0; step < 3; ++step) run.Answer(true);
    EXPECT_FALSE(run.RefillsColumn());  // the last steps are not refilled
    EXPECT_FALSE(run.Answer(false));    // the last step, a mistake: the goal is reached, the clock below zero
    EXPECT_EQ(run.outcome, StepByStep::Outcome::Goal);
    const StepByStep::RunScore score = run.Score(false, run.Perfect());
    EXPECT_EQ(score.score, 40);
    EXPECT_EQ(score.timeScore, 0);  // a negative clock earns nothing rather than a loss
    EXPECT_EQ(score.perfectScore, 0);
    EXPECT_FALSE(run.Answer(true));  // a finished run takes no more steps
    EXPECT_EQ(run.count, 6);
}

TEST(StepByStepRunTest, ThePerfectRunEarnsItsBonusAndWholeSecondsAndTheClockWaitsForTheFirstRightStep) {
    StepByStep::Run run(Small(), 4, [] { return 1; });
    run.Tick(5);
    EXPECT_FLOAT_EQ(run.timer, 10);
    EXPECT_FALSE(run.Answer(true));  // a mistake takes time but does not start the clock
    EXPECT_FALSE(run.timerOn);
    StepByStep::Run clean(Small(), 4, [] { return 1; });
    for (int step = 0; step < 5; ++step) clean.Answer(false);
    clean.Tick(2.3f);
    clean.Answer(false);
    ASSERT_EQ(clean.outcome, StepByStep::Outcome::Goal);
    const StepByStep::RunScore score = clean.Score(false, clean.Perfect());
    EXPECT_EQ(score.Sum(), 60 + 7 * 20 + 50);
}

TEST(StepByStepRunTest, TheClockRunsOutAndAContinueBuysTime) {
    StepByStep::Run run(Small(), 4, [] { return 0; });
    run.Answer(true);
    run.Tick(9.5f);
    run.Answer(false);  // below zero before the goal
    EXPECT_EQ(run.outcome, StepByStep::Outcome::TimeOut);
    EXPECT_FLOAT_EQ(run.timer, 0);
    EXPECT_EQ(run.Score(true, false).Sum(), 10);
    run.outcome = StepByStep::Outcome::None;
    run.AddTime();
    run.Tick(4.9f);
    EXPECT_EQ(run.outcome, StepByStep::Outcome::None);
    run.Tick(0.2f);
    EXPECT_EQ(run.outcome, StepByStep::Outcome::TimeOut);
}

}  // namespace
