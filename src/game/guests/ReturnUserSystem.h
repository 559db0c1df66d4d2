#pragma once

#include <cstdint>

#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "game/data/Table.h"
#include "game/data/tables/GuestTables.h"
#include "game/guests/QuestSystem.h"

/// A player back after a long absence: detected once, welcomed with a reward, and for a while given a chain of
/// comeback quests. It also moves the comeback attendance track on, one day per reset, for every player once the
/// attendance is open; that track is shown only until its end date.
class ReturnUserSystem : public Tracked {
public:
    /// Marks a returning player after an absence of `lastLoginDiffTime` seconds, at most once per account.
    void CheckReturnUser(std::int64_t lastLoginDiffTime);
    void Init();
    /// The return window is open.
    bool IsReturnUser() const;
    void UpdateOneSecond();
    void ReportQuest(QuestSystem::QuestType qt, int value);
    void NextQuest();
    /// Whether the current quest is at its target inside the window, so that its reward can be claimed.
    bool CanClaimQuest() const;
    /// Grants the current quest's reward and moves to the next; false, granting nothing, when it cannot be claimed.
    bool ClaimQuest();
    void InitAttendance();
    void UpdateAttData();
    /// Seconds left in the return window, never below 0.
    std::int64_t RemainSeconds() const;

    Morvasta::RowRef<Morvasta::ReturnUserQuestListData> CurQuest() const { return curQuest; }
    bool IsActiveAttendance() const { return isActiveAttendance; }

    bool isAttInit = false;
    DateTime NextResetTime;  // the zero date while nothing is scheduled
    Scope disposables;       // the watch for the attendance's opening upgrade

private:
    Morvasta::RowRef<Morvasta::ReturnUserQuestListData> curQuest;
    bool isActiveAttendance = false;
};

namespace GameRoot {
/// The running game's welcome for returning players.
::ReturnUserSystem& ReturnUserSystem();
}  // namespace GameRoot
