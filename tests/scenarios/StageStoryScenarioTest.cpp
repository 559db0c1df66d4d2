/*
 * Plays two story scenes through scripted taps and checks StoryManager's state around them. The
 * first test starts at the nickname prompt, leaves the story by its exit popup and restarts to see
 * that it does not play again. The second puts the player on stage 3, clears that stage, skips the
 * story and follows the camera and popups on to stage 4. Both depend on progress surviving
 * Restart().
 */
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/save/UserDataSystem.h"
#include "game/story/StoryManager.h"
#include "support/GameTest.h"

namespace {

class StageStoryScenarioTest : public GameTest {
protected:
    // Looked up afresh on each call, so it can be used on both sides of a Restart() without
    // keeping a reference to the earlier state.
    static StageData& Stage() { return GameRoot::UserData().CurMode->StageData; }
};

TEST_F(StageStoryScenarioTest, ThePrologueIsToldOnceWithTheNewNickname) {
    Start();
    Play(
        "until PopupInputNickname\nwait 0.5\ntap inputField\ntype Mochi\ntap newConfirmBtn\nuntil checkConfirmBtn\n"
        "wait 0.5\ntap checkConfirmBtn\nuntil UIStoryScript 20\nwait 1");
    ASSERT_TRUE(StoryManager::Instance()->IsPlaying());
    Play("tap 360 250\nwait 0.3\ntap 360 250\nwait 1.5\ntap 360 250\nwait 0.3");
    EXPECT_EQ(StoryManager::Instance()->Logs().at(1).TEXT.GetText(),
              "Oh! You must be Mochi. Come in, come in, and mind the flour!");
    Play("back\nuntil PopupStoryExit\nwait 0.5\ntap PopupStoryExit/m_BtnExit\nuntil HUDTotal 20");
    EXPECT_EQ(GameRoot::UserData().GetRecordValue(Config::RecordKeys::StoryStartShown), 1);
    Restart();
    driver->Wait(2);
    EXPECT_FALSE(StoryManager::Instance()->IsPlaying());
}

TEST_F(StageStoryScenarioTest, ClearingTheThirdStageTellsItsStoryAndTheNextStageFollows) {
    Boot();
    Stage().StageIdx = 3;
    // The restart follows at once, so stage 3 must be saved first; the ASSERT after it confirms
    // that 3 came back.
    GameRoot::UserData().Save(true);
    Restart();
    ASSERT_EQ(Stage().StageIdx, 3);
    for (const auto& [machine, slot] : Stage().SlotState) slot->LevelProperty = 25;
    Play(
        "tap HUDTotal/NextStageBtn\nuntil PageRenovate\nwait 1\ntap renovateFreeBtn\nuntil PopupStageClear\nwait 1\n"
        "tap PopupStageClear/okBtn\nuntil UIStoryScript 20\nwait 2");
    EXPECT_TRUE(StoryManager::Instance()->IsPlaying());
    Play("tap m_BtnMenu\ntap m_BtnSkip\nwait 1\ntap 360 250");
    EXPECT_FALSE(StoryManager::Instance()->IsPlaying());
    // The shake is over: the camera goes where the cats' goodbye takes it, to the player's cat, and rests there.
    const PanAndZoom& view = *InGameRestaurant::Current()->IngameCamera();
    // The position is compared only once focusing has ended, as before that the camera could still
    // be on its way to the cat.
    ASSERT_TRUE(driver->StepUntil([&view] { return !view.IsFocusing(); }));
    const Vec2 cat = InGameRestaurant::Current()->GetMainStaff()->Object().Position();
    EXPECT_NEAR(Distance(Camera::Main()->Object().Position(), cat), 0, 1e-3f) << "the shake in the story is over";
    // The day's first stage from the third on offers no-ads before the greeting.
    Play(
        "until PagePackage 20\ntap PagePackage/closeBtn\nuntil PopupStageOpen 20\ntap PopupStageOpen/okBtn\n"
        "gone PopupStageOpen");
    EXPECT_EQ(Stage().StageIdx, 4);
}

}  // namespace
