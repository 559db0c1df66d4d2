#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "support/GameTest.h"

namespace {

class RenovationScenarioTest : public GameTest {
protected:
    static StageData& Stage() { return GameRoot::UserData().CurMode->StageData; }
    static void MaxAllMachines() {
        for (const auto& [machine, slot] : Stage().SlotState) slot->LevelProperty = 25;
    }
};

TEST_F(RenovationScenarioTest, AFinishedStageIsRenovatedIntoTheNext) {
    Boot();
    Play(
        "tap HUDTotal/NextStageBtn\nuntil PageRenovate\nwait 1\nshot /tmp/renovate_unfinished.png\ntap "
        "renovateFreeBtn\nwait 0.5");
    EXPECT_EQ(Stage().StageIdx, 1);
    Play("tap PageRenovate/closeBtn\ngone PageRenovate");

    MaxAllMachines();
    Play(
        "tap HUDTotal/NextStageBtn\nuntil PageRenovate\nwait 1\nshot /tmp/renovate_finished.png\ntap "
        "renovateFreeBtn\nuntil PopupStageClear\n"
        "wait 1\nshot /tmp/stage_clear.png\ntap PopupStageClear/okBtn\nuntil PopupStageOpen 20\nwait 1\n"
        "shot /tmp/stage_open.png\ntap PopupStageOpen/okBtn\ngone PopupStageOpen");
    EXPECT_EQ(Stage().StageIdx, 2);
    EXPECT_EQ(GameRoot::UserData().StageQuest.idx, 1);
    Restart();
    EXPECT_EQ(GameRoot::UserData().CurMode->StageData.StageIdx, 2);
}

}  // namespace
