#pragma once

#include "core/Lifetime.h"

/// The daily adventure's permanent quests: each type climbs a ladder of steps whose claims earn points, and the
/// points open a ladder of rewards. They never reset; the records are the adventure save's.
class DailyAdventureQuestSystem : public Tracked {
public:
    /// Also the index of each quest's record.
    enum class QuestType {
        None = 0,
        TicketUseCount = 1,
        HotSpringHardClear = 2,
        SandwichHardClear = 3,
        MukbangHardClear = 4,
        BuffUseCount = 5,
        HotSpringNormalClear_MachineMax = 6,
        HotSpringHardClear_MachineMax = 7,
        SandwichNormalClear_TimeLimit = 8,
        SandwichHardClear_TimeLimit = 9,
        MukbangNormalClear_MachineMax = 10,
        MukbangHardClear_MachineMax = 11,
        PetGachaCount = 12,
        PetCount = 13,
        NomalPetCount = 14,
        RarePetCount = 15,
        PetUpgradeCount = 16,
        MaxPetCount = 17,
        NormalPetMax = 18,
        RarePetMax = 19,
        Length = 20,
    };
    /// A record with this progress takes no more reports.
    static constexpr int kClosedProgress = 2147483647;

    DailyAdventureQuestSystem() = default;
    DailyAdventureQuestSystem(const DailyAdventureQuestSystem&) = delete;

    /// Gives the save a record for every type, keeping those it has.
    void Init();
    /// Adds `value` to a quest's progress, or with `add` false puts it in its place.
    void ReportQuest(int type, int value, bool add);
    void ReportQuest(QuestType type, int value, bool add) { ReportQuest(static_cast<int>(type), value, add); }
    /// Counts the pets that have a level.
    void UpdatePetQuest();
};

namespace GameRoot {
/// The running game's adventure quests.
::DailyAdventureQuestSystem& DailyAdventureQuestSystem();
}  // namespace GameRoot
