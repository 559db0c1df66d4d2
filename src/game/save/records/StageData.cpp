/*
 * Builds, empties and grows the record of the stage being played. ResetToStart makes a complete
 * fresh stage from the tables, while SetStageIdx only clears the old one and leaves the rest to a
 * later Init or ResetToStart. Machines and staff are shared records kept by number, which the Find
 * methods hand out for others to change. Play time is not held here but in the user's records,
 * under a key for the running mode.
 */
#include "game/save/records/StageData.h"

#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/guests/QuestSystem.h"
#include "game/save/UserDataSystem.h"

namespace {

// A count that the row's list lacks stays as it is.
void SeatCustomers(StageData& stage, const Morvasta::StageSetData& row) {
    // The order of the pointers is the order of the row's list: customers 3 and 1 set the guests
    // to 3 and the cars to 1, and leave the groups alone.
    int* const counts[] = {&stage.GuestCount, &stage.CarCount, &stage.GroupCount};
    for (std::size_t i = 0; i < std::min(row.customers.size(), std::size(counts)); ++i) *counts[i] = row.customers[i];
}

void Empty(StageData& stage) {
    stage.OpenSubDesk = 0;
    stage.SlotState.clear();
    stage.StaffDatas.clear();
}

void HireFirstCat(StageData& stage, Config::StaffType staffType) {
    const int type = static_cast<int>(staffType);
    // The define holds hundredths, so 150 gives a speed of 1.5.
    const float speed = static_cast<float>(Morvasta::Define::Value("crew_move_speed")) / 100;
    stage.StaffDatas[type] = std::make_shared<StaffData>(type, 1, speed);
}

// Reading and writing the play time both go through this choice, so they meet at the same record.
// Game types without a case of their own share the stage key.
Config::RecordKeys PlayTimeKey() {
    switch (GameRoot::CurGameType()) {
        case GameType::Event: return Config::RecordKeys::EventStagePlayTime;
        case GameType::DailyAdventure: return Config::RecordKeys::DailyDungeonPlayTime;
        default: return Config::RecordKeys::StagePlayTime;
    }
}

}  // namespace

SlotData::SlotData(int group, int slotCount, int level, float productionTime, const BigInt& buff)
    : SlotGroup(group),
      ProductionTime(productionTime),
      SlotCountProperty(slotCount),
      LevelProperty(level),
      BuffProperty(buff) {}

void SlotData::OpenSlot(int slotCount) {
    SlotCountProperty = slotCount;
    // The quest is passed 1 for each call, not the number of slots, since slotCount is the new
    // total.
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::Target_MachineOpen, 1, true);
    RequestSave();
}

void SlotData::IncreaseLevel(int level) {
    LevelProperty = level;
    RequestSave();
}

std::shared_ptr<SlotData> StageData::FindSlot(int machine) const {
    return ValueOr(SlotState, machine);
}

std::shared_ptr<StaffData> StageData::FindStaff(int type) const {
    return ValueOr(StaffDatas, type);
}

void StageData::Init(int idx, int guestcount, int carcount, int groupcount, int subdesk) {
    // Only the numbers are set. Machines and staff already on the record stay, so emptying them is
    // up to SetStageIdx.
    StageIdx = idx;
    GuestCount = guestcount;
    CarCount = carcount;
    GroupCount = groupcount;
    OpenSubDesk = subdesk;
}

void StageData::SetStageIdx(int idx) {
    // This has to run before StageIdx changes, as it looks up the stage being left. It puts the
    // counts back to that stage's table values, which undoes any seats added during play.
    if (const auto left = Morvasta::StageSet::GetData(StageIdx)) SeatCustomers(*this, *left);
    StageIdx = idx;
    Empty(*this);
}

bool StageData::ResetToStart(int idx) {
    const auto row = Morvasta::StageSet::GetData(idx);
    if (!row) return false;
    StageIdx = idx;
    Empty(*this);
    SeatCustomers(*this, *row);
    // StageIdx must already be the new one, because machines are chosen by it. The old records
    // must be gone too, or a machine with the same number would keep its level and slots.
    AddMissingSlots();
    HireFirstCat(*this, Config::StaffType::Cashier);
    // A diner starts with a cashier alone.
    if (row->type != static_cast<int>(Config::StageType::Diner)) HireFirstCat(*this, Config::StaffType::Chef);
    return true;
}

void StageData::AddMissingSlots() {
    for (const Morvasta::StageMachineData& machine : Morvasta::StageMachine::DataList()) {
        if (machine.stage != StageIdx || SlotState.contains(machine.machine_num)) continue;
        // Having 0 slots is what makes the machine closed; its level and buff start at 1. Numbers
        // already present are skipped above, so calling this again leaves progress untouched.
        SlotState[machine.machine_num] =
            std::make_shared<SlotData>(machine.machine_num, 0, 1, static_cast<float>(machine.manufacture_time), 1);
    }
}

void StageData::SetGuest(int count) {
    GuestCount = count;
    RequestSave();
}

void StageData::SetCar(int count) {
    CarCount = count;
    RequestSave();
}

void StageData::SetSubDesk(int sub) {
    OpenSubDesk = sub;
    RequestSave();
}

void StageData::SetGroup(int count) {
    GroupCount = count;
    RequestSave();
}

void StageData::AddStaff(int typeIndex, int count) {
    // This only adds to staff the stage already has and hires no new type.
    if (const auto staff = FindStaff(typeIndex)) staff->AddCount(count);
    RequestSave();
}

int StageData::StagePlayTime() const {
    return GameRoot::UserData().GetRecordValue(PlayTimeKey());
}

void StageData::SetStagePlayTime(int seconds) {
    GameRoot::UserData().SetRecordValue(PlayTimeKey(), seconds);
}
