/*
 * Compares a box offer's dates with the game clock and, outside them, falls back on the keys in
 * the player's save.
 */
#include "game/collection/SuitcaseDates.h"

#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"

bool ProjectUtility::IsShopSuitCaseInPeriod(const Morvasta::ShopSuitCaseData* data) {
    if (!data) return false;
    // One missing date is enough to lift the limit, so an offer with only an end date never
    // expires.
    if (data->start_date.empty() || data->end_date.empty()) return true;
    const DateTime now = TimeSystem::GetCurTime();
    return TimeSystem::GetConvertUSTimeFromString(data->start_date) < now &&
           now < TimeSystem::GetConvertUSTimeFromString(data->end_date);
}

bool ProjectUtility::IsShopSuitCaseVisible(const Morvasta::ShopSuitCaseData* data) {
    if (!data) return false;
    if (IsShopSuitCaseInPeriod(data)) return true;
    const auto keys = FindRecord(GameRoot::UserData().ItemData, &ItemData::ItemIdx, data->key_idx);
    return keys && keys->ItemCount() > 0;
}
