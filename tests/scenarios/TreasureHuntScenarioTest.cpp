#include <algorithm>

#include "core/Reactive.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/frame/GameRoot.h"
#include "game/minigames/treasure/TreasureHuntGame.h"
#include "game/minigames/treasure/ui/PageMiniGame.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

using InitType = MiniGameSystem::InitType;
using TreasureHuntGame = MiniGameSystem::TreasureHuntGame;

/// A player whose one-time event runs the plain treasure hunt. Until the one-time events bind it, the test binds it
/// to a flag of its own and opens the page as the event's button does.
class TreasureHuntScenarioTest : public GameTest {
protected:
    TreasureHuntScenarioTest() {
        options.now = DateTime{2026, 4, 1, 10, 30};
        Boot();
    }

    TreasureHuntGame& Hunt() {
        GameRoot::MiniGameSystem().CreateMiniGame(InitType::OneTimeEvent, 1);
        auto* game = GameRoot::MiniGameSystem().GetMiniGame<TreasureHuntGame>(InitType::OneTimeEvent);
        game->Bind(1, opened);
        return *game;
    }
    static MiniGameData& Record() { return *GameRoot::UserData().MiniGameDatas.front(); }
    static int Shovels() { return GameRoot::UserData().GetItemData(301)->ItemCount(); }
    /// The board cell of a value, or -1.
    static int CellOf(int value) {
        const auto& map = Record().map;
        const auto found = std::ranges::find(map, value);
        return found == map.end() ? -1 : static_cast<int>(found - map.begin());
    }
    std::string TapCell(int cell) {
        PageMiniGame* page = GameRoot::UISystem().GetUI<PageMiniGame>();
        const Button* button = page ? page->GetTreasure(cell) : nullptr;
        EXPECT_NE(button, nullptr) << cell;
        if (!button) return {};
        const Rect frame = Canvas::ScreenRect(button->Object());
        driver->Tap(Driver::ShotPoint((frame.min + frame.max) * 0.5f));
        return Play("wait 0.5");
    }

    Reactive<bool> opened{true};
};

TEST_F(TreasureHuntScenarioTest, TheFirstVisitLeadsToARewardCellAndADigPaysAndStaysOpen) {
    TreasureHuntGame& game = Hunt();
    ASSERT_TRUE(game.isPlayable.Value());
    const int shovels = Shovels();
    game.Play();
    Play("until PageMiniGame\nwait 1\n" + Shot("page_tutorial"));
    // The tutorial talks, then holds the board open only over the reward cell 102.
    const int cell = CellOf(102);
    ASSERT_GE(cell, 0);
    Play("tap 360 640\nwait 1\ntap 360 640\nwait 1\ntap 360 640\nwait 1\ntap 360 640\nwait 1\n" +
         Shot("page_tutorial_cell"));
    TapCell(cell);
    Play("wait 1\n" + Shot("page_dug"));
    EXPECT_EQ(Shovels(), shovels - 1);
    EXPECT_EQ(Record().map[static_cast<size_t>(cell)], -102);
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Minigame_Treasure));
}

}  // namespace
