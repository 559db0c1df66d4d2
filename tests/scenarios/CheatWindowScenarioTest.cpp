#include "core/BuildInfo.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextInput.h"
#include "game/debug/CheatWindow.h"
#include "game/frame/GameRoot.h"
#include "game/frame/RootObject.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

class CheatWindowScenarioTest : public GameTest {
protected:
    static SceneObject* Window() {
        RootObject* root = RootObject::GetInstance();
        return root ? root->CheatWindow.Get() : nullptr;
    }
    static bool WindowShown() { return Window() && Window()->IsActiveInHierarchy(); }
    static StageData& Stage() { return GameRoot::UserData().CurMode->StageData; }
    /// One finger to the right across most of the screen, and then down across most of it.
    void Swipe(float rightShare, float downShare) {
        const Vec2 size = Screen::Size();
        const Vec2 start{size.x * 0.1f, size.y * 0.9f};
        const Vec2 corner{start.x + size.x * rightShare, start.y};
        const Vec2 end{corner.x, corner.y - size.y * downShare};
        Input& input = Input::Get();
        input.FeedPointerDown(0, start);
        driver->Step();
        for (int i = 1; i <= 10; ++i) {
            input.FeedPointerMove(0, start + (corner - start) * (i / 10.0f));
            driver->Step();
        }
        for (int i = 1; i <= 10; ++i) {
            input.FeedPointerMove(0, corner + (end - corner) * (i / 10.0f));
            driver->Step();
        }
        input.FeedPointerUp(0, end);
        driver->Step();
    }
};

TEST_F(CheatWindowScenarioTest, TheSwipeOpensTheWindowAndAJumpStartsTheStageAfresh) {
    ASSERT_TRUE(BuildInfo::Developer()) << "a developer's build";
    Boot();
    ASSERT_TRUE(Window()) << "a developer's build keeps the window";
    Swipe(0.4f, 0.7f);
    EXPECT_FALSE(WindowShown()) << "short of half the width";
    Swipe(0.7f, 0.7f);
    ASSERT_TRUE(WindowShown());

    // A stage that the table lacks changes nothing.
    Play("tap CheatWindow/FlipPage\ntap CheatWindow/inputField\ntype 999\ntap CheatWindow/GotoStage\nwait 1");
    EXPECT_EQ(Stage().StageIdx, 1);

    GameRoot::UserData().CurMode->Money = BigInt(5000);
    Window()->FindDescendant("inputField")->Get<TextInput>()->SetText("");
    Play("tap CheatWindow/inputField\ntype 5\ntap CheatWindow/GotoStage\nwait 1\n" + Shot("window") +
         "\ntap CheatWindow/Hide\nuntil HUDTotal 20\nwait 3");
    EXPECT_FALSE(WindowShown());
    const auto fresh = [] {
        EXPECT_EQ(Stage().StageIdx, 5);
        EXPECT_EQ(GameRoot::UserData().CurMode->Money, BigInt(0));
        ASSERT_FALSE(Stage().SlotState.empty());
        for (const auto& [number, slot] : Stage().SlotState) {
            EXPECT_EQ(slot->SlotCount(), 0) << "machine " << number;
            EXPECT_EQ(slot->Level(), 1) << "machine " << number;
        }
        EXPECT_EQ(GameRoot::UserData().CurMode->UpdatedData.Count(), 0);
    };
    fresh();
    Restart();
    fresh();
}

TEST_F(CheatWindowScenarioTest, ClearingTheTutorialsBringsBackTheHudTheyHeldBack) {
    Boot();
    HUDTotal& hud = *GameRoot::UISystem().GetUI<HUDTotal>();
    hud.ScreenAction(false);
    Play("wait 1");
    ASSERT_FALSE(hud.IsAppear());
    Swipe(0.7f, 0.7f);
    ASSERT_TRUE(WindowShown());
    Play("tap CheatWindow/FlipPage\ntap CheatWindow/TutorialAllClear\nwait 1\ntap CheatWindow/Hide\nwait 1");
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto("1"));
    EXPECT_TRUE(hud.IsAppear());
}

TEST_F(CheatWindowScenarioTest, TheShopsButtonsFillThePiggyBankAndOpenAPackage) {
    Boot();
    Swipe(0.7f, 0.7f);
    ASSERT_TRUE(WindowShown());
    const int piggy = GameRoot::UserData().PiggyCash;
    Play("tap CheatWindow/inputField\ntype 250\ntap CheatWindow/PiggyBankGem\nwait 0.5");
    EXPECT_EQ(GameRoot::UserData().PiggyCash, piggy + 250);
    // An empty field does nothing.
    Play("tap CheatWindow/PiggyBankGem\nwait 0.5");
    EXPECT_EQ(GameRoot::UserData().PiggyCash, piggy + 250);
    Play(
        "tap CheatWindow/inputField\ntype 13\ntap CheatWindow/ShowPackage\ntap CheatWindow/Hide\nuntil "
        "PagePackage\nwait 1");
    EXPECT_EQ(GameRoot::UISystem().GetUI<PagePackage>()->PackageIdx, 13);
}

}  // namespace
