// The friends' rewards name skins and customers that exist, and need more friends row by row.

#include "check/ContentCheck.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/GuestTables.h"

CONTENT_RULE(InviteRewardsAreThere) {
    int friends = 0;
    for (const Morvasta::InviteBigRewardData& row : pack.Rows<Morvasta::InviteBigReward>()) {
        const auto where = pack.Where<Morvasta::InviteBigReward>(row);
        if (row.invite_count <= friends)
            problems.push_back(where.Describe("needs no more friends than the row before"));
        friends = row.invite_count;
        if (row.element_type == static_cast<int>(Config::RewardType::Skin) &&
            !pack.tables.GetTable<Morvasta::StaffSkin>().GetData(row.element_idx)) {
            problems.push_back(where.Describe("there is no staff skin " + std::to_string(row.element_idx)));
        }
        if (row.element_type == static_cast<int>(Config::RewardType::UniqueCoustomer) &&
            !pack.tables.GetTable<Morvasta::Customer_Info>().GetData(row.element_idx)) {
            problems.push_back(where.Describe("there is no customer " + std::to_string(row.element_idx)));
        }
    }
}
