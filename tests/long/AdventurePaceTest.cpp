#include <fmt/format.h>

#include <iostream>
#include <sstream>

#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/ConfigEnums.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "support/GameAdventureTest.h"

namespace {

using AdventurePaceTest = AdventureGameTest;

TEST_F(AdventurePaceTest, ThePlainPlayerClearsEveryNormalDungeonWithoutBuffs) {
    BootSeasoned(1);
    std::ostringstream table;
    for (int dungeon = 1; dungeon <= 7; ++dungeon) {
        for (int difficulty = 1; difficulty <= 2; ++difficulty) {
            SCOPED_TRACE(fmt::format("dungeon {} difficulty {}", dungeon, difficulty));
            User().SetReward(Config::ItemIdx::DailyAdventureTicket, 1);
            ProjectUtility::EnterDailyAdventure(dungeon, difficulty, dungeon);
            Play(
                "until DailyAdventure_PopupTargetInfo 20\nwait 1\ntap DailyAdventure_PopupTargetInfo/okBtn\n"
                "gone DailyAdventure_PopupTargetInfo");
            ASSERT_TRUE(driver->StepUntil([] { return Adventure().isPlay; }, 5));
            const double seconds = PlayRun(60);
            Play(Shot(fmt::format("dungeon_{}_{}", dungeon, difficulty)));
            const double total = seconds + PlayRun(Adventure().limitTime);
            const bool cleared = User().dailyAdventureData->GetClearDifficulty(dungeon) >= difficulty;
            table << fmt::format("dungeon {} {}: {} in {:.0f} s of {} s\n", dungeon,
                                 difficulty == 1 ? "normal" : "hard", cleared ? "cleared" : "failed", total,
                                 Adventure().limitTime);
            if (difficulty == 1) {
                EXPECT_TRUE(cleared) << table.str();
            }
            // Out through the run's own popup, and the lobby.
            const char* popup = cleared ? "DailyAdventure_PopupRewardReceive" : "DailyAdventure_PopupFailed";
            Play(fmt::format("until {0} 10\nwait 1\ntap {0}/okBtn\nuntil DailyAdventure_Lobby 30\nwait 1", popup));
            // After a few clears an interstitial comes over the lobby, and is closed as a player does.
            if (driver->IsShown("AdStandIn")) Play("tap AdStandIn/closeBtn\ngone AdStandIn 10\nwait 1");
            Play("tap DailyAdventure_Lobby/backBtn\ngone PageContentMap\nwait 1");
        }
    }
    std::cout << table.str();
}

}  // namespace
