/*
 * Turns a record key and its argument into the text under which the save keeps the record, then
 * reads and writes the player's record values, counts, red dots and tutorials. Getters and setters
 * build that text with the same function, so a record is found again only with an equal argument.
 * Setting a record value asks for a save at once; the count and red-dot setters change memory and
 * leave the save to their caller.
 */
#include <algorithm>

#include "game/save/UserDataSystem.h"

// Zero is judged by the member's number, because the text holds its name.
RecordArgument::RecordArgument(Config::E_INHOUSE_RESERVATION entry)
    : text(EnumName(entry)), isZero(static_cast<int>(entry) == 0) {}

std::string ProjectUtility::GetRecordValueText(Config::RecordKeys key, const RecordArgument& argument) {
    using enum Config::RecordKeys;
    const bool always = key == SeasonalMissionClear || key == SpecialSaleAllBuyGift || key == FollowerReward ||
                        key == PurchaseTransaction;
    // The first cross-promotion was saved before there were others, under the bare name.
    const bool unlessFirst = key == InHouseLinkCount || key == InHouseShareCount;
    // FollowerReward with 7 gives "FollowerReward_7", while InHouseShareCount with entry 0 stays
    // bare. Changing this rule or a member's name puts records already saved out of reach.
    return always || (unlessFirst && !argument.isZero) ? EnumName(key) + "_" + argument.text : EnumName(key);
}

std::string ProjectUtility::GetRecordCountText(Config::RecordCountKeys key, const RecordArgument& argument) {
    using enum Config::RecordCountKeys;
    const bool perArgument =
        key == OpenSuitCase || key == SuitCaseLevelExp || key == BuyInAppCash || key == EventJoinOnceCnt;
    return perArgument ? EnumName(key) + "_" + argument.text : EnumName(key);
}

int UserDataSystem::GetRecordValue(Config::RecordKeys key, const RecordArgument& argument) const {
    // Gives -1 for a record that was never set, which keeps a stored 0 distinct.
    return ValueOr(RecordValue, ProjectUtility::GetRecordValueText(key, argument), -1);
}

void UserDataSystem::SetRecordValue(Config::RecordKeys key, int value, const RecordArgument& argument) {
    RecordValue[ProjectUtility::GetRecordValueText(key, argument)] = value;
    Save(false);
}

int UserDataSystem::GetRecordCount(Config::RecordCountKeys key, const RecordArgument& argument) const {
    return ValueOr(RecordCount, ProjectUtility::GetRecordCountText(key, argument));
}

void UserDataSystem::AddRecordCount(Config::RecordCountKeys key, int count, const RecordArgument& argument) {
    RecordCount[ProjectUtility::GetRecordCountText(key, argument)] += count;
}

void UserDataSystem::SetRecordCount(Config::RecordCountKeys key, int count, const RecordArgument& argument) {
    RecordCount[ProjectUtility::GetRecordCountText(key, argument)] = count;
}

bool UserDataSystem::IsReddot(Config::E_REDDOT_KEY key) const {
    return IsReddot(EnumName(key));
}

bool UserDataSystem::IsReddot(const std::string& key) const {
    return ValueOr(ReddotData, key) == 0;
}

void UserDataSystem::SetReddot(Config::E_REDDOT_KEY key, bool dismissed) {
    SetReddot(EnumName(key), dismissed);
}

void UserDataSystem::SetReddot(const std::string& key, bool dismissed) {
    // The flag is stored inverted: 1 means dismissed, and IsReddot is true for 0.
    ReddotData[key] = dismissed ? 1 : 0;
}

bool UserDataSystem::HasTutorial(std::string_view key) const {
    return std::ranges::find(Tutorial, key) != Tutorial.end();
}
