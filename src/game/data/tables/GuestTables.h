#pragma once

#include "game/data/Table.h"

namespace Morvasta {

/// The unique customers.
struct Customer_InfoData : TableRow {
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(Int, order);
    COLUMN(Int, ability_type);  // A Config::CustomerAbilityType, like the other three.
    COLUMN(Int, ability_value);
    COLUMN(Int, ability_type_2);
    COLUMN(Int, ability_value_2);
    COLUMN(Int, ability_type_3);
    COLUMN(Int, ability_value_3);
    COLUMN(Int, ability_type_4);
    COLUMN(Int, ability_value_4);
    COLUMN(Address, customers_prefab);
    COLUMN(SpriteName, icon_basic);
    COLUMN(Int, rate);  // The weight in the draw of who visits.
    COLUMN(Int, synergy_idx);
    COLUMN(Int, synergy_abil_type);
    COLUMN(Int, synergy_abil_value);
    COLUMN(Int, category);     // A Config::E_CUSTOMER_CATEGORY.
    COLUMN(Int, unlock_type);  // A Config::E_CUSTOMER_UNLOCK_TYPE.
    COLUMN(Int, unlock_value);
    COLUMN(Int, max_level);
};
DESIGN_TABLE(Customer_Info, int);

/// The critics, who visit and award badges.
struct BadgeCriticData : TableRow {
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(Text, dialog);  // A line's text key is this followed by a number from 1 to dialog_count.
    COLUMN(Int, dialog_count);
    COLUMN(SpriteName, icon);
    COLUMN(SpriteName, small_icon);
    COLUMN(Text, prefab);
    COLUMN(Int, unlock_count);
    COLUMN(Int, cost_type);
    COLUMN(Int, cost_idx);
    COLUMN(Int, cost_value);
    COLUMN(Int, reward_list_idx);
};
DESIGN_TABLE(BadgeCritic, int);

/// The weighted badge draw of each critic.
struct BadgeCriticRewardData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, order);
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_value);
    COLUMN(Int, ratio);
};
DESIGN_TABLE(BadgeCriticReward, PairKey);

/// The badges. Their values are in thousandths.
struct BadgeListData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, get_type);  // A Config::E_BADGE_GET_TYPE.
    COLUMN(Int, grade);
    COLUMN(TextKey, name);
    COLUMN(SpriteName, icon);
    COLUMN(Int, unlock_value);
    COLUMN(Int, bufftype);
    COLUMN(Int, value);
    COLUMN(Int, level_value_add);
    COLUMN(Int, upgrade_cost);
    COLUMN(Int, upgrade_cost_add);
};
DESIGN_TABLE(BadgeList, int);

/// What each rank adds to a badge's value and prices.
struct BadgeRankData : TableRow {
    COLUMN(Int, rank);
    COLUMN(Int, max_lv);
    COLUMN(Int, value);
    COLUMN(Int, level_value_add);
    COLUMN(Int, rank_up_cost);
    COLUMN(Int, rank_upgrade_cost);
};
DESIGN_TABLE(BadgeRank, int);

/// The helper cats that can be invited as extra staff.
struct HelperData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, tier);
    COLUMN(Int, costume_head);
    COLUMN(Int, costume_body);
    COLUMN(Int, costume_hand);
    COLUMN(Int, costume_lv_min);
    COLUMN(Int, costume_lv_max);
    COLUMN(Int, costume_grade_min);
    COLUMN(Int, costume_grade_max);
    COLUMN(TextKey, name);
    COLUMN(SpriteName, icon);
};
DESIGN_TABLE(Helper, int);

/// The weight of each grade of the wandering seller.
struct SellerGroupData : TableRow {
    COLUMN(Int, grade);
    COLUMN(Int, rate);
};
DESIGN_TABLE(SellerGroup, int);

/// The wandering seller's goods.
struct SellerListData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, price_type);  // 2 an ad, 3 a store purchase, otherwise `cost`.
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_count);
    COLUMN(Int, cost);
};
DESIGN_TABLE(SellerList, int);

/// The weighted discounts of each seller grade.
struct SellerOffData : TableRow {
    COLUMN(Int, grade);
    COLUMN(Int, order);
    COLUMN(Int, off);  // In tenths of a percent.
    COLUMN(Int, rate);
    COLUMN(Text, product_id);
};
DESIGN_TABLE(SellerOff, PairKey);

/// The quests of each stage, in order.
struct StageQuestData : TableRow {
    COLUMN(Int, stage);
    COLUMN(Int, idx);
    COLUMN(Int, quest_type);
    COLUMN(Int, quest_target);
    COLUMN(Int, quest_count);
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_count);
};
DESIGN_TABLE(StageQuest, PairKey);

/// The daily attendance calendar.
struct AttendanceData : TableRow {
    COLUMN(Int, day);
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_grade);
    COLUMN(Int, reward_count);
    COLUMN(IntList, costumes);  // What a costume reward of that day offers.
};
DESIGN_TABLE(Attendance, int);

/// The attendance calendar of a returning player.
struct ReturnUserAttendanceData : TableRow {
    COLUMN(Int, day);
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_grade);
    COLUMN(Int, reward_count);
};
DESIGN_TABLE(ReturnUserAttendance, int);

/// The quests of a returning player.
struct ReturnUserQuestListData : TableRow {
    COLUMN(Int, Idx);
    COLUMN(Int, quest_type);
    COLUMN(Int, quest_count);
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_count);
};
DESIGN_TABLE(ReturnUserQuestList, int);

/// The milestone rewards for inviting friends.
struct InviteBigRewardData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, invite_count);
    COLUMN(Int, element_type);
    COLUMN(Int, element_idx);
    COLUMN(Int, element_grade);
    COLUMN(Int, element_count);
};
DESIGN_TABLE(InviteBigReward, int);

/// The small rewards for inviting friends.
struct InviteSmallRewardData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, element_type);
    COLUMN(Int, element_idx);
    COLUMN(Int, element_grade);
    COLUMN(Int, element_count);
};
DESIGN_TABLE(InviteSmallReward, int);

/// The reward for following the game's page. Entry i of each list is one reward.
struct FollowerRewardData : TableRow {
    COLUMN(Int, idx);
    COLUMN(IntList, reward_type);
    COLUMN(IntList, reward_idx);
    COLUMN(IntList, reward_grade);
    COLUMN(IntList, reward_count);
    COLUMN(Int, on_off);
    COLUMN(Date, end_date);
};
DESIGN_TABLE(FollowerReward, int);

}  // namespace Morvasta
