#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Files.h"
#include "core/Format.h"
#include "core/Reactive.h"
#include "core/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/merge/MergeGame.h"
#include "game/minigames/merge/ui/PageMiniGame_Merge.h"
#include "game/minigames/stepbystep/StepByStepGame.h"
#include "game/minigames/stepbystep/ui/PageMiniGame_StepByStep.h"
#include "game/minigames/treasure/TreasureHuntGame.h"
#include "game/minigames/treasure/ui/PageMiniGame.h"
#include "game/minigames/treasure/ui/TreasureBoard.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

enum class Game { TreasureHunt, Merge, StepByStep };

constexpr int kShovel = 301;
constexpr int kMergeEnergy = 23;
constexpr int kRunTicket = 303;

/// Random taps, drags and back presses on a mini game's page, opened again whenever the monkey has left it and with
/// its currency topped up: the game logs no error, and afterwards the page opens again and plays, nothing left
/// locked.
class MiniGameMonkeyTest : public GameTest, public testing::WithParamInterface<Game> {
protected:
    /// Minutes of monkey on the page, 10 unless MONKEY_MINUTES says otherwise.
    static double Minutes() {
        const char* set = std::getenv("MONKEY_MINUTES");
        return set ? std::atof(set) : 10;
    }

    MiniGameMonkeyTest() {
        options.app.settings = {"ads.seconds=2"};
        if (GetParam() == Game::TreasureHunt) {
            options.now = DateTime{2026, 4, 1, 10, 30};
            return;
        }
        // A festival of this row alone, open from the first stage: 1 the step-by-step run, 2 the merge board.
        std::filesystem::copy(DefaultContentDir(), content.Path(), std::filesystem::copy_options::recursive);
        std::filesystem::remove(content.Path() / "calendar/SpecialEvent_Info.csv");
        const std::filesystem::path events = content.Path() / "tables/SpecialEvent_Info.csv";
        const std::string row = GetParam() == Game::Merge
                                    ? "1,2,festival,2026-03-01 00:00:00,2026-03-30 00:00:00,-1,4,0,0,3\n"
                                    : "1,1,festival,2026-03-01 00:00:00,2026-03-30 00:00:00,-1,3,0,0,3\n";
        EXPECT_TRUE(Files::Write(events, Files::Read(events).value() + row));
        const std::filesystem::path opens = content.Path() / "tables/ContentsOpen.csv";
        EXPECT_TRUE(Files::Write(opens, Text::Replace(Files::Read(opens).value(), "34,16,6,", "34,1,-1,")));
        options.app.contentDir = content.Path();
    }

    std::string PageName() const {
        switch (GetParam()) {
            case Game::TreasureHunt: return "PageMiniGame";
            case Game::Merge: return "PageMiniGame_Merge";
            case Game::StepByStep: return "PageMiniGame_StepByStep";
        }
        return {};
    }
    int Currency() const {
        switch (GetParam()) {
            case Game::TreasureHunt: return kShovel;
            case Game::Merge: return kMergeEnergy;
            case Game::StepByStep: return kRunTicket;
        }
        return 0;
    }
    static int Count(int item) { return GameRoot::UserData().GetItemData(item)->ItemCount(); }

    /// Opens the page as its event's button does, with the game's tutorials behind the player; tells whether it came.
    bool Open() {
        TutorialSystem& tutorials = GameRoot::TutorialSystem();
        for (const char* key : {"25", "26", "27", "33"}) tutorials.TutoClear(key);
        GameRoot::UserData().GetItemData(Currency())->ResetItemCount(20);
        switch (GetParam()) {
            case Game::TreasureHunt: {
                // Until the one-time events bind it, the hunt is bound to a flag of the test's own.
                MiniGameSystem& hub = GameRoot::MiniGameSystem();
                if (!hub.GetMiniGame<MiniGameSystem::TreasureHuntGame>(MiniGameSystem::InitType::OneTimeEvent)) {
                    hub.CreateMiniGame(MiniGameSystem::InitType::OneTimeEvent, 1);
                }
                auto* hunt = hub.GetMiniGame<MiniGameSystem::TreasureHuntGame>(MiniGameSystem::InitType::OneTimeEvent);
                if (!hunt) return false;
                hunt->Bind(1, opened);
                hunt->Play();
                break;
            }
            case Game::Merge:
                if (!MergeGame::Current()) return false;
                MergeGame::Current()->Play(false);
                break;
            case Game::StepByStep:
                if (!StepByStepGame::Current()) return false;
                StepByStepGame::Current()->Play();
                break;
        }
        const std::string page = PageName();
        return driver->StepUntil([this, &page] { return driver->IsShown(page); }, 10);
    }

