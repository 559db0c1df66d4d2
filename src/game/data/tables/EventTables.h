#pragma once

#include "game/data/Table.h"

namespace Morvasta {

/// The seasonal event calendar.
struct EventInfoData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Date, start_date);
    COLUMN(Date, end_date);
    COLUMN(Int, type);  // A Config::EventType.
};
DESIGN_TABLE(EventInfo, int);

/// The event map of each theme.
struct EventMapData : TableRow {
    COLUMN(Int, theme);
    COLUMN(SpriteName, icon);
    COLUMN(SpriteName, map_icon);
    COLUMN(TextKey, name);
    COLUMN(TextKey, desc);
    COLUMN(SoundKey, bgm);
    COLUMN(SpriteName, img);
    COLUMN(Int, revenue);  // The bonus, in percent.
};
DESIGN_TABLE(EventMap, int);

/// The missions of each event map, with their free and season-pass rewards.
struct EventMissionData : TableRow {
    COLUMN(Int, theme);
    COLUMN(Int, order);
    COLUMN(Int, mission_type);
    COLUMN(Int, mission_stage);
    COLUMN(Int, mission_target);
    COLUMN(Int, mission_count);
    COLUMN(Int, normal_element_type);
    COLUMN(Int, normal_element_idx);
    COLUMN(Int, normal_element_grade);
    COLUMN(Int, normal_element_count);
    COLUMN(Int, premium_element_type);
    COLUMN(Int, premium_element_idx);
    COLUMN(Int, premium_element_grade);
    COLUMN(Int, premium_element_count);
};
DESIGN_TABLE(EventMission, PairKey);

/// The event quests. Entry i of each list is one step.
struct EventQuestListData : TableRow {
    COLUMN(Int, quest);
    COLUMN(Int, quest_limit);  // -1 keeps the quest listed after its last step.
    COLUMN(Int, quest_type);
    COLUMN(IntList, quest_count);
    COLUMN(IntList, reward_value);
};
DESIGN_TABLE(EventQuestList, int);

/// The goods bought with quest points.
struct EventQuestRewardData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, step_open);
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_grade);
    COLUMN(Int, reward_count);
    COLUMN(Int, reward_limit);
    COLUMN(Int, cost);
};
DESIGN_TABLE(EventQuestReward, int);

/// The text and icon of each kind of event, stage and returning-player quest.
struct EventQuestTypeData : TableRow {
    COLUMN(Int, type);
    COLUMN(TextKey, title);
    COLUMN(SpriteName, icon);
};
DESIGN_TABLE(EventQuestType, int);

/// The buff of each level of the rapid cat.
struct RapidCatData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, ability_type);
    COLUMN(Int, ability_value);
};
DESIGN_TABLE(RapidCat, int);

/// The cloth that the customers of a sewing event drop, by weight.
struct ClothInfoData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, cloth_drop);
    COLUMN(Int, sewing_cloth);
};
DESIGN_TABLE(ClothInfo, int);

/// The one-time events.
struct OneTimeEventData : TableRow {
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(TextKey, desc);
    COLUMN(Date, start_date);
    COLUMN(Date, end_date);
    COLUMN(Int, duration_sec);  // From 1 up, counted from when the player joined; otherwise it ends at end_date.
    COLUMN(Int, need_item_idx);
    COLUMN(Int, need_item_value);
    COLUMN(IntList, unique_customer);  // The first is the main guest.
    COLUMN(Int, inapp_staff_skin);
    COLUMN(Int, minigame);
    COLUMN(Int, theme);  // The key of its level track, goods shop and packages.
    COLUMN(Int, atlas_Idx);
};
DESIGN_TABLE(OneTimeEvent, int);

/// The daily and cumulative attendance rewards of each one-time event.
struct OneTimeEventAttendanceData : TableRow {
    COLUMN(Int, event_idx);
    COLUMN(Int, day);
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_grade);
    COLUMN(Int, reward_count);
    COLUMN(Text, costumes);
    COLUMN(Int, acc_reward_type);
    COLUMN(Int, acc_reward_idx);
    COLUMN(Int, acc_reward_grade);
    COLUMN(Int, acc_reward_count);
    COLUMN(Text, acc_costumes);
};
DESIGN_TABLE(OneTimeEventAttendance, PairKey);

/// The goods bought with a one-time event's item.
struct OneTimeEventGoodsShopData : TableRow {
    COLUMN(Int, event_theme);
    COLUMN(Int, idx);
    COLUMN(Int, ad_idx);  // From 1 up, the ad reward is offered once the goods are sold out.
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_count);
    COLUMN(Int, cost);
    COLUMN(Int, limit);
    COLUMN(Int, ad_reward_type);
    COLUMN(Int, ad_reward_idx);
    COLUMN(Int, ad_reward_count);
    COLUMN(Int, open_lv);
};
DESIGN_TABLE(OneTimeEventGoodsShop, PairKey);

/// The level track of each one-time event. Entry i of each list is one reward.
struct OneTimeEventRewardData : TableRow {
    COLUMN(Int, event_theme);
    COLUMN(Int, level);
    COLUMN(Int, mission_count);
    COLUMN(Int, step);
    COLUMN(TextKey, name);
    COLUMN(TextKey, desc);
    COLUMN(Int, product_id_idx);
    COLUMN(Text, product_id);
    COLUMN(IntList, element_type);
    COLUMN(IntList, element_idx);
    COLUMN(IntList, element_grade);
    COLUMN(IntList, element_count);
};
DESIGN_TABLE(OneTimeEventReward, PairKey);

/// The packages of the one-time events. Entry i of each list is one reward.
struct OneTimeEventShopData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, event_type);
    COLUMN(Int, price_type);
    COLUMN(IntList, reward_type);
    COLUMN(IntList, reward_idx);
    COLUMN(IntList, reward_count);
    COLUMN(Int, cost);
    COLUMN(Text, product_id);
    COLUMN(Text, show_off_value);
};
DESIGN_TABLE(OneTimeEventShop, PairKey);

/// The scheduled special events.
struct SpecialEvent_InfoData : TableRow {
    COLUMN(Int, event_type);  // A Config::E_SPECIAL_EVENT.
    COLUMN(Int, idx);
    COLUMN(Text, name);
    COLUMN(Date, start_date);
    COLUMN(Date, end_date);
    COLUMN(Int, duration_sec);  // Counted from the player's own start; -1: it ends at end_date.
    COLUMN(Int, minigame_idx);
    COLUMN(Int, inapp_id);
    COLUMN(Int, inapp_id2);
    COLUMN(Int, exchange_period);  // Days after the end in which goods can still be exchanged; below 0: none.
};
DESIGN_TABLE(SpecialEvent_Info, PairKey);

/// The festival's attendance pass: one free and two pass rewards a day.
struct FestivalAttendanceData : TableRow {
    COLUMN(Int, festival_idx);
    COLUMN(Int, day);
    COLUMN(Int, free_reward_type);
    COLUMN(Int, free_reward_idx);
    COLUMN(Int, free_reward_grade);
    COLUMN(Int, free_reward_count);
    COLUMN(Int, bonus_reward_type_1);
    COLUMN(Int, bonus_reward_idx_1);
    COLUMN(Int, bonus_reward_grade_1);
    COLUMN(Int, bonus_reward_count_1);
    COLUMN(Int, bonus_reward_type_2);
    COLUMN(Int, bonus_reward_idx_2);
    COLUMN(Int, bonus_reward_grade_2);
    COLUMN(Int, bonus_reward_count_2);
};
DESIGN_TABLE(FestivalAttendance, PairKey);

}  // namespace Morvasta
