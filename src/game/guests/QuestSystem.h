#pragma once

/// Where player actions are reported as quest progress. It passes each report on to every quest list that may be
/// counting it; each list applies its own rules.
class QuestSystem {
public:
    /// The numbers are those of the design tables.
    enum class QuestType {
        Attendance = 1,
        PlayTime = 2,
        Tip = 3,
        UnitiedTreat = 4,
        Helper = 5,
        ClearOrder = 6,
        MachineLevelUp = 7,
        VriskornUpgrade = 8,
        WatchAd = 9,
        SuitcaseOpen = 10,
        CostumeMerge = 11,
        MoveStage = 12,
        MoveRegion = 13,
        Invite = 14,
        Target_Upgrade = 15,
        Target_MachineOpen = 16,
        Target_MachineLevelUp = 17,
        DailyAdventureTicketUseCount = 18,
        PetGachaCount = 19,
        CostumeLevelUp = 20,
        Length = 21,
    };

    /// `noti` refreshes the event quests' red dot; every reporter passes true.
    void ReportQuest(QuestType qt, int value, bool noti = true);
    /// Opens the screen where the player can make progress on a quest of that type, if there is one.
    void ShortCut(QuestType qt);
};
