#pragma once

#include "core/Lifetime.h"
#include "game/data/tables/GuestTables.h"
#include "game/guests/QuestSystem.h"

/// The guide missions of the main stage: a fixed sequence of tasks, counted from the quest reports and from play
/// time, one after the other as each reward is claimed. They always follow the main restaurant.
class StageQuestSystem : public Tracked {
public:
    /// Looks the current task up again.
    void Init();
    /// Recomputes a task whose progress is read from the restaurant.
    void RefreshValue();
    void ReportQuest(QuestSystem::QuestType qt, int value);
    void NextQuest();
    /// The next stage starts at its first task.
    void StageClearQuest();
    void UpdateOneSecond();
    void ClearCB();

    /// Whether the current task is done and its reward may be taken.
    bool IsComplete() const;
    /// Grants the reward of a finished current task and moves on; false, and nothing changes, for any other. Without
    /// `hudRefresh` the HUD's numbers wait for the reward's flight to land.
    bool ClaimReward(bool hudRefresh = true);

    Morvasta::RowRef<Morvasta::StageQuestData> CurQuest() const { return curQuest; }
    bool IsQuest() const { return bool(curQuest); }
    int Value() const;

    Callback<> ProgressCB;
    Callback<> NextQuestCB;

private:
    Morvasta::RowRef<Morvasta::StageQuestData> curQuest;
};

namespace GameRoot {
/// The running game's stage quests.
::StageQuestSystem& StageQuestSystem();
}  // namespace GameRoot
