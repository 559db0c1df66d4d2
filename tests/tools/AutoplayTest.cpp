/*
 * Lets an automatic player loose on a started game and checks how its run ends: at its goal, out
 * of patience or out of time. The tests call PlayTo or PlayOut, some after setting limits or
 * screenshot paths, then look at the game's own data and at the files left behind. Where the goal
 * is out of reach, the DriverError is the expected ending, and the checks after it show how far
 * play got.
 */
#include "drive/Autoplay.h"

#include <optional>
#include <sstream>

#include "core/TempFolder.h"
#include "core/Text.h"
#include "game/ads/MvMaxProp.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Renovation.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/services/PopupOption.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

class AutoplayTest : public GameTest {
protected:
    AutoplayTest() {
        withPlayGuide = true;
        Start();
        autoplay.emplace(*driver, log);
    }

    // Declared before autoplay, which is given it, so it is destroyed after the player.
    std::ostringstream log;
    /// Made once the game has started, since it plays that game.
    std::optional<Autoplay> autoplay;
    Autoplay& Player() { return *autoplay; }
    TempFolder shots;
};

TEST_F(AutoplayTest, AStuckPlayerStopsWithAScreenshotOfWhereItStood) {
    Player().patience = 2;
    Player().stuckShot = shots.Path() / "stuck.png";
    try {
        Player().PlayTo(2, 60);
        FAIL() << "the first stage cannot be done in two seconds";
    } catch (const DriverError& error) {
        // The patience of 2 seconds comes back in the message as 0:02.
        EXPECT_TRUE(Text::Contains(error.what(), "nothing bought for 0:02")) << error.what();
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(Player().stuckShot));
    EXPECT_TRUE(Player().Stages().empty());
}

TEST_F(AutoplayTest, APlayerOutOfTimeStopsToo) {
    Player().stuckShot = shots.Path() / "late.png";
    EXPECT_THROW(Player().PlayTo(2, 20), DriverError);
    EXPECT_TRUE(std::filesystem::is_regular_file(Player().stuckShot));
}

TEST_F(AutoplayTest, QuestionsLeftStackedUpAreDeclinedFromTheTopAndPlayGoesOn) {
    WaitUntilLoaded();
    GameRoot::UISystem().OpenUI<PopupOption>();
    Play("until PopupOption\ntap saveBtn\nuntil PopupDataSave\ntap DeleteBtn\nuntil PopupMessageTwoButton");
    // Thirty seconds are too few for stage 2, so the throw only ends the run; the checks below
    // tell whether play went on.
    EXPECT_THROW(Player().PlayTo(2, 30), DriverError);
    for (const char* popup : {"PopupMessageTwoButton", "PopupDataSave", "PopupOption"}) {
        EXPECT_FALSE(driver->IsShown(popup)) << popup;
    }
    EXPECT_FALSE(GameRoot::UserData().mainData->StageData.SlotState.empty()) << "the account was deleted";
    EXPECT_GT(GameRoot::UserData().mainData->StageData.SlotState.at(1)->Level(), 1);
}

TEST_F(AutoplayTest, AnAdThatTheMonkeyStartedIsClosedAndPlayGoesOn) {
    WaitUntilLoaded();
    GameRoot::PluginSystem().ADProp.ShowRewardAD(MvMaxProp::AdRewardType::Booster, {});
    Play("until AdStandIn");
    EXPECT_THROW(Player().PlayTo(2, 60), DriverError);
    EXPECT_FALSE(driver->IsShown("AdStandIn"));
    EXPECT_GT(GameRoot::UserData().mainData->StageData.SlotState.at(1)->Level(), 1);
}

TEST_F(AutoplayTest, PlayingAStageOutStopsAtItsTopLevelsWithAShotOfIt) {
    Player().stageShots = shots.Path();
    Player().PlayOut(Autoplay::kLongestGame);
    EXPECT_TRUE(Renovation::IsProgressMax());
    EXPECT_EQ(GameRoot::UserData().CurMode->StageData.StageIdx, 1);
    // Stops the test unless there is exactly one entry, since the next lines read element 0.
    ASSERT_EQ(Player().Stages().size(), 1u) << log.str();
    EXPECT_EQ(Player().Stages()[0].stage, 1);
    EXPECT_GT(Player().Stages()[0].purchases, 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(Player().StageShot(1)));
    EXPECT_TRUE(Text::Contains(log.str(), "stage  1")) << log.str();
}

}  // namespace
