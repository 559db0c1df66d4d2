#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "drive/Driver.h"
#include "engine/scene/SceneObject.h"
#include "support/Testing.h"

/// A screen, and whether a page with a bottom banner shows it there.
struct BannerShape {
    int width = 720;
    int height = 1280;
    bool banner = true;

    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
    static std::string CaseName(const testing::TestParamInfo<BannerShape>& info) { return "S" + info.param.Name(); }
};
/// A phone, a tall phone, and a 4:3 screen too short for the banner.
inline const auto kBannerShapes =
    testing::Values(BannerShape{720, 1280, true}, BannerShape{720, 1680, true}, BannerShape{960, 720, false});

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
    /// Boots on the plain player's kept save of a stage (`tests/fuzz/corpus/save`), on a screen of that size.
    void BootOnStage(int stage, int width, int height);
    /// Quits, lets some time pass and boots again on the same data folder.
    void Restart(double secondsClosed = 0);

    /// Runs script lines, and gives what they print. A line that fails ends the test.
    std::string Play(std::string_view lines);
    /// The script line that takes a screenshot into this test's own folder: `Play("wait 1\n" + Shot("shop"))`.
    static std::string Shot(std::string_view name);

    /// The taps that `TapThroughTutorial` made.
    struct TutorialTaps {
        int holes = 0;
        int talks = 0;
    };
    /// Taps where the running tutorial asks until it ends: inside each hole, where its target is, or anywhere in a
    /// talk to read on. The screen before each tap is kept as `<name>_hole<n>` or `<name>_talk<n>`.
    TutorialTaps TapThroughTutorial(std::string_view name);
    /// Waits for the tutorial's hole and taps its middle, where the paw points.
    void TapTutorialHole();
    /// Waits for the tutorial's talk and reads it to its end.
    void ReadTutorialTalk();
    /// Runs a tutorial step that shows or hides the HUD's parts, by its `hudstatus`, as a map would.
    static void RunHudStep(std::string_view status);
    /// Taps "More" where the named control lies among the side buttons gathered behind it, as a player opens it to
    /// read them; a control in no closed fold is left as it is.
    void OpenFoldOf(std::string_view name);
    /// Closes the package offer that a stage entry shows once the packages are open, when it shows.
    void ClosePackageOffer();
    /// Boots a player on a main stage with its first upgrades bought and every tutorial behind it, past the stage
    /// entry's package offer.
    void BootOnStageWithUpgrades(int stage, int ordersBought);
    /// Closes the interstitial and the package offer that may come before a stage's greeting, looking every half
    /// second, until the greeting stands alone or `looks` looks have passed.
    void CloseOffersBeforeGreeting(int looks = 60);

    /// Where the banner ad stands on the screen, as the ad network tells; empty while none shows.
    static Rect BannerRect();
    /// Each named control is shown whole on the screen, clear of the banner ad, and a tap reaches it.
    static void ExpectClearOfTheBanner(std::initializer_list<std::string_view> controls);

    /// The first stages' guide covers the restaurant: only a test that is about it plays with it.
    bool withPlayGuide = false;
    TempFolder data;
    Driver::Options options{.app = {.dataDir = data.Path(), .seed = 1}};
    /// There from the first start on.
    std::optional<Driver> driver;

    /// Plays a game that has been started until it is loaded, as `Boot` does.
    void WaitUntilLoaded();
    /// The first step of a running tutorial that is not complete.
    static SceneObject* ActiveTutorialStep();
};
