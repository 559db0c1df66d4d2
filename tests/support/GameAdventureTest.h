#pragma once

#include <optional>
#include <string>

#include "core/DateTime.h"
#include "support/GameTest.h"

class DailyAdventureSystem;
class UserDataSystem;

/// The daily adventure through the whole game: a player on its stage, the lobby by taps, runs played as a plain
/// player plays them.
class AdventureGameTest : public GameTest {
protected:
    static constexpr int kTutorials = 33;
    static constexpr int kAdventureStage = 13;
    static constexpr int kOpeningOrder = 7;

    static UserDataSystem& User();
    static DailyAdventureSystem& Adventure();
    static int Tickets();

    /// The clock on a weekday's afternoon, when that weekday's dungeon is the day's.
    void OnWeekday(int weekday);
    /// A player on stage 13 who has run the adventure before, every tutorial seen, with tickets.
    void BootSeasoned(int weekday, std::optional<DateTime> at = {});
    /// Into today's dungeon by the lobby, past the objective, until the clock runs.
    void EnterByTaps(const std::string& shot = "");
    /// A Monday on the adventure's stage, one upgrade before its opening, with every other tutorial seen (but the
    /// pets' one, which comes after the first run, when `petsToLearn`).
    void BeforeTheOpeningUpgrade(bool petsToLearn = false);
    /// Plays the run as a plain player would: the machine held, the upgrades bought, the tips taken. Gives the
    /// seconds played.
    double PlayRun(double seconds);
};
