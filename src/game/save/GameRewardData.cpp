#include "game/save/GameRewardData.h"

bool GameRewardData::IsEqual(int otherType, int otherIdx, int otherGrade) const {
    return Type() != Config::RewardType::Costume && type == otherType && idx == otherIdx && grade == otherGrade;
}

void GameRewardDatas::AddRewardData(GameRewardData reward) {
    for (GameRewardData& entry : listData) {
        // Whatever the grades: the entry keeps its own.
        if (entry.IsEqual(reward.type, reward.idx, entry.grade)) return entry.AddValue(reward.value);
    }
    listData.push_back(reward);
}

void GameRewardDatas::AddRewardData(const GameRewardDatas& other) {
    const std::vector<GameRewardData> rewards = other.listData;  // a copy, since `other` may be this list
    for (const GameRewardData& reward : rewards) AddRewardData(reward);
}
