#include "game/minigames/treasure/TreasureHuntGame.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/Random.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/minigames/treasure/ui/PopupMiniGameShop.h"
#include "game/save/FindRecord.h"
#include "support/SaveTest.h"

namespace {

using InitType = MiniGameSystem::InitType;
using TreasureHuntGame = MiniGameSystem::TreasureHuntGame;

/// Game 1 on a 5 x 5 board: three ornaments, cycles 1 and 2 and a repeat reward; its normal boards hold the
/// ornament, two gems and a money reward, its repeat boards the ornament and a key.
class TreasureHuntTest : public SaveTest {
protected:
    TreasureHuntTest() {
        WriteContent("tables/Define.csv",
                     "idx,value\ncrew_move_speed,200\nads_sale_onemoretime,1000\nevent_rapidcat_apeeartime,300\n"
                     "piggybank_limit_time_apply,1\npiggybank_limit_time_value,60\n"
                     "minigame_treasurehunt_init_value,4\nminigame_treasurehunt_max_value,5\n"
                     "minigame_treasurehunt_value,1\nminigame_treasurehunt_value_time,600\n"
                     "minigame_treasurehunt_ad_count,3\n");
        WriteContent("tables/MiniGameOrnament.csv", "minigame,ornament,icon\n1,1,A\n1,2,B\n1,3,C\n");
        WriteContent("tables/MiniGameReward.csv",
                     "minigame,idx,reward_type,reward_idx,reward_grade,reward_count\n1,1,1,2,0,5\n1,2,1,2,0,9\n"
                     "1,-1,1,2,0,1\n");
        WriteContent("tables/MiniGameMapReward.csv",
                     "minigame,idx,repeat_type,slot_count,reward_type,reward_idx,reward_grade,reward_count\n"
                     "1,101,0,1,6,0,0,0\n1,102,0,2,1,2,0,3\n1,103,0,1,1,1,0,60\n"
                     "1,111,1,1,6,0,0,0\n1,112,1,1,2,1,0,1\n");
        WriteTable("MiniGameList", "idx,gametype,action_item,argument1,season\n1,1,301,5,0\n9,1,309,0,0\n");
    }

    static MiniGameSystem& Hub() { return GameRoot::MiniGameSystem(); }
    static void At(const char* when) { SetNow(*DateTime::Parse(when)); }
    static int Items() { return User().GetItemData(301)->ItemCount(); }
    /// The game made for the event, bound while `opened` holds.
    TreasureHuntGame& Started(Reactive<bool>& opened) {
        Hub().CreateMiniGame(InitType::OneTimeEvent, 1);
        auto* game = Hub().GetMiniGame<TreasureHuntGame>(InitType::OneTimeEvent);
        EXPECT_NE(game, nullptr);
        game->Bind(1, opened);
        return *game;
    }
};

TEST_F(TreasureHuntTest, ABoardHoldsEachPlacementOnceAndNothingBesideItsOrnament) {
    MiniGameData record;
    record.idx = 1;
    for (int clears : {0, 1, 2, 5, 6, 7}) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            Random::Seed(seed);
            record.clearCount = clears;
            record.ResetMap();
            ASSERT_EQ(record.map.size(), 25u);
            const bool repeat = clears >= 6;  // A x L
            const auto count = [&record](int value) { return std::ranges::count(record.map, value); };
            EXPECT_EQ(count(clears % 3 + 1), 1) << clears;
            EXPECT_EQ(count(102), repeat ? 0 : 2);
            EXPECT_EQ(count(103), repeat ? 0 : 1);
            EXPECT_EQ(count(112), repeat ? 1 : 0);
            const int ornament = static_cast<int>(std::ranges::find(record.map, clears % 3 + 1) - record.map.begin());
            // Later placements keep off the cells that share a side with it.
            for (const int next : {ornament - 5, ornament + 5}) {
                if (next >= 0 && next < 25) {
                    EXPECT_EQ(record.map[static_cast<size_t>(next)], 0) << seed;
                }
            }
            if (ornament % 5 != 0) {
                EXPECT_EQ(record.map[static_cast<size_t>(ornament - 1)], 0) << seed;
            }
            if (ornament % 5 != 4) {
                EXPECT_EQ(record.map[static_cast<size_t>(ornament + 1)], 0) << seed;
            }
        }
    }
    // A board with no side deals no cells, and a row that is gone leaves the board as it was.
    record.idx = 9;
    record.ResetMap();
    EXPECT_TRUE(record.map.empty());
    record.idx = 4;
    record.ResetMap();
    EXPECT_TRUE(record.map.empty());
}

TEST_F(TreasureHuntTest, ACellOpensOnceAndTheEmptyOneKeepsItsOwnMark) {
    MiniGameData record;
    record.map = {0, 105, 2, -7};
    for (int cell : {0, 1, 2, 3, -1, 4}) record.Flip(cell);
    EXPECT_EQ(record.map, (std::vector<int>{MiniGameData::kOpenedEmpty, -105, -2, -7}));
    for (int cell : {0, 1, 2}) record.Flip(cell);
    EXPECT_EQ(record.map, (std::vector<int>{MiniGameData::kOpenedEmpty, -105, -2, -7}));
    EXPECT_EQ(record.SetRewardRandomSpace(5, nullptr), -1);
    const std::vector<int> none;
    EXPECT_EQ(record.SetRewardRandomSpace(5, &none), -1);
}

