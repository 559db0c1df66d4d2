#include <fmt/core.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "drive/Autoplay.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Renovation.h"
#include "game/save/UserDataSystem.h"
#include "support/GameTest.h"

namespace {

constexpr double kMinute = 60;
constexpr int kLastStage = 21;

/// A new player who only taps, buys what he can afford and watches no ads plays the whole game, up to the last stage's
/// top levels: each stage takes the time it is meant to, and there is always something to buy before long.
class AutoplayPaceTest : public GameTest {};

TEST_F(AutoplayPaceTest, ANewGameIsPlayedToTheLastStagesTopLevelsByTapsAlone) {
    withPlayGuide = true;
    Start();
    const std::filesystem::path shots = TestShotFolder();
    std::ostringstream log;
    Autoplay player(*driver, log);
    player.stuckShot = shots / "stuck.png";
    player.stageShots = shots;
    player.patience = 5 * kMinute;
    try {
        player.PlayTo(kLastStage, kLastStage * 45 * kMinute);
        player.PlayOut(45 * kMinute);
    } catch (const DriverError& error) {
        FAIL() << error.what() << "\n" << log.str();
    }
    EXPECT_TRUE(Renovation::IsProgressMax());
    // The pace table, for the record.
    std::cout << log.str();

    ASSERT_EQ(player.Stages().size(), static_cast<size_t>(kLastStage)) << log.str();
    for (const Autoplay::StageRecord& stage : player.Stages()) {
        // The first stage is short but no mere click-through, the second still quick; none drags on.
        const double least = stage.stage == 1 ? 2 * kMinute : 0;
        const double most = stage.stage == 1 ? 5 * kMinute : stage.stage == 2 ? 10 * kMinute : 45 * kMinute;
        const auto why = [&](const std::string& what, double seconds) {
            return fmt::format("stage {} {} {} (its end is in {})\n{}", stage.stage, what, Autoplay::Minutes(seconds),
                               player.StageShot(stage.stage).string(), log.str());
        };
        EXPECT_GE(stage.seconds, least) << why("took only", stage.seconds);
        EXPECT_LE(stage.seconds, most) << why("took", stage.seconds);
        EXPECT_LE(stage.longestWait, 3 * kMinute) << why("had nothing to buy for", stage.longestWait);
        EXPECT_GT(stage.purchases, 0) << why("bought nothing in", stage.seconds);
    }
}

}  // namespace
