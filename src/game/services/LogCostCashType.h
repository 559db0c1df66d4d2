#pragma once

#include "core/EnumNames.h"

/// What gems were spent on. Saves and analytics hold these numbers.
NAMED_ENUM(LogCostCashType, AbilityGoods, OpenSuitcase_1, OpenSuitcase_2, CostumeLevelUp, Shop_BuyMoney,
           Shop_BoostTokenX2, Shop_BoostTokenX5, QuickUpgrade, CostumeGemUpgrade, Seller, Treat, OpenSuitcase_Event,
           Sewing_More, RefreshSewing, CatDay, EventQuest, EventQuestEnd, MiniGame, MiniGameStepByStep, DailyAdventure,
           Shop_WorldMap, MergeGameEnergy, MergeGameBubble, None = 9999);
