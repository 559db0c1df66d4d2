#pragma once

#include "game/data/Table.h"

namespace Morvasta {

/// The mini games.
struct MiniGameListData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, gametype);  // A Config::MiniGameType.
    COLUMN(Int, action_item);
    COLUMN(TextKey, minigame_popup_title);
    COLUMN(Text, minigame_clear_popup_title);
    COLUMN(Int, argument1);  // For the treasure hunt, the edge length of the map.
    COLUMN(Int, season);
};
DESIGN_TABLE(MiniGameList, int);

/// The rewards for completing a game's maps in turn.
struct MiniGameRewardData : TableRow {
    COLUMN(Int, minigame);
    COLUMN(Int, idx);  // The completion; -1 pays every one after the numbered ones.
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_grade);
    COLUMN(Int, reward_count);
};
DESIGN_TABLE(MiniGameReward, PairKey);

/// The rewards hidden on a treasure map.
struct MiniGameMapRewardData : TableRow {
    COLUMN(Int, minigame);
    COLUMN(Int, idx);
    COLUMN(Int, repeat_type);  // 0: the first rounds; 1: the repeated ones.
    COLUMN(Int, slot_count);
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_grade);
    COLUMN(Int, reward_count);
};
DESIGN_TABLE(MiniGameMapReward, PairKey);

/// The ornaments collected on a treasure map.
struct MiniGameOrnamentData : TableRow {
    COLUMN(Int, minigame);
    COLUMN(Int, ornament);
    COLUMN(SpriteName, icon);
};
DESIGN_TABLE(MiniGameOrnament, PairKey);

/// The packages of each mini game. Entry i of each list is one reward.
struct MiniGameShopData : TableRow {
    COLUMN(Int, minigame);
    COLUMN(Int, idx);
    COLUMN(Int, price_type);
    COLUMN(IntList, reward_type);
    COLUMN(IntList, reward_idx);
    COLUMN(IntList, reward_count);
    COLUMN(Int, cost);
    COLUMN(Text, product_id);
    COLUMN(Text, show_off_value);
};
DESIGN_TABLE(MiniGameShop, PairKey);

/// The goods bought inside each mini game.
struct MiniGameGoodsShopData : TableRow {
    COLUMN(Int, minigame_idx);
    COLUMN(Int, idx);
    COLUMN(Int, get_type);
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_grade);
    COLUMN(Int, reward_value);
    COLUMN(Int, limit_count);
    COLUMN(Int, cost_type);
    COLUMN(Int, cost_idx);
    COLUMN(Int, cost_value);
};
DESIGN_TABLE(MiniGameGoodsShop, PairKey);

/// The packs of the heart shop.
struct MinigameCurrencyData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Text, name);
    COLUMN(Int, type);
    COLUMN(Int, heart_count);
    COLUMN(Float, price);
    COLUMN(Int, sale);
    COLUMN(Text, product_id);
    COLUMN(SpriteName, icon);
};
DESIGN_TABLE(MinigameCurrency, int);

/// The characters of the mini games.
struct MinigameCharacterData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Text, prefab);
};
DESIGN_TABLE(MinigameCharacter, int);

/// The merge board's cells at the start, in board order.
struct MinigameMergeBoardData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, food_idx);
    COLUMN(Int, status);
};
DESIGN_TABLE(MinigameMergeBoard, int);

/// The items of the merge board, by chain and level.
struct MinigameMergeFoodData : TableRow {
    COLUMN(Int, type);
    COLUMN(Int, level);
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(Int, heart_value);
    COLUMN(Int, resell_value);
    COLUMN(SpriteName, food_icon);
    COLUMN(Int, bubble_ad);   // Above 0, its bubble opens for an ad.
    COLUMN(Int, bubble_gem);  // Above 0, its bubble opens for bubble_gem_cost gems.
    COLUMN(Int, bubble_gem_cost);
};
DESIGN_TABLE(MinigameMergeFood, PairKey);

/// The orders of the merge board, in sequence.
struct MinigameMergeOrderData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, order_food_1_type);
    COLUMN(Int, order_food_1_idx);
    COLUMN(Int, order_food_2_type);
    COLUMN(Int, order_food_2_idx);
    COLUMN(Int, random);
};
DESIGN_TABLE(MinigameMergeOrder, int);

/// The score ranks of each step-by-step game.
struct StepByStepScoreData : TableRow {
    COLUMN(Int, minigame_idx);
    COLUMN(Int, ranking);  // -1 is the reward repeated after the last rank.
    COLUMN(Int, score);
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_grade);
    COLUMN(Int, reward_count);
};
DESIGN_TABLE(StepByStepScore, PairKey);

}  // namespace Morvasta
