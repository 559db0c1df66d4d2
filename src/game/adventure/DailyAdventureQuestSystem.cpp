/*
 * Keeps the progress of the adventure's quests in the save, one record for each quest type. Init
 * completes the records and recounts the pets, at the start and after a reload. Reports from the
 * run arrive through ReportQuest, which saves each one it accepts.
 */
#include "game/adventure/DailyAdventureQuestSystem.h"

#include <memory>

#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SystemBook.h"
#include "game/save/UserDataSystem.h"

namespace {

constexpr int kRecordCount = static_cast<int>(DailyAdventureQuestSystem::QuestType::Length);

// A reload brings another save, whose records need the same filling.
REGISTER_SYSTEM(DailyAdventureQuestSystem, {.init = [] { GameRoot::DailyAdventureQuestSystem().Init(); },
                                            .reload = [] { GameRoot::DailyAdventureQuestSystem().Init(); }});

}  // namespace

::DailyAdventureQuestSystem& GameRoot::DailyAdventureQuestSystem() {
    return SystemBook::Get<::DailyAdventureQuestSystem>();
}

void DailyAdventureQuestSystem::Init() {
    UserDataSystem& user = GameRoot::UserData();
    auto& records = user.dailyAdventureData->questDatas;
    while (static_cast<int>(records.size()) < kRecordCount) {
        auto record = std::make_shared<DailyAdventureQuestData>();
        // Read before the push, so the index equals the record's place: a save with 14 records
        // gains 14 to 19.
        record->questIdx = static_cast<int>(records.size());
        records.push_back(std::move(record));
        user.Save();
    }
    // Only after the filling, since a report for a type without a record is dropped.
    UpdatePetQuest();
}

void DailyAdventureQuestSystem::ReportQuest(int type, int value, bool add) {
    UserDataSystem& user = GameRoot::UserData();
    auto& records = user.dailyAdventureData->questDatas;
    if (records.empty() || type < 0 || type >= static_cast<int>(records.size())) return;
    DailyAdventureQuestData& record = *records[static_cast<std::size_t>(type)];
    // Adding to the closed value would also overflow the int.
    if (record.questProgress == kClosedProgress) return;
    record.questProgress = add ? record.questProgress + value : value;
    user.Save();
}

void DailyAdventureQuestSystem::UpdatePetQuest() {
    int owned = 0;
    for (const Morvasta::PetInfoData& row : Morvasta::PetInfo::DataList()) {
        // Puts the count in place of the old one, so calling this again does not add up.
        const auto pet = GameRoot::UserData().FindPet(row.idx);
        if (pet && pet->level.Value() > 0) ++owned;
    }
    ReportQuest(QuestType::PetCount, owned, false);
}
