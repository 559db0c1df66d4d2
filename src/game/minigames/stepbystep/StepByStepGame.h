#pragma once

#include <memory>

#include "core/EnumNames.h"
#include "core/Lifetime.h"
#include "core/Reactive.h"

namespace Morvasta {
struct MiniGameListData;
}
struct MiniGameStepByStepData;

/// The step-by-step game of a festival or a one-time event: its record, the plays refilled each day at 12:00, the
/// score booster and the total score its runs add up to.
class StepByStepGame : public Tracked {
public:
    NAMED_ENUM(Binding, None = 0, OneTimeEvent = 1, Festival = 2);

    /// Makes the record of a mini game the first time its event is seen; a record that exists is kept.
    static void CreareData(int idx);
    /// The game of the running festival, or null.
    static StepByStepGame* Current();

    StepByStepGame() = default;
    StepByStepGame(const StepByStepGame&) = delete;
    StepByStepGame& operator=(const StepByStepGame&) = delete;
    ~StepByStepGame();

    void Init(Binding binding);
    void UpdateOneSecond();
    void Play();
    void End();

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
    Binding binding = Binding::None;
    Reactive<bool> isPlayable{false};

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

private:
    void BindingByFestival();

    std::shared_ptr<MiniGameStepByStepData> curMgsbs;
    const Morvasta::MiniGameListData* curTb = nullptr;
    Scope disposables;
};
