#pragma once

#include <vector>

#include "game/data/ConfigEnums.h"

/// One reward on its way between screens and systems.
struct GameRewardData {
    GameRewardData() = default;
    GameRewardData(int type, int idx, int value, int grade = 0) : type(type), idx(idx), value(value), grade(grade) {}
    GameRewardData(Config::RewardType type, int idx, int value, int grade = 0)
        : GameRewardData(static_cast<int>(type), idx, value, grade) {}

    Config::RewardType Type() const { return static_cast<Config::RewardType>(type); }
    void AddValue(int add) { value += add; }
    // A costume equals nothing, itself included: each is its own instance.
    bool IsEqual(int otherType, int otherIdx, int otherGrade) const;

    int type = 0;
    int idx = 0;
    int value = 0;
    int grade = 0;
};

/// A list of rewards in which those of the same type and index add up. Costumes stay apart.
class GameRewardDatas {
public:
    void AddRewardData(GameRewardData reward);
    void AddRewardData(int type, int idx, int value, int grade = 0) { AddRewardData({type, idx, value, grade}); }
    void AddRewardData(Config::RewardType type, int idx, int value, int grade = 0) {
        AddRewardData({type, idx, value, grade});
    }
    void AddRewardData(const GameRewardDatas& other);
    void Clear() { listData.clear(); }

    const std::vector<GameRewardData>& GetList() const { return listData; }
    std::vector<GameRewardData>& GetList() { return listData; }
    int Count() const { return static_cast<int>(listData.size()); }

private:
    std::vector<GameRewardData> listData;
};
