#pragma once

#include <memory>
#include <optional>

#include "core/DateTime.h"
#include "game/minigames/MiniGameSystem.h"

struct MiniGameData;

/// The festival's merge board as a game: its record, the energy that comes back over time, the daily resets of the
/// bubble and energy purchases, and its page. It is bound while the festival that names it is open.
class MiniGameSystem::MergeGame : public MiniGameSystem::MiniGameBase {
public:
    /// The game of the running festival, or null.
    static MergeGame* Current();

    /// Makes the record of a mini game the first time its festival is seen; a record that exists is kept.
    void CreareData(int idx) override;
    void Init(InitType type) override;
    void BindingByFestival() override;
    void UpdateOneSecond() override;
    void End() override;
    /// Opens the page as the merge notice does, which the analytics tell apart.
    void Play(bool isForce);
    /// The board's introduction: its notice, and after the first visit's tutorial the collection it works towards.
    /// `next` runs once it is over.
    static void Introduce(Callback<> next);
    using MiniGameBase::Play;

    /// The running festival's day of attendance, which the board's analytics carry; none without a festival.
    static std::optional<int> FestivalDay();

    /// The bound record, or null.
    MiniGameData* Record() const { return curMerge.get(); }
    int Energy() const;

    int minigame_merge_energy_value_time = 0;
    int minigame_merge_energy_max = 0;
    int minigame_merge_energy_decrease = 1;
    /// The largest order row the customers show now.
    int maxOrderIdx = 0;

protected:
    void OpenPage() override;

private:
    void Tick(DateTime now);

    std::shared_ptr<MiniGameData> curMerge;
    bool forced = false;
};

using MergeGame = MiniGameSystem::MergeGame;
