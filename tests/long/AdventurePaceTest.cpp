#include <fmt/format.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/AdventureTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "support/GameAdventureTest.h"

namespace {

/// The share of the time limit that a plain player's clear on normal may take.
constexpr double kRoom = 0.8;
/// The mission that is cleared by lasting to the end of the time without too many guests waiting.
constexpr int kLastTheTime = 3;

/// The run's buffs, bought as a player who means to clear buys them.
class AdventureBuyerTest : public AdventureGameTest {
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
    /// Plays the run to its end, buying the buffs again as they run out when `buffs`; gives the seconds played.
    double PlayToTheEnd(bool buffs) {
        double played = 0;
        while (Adventure().isPlay && played < Adventure().limitTime + 5) {
            if (buffs) BuyEveryGemBuff();
            played += PlayRun(buffs ? 60 : Adventure().limitTime + 5);
        }
        return played;
    }
};

using AdventurePaceTest = AdventureBuyerTest;

/// One run's outcome.
struct Pace {
    bool cleared = false;
    double seconds = 0;
    std::string reached;
};

// Each weekday's dungeon, played by the plain player on normal and on hard, without buffs and with every buff the
// run sells: normal clears with room to spare, hard wants the buffs.
TEST_F(AdventurePaceTest, NormalClearsWithRoomAndHardWantsTheRunsBuffs) {
    BootSeasoned(1);
    User().Cash = 1000000;
    std::ostringstream table;
    table << "weekday dungeon  normal  normal+buffs  hard  hard+buffs  (clear time in s, of the limit)\n";
    int hardPlainCleared = 0;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const auto info = Morvasta::DailyAdventure_Info::GetData(weekday);
        ASSERT_TRUE(info);
        const int dungeon = info->dungeon_idx;
        Pace paces[2][2];
        int limits[2] = {0, 0};
        for (int difficulty = 1; difficulty <= 2; ++difficulty) {
            for (const bool buffs : {false, true}) {
                SCOPED_TRACE(fmt::format("dungeon {} difficulty {} buffs {}", dungeon, difficulty, buffs));
                User().SetReward(Config::ItemIdx::DailyAdventureTicket, 1);
                User().dailyAdventureData->clearDifficulty.clear();
                ProjectUtility::EnterDailyAdventure(dungeon, difficulty, weekday);
                Play(
                    "until DailyAdventure_PopupTargetInfo 20\nwait 1\ntap DailyAdventure_PopupTargetInfo/okBtn\n"
                    "gone DailyAdventure_PopupTargetInfo");
                ASSERT_TRUE(driver->StepUntil([] { return Adventure().isPlay; }, 5));
                Pace& pace = paces[difficulty - 1][buffs];
                pace.seconds = PlayToTheEnd(buffs);
                limits[difficulty - 1] = Adventure().limitTime;
                pace.cleared = User().dailyAdventureData->GetClearDifficulty(dungeon) >= difficulty;
                pace.reached = User().dailyAdventureData->missionValue.Value().ToString() + "/" +
                               Adventure().clearValue.ToString();
                if (!buffs) Play(Shot(fmt::format("weekday_{}_{}", weekday, difficulty)));
                // Out through the run's own popup, and the lobby.
                const char* popup = pace.cleared ? "DailyAdventure_PopupRewardReceive" : "DailyAdventure_PopupFailed";
                Play(fmt::format("until {0} 10\nwait 1\ntap {0}/okBtn\nuntil DailyAdventure_Lobby 30\nwait 1", popup));
                // After a few clears an interstitial comes over the lobby, and is closed as a player does.
                if (driver->IsShown("AdStandIn")) Play("tap AdStandIn/closeBtn\ngone AdStandIn 10\nwait 1");
                Play("tap DailyAdventure_Lobby/backBtn\ngone PageContentMap\nwait 1");
            }
        }
        const auto cell = [](const Pace& pace) {
            return pace.cleared ? fmt::format("{:.0f}", pace.seconds) : "failed " + pace.reached;
        };
        table << fmt::format("{} {}  {}  {}  {}  {}  (of {} and {})\n", weekday, dungeon, cell(paces[0][0]),
                             cell(paces[0][1]), cell(paces[1][0]), cell(paces[1][1]), limits[0], limits[1]);
        // Normal: cleared by the plain player with a fifth of the time to spare (the hot spring is cleared by lasting
        // to the end).
        EXPECT_TRUE(paces[0][0].cleared) << table.str();
        const auto normal = Morvasta::DailyAdventure_StageType::GetData(dungeon, 1);
        const bool lasting = normal && normal->mission_type == kLastTheTime;
        if (paces[0][0].cleared && !lasting) {
            EXPECT_LE(paces[0][0].seconds, kRoom * limits[0]) << table.str();
        }
        // Hard: what the run sells clears it.
        EXPECT_TRUE(paces[1][1].cleared) << table.str();
        hardPlainCleared += paces[1][0].cleared;
    }
    // Without the buffs, hard fails on most days.
    EXPECT_LE(hardPlainCleared, 3) << table.str();
    std::cout << table.str();
}

/// Each weekday's dungeon, by the lobby's taps with the clock on that day: normal with the run's own upgrades, then
/// the hard tab that the clear opened, with every buff the gems buy.
class AdventureWeekTest : public AdventureBuyerTest, public testing::WithParamInterface<int> {};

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
    const double hard = PlayToTheEnd(true);
    Play(Shot("hard_end"));
    EXPECT_EQ(User().dailyAdventureData->GetClearDifficulty(dungeon), 2)
        << "the hard run failed at " << User().dailyAdventureData->missionValue.Value() << " of "
        << Adventure().clearValue;
    std::cout << fmt::format("weekday {} dungeon {}: normal {:.0f} s, hard with buffs {:.0f} s of {} s\n", weekday,
                             dungeon, normal, hard, Adventure().limitTime);
}

INSTANTIATE_TEST_SUITE_P(EveryWeekday, AdventureWeekTest, testing::Range(1, 8));

}  // namespace
