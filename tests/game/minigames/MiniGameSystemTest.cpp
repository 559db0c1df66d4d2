#include "game/minigames/MiniGameSystem.h"

#include <gmock/gmock.h>

#include <vector>

#include "game/events/SpecialEventSystem.h"
#include "support/SaveTest.h"

namespace {

using InitType = MiniGameSystem::InitType;
using Config::E_SPECIAL_EVENT;

/// What the probes saw, in order.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

/// A game that lives under the festival while one is active.
class FestivalProbe : public MiniGameSystem::MiniGameBase {
public:
    void Init(InitType type) override {
        MiniGameBase::Init(type);
        Calls().push_back("init");
        Binding();
    }
    void End() override {
        MiniGameBase::End();
        Calls().push_back("end");
    }
    void BindingByFestival() override {
        isPlayable = GameRoot::SpecialEventSystem().GetActiveEventIdx(E_SPECIAL_EVENT::FESTIVAL) > 0;
    }
    void UpdateOneSecond() override { ++ticks; }
    void CreareData(int idx) override { Calls().push_back("create " + std::to_string(idx)); }
    int ticks = 0;
    int opened = 0;

protected:
    void OpenPage() override { ++opened; }
};

/// Another class, which leaves the hub from its own `End`, and ends itself on its first tick.
class LeavingProbe : public FestivalProbe {
public:
    void End() override {
        FestivalProbe::End();
        GameRoot::MiniGameSystem().EndGame(initType);
        // Still alive after the hub let go of it.
        Calls().push_back("left " + std::to_string(ticks));
    }
    void UpdateOneSecond() override {
        ++ticks;
        End();
    }
};

REGISTER_MINI_GAME(static_cast<Config::MiniGameType>(91), FestivalProbe);
REGISTER_MINI_GAME(static_cast<Config::MiniGameType>(92), LeavingProbe);

/// Festival 1 (game 1) runs through March, festival 2 (game 2) opens on the 20th and names another class; game 3 is
/// of a type with no class, game 4 is missing.
class MiniGameSystemTest : public SaveTest {
protected:
    MiniGameSystemTest() {
        WriteTable("MiniGameList",
                   "idx,gametype,action_item,argument1,season\n1,91,301,5,0\n2,92,302,5,0\n3,4,303,5,0\n");
        Festivals("1,1,2026-03-01 00:00:00,2026-03-31 00:00:00,-1,1,0\n");
        Calls().clear();
    }
    void Festivals(const std::string& rows) {
        WriteTable("SpecialEvent_Info",
                   "event_type,idx,start_date,end_date,duration_sec,minigame_idx,exchange_period\n" + rows);
    }
    static void At(const char* when) { SetNow(*DateTime::Parse(when)); }
    static MiniGameSystem& Hub() { return GameRoot::MiniGameSystem(); }
    static void Start(const char* when) {
        At(when);
        GameRoot::SpecialEventSystem().Init();
        Hub().Init();
    }
    static void Tick(const char* when) {
        At(when);
        Hub().UpdateOneSecond();
        GameRoot::SpecialEventSystem().UpdateOneSeconds();
    }
};

TEST_F(MiniGameSystemTest, TheFestivalsGameIsFoundByBindingAndClassAndEachInitEndsTheLastSet) {
    Start("2026-03-05 12:00:00");
    auto* game = Hub().GetMiniGame<FestivalProbe>(InitType::Festival);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Hub().GetMiniGame(InitType::Festival), game);
    EXPECT_EQ(Hub().GetMiniGame<FestivalProbe>(), game);
    EXPECT_EQ(Hub().GetMiniGame<LeavingProbe>(), nullptr);
    EXPECT_EQ(Hub().GetMiniGame(InitType::OneTimeEvent), nullptr);
    EXPECT_EQ(Hub().GetMiniGame<FestivalProbe>(InitType::OneTimeEvent), nullptr);
    EXPECT_TRUE(game->isPlayable.Value());
    game->Play();
    EXPECT_EQ(game->opened, 1);
    Tick("2026-03-05 12:00:01");
    EXPECT_EQ(game->ticks, 1);

