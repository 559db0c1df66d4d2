/*
 * Changes the costumes, items and staff skins a player owns and passes each change on to whatever
 * depends on it. Costume changes set the new value, put the costume on again if worn, then ask for
 * a save. Skin changes update the owned list first, then the running scene, the total value and
 * the notifications.
 */
#include "game/save/records/CollectionRecords.h"

#include <algorithm>

#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/CostumeOffers.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

constexpr int kGradeUpLogPlace = 1;

void PutOnAgainIfWorn(const CostumeData& costume) {
    UserDataSystem& user = GameRoot::UserData();
    // Worn costumes are looked up by instance number, so another costume of the same design is not
    // affected.
    if (user.EquipCostumes.Contains(costume.Idx)) user.EquipCostume(costume.Idx);
}

}  // namespace

void CostumeData::LevelUp() {
    // The level must rise before the costume is put on again, or the old level would be the one
    // applied.
    ++CostumeLevel;
    PutOnAgainIfWorn(*this);
    RequestSave();
}

void CostumeData::ResetLevel() {
    CostumeLevel = 1;
    PutOnAgainIfWorn(*this);
    RequestSave();
}

void CostumeData::GradeUp(int targetGrade) {
    if (CostumeGrade >= static_cast<int>(Config::CostumeGrade::Mystic)) return;
    CostumeGrade = targetGrade;
    // The new grade has to be in place by now, because this puts the costume on again and asks for
    // the save on behalf of both changes. Each grade starts over at level 1.
    ResetLevel();
    StartCostumeOffers({this}, kGradeUpLogPlace);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::EnableCostumeMerge);
}

void CostumeData::SetExpireDate(DateTime date) {
    expireDate = date;
    hasExpire = true;
}

void ItemData::AddCount(int cnt) {
    // Taking 5 from a stack of 3 leaves 0, not -2.
    CountProperty = std::max(ItemCount() + cnt, 0);
}

void StaffSkinData::AddSkin(int skinIdx, bool isUse) {
    // Receiving a skin twice lists it once, so its value is not added to the total twice.
    if (std::ranges::count(listSkinData, skinIdx) == 0) listSkinData.push_back(skinIdx);
    newReddot.push_back(skinIdx);
    if (isUse) {
        selectSkin = skinIdx;
        // There may be no restaurant running; selectSkin still keeps the choice.
        if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ChangeStaffSkin(skinIdx);
    }
    RefreshTotalValue();
    RequestSave();
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::StaffSkin_New);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::StaffSkin_Unlock);
}

bool StaffSkinData::IsSkin(int skinIdx) const {
    return skinIdx == 0 || std::ranges::count(listSkinData, skinIdx) > 0;
}

void StaffSkinData::RefreshTotalValue() {
    int total = 0;
    for (const int skin : listSkinData) {
        if (const auto row = Morvasta::StaffSkin::GetData(skin)) total += row->ability_value;
    }
    // The sum is built in a local and stored once, so whoever watches the total never sees a
    // partial one.
    skinTotalValue = total;
}

bool StaffSkinData::IsReddot(int skinIdx) const {
    return skinIdx != 0 && std::ranges::count(newReddot, skinIdx) > 0;
}

// Adds to the progress and keeps the stored time. Without isSave, neither the save nor the
// notification happens, so the caller must bring about both.
void StaffSkinData::AddUnlockValue(int skinIdx, int value, bool isSave) {
    SetUnlockData(skinIdx, GetUnlockValue(skinIdx) + value, GetUnlockTime(skinIdx));
    if (!isSave) return;
    RequestSave();
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::StaffSkin_Unlock);
}

int StaffSkinData::GetUnlockValue(int skinIdx) const {
    return ValueOr(unlockData, skinIdx).value;
}

DateTime StaffSkinData::GetUnlockTime(int skinIdx) const {
    return ValueOr(unlockData, skinIdx).time;
}

void StaffSkinData::Clear() {
    selectSkin = 0;
    listSkinData.clear();
    unlockData.clear();
}
