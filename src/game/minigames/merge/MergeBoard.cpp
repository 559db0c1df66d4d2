/*
 * Holds the rules of the merge board: loading and saving cells as integer codes, moving and
 * merging foods, opening boxes, reserving foods for orders, and the sums for energy, pot foods and
 * the order queue. A move starts with Lift, which empties the source cell, and ends with Drop or
 * Return, which puts the food back on the board. Boxes open in stages: UnlockBoxes turns BoxLock
 * into Box, SearchBox turns Box into Lock, and a merge in Drop turns Lock into Unlock. Random
 * rolls and clear counts come in as arguments, so the results depend only on the cells, the tables
 * and the arguments.
 */
#include "game/minigames/merge/MergeBoard.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>

#include "game/data/tables/MiniGameTables.h"

namespace Merge {

namespace {

const Morvasta::MinigameMergeFoodData* FoodByIdx(int idx) {
    for (const auto& row : Morvasta::MinigameMergeFood::DataList()) {
        if (row.idx == idx) return &row;
    }
    return nullptr;
}

// A digit beyond BoxLock falls back to Unlock, so an unknown code still gives a usable food.
ItemState StateOfDigit(int digit) {
    return digit >= 0 && digit <= static_cast<int>(ItemState::BoxLock) ? static_cast<ItemState>(digit)
                                                                       : ItemState::Unlock;
}

// One of the two bubble values has to be at least 1; a food missing from the table gets no bubble.
bool AllowsBubble(int type, int level) {
    const auto row = Morvasta::MinigameMergeFood::GetData(type, level);
    return row && (row->bubble_ad >= 1 || row->bubble_gem >= 1);
}

}  // namespace

// A type without rows gives 0, which makes BubbleCell refuse every level of it from 0 up.
int MaxLevel(int type) {
    int top = 0;
    for (const auto& row : Morvasta::MinigameMergeFood::DataList()) {
        if (row.type == type) top = std::max(top, static_cast<int>(row.level));
    }
    return top;
}

bool HasFood(int type, int level) {
    return static_cast<bool>(Morvasta::MinigameMergeFood::GetData(type, level));
}

// The decimal places are fields that Load takes apart again: type 2 at level 3 gives 203 in the
// last three digits, with the state in the thousands. A level of 100 or a type of 10 would spill
// into the next field.
int Cell::Code() const {
    return static_cast<int>(block) * 10000 + static_cast<int>(state) * 1000 + type * 100 + level;
}

// Rebuilds the whole board and returns the cells whose bubbles ran out, for the caller to pay.
// Missing codes, negative codes and unknown foods become empty cells, and codes beyond the cell
// count are ignored.
std::vector<int> Board::Load(const std::vector<int>& codes, int cellCount, const std::vector<int>& bubbleTimes) {
    cells.assign(std::max(cellCount, 0), Cell{});
    std::vector<int> popped;
    for (int i = 0; i < Size(); ++i) {
        Cell& cell = cells[i];
        const int code = i < std::ssize(codes) ? codes[i] : -1;
        const auto* food = code >= 0 ? FoodByIdx(code % 1000) : nullptr;
        if (!food) {
            cell.block = BlockState::Empty;
            continue;
        }
        cell.type = food->type;
        cell.level = food->level;
        // Code 12203 leaves 2203 after the remainder and 2 after the division, so the state digit
        // is 2. Its leading 1 makes the cell load as empty, whereas 2203 loads as full.
        cell.state = StateOfDigit(code % 10000 / 1000);
        // A bubble without a saved time gets 0 and so counts as run out below.
        cell.bubbleTime = i < std::ssize(bubbleTimes) ? bubbleTimes[i] : 0;
        // Codes of the board table carry no block digit: those cells, like every filled one, are full.
        cell.block = code >= 10000 && code < 20000 ? BlockState::Empty : BlockState::Full;
        if (cell.state == ItemState::Bubble && cell.bubbleTime < 1) {
            // Its time ran out while the board was closed. Only a bubble still on the board pays.
            cell.state = ItemState::Unlock;
            if (cell.IsFull()) popped.push_back(i);
        }
    }
    return popped;
}

std::vector<int> Board::Codes() const {
    std::vector<int> codes;
    codes.reserve(cells.size());
    for (const Cell& cell : cells) codes.push_back(cell.Code());
    return codes;
}

// The copy is taken before the cell is emptied, so the lifted food still reads as full. The caller
// now holds it and has to pass it to Drop or Return, or it is lost from the board.
std::optional<Cell> Board::Lift(int index) {
    if (!Valid(index)) return std::nullopt;
    Cell& cell = cells[index];
    if (!cell.IsFull() || !cell.Liftable()) return std::nullopt;
    Cell lifted = cell;
    cell.block = BlockState::Empty;
    return lifted;
}

// Overwrites whatever the cell holds, so it is meant for the cell that Lift has just emptied.
void Board::Return(int from, const Cell& lifted) {
    if (!Valid(from)) return;
    cells[from] = lifted;
    cells[from].block = BlockState::Full;
}

// Expects a food taken from `from` by Lift. The target decides the outcome in order: a closed box
// refuses, an empty cell takes the food, a matching food merges, and another liftable food swaps
// places. A refusal puts the food back and keeps the default result.
DropOutcome Board::Drop(int from, const Cell& lifted, int to) {
    DropOutcome outcome;
    if (!Valid(to) || !Valid(from)) {
        Return(from, lifted);
        return outcome;
    }
    Cell& target = cells[to];
    if (target.IsFull() && target.state == ItemState::Box) {
        Return(from, lifted);
        return outcome;
    }
    // A drop on the food's own cell also lands here, because Lift emptied it, and counts as a
    // Move.
    if (!target.IsFull()) {
        target = lifted;
        target.block = BlockState::Full;
        // A bubble with no time left disappears on landing, though the result is still Move.
        if (target.state == ItemState::Bubble && target.bubbleTime < 1) target.block = BlockState::Empty;
        outcome.result = DropResult::Move;
        return outcome;
    }
    const bool same = target.type == lifted.type && target.level == lifted.level;
    // A Lock target may merge, which is how it is freed; a bubble on either side or a BoxLock
    // target may not. Two foods of level 3 become one Unlock food of level 4 in the target, with
    // mergedFromLevel 3, and the source stays empty.
    const bool merges = same && !lifted.IsMaxLevel() && target.state != ItemState::Bubble &&
                        lifted.state != ItemState::Bubble && target.state != ItemState::BoxLock;
    if (merges) {
        outcome.result = DropResult::Merge;
        outcome.mergedFromLevel = lifted.level;
        target.level += 1;
        target.state = ItemState::Unlock;
        target.bubbleTime = 0;
        return outcome;
    }
    // Set before the liftable test, so a refused drop and a swap both carry the notice.
    outcome.maxLevelNotice = lifted.HasFood() && lifted.IsMaxLevel();
    if (!target.Liftable()) {
        Return(from, lifted);
        return outcome;
    }
    Cell& source = cells[from];
    // The target's food moves to the source first; in the opposite order it would be overwritten.
    source = target;
    source.block = BlockState::Full;
    target = lifted;
    target.block = BlockState::Full;
    outcome.result = DropResult::Swap;
    return outcome;
}

// Opens the boxes directly above, below, left and right of a cell and returns their indices. The
// column tests keep a cell at the edge of a row from reaching into the neighbouring row.
std::vector<int> Board::SearchBox(int index) {
    std::vector<int> opened;
    if (!Valid(index)) return opened;
    std::vector<int> around;
    if (index >= kColumns) around.push_back(index - kColumns);
    if (index + kColumns < Size()) around.push_back(index + kColumns);
    if (index % kColumns > 0) around.push_back(index - 1);
    if (index % kColumns < kColumns - 1 && index + 1 < Size()) around.push_back(index + 1);
    for (int next : around) {
        Cell& cell = cells[next];
        if (cell.state != ItemState::Box || !cell.HasFood()) continue;
        cell.state = ItemState::Lock;
        opened.push_back(next);
    }
    return opened;
}

// Returns the cell for a new bubble but does not place it. The roll has to be below the rate: at a
// rate of 30, 29 passes and 30 does not.
std::optional<int> Board::BubbleCell(int type, int level, int roll, int bubbleOpen, int bubbleCount,
                                     int bubbleRate) const {
    if (level >= MaxLevel(type)) return std::nullopt;
    const auto empty = FirstEmpty();
    if (!empty) return std::nullopt;
    const auto unlocked = std::ranges::count_if(
        cells, [](const Cell& cell) { return cell.HasFood() && cell.state == ItemState::Unlock; });
    if (unlocked < bubbleOpen) return std::nullopt;
    const auto bubbles = std::ranges::count_if(cells, [](const Cell& cell) { return cell.state == ItemState::Bubble; });
    if (bubbles >= bubbleCount) return std::nullopt;
    if (roll >= bubbleRate || !AllowsBubble(type, level)) return std::nullopt;
    return empty;
}

std::vector<int> Board::SearchMergeable() const {
    for (int candidate = 0; candidate < Size(); ++candidate) {
        const Cell& cell = cells[candidate];
        // The first food of the pair has to be Unlock, while its partner may also be Lock,
        // matching what Drop merges. Foods marked for an order are passed over on both sides.
        if (!cell.IsFull() || cell.state != ItemState::Unlock || cell.isCompleteOrder || !cell.HasFood() ||
            cell.IsMaxLevel()) {
            continue;
        }
        for (int partner = 0; partner < Size(); ++partner) {
            const Cell& other = cells[partner];
            if (!other.IsFull() || other.type != cell.type || other.level != cell.level || other.isCompleteOrder ||
                (other.state != ItemState::Unlock && other.state != ItemState::Lock)) {
                continue;
            }
            if (partner != candidate) return {candidate, partner};
            break;
        }
    }
    return {};
}

std::optional<int> Board::FirstEmpty() const {
    for (int i = 0; i < Size(); ++i) {
        if (!cells[i].IsFull()) return i;
    }
    return std::nullopt;
}

// Only the block and the order mark change; the type, level and state stay in the cell.
void Board::Empty(int index) {
    if (!Valid(index)) return;
    cells[index].block = BlockState::Empty;
    cells[index].isCompleteOrder = false;
}

// All locked boxes change together once the count is reached, so a later call finds none and
// returns an empty list.
std::vector<int> Board::UnlockBoxes(int clearCount, int openOrder) {
    std::vector<int> changed;
    if (clearCount < openOrder) return changed;
    for (int i = 0; i < Size(); ++i) {
        if (cells[i].state != ItemState::BoxLock) continue;
        cells[i].state = ItemState::Box;
        changed.push_back(i);
    }
    return changed;
}

// The result follows the shape of `orders`: one cell index for each food, or -1 where none is
// free. An order asking twice for a food that lies only in cell 7 gets 7 and -1. Each order starts
// with nothing taken, so two orders may name the same cell.
std::vector<std::vector<int>> Board::MatchOrders(const std::vector<std::vector<OrderFood>>& orders) {
    for (Cell& cell : cells) cell.isCompleteOrder = false;
    std::vector<std::vector<int>> reserved;
    for (const auto& order : orders) {
        std::vector<bool> taken(cells.size(), false);
        std::vector<int>& mine = reserved.emplace_back();
        for (const OrderFood& food : order) {
            int first = -1;
            for (int i = 0; i < Size(); ++i) {
                Cell& cell = cells[i];
                if (taken[i] || !cell.IsFull() || cell.state != ItemState::Unlock || cell.type != food.type ||
                    cell.level != food.level) {
                    continue;
                }
                // Every matching cell not yet taken is marked, but only the first is reserved.
                cell.isCompleteOrder = true;
                if (first < 0) first = i;
            }
            if (first >= 0) taken[first] = true;
            mine.push_back(first);
        }
    }
    return reserved;
}

// Part seconds are dropped, a reversed pair gives 0, and the clamp keeps a very long span within
// int.
int SecondsBetween(DateTime from, DateTime to) {
    const std::int64_t seconds = (to - from).Ticks() / TimeSpan::kTicksPerSecond;
    return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max()));
}

