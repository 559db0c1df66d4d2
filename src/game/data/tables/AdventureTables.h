#pragma once

#include "core/BigInt.h"
#include "game/data/Table.h"

namespace Morvasta {

/// The dungeon of each weekday.
struct DailyAdventure_InfoData : TableRow {
    COLUMN(Int, day);
    COLUMN(Int, dungeon_idx);
    COLUMN(TextKey, title_desc);
    COLUMN(TextKey, objective_desc);
    COLUMN(SpriteName, icon);
};
DESIGN_TABLE(DailyAdventure_Info, int);

/// The run of each dungeon and difficulty. Entry i of each list is one clear reward.
struct DailyAdventure_StageTypeData : TableRow {
    COLUMN(Int, dungeon_idx);
    COLUMN(Int, difficulty);
    COLUMN(Int, mission_type);  // A Config::E_DAILYADVENTURE_MISSION_TYPE.
    COLUMN(Int, stage);
    COLUMN(TextKey, mission_name);
    COLUMN(Int, clear_value);
    COLUMN(Int, time_limit);
    COLUMN(IntList, reward_type);
    COLUMN(IntList, reward_idx);
    COLUMN(IntList, reward_value);
    COLUMN(Int, revenue);  // The total costume buff that the run is balanced for.
};
DESIGN_TABLE(DailyAdventure_StageType, PairKey);

/// The customer schedule of each mission.
struct DailyAdventure_MissionTypeData : TableRow {
    COLUMN(Int, mission_type);
    COLUMN(Int, idx);
    COLUMN(Int, difficulty);
    COLUMN(Int, time);
    COLUMN(Int, customers);
    COLUMN(Int, customers_order);
};
DESIGN_TABLE(DailyAdventure_MissionType, PairKey);

/// The buffs offered inside a run.
struct DailyAdventure_BuffData : TableRow {
    COLUMN(Int, dungeon_idx);
    COLUMN(Int, buff_type);  // A Config::E_DAILYADVENTURE_BUFF_TYPE.
    COLUMN(Int, buff_target);
    COLUMN(Int, buff_value);
    COLUMN(Int, buff_duration);
    COLUMN(Int, price_type);
    COLUMN(Int, cost);
    COLUMN(TextKey, title);
    COLUMN(TextKey, desc);
    COLUMN(SpriteName, icon);
};
DESIGN_TABLE(DailyAdventure_Buff, PairKey);

/// The upgrades bought inside a run.
struct DailyAdventure_UpgradeData : TableRow {
    COLUMN(Int, stage);
    COLUMN(Int, idx);
    COLUMN(Int, upgrade_type);  // A Config::E_DAILYADVENTURE_UPGRADE_TYPE.
    COLUMN(Int, upgrade_level);
    COLUMN(Int, upgrade_target);
    COLUMN(Int, upgrade_value);
    COLUMN(Big, cost);
    COLUMN(TextKey, title);
    COLUMN(TextKey, desc);
    COLUMN(SpriteName, icon);
};
DESIGN_TABLE(DailyAdventure_Upgrade, PairKey);

/// The machine levels at which one more slot opens on an adventure stage.
struct DailyAdventure_SlotOpenData : TableRow {
    COLUMN(Int, stage);
    COLUMN(Int, order);
    COLUMN(Int, slot_add_lv);
};
DESIGN_TABLE(DailyAdventure_SlotOpen, PairKey);

/// The permanent adventure quests. Entry i of each list is one step.
struct DailyAdventureQuestListData : TableRow {
    COLUMN(Int, quest);
    COLUMN(Int, quest_type);
    COLUMN(IntList, quest_count);
    COLUMN(IntList, reward_value);
};
DESIGN_TABLE(DailyAdventureQuestList, PairKey);

/// The ladder of rewards for adventure points.
struct DailyAdventureQuestRewardData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, reward_open_value);
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_value);
};
DESIGN_TABLE(DailyAdventureQuestReward, int);

/// The text and icon of each kind of adventure quest.
struct DailyAdventureQuestTypeData : TableRow {
    COLUMN(Int, type);
    COLUMN(TextKey, title);
    COLUMN(SpriteName, icon);
};
DESIGN_TABLE(DailyAdventureQuestType, int);

/// A multiplier for each number of adventure points.
struct DailyAdventure_BonusData : TableRow {
    COLUMN(Int, point);
    COLUMN(Int, multiple);
};
DESIGN_TABLE(DailyAdventure_Bonus, int);

}  // namespace Morvasta
