#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/story/StoryManager.h"
#include "support/GameTest.h"

namespace {

class StageStoryScenarioTest : public GameTest {
protected:
    static StageData& Stage() { return GameRoot::UserData().CurMode->StageData; }
};

TEST_F(StageStoryScenarioTest, ClearingTheThirdStageTellsItsStoryAndTheNextStageFollows) {
    Boot();
    Stage().StageIdx = 3;
    GameRoot::UserData().Save(true);
    Restart();
    ASSERT_EQ(Stage().StageIdx, 3);
    for (const auto& [machine, slot] : Stage().SlotState) slot->LevelProperty = 25;
    const Vec2 camera = Camera::Main()->Object().LocalPosition();
    Play(
        "tap HUDTotal/NextStageBtn\nuntil PageRenovate\nwait 1\ntap renovateFreeBtn\nuntil PopupStageClear\nwait 1\n"
        "tap PopupStageClear/okBtn\nuntil UIStoryScript 20\nwait 2");
    EXPECT_TRUE(StoryManager::Instance()->IsPlaying());
    Play("tap m_BtnMenu\ntap m_BtnSkip\nwait 1\ntap 360 250");
    EXPECT_FALSE(StoryManager::Instance()->IsPlaying());
    EXPECT_EQ(Camera::Main()->Object().LocalPosition(), camera) << "the shake in the story is over";
    Play("until PopupStageOpen 20\ntap PopupStageOpen/okBtn\ngone PopupStageOpen");
    EXPECT_EQ(Stage().StageIdx, 4);
}

}  // namespace
