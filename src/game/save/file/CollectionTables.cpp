/*
 * Ties the player's items, costumes, pets and staff skins to their stored fields, with one mapping
 * serving both reading and writing.
 */
#include "game/save/file/SaveTables.h"

namespace SaveFormat {

void Map(Link<Data::CostumeData>& link, CostumeData& costume) {
    FIELD(costumeidx, costume.CostumeIdx);
    FIELD(costumegrade, costume.CostumeGrade);
    FIELD(costumelevel, costume.CostumeLevel);
    FIELD(idx, costume.Idx);
    FIELD(hasexpire, costume.hasExpire);
    FIELD(expiredate, costume.expireDate);
}

void Map(Link<Data::ItemData>& link, ItemData& item) {
    FIELD(itemidx, item.ItemIdx);
    FIELD(itemcount, item.CountProperty);
}

static void Map(Link<Data::PetData>& link, PetData& pet) {
    FIELD(idx, pet.idx);
    FIELD(count, pet.count);
    FIELD(level, pet.level);
}

static void Map(Link<Data::StaffSkinUnlockData>& link, StaffSkinUnlockData& unlock) {
    FIELD(idx, unlock.idx);
    FIELD(value, unlock.value);
    FIELD(time, unlock.time);
}

static void Map(Link<Data::StaffSkinData>& link, StaffSkinData& skins) {
    FIELD(selectskin, skins.selectSkin);
    FIELD(skindata, skins.listSkinData);

    // Memory keeps the unlocks in a map by skin, the save in a list whose entries carry the skin
    // as idx: skin 4 becomes an entry with idx 4.
    std::vector<StaffSkinUnlockData> unlocks;
    for (const auto& [skin, unlock] : skins.unlockData) unlocks.push_back({skin, unlock.value, unlock.time});
    FIELD(unlockdata, unlocks);
    // When writing, the list came from the map, so there is nothing to put back.
    if (!link.Reading()) return;
    for (const StaffSkinUnlockData& unlock : unlocks) skins.SetUnlockData(unlock.idx, unlock.value, unlock.time);
}

void MapCollection(Link<Data::UserData>& link, PlayerState& state) {
    FIELD(itemdatas, state.ItemData);
    // Entries are told apart by Idx, not CostumeIdx, so two costumes with the same CostumeIdx and
    // different Idx both stay.
    FIELD(costumedatas, state.CostumeData, FirstOfEach{&CostumeData::Idx});
    FIELD(equipcostumes, state.EquipCostumes);
    FIELD(petdatas, state.PetData);
    FIELD(equippet, state.EquipPets);
    FIELD(staffskindata, state.StaffSkinData);
}

}  // namespace SaveFormat
