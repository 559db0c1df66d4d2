#include "game/save/records/MiniGameRecords.h"

#include <algorithm>

#include "game/frame/TimeSystem.h"
#include "game/save/records/SavedInt.h"

bool MiniGameData::IsAdsCoolTime() const {
    return TimeSystem::GetCurTime() >= adCoolTime;
}

int MiniGameData::GetPackageBuyCount(int package) const {
    return ValueOr(packageBuyCount, package);
}

void MiniGameData::SetPackageBuyCount(int package, int count) {
    packageBuyCount[package] = count;
    RequestSave();
}

int MiniGameData::GetBubbleTime(int cell) const {
    return ValueOr(bubbleRemainTime, cell);
}

void MiniGameData::SetBubbleTime(int cell, int time) {
    bubbleRemainTime[cell] = time;
    RequestSave();
}

std::vector<int>& MiniGameData::GetProgressOrder() {
    if (progressOrder.empty()) {
        const int first = std::max(clearCount.Value(), 0);
        progressOrder = {first, first + 1, first + 2};
    }
    return progressOrder;
}
