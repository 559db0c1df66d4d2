#include <sstream>

#include "drive/Autoplay.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "support/GameTest.h"

namespace {

constexpr double kMinute = 60;

/// A new player who only taps, buys what he can afford and watches no ads: the first stages take the time they are
/// meant to, and there is always something to buy before long.
class AutoplayPaceTest : public GameTest {};

TEST_F(AutoplayPaceTest, ANewGameIsPlayedToTheThirdStageByTapsAlone) {
    withPlayGuide = true;
    Start();
    std::ostringstream log;
    Autoplay player(*driver, log);
    player.stuckShot = "/tmp/autoplay_stuck.png";
    player.patience = 5 * kMinute;
    player.PlayTo(3, 60 * kMinute);
    EXPECT_EQ(GameRoot::UserData().CurMode->StageData.StageIdx, 3);

    ASSERT_EQ(player.Stages().size(), 2u) << log.str();
    const Autoplay::StageRecord& first = player.Stages()[0];
    EXPECT_GE(first.seconds, 2 * kMinute) << log.str();
    EXPECT_LE(first.seconds, 5 * kMinute) << log.str();
    for (const Autoplay::StageRecord& stage : player.Stages()) {
        EXPECT_LE(stage.seconds, 45 * kMinute) << log.str();
        EXPECT_LE(stage.longestWait, 3 * kMinute) << log.str();
        EXPECT_GT(stage.purchases, 0) << log.str();
    }
    Play("shot /tmp/autoplay_stage3.png");
}

}  // namespace
