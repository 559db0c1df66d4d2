/*
 * Plays one run as a queue of random steps, scores it, and works out how far a total score has
 * climbed the ladder of rewards. A Run begins with a full queue; Answer takes the front step and
 * draws a new one at the back, while Tick lets the clock run down. Whichever of the two ends the
 * run sets the outcome, and both then do nothing until a caller clears it. Ladder keeps no state:
 * it derives the gauge afresh from the table rows, the total and the list of claims.
 */
#include "game/minigames/stepbystep/StepByStepRules.h"

#include <algorithm>

#include "game/data/tables/Define.h"
#include "game/data/tables/MiniGameTables.h"

namespace StepByStep {

Settings Settings::Read() {
    const auto value = [](const char* key, int fallback) { return Morvasta::Define::ValueOr(key, fallback); };
    Settings s;
    // The field's present value is the fallback, so a key without a value in the table leaves the
    // default standing.
    s.goal = value("stepbystep_goal_count", s.goal);
    s.limitTime = value("stepbystep_limit_time", s.limitTime);
    s.minusTime = value("stepbystep_minus_time", s.minusTime);
    s.scoreMultiply = value("stepbystep_score_multiply", s.scoreMultiply);
    s.timeMultiply = value("stepbystep_score_time_multiply", s.timeMultiply);
    s.clearBonus = value("stepbystep_score_clear_bonus", s.clearBonus);
    s.continueTime = value("stepbystep_continue_additional_time", s.continueTime);
    return s;
}

Run::Run(const Settings& settings, int columnSize, std::function<int()> coin)
    : timer(static_cast<float>(settings.limitTime)),
      settings(settings),
      columnSize(std::max(columnSize, 1)),
      coin(std::move(coin)) {
    // The members matter here: the parameter coin has been moved from, and the parameter
    // columnSize is not raised to 1. At least one queued step keeps front() valid.
    for (int i = 0; i < this->columnSize; ++i) queue.push_back(this->coin() == 0);
}

bool Run::Answer(bool left) {
    if (outcome != Outcome::None) return false;
    const bool right = queue.front() == left;
    queue.pop_front();
    queue.push_back(coin() == 0);
    ++count;
    if (right) {
        ++scoreCount;
        timerOn = true;
    } else {
        timer -= static_cast<float>(settings.minusTime);
    }
    // The goal is tested first, so a mistake on the last step ends in Goal even with the clock
    // below zero.
    if (count >= settings.goal) {
        outcome = Outcome::Goal;
    } else if (!right && timer <= 0) {
        timer = 0;
        outcome = Outcome::TimeOut;
    }
    return right;
}

void Run::Tick(float seconds) {
    if (outcome != Outcome::None || !timerOn) return;
    timer -= seconds;
    if (timer <= 0) outcome = Outcome::TimeOut;
}

RunScore Run::Score(bool timedOut, bool perfect) const {
    RunScore result;
    result.score = scoreCount * settings.scoreMultiply;
    // A last step that is a mistake can take the clock below zero: that earns nothing rather than a loss.
    result.timeScore = timedOut ? 0 : std::max(static_cast<int>(timer), 0) * settings.timeMultiply;
    result.perfectScore = perfect ? settings.clearBonus : 0;
    return result;
}

std::vector<const Morvasta::StepByStepScoreData*> Ranks(int miniGameIdx) {
    return Morvasta::StepByStepScore::FindAll([miniGameIdx](const Morvasta::StepByStepScoreData& row) {
        return row.minigame_idx == miniGameIdx && row.ranking > 0;
    });
}

const Morvasta::StepByStepScoreData* Repeating(int miniGameIdx) {
    for (const auto& row : Morvasta::StepByStepScore::DataList()) {
        if (row.minigame_idx == miniGameIdx && row.ranking == -1) return &row;
    }
    return nullptr;
}

Gauge Ladder(int miniGameIdx, int totalScore, const std::vector<int>& rewardList) {
    Gauge gauge;
    const auto ranks = Ranks(miniGameIdx);
    const auto* top = ranks.empty() ? nullptr : ranks.back();
    gauge.complete = top && totalScore >= top->score && std::ranges::count(rewardList, top->ranking) > 0;
    if (gauge.complete) {
        const auto* repeat = Repeating(miniGameIdx);
        if (!repeat || repeat->score <= 0) return gauge;
        const auto repeats = static_cast<int>(std::ranges::count(rewardList, -1));
        // With the top rank at 1000 and a repeat of 200 claimed twice, next is 1000 + 3 x 200 =
        // 1600 and base is 1400, so a total of 1500 fills half the gauge.
        const long long next = static_cast<long long>(top->score) + static_cast<long long>(repeats + 1) * repeat->score;
        const long long base = next - repeat->score;
        gauge.reward = repeat;
        gauge.target = static_cast<int>(next);
        gauge.rewardOn = totalScore >= next;
        gauge.value = std::min(static_cast<float>(totalScore - base) / static_cast<float>(repeat->score), 1.0f);
        return gauge;
    }
    // The last claim marks the place on the ladder, so claims must be appended in rank order.
    // Ranks at 100 and 300, {1} claimed and a total of 150 give (150 - 100) / (300 - 100) = 0.25.
    const int last = rewardList.empty() ? 0 : rewardList.back();
    int previous = 0;
    const Morvasta::StepByStepScoreData* next = nullptr;
    for (const auto* rank : ranks) {
        if (rank->ranking == last) previous = rank->score;
        if (rank->ranking == last + 1) next = rank;
    }
    if (!next) return gauge;
    gauge.reward = next;
    gauge.target = next->score;
    gauge.rewardOn = totalScore >= next->score;
    const int span = next->score - previous;
    gauge.value =
        span > 0 ? std::clamp(static_cast<float>(totalScore - previous) / static_cast<float>(span), 0.0f, 1.0f) : 1.0f;
    return gauge;
}

}  // namespace StepByStep
