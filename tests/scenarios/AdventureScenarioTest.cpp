#include <string>

#include "game/adventure/DailyAdventureSystem.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "support/GameTest.h"

namespace {

constexpr int kTutorials = 33;

class AdventureScenarioTest : public GameTest {
protected:
    /// A player on stage 13 who has run the adventure before, so that its opening shows no tutorial.
    void BootSeasoned() {
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.StageIdx = 13;
        user.dailyAdventureData->enterCount = 3;
        // Every tutorial seen, so that none comes up in front of the run.
        for (int key = 1; key <= kTutorials; ++key) GameRoot::TutorialSystem().TutoClear(std::to_string(key));
        user.SetReward(Config::ItemIdx::DailyAdventureTicket, 2);
    }
};

TEST_F(AdventureScenarioTest, EachDungeonPlays) {
    BootSeasoned();
    for (int dungeon = 1; dungeon <= 7; ++dungeon) {
        ProjectUtility::EnterDailyAdventure(dungeon, 1, dungeon);
        Play("until DailyAdventure_PopupTargetInfo 20\nwait 1\n" + Shot("target_" + std::to_string(dungeon)) +
             "\ntap DailyAdventure_PopupTargetInfo/okBtn\ngone DailyAdventure_PopupTargetInfo\nwait 20\n" +
             Shot("dungeon_" + std::to_string(dungeon)));
        EXPECT_TRUE(GameRoot::DailyAdventureSystem().isPlay);
        GameRoot::DailyAdventureSystem().ChangeMainGame(false);
        Play("until HUDTotal 20\nwait 2");
    }
}

}  // namespace
