/*
 * Pairs the records about customers, badges, helpers, the seller and attendance with their tables,
 * for saving and loading alike. MapGuests works on the root's link and reaches the other functions
 * through its sub-tables and lists. Some of them do more on a load once their fields are carried:
 * they turn an older form of the data into the present one, or replace a value that the game does
 * not know.
 */
#include "game/save/file/SaveTables.h"

namespace SaveFormat {

// The shared Map for pairs expects fields named idx and value. This table calls its second field
// level, so it needs an overload of its own.
static void Map(Link<Data::CustomerLevelData>& link, std::pair<int, int>& entry) {
    FIELD(idx, entry.first);
    FIELD(level, entry.second);
}

// Old saves knew one unique customer for each event theme, by its position.
static void AddCustomersByPosition(UniqueCustomerData& customers) {
    // The limit bounds both loops, since reddotIdx is a plain number from the file and could be in
    // the billions. It also keeps the computed key within an int: the last position, 999, gives
    // 10000001.
    constexpr int kMaxPositions = 1000;
    // Position 0 gives customer 10001, position 1 gives 20001 and position 4 gives 50001.
    const auto customerAt = [](int position) { return 10001 + 10000 * position; };

    // Assigning through the key is harmless if the newer list has already set the same customer,
    // whereas appending to the map would fail the load on a repeated key.
    for (int position = 0; position < std::min<int>(std::ssize(customers.Customer), kMaxPositions); ++position) {
        if (customers.Customer[position]) customers.CustomerData[customerAt(position)] = true;
    }
    // The number is a count and not a single position: 3 marks positions 0, 1 and 2, which are
    // customers 10001, 20001 and 30001. Zero or less marks none.
    for (int position = 0; position < std::min(customers.reddotIdx, kMaxPositions); ++position) {
        customers.CustomerReddot[customerAt(position)] = true;
    }
}

// Both forms are written and read. On a load the positions are added last, so the maps end up with
// the customers of either form.
static void Map(Link<Data::UniqueCustomerData>& link, UniqueCustomerData& customers) {
    FIELD(customer, customers.Customer);
    FIELD(reddot, customers.reddotIdx);
    FIELD(customerdata, customers.CustomerData, PositiveKeys{});
    FIELD(customerreddot, customers.CustomerReddot, PositiveKeys{});
    FIELD(customerlevel, customers.CustomerLevel);
    if (link.Reading()) AddCustomersByPosition(customers);
}

static void Map(Link<Data::BadgeLevelData>& link, BadgeData::Badge& badge) {
    FIELD(idx, badge.idx);
    FIELD(rank, badge.rank);
    FIELD(level, badge.level);
    FIELD(count, badge.count);
    FIELD(islockopenshow, badge.isLockOpenShow);
}

static void Map(Link<Data::BadgeData>& link, BadgeData& badges) {
    FIELD(savegem, badges.mileage);
    FIELD(debtgem, badges.debtGem);
    FIELD(step, badges.step);
    FIELD(badgelist, badges.listBadge);
    FIELD(activeunlockpackage, badges.activeUnlockPackage, UnlessEmpty{});
    FIELD(activegrowthpackage, badges.activeGrowthPackage, UnlessEmpty{});
    FIELD(activespecialpackage, badges.activeSpecialPackage, UnlessEmpty{});
    FIELD(lastbadgeadtime, badges.lastBadgeAdTime);
    FIELD(lastbadgespecialtime, badges.lastBadgeSpecialTime);
    FIELD(lastmileageplace, badges.lastMileagePlace);
    FIELD(unusemileage, badges.unUseMileage);
    FIELD(showedpackage, badges.showedPackage, UnlessEmpty{});
    // A load casts the stored number to the enum without checking it, so it may match no named
    // value. Such a number becomes None, which must happen after the field is carried.
    if (link.Reading() && !IsDefined(badges.lastMileagePlace)) badges.lastMileagePlace = LogCostCashType::None;
}

static void Map(Link<Data::HelperData>& link, HelperInfoData& helper) {
    FIELD(idx, helper.Index);
    FIELD(costumedatas, helper.EquipCostumes);
}

// The idx field holds the invited helper, not the position of this record in a list.
static void Map(Link<Data::InviteData>& link, HelperData& helpers) {
    FIELD(idx, helpers.InviteHelperProperty);
    FIELD(resettime, helpers.ResetTime);
    FIELD(helperlist, helpers.InviteList);
    FIELD(adscontinue, helpers.IsAdsContinue);
    FIELD(continuetime, helpers.ContinueTime);
}

static void Map(Link<Data::SellerData>& link, SellerItemData& offer) {
    FIELD(idx, offer.idx);
    FIELD(itemidx, offer.itemIdx);
    FIELD(grade, offer.grade);
    FIELD(offorder, offer.offOrder);
    FIELD(soldout, offer.soldOut);
}

static void Map(Link<Data::StageQuestData>& link, StageQuestData& quest) {
    FIELD(idx, quest.idx);
    FIELD(value, quest.value);
}

static void Map(Link<Data::AttendanceData>& link, AttendanceTrack& track) {
    FIELD(attidx, track.AttIdx);
    FIELD(rewardlist, track.RewardIdx);
    FIELD(lastatttime, track.LastAttTime);
}

void MapGuests(Link<Data::UserData>& link, PlayerState& state) {
    FIELD(uniquecustomerdata, state.UniqueCustomerData);
    FIELD(badgedata, state.badgeData);
    FIELD(invitedata, state.HelperData);
    FIELD(lasthelpedtime, state.LastHelpedTime);
    FIELD(sellerdatas, state.SellerItemData);
    FIELD(sellertime, state.SellerTime);
    FIELD(stagequestdata, state.StageQuest);
    FIELD(attendancedata, state.AttData);
    FIELD(returnuserattendance, state.ReturnUserAttData);
    FIELD(returntime, state.ReturnTime);
    FIELD(returnreward, state.ReturnReward);
    FIELD(returnuserquestidx, state.ReturnUserQuestIdx);
    FIELD(returnuserquestcount, state.ReturnUserQuestCount);
}

}  // namespace SaveFormat