// Energy 5 after 250 seconds at 100 a point gains 2, giving 7, or 6 under a cap of 6. Energy
// already above the cap is returned uncut, and the 50 seconds left over are not reported.
int RegeneratedEnergy(int energy, long long elapsedSeconds, int secondsPerPoint, int cap) {
    if (secondsPerPoint <= 0 || elapsedSeconds < secondsPerPoint || energy >= cap) return energy;
    const long long gained = elapsedSeconds / secondsPerPoint;
    return static_cast<int>(std::min<long long>(static_cast<long long>(energy) + gained, cap));
}

// Until the first merge the type is fixed. With openOrderType 3, a roll of 11 gives type 3 before
// enough orders are cleared and type 6 afterwards. Raising openOrderType to at least 1 avoids a
// division by zero.
int PotFoodType(bool mergedOnce, int firstType, int clearCount, int openOrderCount, int openOrderType, unsigned roll) {
    if (!mergedOnce) return firstType;
    constexpr unsigned kTypes = 6;
    const unsigned types = clearCount < openOrderCount ? static_cast<unsigned>(std::max(openOrderType, 1)) : kTypes;
    return 1 + static_cast<int>(roll % types);
}

// The queue wraps round the table: 3 slots and 9 cleared orders over 10 rows give position 2. The
// sum is made in a wider type so that it cannot overflow.
int NextOrderPosition(int slots, int clearCountBefore, int rows) {
    if (rows <= 0) return 0;
    const long long next = static_cast<long long>(slots) + std::max(clearCountBefore, 0);
    return static_cast<int>(next % rows);
}

// Takes a position in the table, counted from 0, not a row's idx. A food counts only when both its
// values are at least 1, so an order may have none, one or two.
std::vector<OrderFood> OrderFoods(int rowPosition) {
    const auto rows = Morvasta::MinigameMergeOrder::DataList();
    std::vector<OrderFood> foods;
    if (rowPosition < 0 || rowPosition >= std::ssize(rows)) return foods;
    const auto& row = rows[rowPosition];
    if (row.order_food_1_type >= 1 && row.order_food_1_idx >= 1)
        foods.push_back({row.order_food_1_type, row.order_food_1_idx});
    if (row.order_food_2_type >= 1 && row.order_food_2_idx >= 1)
        foods.push_back({row.order_food_2_type, row.order_food_2_idx});
    return foods;
}

// Seeding with the order's idx gives the same order the same look every time, without saving it.
// Idx 1 draws 48271, whose remainder by 8 is 7, so the look is 8.
int CustomerLook(int orderIdx) {
    std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(orderIdx));
    return 1 + static_cast<int>(generator() % 8);
}

}  // namespace Merge
