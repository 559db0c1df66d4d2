#pragma once

#include <deque>
#include <functional>
#include <vector>

namespace Morvasta {
struct StepByStepScoreData;
}

/// The rules of the step-by-step game without a screen: one run of taps against the clock, its score, and the ladder
/// of ranks that the total score climbs.
namespace StepByStep {

/// The design's numbers of a run.
struct Settings {
    int goal = 50;
    int limitTime = 30;
    int minusTime = 2;
    int scoreMultiply = 10;
    int timeMultiply = 20;
    int clearBonus = 200;
    int continueTime = 10;

    /// From the Define table.
    static Settings Read();
};

/// What a finished run earned, before the booster.
struct RunScore {
    int score = 0;
    int perfectScore = 0;
    int timeScore = 0;
    int Sum() const { return score + perfectScore + timeScore; }
};

enum class Outcome { None, Goal, TimeOut };

/// One run. `coin` draws 0 or 1 for each new step; 0 is the first kind, answered with the left button.
class Run {
public:
    Run(const Settings& settings, int columnSize, std::function<int()> coin);

    /// The step in front: true for the left button.
    bool Front() const { return queue.front(); }
    /// Answers the front step; `left` is the button. Tells whether it was right.
    bool Answer(bool left);
    /// The clock, which runs from the first right answer on.
    void Tick(float seconds);
    /// A continue bought after a time-out.
    void AddTime() { timer += static_cast<float>(settings.continueTime); }
    /// Set by the step or tick that ended the run.
    Outcome outcome = Outcome::None;
    /// Whether the column still shows a picture in slot `count mod columnSize` after this step.
    bool RefillsColumn() const { return count <= settings.goal - columnSize; }

    RunScore Score(bool timedOut, bool perfect) const;
    bool Perfect() const { return scoreCount == count; }

    int count = 0;
    int scoreCount = 0;
    float timer = 0;
    bool timerOn = false;
    const std::deque<bool>& Queue() const { return queue; }

private:
    Settings settings;
    int columnSize;
    std::function<int()> coin;
    std::deque<bool> queue;
};

/// The gauge of the main screen: the score to reach next, how full the gauge is, and the reward it offers.
struct Gauge {
    bool complete = false;  // the ranks are all claimed: the repeating reward is offered
    const Morvasta::StepByStepScoreData* reward = nullptr;  // none: no gauge
    int target = 0;
    float value = 0;
    bool rewardOn = false;
};

/// The game's ranked rows (ranking above 0), in table order, and its repeating row.
std::vector<const Morvasta::StepByStepScoreData*> Ranks(int miniGameIdx);
const Morvasta::StepByStepScoreData* Repeating(int miniGameIdx);
Gauge Ladder(int miniGameIdx, int totalScore, const std::vector<int>& rewardList);

}  // namespace StepByStep