    // The first sight of the festival made the game and its record, and Init made the set again.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"create 1", "init", "end", "init"}));
    Calls().clear();
    // Another Init ends the game it drops: a page that watched it sees it go unplayable.
    bool playable = true;
    game->isPlayable.OnChange(game, [&playable](bool value) { playable = value; });
    Hub().Init();
    EXPECT_FALSE(playable);
    EXPECT_NE(Hub().GetMiniGame(InitType::Festival), nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"end", "init"}));
}

TEST_F(MiniGameSystemTest, NoGameWithoutARowAClassOrAnActiveFestival) {
    for (const char* row : {"1,1,2026-03-01 00:00:00,2026-03-31 00:00:00,-1,0,0\n",
                            "1,1,2026-03-01 00:00:00,2026-03-31 00:00:00,-1,3,0\n",
                            "1,1,2026-03-01 00:00:00,2026-03-31 00:00:00,-1,4,0\n",
                            "1,1,2026-04-01 00:00:00,2026-04-30 00:00:00,-1,1,0\n"}) {
        Festivals(row);
        Start("2026-03-05 12:00:00");
        EXPECT_EQ(Hub().GetMiniGame(InitType::Festival), nullptr) << row;
        Hub().CreateMiniGame(InitType::Festival, 3);
        Hub().CreateMiniGame(InitType::Festival, 4);
        Hub().InitOneTimeEvent(0);
        Hub().InitOneTimeEvent(4);
        EXPECT_TRUE(Hub().miniGameDic.empty()) << row;
    }
}

TEST_F(MiniGameSystemTest, CreatingAgainKeepsTheGameAndAnotherClassReplacesIt) {
    Start("2026-03-05 12:00:00");
    Calls().clear();
    auto* game = Hub().GetMiniGame(InitType::Festival);
    Hub().CreateMiniGame(InitType::Festival, 1);
    EXPECT_EQ(Hub().GetMiniGame(InitType::Festival), game);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"create 1", "init"}));

    Hub().CreateMiniGame(InitType::Festival, 2);
    auto* other = Hub().GetMiniGame<LeavingProbe>(InitType::Festival);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Hub().GetMiniGame<FestivalProbe>(), other);  // the replaced one is gone
    EXPECT_EQ(Calls(), (std::vector<std::string>{"create 1", "init", "end", "create 2", "init"}));
    EXPECT_EQ(Hub().miniGameDic.size(), 1u);

    // A game under the one-time event that has no part in one stays unplayable, and its Play opens nothing.
    Hub().InitOneTimeEvent(1);
    auto* oneTime = Hub().GetMiniGame<FestivalProbe>(InitType::OneTimeEvent);
    ASSERT_NE(oneTime, nullptr);
    EXPECT_FALSE(oneTime->isPlayable.Value());
    oneTime->Play();
    EXPECT_EQ(oneTime->opened, 0);
}

TEST_F(MiniGameSystemTest, AFestivalThatOpensDuringPlayBindsItsGame) {
    Festivals("1,2,2026-03-20 00:00:00,2026-03-31 00:00:00,-1,1,0\n");
    Start("2026-03-19 23:59:59");
    EXPECT_EQ(Hub().GetMiniGame(InitType::Festival), nullptr);
    Tick("2026-03-20 00:00:00");
    auto* game = Hub().GetMiniGame<FestivalProbe>(InitType::Festival);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isPlayable.Value());
    // The first sight made its record (the event is listed first, so its game may bind before).
    EXPECT_THAT(Calls(), testing::Contains("create 1"));
    game->Play();
    EXPECT_EQ(game->opened, 1);
}

TEST_F(MiniGameSystemTest, AGameThatLeavesTheHubInItsOwnTickFinishesThatTick) {
    Festivals("1,1,2026-03-01 00:00:00,2026-03-31 00:00:00,-1,2,0\n");
    Start("2026-03-05 12:00:00");
    ASSERT_NE(Hub().GetMiniGame<LeavingProbe>(), nullptr);
    Tick("2026-03-05 12:00:01");
    EXPECT_EQ(Hub().GetMiniGame(InitType::Festival), nullptr);
    EXPECT_EQ(Calls().back(), "left 1");
    Hub().EndGame(InitType::Festival);  // nothing there: no change
    Tick("2026-03-05 12:00:02");
    EXPECT_TRUE(Hub().miniGameDic.empty());
}

}  // namespace
