#pragma once

#include "core/DateTime.h"
#include "core/Reactive.h"
#include "game/save/records/SavedInt.h"

/// The featured dish of one mode.
struct MainFoodData {
    // The featured machine's number; -1 while the feature cools down, -2 when a dish may be chosen.
    int SelectFood() const { return SelectFoodProperty.Value(); }

    SavedInt SelectFoodProperty{-1};
    DateTime ResetTime;  // start of the running feature or cool-down
};

/// An ability that the player has bought.
struct AbilityData {
    explicit AbilityData(int idx = 0, int level = 0) : Idx(idx), LevelProperty(level) {}

    int Level() const { return LevelProperty.Value(); }

    int Idx;
    SavedInt LevelProperty;
};

/// A timed boost from before there were treats. The treat system takes over those still running.
struct BoostTokenData {
    int TokenIdx = 0;
    DateTime TokenEndtime;
    Reactive<int> RemainTimeProperty{-1};
    Reactive<bool> TokenBoostOn{false};
};

/// The timers of one treat.
struct TreatData {
    int idx = 0;
    DateTime adUseTime;
    DateTime buffEndTime;
    int buffRemainTime = 0;  // seconds of play, counted once buffEndTime has passed
    int count = 0;
    Reactive<bool> isCoolTime{false};
};
