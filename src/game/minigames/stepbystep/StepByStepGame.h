#pragma once

#include <memory>

#include "game/minigames/MiniGameSystem.h"

namespace Morvasta {
struct MiniGameListData;
}
struct MiniGameStepByStepData;

/// The step-by-step game of a festival or a one-time event: its record, the plays refilled each day at 12:00, the
/// score booster and the total score its runs add up to.
class MiniGameSystem::StepByStepGame : public MiniGameSystem::MiniGameBase {
public:
    /// Makes the record of a mini game the first time its event is seen; a record that exists is kept.
    void CreareData(int idx) override;
    /// The game of the running festival, or null.
    static StepByStepGame* Current();

    void Init(InitType type) override;
    void BindingByOnetime() override;
    void BindingByFestival() override;
    void UpdateOneSecond() override;
    void End() override;

    /// 1, or the attendance or the pass booster: the pass wins.
    int GetBuffValue() const;
    void RecordScore(int score);
    /// Whether the festival's mini-game pass is owned.
    static bool PassOwned();
    /// The plays of a day: more with the pass.
    int DailyPlays() const;
    int Plays() const;
    int ActionItem() const;

    MiniGameStepByStepData* Record() const { return curMgsbs.get(); }
    const Morvasta::MiniGameListData* Row() const { return curTb; }

    int stepbystep_daily_play_count = 0;
    int stepbystep_additional_play_count = 0;
    int stepbystep_limit_time = 0;
    int stepbystep_goal_count = 0;
    int stepbystep_continue_gem = 0;
    int stepbystep_continue_limit_time = 0;
    int stepbystep_continue_additional_time = 0;
    int stepbystep_score_time_multiply = 0;
    int stepbystep_score_clear_bonus = 0;
    int stepbystep_score_multiply = 0;
    int stepbystep_minus_time = 0;

protected:
    void OpenPage() override;

private:
    std::shared_ptr<MiniGameStepByStepData> curMgsbs;
    const Morvasta::MiniGameListData* curTb = nullptr;
};

using StepByStepGame = MiniGameSystem::StepByStepGame;
