#include "game/minigames/merge/MergeBoard.h"

#include <gtest/gtest.h>

#include "support/SaveTest.h"

namespace {

using Merge::BlockState;
using Merge::DropResult;
using Merge::ItemState;

/// Two chains: type 1 up to level 3, type 2 up to level 3; level 1 of each never bubbles.
class MergeBoardTest : public SaveTest {
protected:
    MergeBoardTest() {
        WriteTable("MinigameMergeFood",
                   "type,level,idx,name,heart_value,resell_value,food_icon,bubble_ad,bubble_gem,bubble_gem_cost\n"
                   "1,1,101,n,1,0,i,0,0,0\n1,2,102,n,2,1,i,1,1,10\n1,3,103,n,4,2,i,0,0,0\n"
                   "2,1,201,n,1,0,i,0,0,0\n2,2,202,n,2,1,i,0,1,10\n2,3,203,n,4,2,i,0,0,0\n");
        WriteTable("MinigameMergeOrder",
                   "idx,order_food_1_type,order_food_1_idx,order_food_2_type,order_food_2_idx,random\n"
                   "1,1,2,0,0,0\n2,1,1,2,1,0\n");
    }

    /// A board of `codes`, ten cells by default so that it has two rows.
    Merge::Board Make(std::vector<int> codes, int cells = 10) {
        Merge::Board board;
        board.Load(codes, cells, {});
        return board;
    }
};

TEST_F(MergeBoardTest, CodesLoadIntoTheirCellsAndSaveBack) {
    Merge::Board board;
    const auto popped = board.Load({21203, 11203, 3101, 50, -1, 2202}, 7, {0, 0, 0, 0, 0, 30});
    EXPECT_TRUE(popped.empty());
    EXPECT_TRUE(board.At(0).IsFull());
    EXPECT_EQ(board.At(0).state, ItemState::Lock);
    EXPECT_EQ(board.At(0).type, 2);
    EXPECT_EQ(board.At(0).level, 3);
    EXPECT_FALSE(board.At(1).IsFull());  // block digit 1 hides the food it keeps
    EXPECT_EQ(board.At(1).level, 3);
    EXPECT_TRUE(board.At(2).IsFull());  // a table code, with no block digit
    EXPECT_EQ(board.At(2).state, ItemState::Box);
    EXPECT_FALSE(board.At(3).IsFull());  // names no food
    EXPECT_FALSE(board.At(4).IsFull());
    EXPECT_EQ(board.At(5).state, ItemState::Bubble);
    EXPECT_EQ(board.At(5).bubbleTime, 30);
    EXPECT_FALSE(board.At(6).IsFull());  // past the record's codes
    EXPECT_EQ(board.Codes(), (std::vector<int>{21203, 11203, 23101, 13000, 13000, 22202, 13000}));
}

TEST_F(MergeBoardTest, ABubbleWhoseTimeRanOutPopsOnLoadingOnlyWhereItStillIs) {
    Merge::Board board;
    const auto popped = board.Load({2102, 12102, 2102}, 3, {0, 0, 5});
    EXPECT_EQ(popped, std::vector<int>{0});
    EXPECT_EQ(board.At(0).state, ItemState::Unlock);
    EXPECT_EQ(board.At(1).state, ItemState::Unlock);
    EXPECT_EQ(board.At(2).state, ItemState::Bubble);
}

TEST_F(MergeBoardTest, OnlyFreeFoodsAndBubblesAreLifted) {
    Merge::Board board = Make({101, 1101, 3101, 4101, 2101, 11101});
    board.At(4).bubbleTime = 9;
    for (int locked : {1, 2, 3, 5}) EXPECT_FALSE(board.Lift(locked)) << locked;
    const auto lifted = board.Lift(0);
    ASSERT_TRUE(lifted);
    EXPECT_FALSE(board.At(0).IsFull());
    EXPECT_TRUE(board.Lift(4));
}

TEST_F(MergeBoardTest, ADropMovesMergesSwapsOrFails) {
    struct Case {
        const char* name;
        int target;  // code of cell 1; the lifted food is cell 0's
        int lifted;
        DropResult result;
        int afterTarget;
        int afterSource;
        bool notice = false;
    };
    // Codes: 101 a free food of type 1 at level 1, 1xxx locked, 2xxx in a bubble, 3xxx a box, 4xxx a locked box;
    // 1xxxx an empty cell hiding that food, 2xxxx a full one.
    const Case cases[] = {
        {"onto an empty cell", 11102, 102, DropResult::Move, 20102, 10102},
        {"onto an empty cell whose hidden food is a box", 13101, 101, DropResult::Move, 20101, 10101},
        {"onto its equal", 101, 101, DropResult::Merge, 20102, 10101},
        {"onto its locked equal, which it unlocks", 1102, 102, DropResult::Merge, 20103, 10102},
        {"onto a box", 3101, 101, DropResult::Fail, 23101, 20101},
        {"onto a locked box of its kind", 4101, 101, DropResult::Fail, 24101, 20101},
        {"onto a locked food of another kind", 1201, 101, DropResult::Fail, 21201, 20101},
        {"onto another food", 201, 101, DropResult::Swap, 20101, 20201},
        {"onto its equal in a bubble", 2101, 101, DropResult::Swap, 20101, 22101},
        {"at the top level onto its equal", 103, 103, DropResult::Swap, 20103, 20103, true},
    };
    for (const Case& c : cases) {
        Merge::Board board;
        board.Load({c.lifted, c.target}, 10, {20, 20});
        const auto lifted = board.Lift(0);
        ASSERT_TRUE(lifted) << c.name;
        const auto outcome = board.Drop(0, *lifted, 1);
        EXPECT_EQ(outcome.result, c.result) << c.name;
        EXPECT_EQ(board.At(1).Code(), c.afterTarget) << c.name;
        EXPECT_EQ(board.At(0).Code(), c.afterSource) << c.name;
        EXPECT_EQ(outcome.maxLevelNotice, c.notice) << c.name;
    }
}

TEST_F(MergeBoardTest, ATapPutsTheFoodBackOnItsOwnCell) {
    Merge::Board board = Make({101});
    const auto lifted = board.Lift(0);
    EXPECT_EQ(board.Drop(0, *lifted, 0).result, DropResult::Move);
    EXPECT_EQ(board.At(0).Code(), 20101);
}

TEST_F(MergeBoardTest, AMergeOpensTheBoxesBesideItWithinItsRow) {
    // Cells 3, 9 and 5 are boxes around cell 4; 5 begins the next row.
    Merge::Board board = Make({101, 101, 101, 3101, 101, 3101, 101, 101, 101, 3101, 3101}, 11);
    EXPECT_EQ(board.SearchBox(4), (std::vector<int>{9, 3}));
    EXPECT_EQ(board.At(3).state, ItemState::Lock);
    EXPECT_EQ(board.At(5).state, ItemState::Box);
    EXPECT_EQ(board.SearchBox(5), (std::vector<int>{10}));  // 0 is open already, 4 is in the row above
    EXPECT_TRUE(board.SearchBox(-1).empty());
}

TEST_F(MergeBoardTest, BubblesNeedRoomFreeFoodsAFreeSlotAndTheirLuck) {
    // Three free foods, one empty cell.
    Merge::Board board = Make({101, 101, 101, 11101}, 4);
    EXPECT_EQ(board.BubbleCell(1, 2, 10, 3, 1, 50), 3);
    EXPECT_FALSE(board.BubbleCell(1, 2, 50, 3, 1, 50));  // unlucky
    EXPECT_FALSE(board.BubbleCell(1, 2, 10, 4, 1, 50));  // too few free foods
    EXPECT_FALSE(board.BubbleCell(1, 1, 10, 3, 1, 50));  // level 1 never bubbles
    EXPECT_FALSE(board.BubbleCell(1, 3, 10, 3, 1, 50));  // the top level never does
    Merge::Board withBubble;
    withBubble.Load({101, 101, 101, 12102, 11101}, 5, {0, 0, 0, 30});  // a bubble, lifted off cell 3, still counts
    EXPECT_FALSE(withBubble.BubbleCell(1, 2, 10, 3, 1, 50));
    EXPECT_FALSE(Make({101, 101, 101}, 3).BubbleCell(1, 2, 10, 3, 1, 50));  // no empty cell
}

TEST_F(MergeBoardTest, TheHintPairsALaterFreeFoodWithItsEarliestEqual) {
    Merge::Board board = Make({201, 1101, 101, 101, 103, 103});
    EXPECT_EQ(board.SearchMergeable(), (std::vector<int>{2, 1}));
    board.At(2).isCompleteOrder = true;
    EXPECT_EQ(board.SearchMergeable(), (std::vector<int>{3, 1}));
    EXPECT_TRUE(Make({101, 201, 103, 103, 3101, 3101}).SearchMergeable().empty());  // the top level has no hint
}

TEST_F(MergeBoardTest, OrdersReserveFromTheirOwnCopyOfTheBoard) {
    Merge::Board board;
    board.Load({1102, 102, 101, 2101, 201}, 5, {0, 0, 0, 30});
    const auto reserved = board.MatchOrders({{{1, 2}}, {{1, 2}}, {{1, 1}, {1, 1}}, {{2, 1}}});
    EXPECT_EQ(reserved[0], std::vector<int>{1});  // the locked one does not count
    EXPECT_EQ(reserved[1], std::vector<int>{1});  // nor does another customer's claim stop this one
    EXPECT_EQ(reserved[2], (std::vector<int>{2, -1}));
    EXPECT_EQ(reserved[3], std::vector<int>{4});  // nor a bubble
    EXPECT_FALSE(board.At(0).isCompleteOrder);
    EXPECT_TRUE(board.At(1).isCompleteOrder);
    EXPECT_FALSE(board.At(3).isCompleteOrder);
}

TEST_F(MergeBoardTest, OrderRowsAskForOneOrTwoFoodsAndComeInTurn) {
    EXPECT_EQ(Merge::OrderFoods(0).size(), 1u);
    EXPECT_EQ(Merge::OrderFoods(1).size(), 2u);
    EXPECT_TRUE(Merge::OrderFoods(2).empty());
    EXPECT_EQ(Merge::NextOrderPosition(3, 7, 10), 0);
    EXPECT_EQ(Merge::NextOrderPosition(3, 0, 10), 3);
    EXPECT_EQ(Merge::NextOrderPosition(3, 5, 0), 0);
    EXPECT_EQ(Merge::CustomerLook(12), Merge::CustomerLook(12));
    for (int idx = 0; idx < 40; ++idx) {
        EXPECT_GE(Merge::CustomerLook(idx), 1);
        EXPECT_LE(Merge::CustomerLook(idx), 8);
    }
}

TEST_F(MergeBoardTest, BoxesWaitForTheirOrders) {
    Merge::Board board = Make({4101, 4201, 101});
    EXPECT_TRUE(board.UnlockBoxes(4, 5).empty());
    EXPECT_EQ(board.UnlockBoxes(5, 5), (std::vector<int>{0, 1}));
    EXPECT_EQ(board.At(0).state, ItemState::Box);
}

TEST(MergeRulesTest, EnergyComesBackInWholeIntervalsUpToTheCap) {
    EXPECT_EQ(Merge::RegeneratedEnergy(47, 250, 100, 50), 49);
    EXPECT_EQ(Merge::RegeneratedEnergy(49, 250, 100, 50), 50);
    EXPECT_EQ(Merge::RegeneratedEnergy(50, 1000, 100, 50), 50);
    EXPECT_EQ(Merge::RegeneratedEnergy(60, 1000, 100, 50), 60);  // bought above the cap, kept
    EXPECT_EQ(Merge::RegeneratedEnergy(3, 99, 100, 50), 3);
    EXPECT_EQ(Merge::RegeneratedEnergy(3, 1000, 0, 50), 3);
    EXPECT_EQ(Merge::RegeneratedEnergy(3, 63900000000LL, 120, 50), 50);  // from a time never set
}

TEST(MergeRulesTest, ThePotDrawsTheFirstTypeThenTheEarlyOnesThenAll) {
    EXPECT_EQ(Merge::PotFoodType(false, 2, 9, 5, 3, 4), 2);
    for (unsigned roll = 0; roll < 30; ++roll) {
        EXPECT_LE(Merge::PotFoodType(true, 1, 4, 5, 3, roll), 3);
        EXPECT_GE(Merge::PotFoodType(true, 1, 4, 5, 3, roll), 1);
        EXPECT_LE(Merge::PotFoodType(true, 1, 5, 5, 3, roll), 6);
    }
    EXPECT_EQ(Merge::PotFoodType(true, 1, 5, 5, 3, 5), 6);
}

}  // namespace
