#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "drive/Driver.h"
#include "support/Testing.h"

/// A test that plays the whole game through the driver, as a new player on an empty data folder.
///
///     Boot();
///     Play("tap shopBtn \n until PageShop");
class GameTest : public testing::Test {
protected:
    /// Starts the game with `options` as they stand.
    void Start();
    /// Starts the game and plays until it has loaded and its loading screen has gone; a new player is named
    /// "Tester" on the way.
    void Boot();
    /// Quits, lets some time pass and boots again on the same data folder.
    void Restart(double secondsClosed = 0);

    /// Runs script lines, and gives what they print. A line that fails ends the test.
    std::string Play(std::string_view lines);
    /// The script line that takes a screenshot into this test's own folder: `Play("wait 1\n" + Shot("shop"))`.
    static std::string Shot(std::string_view name);

    /// The first stages' guide covers the restaurant: only a test that is about it plays with it.
    bool withPlayGuide = false;
    TempFolder data;
    Driver::Options options{.app = {.dataDir = data.Path(), .seed = 1}};
    /// There from the first start on.
    std::optional<Driver> driver;

    /// Plays a game that has been started until it is loaded, as `Boot` does.
    void WaitUntilLoaded();
};
