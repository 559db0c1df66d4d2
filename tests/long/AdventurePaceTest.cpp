#include <fmt/format.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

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
            table << fmt::format("dungeon {} {}: {} in {:.0f} s of {} s, {} of {}\n", dungeon,
                                 difficulty == 1 ? "normal" : "hard", cleared ? "cleared" : "failed", total,
                                 Adventure().limitTime, User().dailyAdventureData->missionValue.Value().ToString(),
                                 Adventure().clearValue.ToString());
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

/// Each weekday's dungeon, by the lobby's taps with the clock on that day: normal with the run's own upgrades, then
/// the hard tab that the clear opened, with every buff the gems buy.
class AdventureWeekTest : public AdventureGameTest, public testing::WithParamInterface<int> {
protected:
    /// Takes the ad's buff and buys every buff that gems pay for, and closes the popup.
    void BuyEveryGemBuff() {
        Play("tap HUDDailyAdventure/buffBtn\nuntil DailyAdventure_PopupBuff\nwait 1");
        std::istringstream screen(driver->DescribeScreen());
        std::vector<std::string> buttons;
        for (std::string line; std::getline(screen, line);) {
            const auto at = line.find("gemBtn");
            if (line.starts_with("tap") && at != std::string::npos && line.find("(disabled)") == std::string::npos) {
                buttons.push_back(line.substr(at));
            }
        }
        // From the last row up, so that a bought row's new look does not renumber those still to buy.
        for (auto button = buttons.rbegin(); button != buttons.rend(); ++button) Play("tap " + *button + "\nwait 0.5");
        if (driver->IsShown("DailyAdventure_PopupBuff/adsBtn")) {
            Play(
                "tap DailyAdventure_PopupBuff/adsBtn\nuntil AdStandIn\nwait 2\ntap collectBtn\ngone AdStandIn\nwait "
                "0.5");
        }
        Play("tap DailyAdventure_PopupBuff/closeBtn\ngone DailyAdventure_PopupBuff");
    }
};

TEST_P(AdventureWeekTest, TheDaysDungeonIsClearedOnNormalThenOnHardWithItsBuffs) {
    const int weekday = GetParam();
    BootSeasoned(weekday);
    User().Cash = 100000;
    EXPECT_EQ(DailyAdventureSystem::GetCurWeek(), weekday);
    EnterByTaps();
    const int dungeon = Adventure().adventureIdx;
    EXPECT_EQ(Adventure().difficulty, 1);
    double normal = PlayRun(60);
    Play(Shot("normal_a_minute_in"));
    normal += PlayRun(Adventure().limitTime + 5);
    Play(
        "until DailyAdventure_PopupRewardReceive 10\nwait 1\ntap DailyAdventure_PopupRewardReceive/okBtn\n"
        "until DailyAdventure_Lobby 30\nwait 1");
    ASSERT_EQ(User().dailyAdventureData->GetClearDifficulty(dungeon), 1);
    if (driver->IsShown("AdStandIn")) Play("tap AdStandIn/closeBtn\ngone AdStandIn 10\nwait 1");
    Play("tap DailyAdventure_Lobby/tab2\nwait 0.5\ntap DailyAdventure_Lobby/enterBtn\nwait 1");
    if (driver->IsShown("DailyAdventure_PopupDifficulty")) {
        Play("tap DailyAdventure_PopupDifficulty/yesBtn\ngone DailyAdventure_PopupDifficulty");
    }
    Play(
        "until DailyAdventure_PopupTargetInfo 20\nwait 1\ntap DailyAdventure_PopupTargetInfo/okBtn\n"
        "gone DailyAdventure_PopupTargetInfo");
    ASSERT_TRUE(driver->StepUntil([] { return Adventure().isPlay; }, 5));
    EXPECT_EQ(Adventure().adventureIdx, dungeon);
    EXPECT_EQ(Adventure().difficulty, 2);
    // The buffs last a minute or so: bought again as they run out.
    double hard = 0;
    while (Adventure().isPlay && hard < Adventure().limitTime + 5) {
        BuyEveryGemBuff();
        hard += PlayRun(60);
        if (hard < 61) Play(Shot("hard_a_minute_in"));
    }
    Play(Shot("hard_end"));
    EXPECT_EQ(User().dailyAdventureData->GetClearDifficulty(dungeon), 2)
        << "the hard run failed at " << User().dailyAdventureData->missionValue.Value() << " of "
        << Adventure().clearValue;
    std::cout << fmt::format("weekday {} dungeon {}: normal {:.0f} s, hard with buffs {:.0f} s of {} s\n", weekday,
                             dungeon, normal, hard, Adventure().limitTime);
}

INSTANTIATE_TEST_SUITE_P(EveryWeekday, AdventureWeekTest, testing::Range(1, 8));

}  // namespace
