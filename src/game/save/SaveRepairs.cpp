/*
 * Corrects a loaded player state in place, with the stage tables as the measure. The main stage is
 * checked for missing cars, the event restaurant is compared with a fresh stage on which its
 * bought upgrades are replayed, and costumes of grade -1 get a real grade. The replay works on a
 * scratch StageData and only its results are carried over, so no upgrade is applied again on top
 * of the saved numbers.
 */
#include "game/save/SaveRepairs.h"

#include "game/data/tables/StageTables.h"
#include "game/save/PlayerState.h"

namespace {

constexpr int kFirstDriveThruStage = 3;
constexpr int kHighestTheme = 1'000'000;

// Lowers a theme beyond the tables to their highest region: with regions 9001 and 9002, theme 9005
// becomes 9002 and 9001 stays. With no rows the limit is 0, and the caller then leaves the event
// alone.
void ClampTheme(EventData& event) {
    int lastTheme = 0;
    for (const Morvasta::StageSetData& row : Morvasta::StageSet::DataList()) {
        if (row.region <= kHighestTheme) lastTheme = std::max(lastTheme, row.region);
    }
    event.EventTheme = std::min(event.EventTheme, lastTheme);
}

// The percentage is of the present speed: 150 turns 2 into 3, and 100 changes nothing.
void SpeedUp(const StageData& stage, Config::StaffType type, int percent) {
    if (const auto staff = stage.FindStaff(static_cast<int>(type))) {
        staff->SpeedProperty = staff->StaffSpeed() * static_cast<float>(percent) / 100;
    }
}

void Replay(StageData& stage, const Morvasta::StageUpgradeData& upgrade) {
    // A stage upgrade's abilities are numbered like those of the adventure.
    using enum Config::E_DAILYADVENTURE_UPGRADE_TYPE;
    const auto type = static_cast<Config::E_DAILYADVENTURE_UPGRADE_TYPE>(upgrade.ability_type);
    const int value = upgrade.ability_value;
    switch (type) {
        case MENU_PRICE:
        case MENU_PRICE_ALL:
            for (const auto& [machine, slot] : stage.SlotState) {
                if (type == MENU_PRICE_ALL || machine == upgrade.ability_target) {
                    slot->BuffProperty = slot->ValueBuff_Big() * value;
                }
            }
            break;
        // A desk brings guests too, through the fallthrough: a value of 2 adds one desk and two
        // guests.
        case ADD_DESK: ++stage.OpenSubDesk; [[fallthrough]];
        case ADD_CUSTOMER: stage.GuestCount += value; break;
        case ADD_CAR: stage.CarCount += value; break;
        case ADD_CUSTOMER_GROUP: ++stage.GroupCount; break;
        case MOVE_SPEED_ALLROUNDER: SpeedUp(stage, Config::StaffType::Cashier, value); break;
        case MOVE_SPEED_CHEF: SpeedUp(stage, Config::StaffType::Chef, value); break;
        default: break;
    }
}

// Price buffs only go up, so a saved buff above the replayed one stays; staff speeds are
// overwritten either way.
void TakeEffects(StageData& real, const StageData& replayed) {
    for (const auto& [machine, due] : replayed.SlotState) {
        const auto slot = real.FindSlot(machine);
        if (slot && due->ValueBuff_Big() > slot->ValueBuff_Big()) slot->BuffProperty = due->ValueBuff_Big();
    }
    for (const auto& [type, due] : replayed.StaffDatas) {
        if (const auto staff = real.FindStaff(type)) staff->SpeedProperty = due->StaffSpeed();
    }
    real.Init(real.StageIdx, replayed.GuestCount, replayed.CarCount, replayed.GroupCount, replayed.OpenSubDesk);
}

}  // namespace

void SaveRepairs::RunAll(PlayerState& player) {
    CheckMainUserData(player);
    CompareEventContiuneUserData(player);
    CheckUserCostume(player);
}

// A stage found without cars is replaced whole by its starting state, so its machines and staff go
// back too.
void SaveRepairs::CheckMainUserData(PlayerState& player) {
    StageData& stage = player.mainData->StageData;
    if (stage.StageIdx != kFirstDriveThruStage || stage.CarCount > 0) return;
    // Where the tables give the stage no cars either, nothing is wrong, and every load would wipe it.
    StageData start;
    if (start.ResetToStart(kFirstDriveThruStage) && start.CarCount > 0) stage = start;
}

void SaveRepairs::CompareEventContiuneUserData(PlayerState& player) {
    ClampTheme(*player.userEventData);
    const int theme = player.userEventData->EventTheme;
    UserDataEvent& event = *player.eventData;
    if (theme < 1 || event.UpdatedData.IsEmpty()) return;
    const auto themeStage = Morvasta::StageSet::Find([theme](const auto& row) { return row.region == theme; });
    if (!themeStage) return;

    StageData replayed;
    replayed.ResetToStart(themeStage->stage);
    // The set drops repeats: effects add up or multiply, so an order listed twice would otherwise
    // count twice.
    for (const int order : OrderedSet<int>(event.UpdatedData.begin(), event.UpdatedData.end())) {
        if (const auto upgrade = Morvasta::EventStageUpgrade::GetData(event.StageData.StageIdx, order)) {
            Replay(replayed, *upgrade);
        }
    }
    TakeEffects(event.StageData, replayed);
}

void SaveRepairs::CheckUserCostume(PlayerState& player) {
    for (const auto& costume : player.CostumeData) {
        if (costume->CostumeGrade == -1) costume->CostumeGrade = static_cast<int>(Config::CostumeGrade::Epic);
    }
}
