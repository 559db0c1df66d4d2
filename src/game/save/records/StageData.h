#pragma once

#include <memory>

#include "core/BigInt.h"
#include "core/OrderedMap.h"
#include "core/Reactive.h"

/// One machine of a stage with its cooking slots.
struct SlotData {
    SlotData() = default;
    SlotData(int group, int slotCount, int level, float productionTime, const BigInt& buff);

    int SlotCount() const { return SlotCountProperty.Value(); }
    int Level() const { return LevelProperty.Value(); }
    const BigInt& ValueBuff_Big() const { return BuffProperty.Value(); }

    // These two set the new total and ask for a save.
    void OpenSlot(int slotCount);
    void IncreaseLevel(int level);
    void SetProductionTime(float time) { ProductionTime = time; }

    int SlotGroup = 0;         // the machine's number in its stage
    float ProductionTime = 0;  // seconds for one dish
    Reactive<int> SlotCountProperty{0};
    Reactive<int> LevelProperty{1};
    Reactive<BigInt> BuffProperty{BigInt(1)};  // multiplier of the dish's value, from stage upgrades
};

/// The staff cats of one type on a stage.
struct StaffData {
    StaffData() = default;
    StaffData(int type, int count, float speed) : StaffType(type), StaffCount(count), SpeedProperty(speed) {}

    float StaffSpeed() const { return SpeedProperty.Value(); }
    void AddCount(int count) { StaffCount += count; }

    int StaffType = 0;
    int StaffCount = 0;
    Reactive<float> SpeedProperty{1.0f};
};

/// The machines, staff and seats of the stage that one mode is playing.
struct StageData {
    // Null when the stage has no such machine or staff.
    std::shared_ptr<SlotData> FindSlot(int machine) const;
    std::shared_ptr<StaffData> FindStaff(int type) const;

    // Moving to another stage. None of these asks for a save.
    void Init(int idx, int guestcount, int carcount, int groupcount, int subdesk);
    void UpgradeStageIdx() { SetStageIdx(StageIdx + 1); }
    // Empties the stage. The counts are still those of the stage left behind, until Init or ResetToStart.
    void SetStageIdx(int idx);
    // The stage as a player first meets it: closed machines, one cat of each type, the table's seats.
    // False, and nothing changes, when the tables lack the stage.
    bool ResetToStart(int idx);
    // Gives every machine of the stage that has no record yet a closed one.
    void AddMissingSlots();

    // Growing the stage. Each of these asks for a save.
    void AddGuest(int count) { SetGuest(GuestCount + count); }
    void SetGuest(int count);
    void AddCar(int count) { SetCar(CarCount + count); }
    void SetCar(int count);
    void AddDesk() { SetSubDesk(OpenSubDesk + 1); }
    void SetSubDesk(int sub);
    void AddGroup() { SetGroup(GroupCount + 1); }
    void SetGroup(int count);
    void AddStaff(int typeIndex, int count);

    // Seconds played in the running game mode, whichever mode's stage is asked; -1 until it is first set.
    int StagePlayTime() const;
    void SetStagePlayTime(int seconds);

    OrderedMap<int, std::shared_ptr<SlotData>> SlotState;    // by machine number
    OrderedMap<int, std::shared_ptr<StaffData>> StaffDatas;  // by staff type
    int StageIdx = 1;
    int GuestCount = 1;
    int CarCount = 1;
    int GroupCount = 0;
    int OpenSubDesk = 0;
};
