#pragma once

#include "core/BigInt.h"
#include "game/data/Table.h"

namespace Morvasta {

/// The stages of the main restaurant, the event maps and the adventures.
struct StageSetData : TableRow {
    COLUMN(Int, stage);
    COLUMN(Int, region);  // A Region, or above 9999 an EventMap theme.
    COLUMN(TextKey, stage_name);
    COLUMN(SpriteName, stage_icon);
    COLUMN(Int, type);         // A Config::StageType.
    COLUMN(Int, kings);        // The tier, which colours the glow of the stage popups.
    COLUMN(Text, story_file);  // Played on moving here by renovation.
    COLUMN(Address, crew1_prefab);
    COLUMN(Address, crew2_prefab);
    COLUMN(Int, machine_max_lv);
    COLUMN(Int, machine_slot_max);
    COLUMN(Int, bonus_gem);  // Above 0, a machine that reaches a step level grants gems.
    COLUMN(Int, clear_reward_suitcasekey_idx);
    COLUMN(Int, clear_reward_suitcasekey_count);
    COLUMN(Int, specific_customer_count);  // The stage's own customer looks; negative for the generic ones.
    COLUMN(IntList, customers);            // Walk-in guests, cars and groups at the start.
    COLUMN(Int, sewing_customer_theme);    // The percentage of cars that bring cloth during a sewing event.
    COLUMN(Int, prefab_idx);               // The stage whose layout and atlas this one uses.
    COLUMN(Address, bg_effect);
};
DESIGN_TABLE(StageSet, int);

/// The regions that group the main stages.
struct RegionData : TableRow {
    COLUMN(Int, region);
    COLUMN(TextKey, region_name);
    COLUMN(SpriteName, region_icon);
};
DESIGN_TABLE(Region, int);

/// The machines of each stage, with their prices at level 1.
struct StageMachineData : TableRow {
    COLUMN(Int, stage);
    COLUMN(Int, machine_num);
    COLUMN(Int, machine_type);  // The Config::StaffType that works it.
    COLUMN(Int, menu_idx);      // The Food it makes.
    COLUMN(TextKey, name);
    COLUMN(Big, install_cost);
    COLUMN(Int, manufacture_time);
    COLUMN(Big, value);
    COLUMN(Int, value_increment);
    COLUMN(Big, upgrade_cost);
    COLUMN(Int, cost_increment);
    COLUMN(Int, work_type);  // 2: works on a fixed cool-down instead of one dish at a time.
};
DESIGN_TABLE(StageMachine, PairKey);

/// The upgrades of each main stage, in buying order.
struct StageUpgradeData : TableRow {
    COLUMN(Int, stage);
    COLUMN(Int, order);
    COLUMN(TextKey, title);
    COLUMN(TextKey, desc);
    COLUMN(Int, ability_type);
    COLUMN(Int, ability_target);  // The machine, for an effect on one machine.
    COLUMN(Int, ability_value);
    COLUMN(Big, cost);  // -1: paid by watching an ad.
    COLUMN(SpriteName, icon);
};
DESIGN_TABLE(StageUpgrade, PairKey);

/// The upgrades of each event stage, in buying order.
using EventStageUpgradeData = StageUpgradeData;
DESIGN_TABLE(EventStageUpgrade, PairKey);

/// The skins and pets on show in each stage.
struct StageMannequinData : TableRow {
    COLUMN(Int, stage);
    COLUMN(Int, order);
    COLUMN(Int, m_type);  // A Config::RewardType: Skin or Pet.
    COLUMN(Int, idx);
    COLUMN(Int, status);  // 2 shows a pet's evolved look.
};
DESIGN_TABLE(StageMannequin, PairKey);

/// The dishes.
struct FoodData : TableRow {
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(SpriteName, icon);
    COLUMN(SpriteName, renovate_icon);
};
DESIGN_TABLE(Food, int);

/// The permanent abilities. Value and price are those of level 1 and grow by their `_add` each level.
struct AbilityInfoData : TableRow {
    COLUMN(Int, idx);
    COLUMN(TextKey, desc);
    COLUMN(SpriteName, icon);
    COLUMN(Int, unlock_cost);
    COLUMN(Int, max_level);
    COLUMN(Int, value);
    COLUMN(Int, value_add);
    COLUMN(Int, upgrade_cost);
    COLUMN(Int, upgrade_cost_add);
};
DESIGN_TABLE(AbilityInfo, int);

/// The staff cats offered for an ad after an upgrade.
struct AdsWorkerData : TableRow {
    COLUMN(Int, stage);
    COLUMN(Int, upgrade);
    COLUMN(Int, type);  // 401 an all-rounder, 402 a chef.
    COLUMN(Int, value);
};
DESIGN_TABLE(AdsWorker, PairKey);

/// The treats: items that give a timed boost.
struct TreatListData : TableRow {
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(TextKey, desc);
    COLUMN(Int, enable);
    COLUMN(Int, purchase_type);
    COLUMN(Int, buff_type);
    COLUMN(Int, buff_value);
    COLUMN(Int, active_time);
    COLUMN(Int, ad_cooltime);
    COLUMN(Int, price);  // In gems.
    COLUMN(SpriteName, icon);
    COLUMN(Int, item_idx);
    COLUMN(Int, bonus_count);
    COLUMN(Int, bonus_value);
    COLUMN(Int, bonus_time);
    COLUMN(Int, stackable);  // 0: every use starts the cool-down, not only a use by ad.
};
DESIGN_TABLE(TreatList, int);

/// The revenue boosts on sale.
struct ShopBoostData : TableRow {
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(Int, type);
    COLUMN(Int, boost_multiple);
    COLUMN(Int, active_time);
    COLUMN(Int, price);
    COLUMN(SpriteName, icon);
};
DESIGN_TABLE(ShopBoost, int);

}  // namespace Morvasta
