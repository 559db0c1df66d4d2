#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/DateTime.h"

/// The rules of the merge board, without a screen: what each cell holds, what a lifted food may do where it is dropped,
/// which boxes a merge opens, where a bubble may appear, which pair the hint shows and which foods the orders reserve.
/// The page draws the cells from here and saves `Codes()` into the game's record.
namespace Merge {

enum class BlockState { Empty = 1, Full = 2 };
enum class ItemState { Unlock = 0, Lock = 1, Bubble = 2, Box = 3, BoxLock = 4 };

constexpr int kColumns = 5;

/// The largest level among the food rows of a type; 0 for a type without rows.
int MaxLevel(int type);
/// Whether (type, level) names a food row.
bool HasFood(int type, int level);

/// One cell and the food it shows. An empty cell keeps the food it last showed, hidden.
struct Cell {
    BlockState block = BlockState::Full;
    ItemState state = ItemState::Box;
    int type = 0;
    int level = 0;
    int bubbleTime = 0;
    bool isCompleteOrder = false;

    /// blockState x 10000 + itemState x 1000 + type x 100 + level.
    int Code() const;
    bool IsFull() const { return block == BlockState::Full; }
    bool HasFood() const { return Merge::HasFood(type, level); }
    bool IsMaxLevel() const { return level >= MaxLevel(type); }
    /// Boxes, locked boxes and locked foods stay where they are.
    bool Liftable() const { return state == ItemState::Unlock || state == ItemState::Bubble; }
    bool IsBoxLike() const { return state == ItemState::Box || state == ItemState::BoxLock; }
};

enum class DropResult { Fail, Move, Merge, Swap };

/// What a drop changed, for the screen to draw.
struct DropOutcome {
    DropResult result = DropResult::Fail;
    /// The lifted food's level before a merge, which picks the merge's sound.
    int mergedFromLevel = 0;
    /// Set when a lifted food at its top level met its equal.
    bool maxLevelNotice = false;
};

/// One food an order asks for.
struct OrderFood {
    int type = 0;
    int level = 0;
};

class Board {
public:
    /// Loads the cells from the record's codes; `bubbleTimes` by cell index. A code that names no food, or a missing
    /// one, loads an empty cell. Returns the cells whose bubble ran out while they were away: they pop at once.
    std::vector<int> Load(const std::vector<int>& codes, int cellCount, const std::vector<int>& bubbleTimes);
    std::vector<int> Codes() const;

    int Size() const { return static_cast<int>(cells.size()); }
    const Cell& At(int index) const { return cells.at(index); }
    Cell& At(int index) { return cells.at(index); }
    bool Valid(int index) const { return index >= 0 && index < Size(); }

    /// Takes the food off a cell to drag it; nothing for an empty cell or one that stays put.
    std::optional<Cell> Lift(int index);
    /// Drops what `Lift(from)` gave onto `to`; the lifted food is gone afterwards, whatever the result.
    DropOutcome Drop(int from, const Cell& lifted, int to);
    /// Puts a lifted food back where it came from.
    void Return(int from, const Cell& lifted);

    /// Opens the boxes beside a cell into locked foods; answers the cells opened.
    std::vector<int> SearchBox(int index);
    /// The cell where a bubble of (type, level) would appear after a merge, or none. `roll` is in [0, 100).
    std::optional<int> BubbleCell(int type, int level, int roll, int bubbleOpen, int bubbleCount, int bubbleRate) const;
    /// Two mergeable cells, the later first; empty when there is no pair.
    std::vector<int> SearchMergeable() const;
    std::optional<int> FirstEmpty() const;
    /// Empties a cell, as a sale, a served order or a popped bubble does.
    void Empty(int index);
    /// Turns the BOXLOCK boxes into boxes once enough orders were served; answers the cells changed.
    std::vector<int> UnlockBoxes(int clearCount, int openOrder);

    /// Marks every food that fits an order and reserves, for each customer, the first fitting food of each of its
    /// orders from its own copy of the board. Answers the reserved cell of each order food, -1 for none.
    std::vector<std::vector<int>> MatchOrders(const std::vector<std::vector<OrderFood>>& orders);

private:
    std::vector<Cell> cells;
};

/// Whole seconds from `from` to `to`, between 0 and the largest int: a time never set is far in the past.
int SecondsBetween(DateTime from, DateTime to);

/// The energy a tick adds: whole intervals since `elapsedSeconds` began, up to the cap. Energy at or over the cap is
/// left alone.
int RegeneratedEnergy(int energy, long long elapsedSeconds, int secondsPerPoint, int cap);

/// The pot's food type: the first food's type until the first merge, then one of the early types until enough orders
/// were served, then any of 1 to 6. `roll` is any non-negative integer.
int PotFoodType(bool mergedOnce, int firstType, int clearCount, int openOrderCount, int openOrderType, unsigned roll);

/// The order row the customer of `slot` takes after a completion, by position: (slots + clear count before it) mod
/// rows; 0 when there are no rows.
int NextOrderPosition(int slots, int clearCountBefore, int rows);

/// The foods an order row asks for: one or two, leaving out a food whose type or level is below 1.
std::vector<OrderFood> OrderFoods(int rowPosition);

/// The customer picture (1 to 8) of an order row, always the same for the same row.
int CustomerLook(int orderIdx);

}  // namespace Merge
