#include "drive/Autoplay.h"

#include <sstream>

#include "core/TempFolder.h"
#include "core/Text.h"
#include "support/GameTest.h"

namespace {

class AutoplayTest : public GameTest {
protected:
    AutoplayTest() {
        withPlayGuide = true;
        Start();
    }

    std::ostringstream log;
    Autoplay player{*driver, log};
    TempFolder shots;
};

TEST_F(AutoplayTest, AStuckPlayerStopsWithAScreenshotOfWhereItStood) {
    player.patience = 2;
    player.stuckShot = shots.Path() / "stuck.png";
    try {
        player.PlayTo(2, 60);
        FAIL() << "the first stage cannot be done in two seconds";
    } catch (const DriverError& error) {
        EXPECT_TRUE(Text::Contains(error.what(), "nothing bought for 0:02")) << error.what();
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(player.stuckShot));
    EXPECT_TRUE(player.Stages().empty());
}

TEST_F(AutoplayTest, APlayerOutOfTimeStopsToo) {
    player.stuckShot = shots.Path() / "late.png";
    EXPECT_THROW(player.PlayTo(2, 20), DriverError);
    EXPECT_TRUE(std::filesystem::is_regular_file(player.stuckShot));
}

}  // namespace