TEST_F(TreasureHuntTest, TheHuntStartsWithItsRecordAndEndsWithItsEvent) {
    At("2026-04-01 12:00:00");
    // No record: the rebuild leaves the one-time event without a hunt.
    Hub().InitOneTimeEvent(1);
    EXPECT_EQ(Hub().GetMiniGame(InitType::OneTimeEvent), nullptr);

    Reactive<bool> opened{true};
    TreasureHuntGame& game = Started(opened);
    EXPECT_TRUE(game.isPlayable.Value());
    EXPECT_EQ(Items(), 4);
    EXPECT_EQ(game.max_ornament, 3);
    EXPECT_EQ(game.last_rewardIdx, 2);
    ASSERT_EQ(User().MiniGameDatas.size(), 1u);
    const auto record = User().MiniGameDatas[0];
    EXPECT_EQ(record->map.size(), 25u);

    // Made again, the record keeps its board and the player's items.
    const auto board = record->map;
    User().GetItemData(301)->ResetItemCount(1);
    Hub().CreateMiniGame(InitType::OneTimeEvent, 1);
    EXPECT_EQ(User().MiniGameDatas.size(), 1u);
    EXPECT_EQ(record->map, board);
    EXPECT_EQ(Items(), 1);

    // A clear counts and deals the next board.
    game.Bind(1, opened);
    game.Clear();
    EXPECT_EQ(record->clearCount.Value(), 1);
    EXPECT_EQ(std::ranges::count(record->map, 2), 1);

    opened = false;
    EXPECT_FALSE(game.isPlayable.Value());
    EXPECT_EQ(game.curTreasureHunt, nullptr);
    EXPECT_EQ(game.GetItemIdx(), 0);
    // The hub keeps it, unplayable, and the rebuild finds the record now.
    EXPECT_EQ(Hub().GetMiniGame(InitType::OneTimeEvent), &game);
    Hub().InitOneTimeEvent(1);
    EXPECT_NE(Hub().GetMiniGame<TreasureHuntGame>(), nullptr);
}

TEST_F(TreasureHuntTest, ItemsComeBackByWholeStepsUpToTheCap) {
    At("2026-04-01 12:00:00");
    Reactive<bool> opened{true};
    TreasureHuntGame& game = Started(opened);
    MiniGameData& record = *game.curTreasureHunt;
    // A new record fills on its first tick: its time base is zero.
    game.UpdateOneSecond();
    EXPECT_EQ(Items(), 5);
    EXPECT_EQ(record.refreshTime, *DateTime::Parse("2026-04-01 12:00:00"));

    struct Step {
        int count;
        const char* at;
        int after;
        bool moved;
    };
    const Step steps[] = {
        {2, "2026-04-01 12:31:40", 5, true},   // three steps of 600 s; the last 100 s are lost
        {5, "2026-04-01 12:43:20", 5, true},   // at the cap the time base still moves on
        {3, "2026-04-01 12:53:19", 3, false},  // a second short of a step
        {4, "2026-04-01 12:53:20", 5, true},
    };
    for (const Step& step : steps) {
        const DateTime before = record.refreshTime;
        User().GetItemData(301)->ResetItemCount(step.count);
        At(step.at);
        game.UpdateOneSecond();
        EXPECT_EQ(Items(), step.after) << step.at;
        EXPECT_EQ(record.refreshTime != before, step.moved) << step.at;
    }

    // No steps without a step length.
    game.minigame_treasurehunt_value_time = 0;
    User().GetItemData(301)->ResetItemCount(0);
    At("2026-04-02 12:00:00");
    game.UpdateOneSecond();
    EXPECT_EQ(Items(), 0);
}

TEST_F(TreasureHuntTest, TheAdsOfADayResetAtNineAndOpenOnceTheCoolDownIsOver) {
    At("2026-04-01 12:00:00");
    Reactive<bool> opened{true};
    TreasureHuntGame& game = Started(opened);
    MiniGameData& record = *game.curTreasureHunt;
    record.adTime = *DateTime::Parse("2026-04-01 10:00:00");
    record.adCount = 3;
    record.adCoolTime = *DateTime::Parse("2026-04-01 12:05:00");
    game.UpdateAdShop();
    EXPECT_FALSE(game.IsAdShop.Value());
    EXPECT_EQ(record.adCount, 3);

    At("2026-04-02 09:00:00");
    game.UpdateAdShop();
    EXPECT_EQ(record.adCount, 0);
    EXPECT_EQ(record.adTime, *DateTime::Parse("2026-04-02 09:00:00"));
    EXPECT_TRUE(game.IsAdShop.Value());

    // The amounts of the day's ads: the row's three, then nothing.
    Morvasta::MiniGameShopData row;
    row.reward_count = {5, 10, 20};
    const int expected[] = {5, 10, 20, 0, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(TreasureShop::AdAmount(row, k), expected[k]) << k;
}

}  // namespace
