#pragma once

#include <memory>

#include "game/minigames/MiniGameSystem.h"
#include "game/save/records/MiniGameRecords.h"

/// The treasure hunt of a one-time event: a square board of covered cells, each dug with one action item. Under them
/// lie map rewards, empty cells with a small miss reward, and one ornament, whose finding clears the board: the clear
/// count rises and a new board is dealt. Every A boards (the game's ornaments) make a cycle, which pays its cycle
/// reward; after the L-th cycle the game repeats with boards and a reward of their own. The action items come back
/// with time up to a cap, and are sold in the game's shop.
class MiniGameSystem::TreasureHuntGame : public MiniGameSystem::MiniGameBase {
public:
    void CreareData(int idx) override;
    void Init(InitType type) override;
    void BindingByOnetime() override;
    /// Binds to the record of `minigameIdx` while `eventOpened` holds; ends when it turns false. Nothing without the
    /// record.
    void Bind(int minigameIdx, const Reactive<bool>& eventOpened);
    void End() override;
    /// Regeneration and the daily ad-shop state.
    void UpdateOneSecond() override;
    void UpdateAdShop();
    /// One more board cleared, and a new one dealt.
    void Clear();
    /// The action item; 0 without a row.
    int GetItemIdx() const;

    // C, A and L: the clear count, the ornaments of a cycle and the last numbered cycle.
    int ClearCount() const;
    /// Completed cycles, C / A; 0 without ornaments.
    int Cycles() const;
    /// The place in the current cycle, C mod A; C without ornaments.
    int CyclePlace() const;
    /// Whether the cycles are done and the boards repeat (C >= A x L).
    bool IsRepeatBoard() const;
    /// Whether the screens show the repeat state (C > A x L).
    bool IsRepeatState() const;
    bool IsSeasonal() const;

    int minigame_treasurehunt_value_time = 0;
    int minigame_treasurehunt_max_value = 0;
    int minigame_treasurehunt_value = 0;
    int minigame_treasurehunt_ad_count = 0;
    int max_ornament = 0;
    int last_rewardIdx = 0;
    std::shared_ptr<MiniGameData> curTreasureHunt;
    const Morvasta::MiniGameListData* curTb = nullptr;
    /// Whether the shop may show a rewarded ad now.
    Reactive<bool> IsAdShop{false};

protected:
    void OpenPage() override;
};
