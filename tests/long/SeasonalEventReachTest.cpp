#include <fmt/core.h>

#include <iostream>
#include <map>
#include <sstream>

#include "drive/Autoplay.h"
#include "drive/Names.h"
#include "game/data/tables/EventTables.h"
#include "game/events/EventEntry.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/frame/TimeSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "support/GameTest.h"

namespace {

constexpr double kHour = 3600;
using EventSystem = Morvasta::EventSystem;

EventSystem& Events() {
    return GameRoot::EventSystem();
}

int MissionOrder() {
    return GameRoot::UserData().userEventData->MissionOrderProperty.Value();
}

/// The themes of the season, in the order they are played.
std::vector<int> Themes() {
    std::vector<int> themes;
    for (const auto& row : Morvasta::EventMap::DataList()) themes.push_back(row.theme);
    return themes;
}

bool OnTheRestaurant(GameType type) {
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    return GameRoot::CurGameType() == type && restaurant && restaurant->isLoad && restaurant->CurInGameStage;
}

/// A plain player on stage 14, who taps, buys what he can afford, watches no ads and plays an hour a day, spends his
/// hours on a seasonal event from the day it opens: he goes in by the seasonal button and the map's Play, plays each
/// theme's stage until its missions are met, and goes on by the map to the next, to the season's last theme.
class SeasonalEventReachTest : public GameTest {
protected:
    /// The seasonal button and the map's Play, as a player goes in once nothing covers the restaurant.
    bool GoIn() {
        if (GameRoot::TutorialSystem().IsActive()) return false;
        if (driver->IsShown("PageEventMap")) {
            // A cleared theme hands over to the next on the map first.
            if (!driver->StepUntil([] { return !ProjectUtility::CheckNextTheme(); }, 10)) return false;
            Play("wait 0.5");
            if (!driver->IsShown("PageEventMap/enterBtn")) return false;
            Play("tap PageEventMap/enterBtn");
            return true;
        }
        if (!OnTheRestaurant(GameType::Main) || !Events().isEnableEnter() || Events().IsAllThemeClear()) return false;
        for (const std::string& ui : Names::OpenUIs()) {
            if (ui.starts_with("Popup") || ui.starts_with("Page")) return false;
        }
        if (!driver->IsShown("HudSeasonalButton")) return false;
        // An offer that comes up at that moment is answered first, and the button tapped again.
        Play("tap HudSeasonalButton");
        (void)driver->StepUntil([this] { return driver->IsShown("PageEventMap"); }, 5);
        return true;
    }
};

TEST_F(SeasonalEventReachTest, APlainPlayerOnStage14AnHourADayPlaysTheSeasonFromItsFirstThemeToItsLast) {
    // The first morning of a season.
    options.now = DateTime{2026, 3, 9, 10, 30};
    BootOnStage(14, 720, 1280);
    ASSERT_TRUE(Events().IsEnableStageMapEnter()) << "a season runs";
    const DateTime end = Events().endDate;
    const std::vector<int> themes = Themes();
    std::ostringstream log;
    std::ostringstream pace;
    pace << fmt::format("season of {} themes, until {}\n", themes.size(), end.ToString());
    // Game seconds on each theme's stage, and the day its last mission was met.
    std::map<int, double> played;
    std::map<int, int> clearedOn;
    const auto cleared = [&themes] {
        int count = 0;
        for (const int theme : themes) count += EventSystem::IsThemeCleared(theme) ? 1 : 0;
        return count;
    };
    const double start = driver->SecondsPlayed();
    double done = -1;
    constexpr int kMostDays = 14;
    for (int day = 0; day < kMostDays && TimeSystem::GetCurTime().AddSeconds(kHour) < end; ++day) {
        Autoplay player(*driver, log);
        player.patience = 20 * 60;
        const double until = driver->SecondsPlayed() + kHour;
        try {
            while (driver->SecondsPlayed() < until && cleared() < static_cast<int>(themes.size())) {
                const double before = driver->SecondsPlayed();
                if (!GoIn()) player.Step();
                if (OnTheRestaurant(GameType::Event)) {
                    played[Events().CurOpenedEventTheme] += driver->SecondsPlayed() - before;
                }
                for (const int theme : themes) {
                    if (!clearedOn.contains(theme) && EventSystem::IsThemeCleared(theme)) clearedOn[theme] = day;
                }
                if (done < 0 && cleared() == static_cast<int>(themes.size())) done = driver->SecondsPlayed() - start;
            }
        } catch (const DriverError& error) {
            FAIL() << error.what() << "\n" << log.str() << pace.str();
        }
        pace << fmt::format("day {:2}: theme {}, mission {}, {} of {} themes cleared\n", day + 1,
                            Events().CurOpenedEventTheme, MissionOrder(), cleared(), themes.size());
        Play(Shot(fmt::format("day{:02}", day + 1)));
        std::cout << pace.str() << std::flush;
        pace.str("");
        if (cleared() == static_cast<int>(themes.size())) break;
        // Away for the rest of the day.
        Restart(24 * kHour - kHour);
    }
    for (const int theme : themes) {
        pace << fmt::format(
            "theme {:5}: {:2} missions in {:>6} on its stage, {}\n", theme, EventSystem::MissionCount(theme),
            Autoplay::Minutes(played[theme]),
            clearedOn.contains(theme) ? fmt::format("met on day {}", clearedOn[theme] + 1) : std::string("not met"));
    }
    if (done >= 0) pace << fmt::format("the whole season in {} of play\n", Autoplay::Minutes(done));
    std::cout << pace.str() << std::flush;
    EXPECT_EQ(cleared(), static_cast<int>(themes.size())) << "every theme of the season is played through";
}

}  // namespace