    /// Back presses until the restaurant's HUD stands alone, as a player leaves whatever the monkey opened.
    void Settle() {
        for (int press = 0; press < 20; ++press) {
            Play("wait 1.5");
            if (driver->IsShown("HUDTotal") && !driver->IsShown(PageName()) &&
                GameRoot::UISystem().GetOpenPopupCount() == 0) {
                break;
            }
            driver->Back();
        }
    }

    /// The game's own play on its page: a closed cell dug, a dish from the pot, a run started.
    void PlaysOn() {
        const int before = Count(Currency());
        switch (GetParam()) {
            case Game::TreasureHunt: {
                EXPECT_FALSE(Treasure::openLock) << "the board stayed locked";
                const auto& map = GameRoot::UserData().MiniGameDatas.front()->map;
                int closed = -1;
                for (size_t cell = 0; cell < map.size() && closed < 0; ++cell) {
                    if (map[cell] > 0) closed = static_cast<int>(cell);
                }
                ASSERT_GE(closed, 0);
                const Button* button = GameRoot::UISystem().GetUI<PageMiniGame>()->GetTreasure(closed);
                ASSERT_TRUE(button);
                const Rect frame = Canvas::ScreenRect(button->Object());
                driver->Tap(Driver::ShotPoint((frame.min + frame.max) * 0.5f));
                Play("wait 1");
                // The cell is dug with a shovel, though what lay under it may pay one back.
                EXPECT_LT(map[static_cast<size_t>(closed)], 0) << "the dig did nothing";
                break;
            }
            case Game::Merge: {
                PageMiniGame_Merge& page = *GameRoot::UISystem().GetUI<PageMiniGame_Merge>();
                EXPECT_FALSE(page.Dragging()) << "a dish stayed lifted";
                const auto codes = page.Board().Codes();
                const bool room = std::ranges::any_of(codes, [](int code) { return code == 0; });
                const Vec2 pot = Driver::ShotPoint(page.PotPosition());
                driver->Tap(pot);
                Play("wait 1");
                if (room) {
                    EXPECT_EQ(Count(kMergeEnergy), before - 1);
                }
                break;
            }
            case Game::StepByStep: {
                PageMiniGame_StepByStep& page = *GameRoot::UISystem().GetUI<PageMiniGame_StepByStep>();
                EXPECT_EQ(page.CurrentState(), PageMiniGame_StepByStep::State::Main);
                // A rank reached is claimed before the next run.
                if (driver->IsShown("scoreReward")) Play("tap scoreReward\nwait 3");
                Play("tap startBtn\nwait 1");
                EXPECT_EQ(Count(kRunTicket), before - 1);
                EXPECT_EQ(page.CurrentState(), PageMiniGame_StepByStep::State::Play);
                break;
            }
        }
    }

    TempFolder content;
    Reactive<bool> opened{true};
};

TEST_P(MiniGameMonkeyTest, RandomPlayOnThePageLeavesAGameThatPlaysOn) {
    Boot();
    ASSERT_TRUE(Open()) << "the page never opened";
    int bursts = 0;
    int onThePage = 0;
    for (const double end = driver->SecondsPlayed() + Minutes() * 60; driver->SecondsPlayed() < end; ++bursts) {
        if (driver->IsShown(PageName()) || Open()) ++onThePage;
        driver->Monkey(20);
        ASSERT_TRUE(driver->IsRunning());
    }
    EXPECT_GE(onThePage * 2, bursts) << "the monkey spent most of its time away from the page";
    Play(Shot("after_monkey"));
    Settle();
    ASSERT_TRUE(Open()) << "the page did not open again";
    Play("wait 2\n" + Shot("reopened"));
    PlaysOn();
}

INSTANTIATE_TEST_SUITE_P(EveryPage, MiniGameMonkeyTest,
                         testing::Values(Game::TreasureHunt, Game::Merge, Game::StepByStep),
                         [](const testing::TestParamInfo<Game>& info) {
                             switch (info.param) {
                                 case Game::TreasureHunt: return std::string("TreasureHunt");
                                 case Game::Merge: return std::string("Merge");
                                 case Game::StepByStep: return std::string("StepByStep");
                             }
                             return std::string();
                         });

}  // namespace
