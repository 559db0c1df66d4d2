/*
 * Keeps the player's costumes, pets and item stacks, and what is worn or equipped. Changes to the
 * owned costumes refresh the notification dots, and pets gained refresh the summed pet value.
 * Equipping, removing and adding a single costume save at once, whereas the batch AddCostume,
 * AddPet and GetItemData do not, so their callers have to see to it.
 */
#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/CostumeOffers.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

// Empty for a costume that is not owned or has no table row; EquipCostume then does nothing.
std::optional<int> PartOf(const std::shared_ptr<CostumeData>& costume) {
    if (!costume) return std::nullopt;
    const auto row = Morvasta::CostumeInfo::GetData(costume->CostumeIdx);
    return row ? std::optional(row->parts) : std::nullopt;
}

void RefreshCostumeDots() {
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::EnableCostumeMerge);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::BetterCostume);
}

}  // namespace

std::shared_ptr<CostumeData> UserDataSystem::FindCostume(int idx) const {
    // Inside the class the name CostumeData means the list, so the record type needs the leading
    // colons.
    return FindRecord(CostumeData, &::CostumeData::Idx, idx);
}

int UserDataSystem::AddCostume(std::shared_ptr<::CostumeData> costume, int logPlace, bool checkConditionPackage) {
    OrderedSet<int> taken;
    for (const auto& owned : CostumeData) taken.insert(owned->Idx);
    // Takes the lowest free number, filling gaps left by removals: with 1, 2 and 4 owned, the new
    // costume gets 3.
    int number = 1;
    while (taken.contains(number)) ++number;

    costume->Idx = number;
    CostumeData.Add(costume);
    if (checkConditionPackage) StartCostumeOffers({costume.get()}, logPlace);
    RefreshCostumeDots();
    Save(false);
    return number;
}

// Keeps the Idx that each costume came with, and checks the offers once for the whole lot.
void UserDataSystem::AddCostume(const std::vector<std::shared_ptr<::CostumeData>>& costumes, int logPlace) {
    std::vector<const ::CostumeData*> gained;
    for (const auto& costume : costumes) {
        CostumeData.Add(costume);
        gained.push_back(costume.get());
    }
    StartCostumeOffers(gained, logPlace);
    RefreshCostumeDots();
}

void UserDataSystem::RemoveCostume(const std::vector<int>& removeIdx) {
    for (const int idx : removeIdx) CostumeData.Remove(FindCostume(idx));
    RefreshCostumeDots();
    Save(false);
}

void UserDataSystem::EquipCostume(int idx) {
    const std::optional<int> part = PartOf(FindCostume(idx));
    if (!part) return;
    std::optional<int> replaced;
    // One costume per part. The removal waits until the loop is over, so the list does not change
    // under it. Putting on a worn costume again removes and adds it, which leaves no duplicate.
    for (const int worn : EquipCostumes) {
        if (PartOf(FindCostume(worn)) == part) replaced = worn;
    }
    if (replaced) EquipCostumes.Remove(*replaced);
    EquipCostumes.Add(idx);
    Save(false);
}

void UserDataSystem::UnEquipCostume(int idx) {
    EquipCostumes.Remove(idx);
    Save(false);
}

std::shared_ptr<PetData> UserDataSystem::FindPet(int petIdx) const {
    return FindRecord(PetData, &::PetData::idx, petIdx);
}

void UserDataSystem::AddPet(int petIdx, int count) {
    const auto row = Morvasta::PetInfo::GetData(petIdx);
    if (!row) return;
    if (const auto pet = FindPet(petIdx)) {
        // Capped at the number the pet needs: holding 8 of 10 and gaining 5 leaves 10, and the
        // surplus is lost.
        pet->count = std::min(pet->count + count, row->pet_need_count);
    } else {
        PetData.Add(std::make_shared<::PetData>(petIdx, std::min(count, row->pet_need_count), 0));
    }
    RefreshPetTotalValue();
}

void UserDataSystem::EquipPet(int petIdx) {
    if (EquipPets.Contains(petIdx)) return;
    EquipPets.Add(petIdx);
    Save(false);
}

void UserDataSystem::UnEquipPet(int petIdx) {
    EquipPets.Remove(petIdx);
    Save(false);
}

void UserDataSystem::RefreshPetTotalValue() {
    // Summed afresh over all pets and published once at the end; a pet without a row for its grade
    // and level adds nothing.
    int total = 0;
    for (const auto& pet : PetData) {
        const auto info = Morvasta::PetInfo::GetData(pet->idx);
        if (!info) continue;
        if (const auto upgrade = Morvasta::PetUpgrade::GetData(info->pet_grade, pet->level.Value()))
            total += upgrade->value;
    }
    petTotalValueProperty = total;
}

std::shared_ptr<ItemData> UserDataSystem::GetItemData(int itemIdx) {
    if (auto stack = FindRecord(ItemData, &::ItemData::ItemIdx, itemIdx)) return stack;
    // An item not held yet gets an empty stack in the list, so the caller always has a record to
    // change.
    auto stack = std::make_shared<::ItemData>(itemIdx, 0);
    ItemData.Add(stack);
    return stack;
}
