#pragma once

#include <memory>

#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "core/Reactive.h"

struct MiniGameData;

/// The festival's merge board as a game: its record, the energy that comes back over time, the daily resets of the
/// bubble and energy purchases, and its page. It is bound while the festival that names it is open.
class MergeGame : public Tracked {
public:
    /// Makes the record of a mini game the first time its festival is seen; a record that exists is kept.
    static void CreareData(int idx);
    /// The game of the running festival, or null.
    static MergeGame* Current();

    MergeGame() = default;
    MergeGame(const MergeGame&) = delete;
    MergeGame& operator=(const MergeGame&) = delete;
    ~MergeGame();

    void Init();
    void BindingByFestival();
    void UpdateOneSecond();
    void Play(bool isForce = false);
    void End();

    /// The bound record, or null.
    MiniGameData* Record() const { return curMerge.get(); }
    int Energy() const;

    Reactive<bool> isPlayable{false};
    int minigame_merge_energy_value_time = 0;
    int minigame_merge_energy_max = 0;
    int minigame_merge_energy_decrease = 1;
    /// The largest order row the customers show now.
    int maxOrderIdx = 0;

private:
    void Tick(DateTime now);

    std::shared_ptr<MiniGameData> curMerge;
    Scope disposables;
};
