/*
 * Deals the treasure hunt's board, opens its cells, and answers for the counters kept beside it.
 * ResetMap reads the table row for idx, picks the reward rows and the ornament from clearCount,
 * then fills map through SetRewardRandomSpace while a local list tracks which cells may still be
 * used. Flip later changes the same map in place. The package and bubble setters ask for a save,
 * but dealing, flipping and filling the progress order do not.
 */
#include "game/save/records/MiniGameRecords.h"

#include <algorithm>

#include "core/Random.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/frame/TimeSystem.h"
#include "game/save/records/SavedInt.h"

namespace {

/// Takes a cell off the list of free ones, when it is there.
void Take(std::vector<int>& free, int cell) {
    const auto found = std::ranges::find(free, cell);
    if (found != free.end()) free.erase(found);
}

}  // namespace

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
        // With clearCount at 5 the list becomes 5, 6, 7, and a negative count starts from 0. The
        // caller gets the stored list itself, so its changes last, and a list it empties is filled
        // anew on the next call.
        const int first = std::max(clearCount.Value(), 0);
        progressOrder = {first, first + 1, first + 2};
    }
    return progressOrder;
}

int MiniGameData::OrnamentCount(int minigameIdx) {
    return static_cast<int>(Morvasta::MiniGameOrnament::FindAll([minigameIdx](const auto& row) {
                                return row.minigame == minigameIdx;
                            }).size());
}

int MiniGameData::LastRewardIdx(int minigameIdx) {
    int last = 0;
    for (const auto& row : Morvasta::MiniGameReward::DataList()) {
        if (row.minigame == minigameIdx) last = std::max(last, row.idx);
    }
    return last;
}

void MiniGameData::ResetMap() {
    const auto game = Morvasta::MiniGameList::GetData(idx);
    if (!game) return;
    // A side of 0 or less gives an empty board, on which each placement below gets -1 and writes
    // nothing.
    const int side = std::max(game->argument1, 0);
    map.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    std::vector<int> free(map.size());
    for (size_t i = 0; i < free.size(); ++i) free[i] = static_cast<int>(i);

    const int ornaments = OrnamentCount(idx);
    const long long cleared = clearCount.Value();
    // The repeat rows take over once each numbered cycle has been played. With 5 ornaments and a
    // last reward of 3, clear counts 0 to 14 use rows of type 0 and 15 onwards type 1. The product
    // is taken as long long so that it cannot overflow an int.
    const int repeat = cleared >= static_cast<long long>(ornaments) * LastRewardIdx(idx) ? 1 : 0;
    // Ornament numbers start at 1 and go round with the clears: 7 clears with 5 ornaments give 7 %
    // 5 + 1 = 3. Adding the count and taking the remainder again keeps a negative clear count in
    // range, and the test for 0 avoids a division by zero.
    const int ornament = ornaments > 0 ? static_cast<int>(((cleared % ornaments) + ornaments) % ornaments) + 1
                                       : static_cast<int>(std::min(cleared + 1, 2147483647LL));
    for (const auto& row : Morvasta::MiniGameMapReward::DataList()) {
        if (row.minigame != idx || row.repeat_type != repeat) continue;
        for (int n = 0; n < row.slot_count; ++n) {
            if (row.reward_type != static_cast<int>(Config::RewardType::TreasureHuntOrnament)) {
                // An idx of 0 is skipped because 0 in the map means an empty cell. When no cell is
                // free the placement gives -1, which Take does not find and so ignores.
                if (row.idx != 0) Take(free, SetRewardRandomSpace(row.idx, &free));
                continue;
            }
            const auto found = Morvasta::MiniGameOrnament::GetData(idx, ornament);
            if (!found || found->ornament == 0) continue;
            const int cell = SetRewardRandomSpace(found->ornament, &free);
            if (cell < 0) continue;
            // The ornament's neighbours stay free of later placements, so that its hints point at it alone.
            const int cells = static_cast<int>(map.size());
            if (cell - side >= 0) Take(free, cell - side);
            if (cell + side < cells) Take(free, cell + side);
            // Cells are numbered row by row, so the sides need a column test. On a board 5 wide,
            // cell 10 starts a row and 9 belongs to the row above, just as 14 ends a row and 15
            // begins the next.
            if (cell % side != 0) Take(free, cell - 1);
            if ((cell + 1) % side != 0 && cell + 1 < cells) Take(free, cell + 1);
            Take(free, cell);
        }
    }
}

int MiniGameData::SetRewardRandomSpace(int value, const std::vector<int>* free) {
    if (!free || free->empty()) return -1;
    // The random number is a position in the free list, not a cell: with cells 3 and 7 free,
    // position 1 gives cell 7. The list is only read here, so the caller has to take the cell off
    // it before placing again.
    const int cell = (*free)[static_cast<size_t>(Random::Range(0, static_cast<int>(free->size())))];
    map[static_cast<size_t>(cell)] = value;
    return cell;
}

void MiniGameData::Flip(int cell) {
    if (cell < 0 || cell >= static_cast<int>(map.size())) return;
    int& value = map[static_cast<size_t>(cell)];
    // A negative value is already open, and negating it again would close it. A reward 120 opens
    // as -120, while 0 has no negative and needs its own mark.
    if (value < 0) return;
    value = value == 0 ? kOpenedEmpty : -value;
}
