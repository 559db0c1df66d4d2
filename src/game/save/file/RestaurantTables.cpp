/*
 * Pairs restaurants, and the abilities, boosts and daily adventure around them, with their tables.
 * The main restaurant and the event's restaurant go through one template, MapMode, and differ only
 * in the table they lie in and in what follows it. The functions that are not static are called
 * from other source files through SaveTables.h.
 */
#include "game/save/file/SaveTables.h"

namespace SaveFormat {

static void Map(Link<Data::SlotData>& link, SlotData& slot) {
    FIELD(index, slot.SlotGroup);
    // The limit works on a load only: 250 stays 250, and 5000 becomes 1000.
    FIELD(openslot, slot.SlotCountProperty, Headcount{});
    FIELD(level, slot.LevelProperty);
    FIELD(cooltime, slot.ProductionTime);
    // Old saves have only the small form of the multiplier.
    if (link.Reading()) slot.BuffProperty = BigInt(link.Reading()->buffvalue());
    // Must follow the line that takes the small form, because text that does not parse leaves the
    // member alone. With a small form of 5, the text "7" gives 7 and unreadable text leaves 5. A
    // save writes the big form only.
    FIELD(buffvaluebig, slot.BuffProperty, OptionalBigText{});
}

// On a load the key comes from the type field, and the record is made here before it is filled. A
// save writes the record's StaffType and not the key, so the two must be equal for an entry to
// come back under its key.
static void Map(Link<Data::StaffData>& link, std::pair<int, std::shared_ptr<StaffData>>& entry) {
    if (link.Reading()) entry = {link.Reading()->type(), std::make_shared<StaffData>()};
    StaffData& staff = *entry.second;
    FIELD(type, staff.StaffType);
    FIELD(count, staff.StaffCount, Headcount{});
    FIELD(speed, staff.SpeedProperty);
}

static void Map(Link<Data::MainFoodData>& link, MainFoodData& food) {
    FIELD(foodslotidx, food.SelectFoodProperty);
    FIELD(resettime, food.ResetTime);
}

// The root and the event's table hold a restaurant under the same field names.
template <class Table>
static void MapMode(Link<Table>& link, IUserDataMode& mode) {
    StageData& stage = mode.StageData;
    FIELD(money, mode.Money, BigText{});
    FIELD(lastlogintime, mode.LastLoginTime);
    FIELD(updatedata, mode.UpdatedData);
    FIELD(mainfooddata, mode.MainFoodData);
    FIELD(stageidx, stage.StageIdx);
    // Slots are told apart by SlotGroup. If two stored slots have group 3, the first is kept and
    // the second is skipped without failing the load.
    FIELD(slotdatas, stage.SlotState, FirstOfEach{&SlotData::SlotGroup});
    FIELD(staffdatas, stage.StaffDatas);
    FIELD(guestcount, stage.GuestCount, Headcount{});
    FIELD(carcount, stage.CarCount, Headcount{});
    FIELD(groupcount, stage.GroupCount, Headcount{});
    FIELD(opendeskcount, stage.OpenSubDesk, Headcount{});
}

void MapRestaurant(Link<Data::UserData>& link, IUserDataMode& mode) {
    MapMode(link, mode);
}

void MapRestaurant(Link<Data::EventData>& link, IUserDataMode& mode) {
    MapMode(link, mode);
    // Has to wait until MapMode has carried the money. The main restaurant's overload has no such
    // lower limit.
    if (link.Reading() && mode.Money.Value() < BigInt(0)) mode.Money = BigInt(0);
}

void Map(Link<Data::AbilityData>& link, AbilityData& ability) {
    FIELD(index, ability.Idx);
    FIELD(level, ability.LevelProperty);
}

void Map(Link<Data::BoostTokenData>& link, BoostTokenData& token) {
    // The field macro builds the names of the table's accessor and of its add function from this
    // word, so it must match the schema's spelling exactly.
    FIELD(tokeidx, token.TokenIdx);
    FIELD(endtime, token.TokenEndtime);
}

void Map(Link<Data::TreatData>& link, TreatData& treat) {
    FIELD(idx, treat.idx);
    FIELD(adusetime, treat.adUseTime);
    FIELD(buffendtime, treat.buffEndTime);
    FIELD(count, treat.count);
    FIELD(buffremaintime, treat.buffRemainTime);
}

static void Map(Link<Data::DailyAdventureQuestData>& link, DailyAdventureQuestData& quest) {
    FIELD(idx, quest.questIdx);
    FIELD(progress, quest.questProgress);
    FIELD(getreward, quest.getReward);
    FIELD(rewardstep, quest.rewardStep);
}

void Map(Link<Data::DailyAdventureData>& link, UserDataDailyAdventure& adventure) {
    FIELD(lastgamedate, adventure.lastGameDate, TickText{});
    FIELD(cleardifficulty, adventure.clearDifficulty);
    FIELD(entercount, adventure.enterCount);
    FIELD(opened, adventure.opened);
    FIELD(lastcleardifficulty, adventure.lastClearDifficulty);
    FIELD(quest, adventure.questDatas);
    FIELD(questcount, adventure.clearTotalQuestPoint);
    FIELD(questreward, adventure.questRewards);
}

}  // namespace SaveFormat
