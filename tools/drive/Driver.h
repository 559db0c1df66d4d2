#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/AppOptions.h"
#include "core/DateTime.h"
#include "core/Geometry.h"
#include "core/Random.h"

class App;
class Json;
class SceneObject;

/// Something that the driver was told to do cannot be done.
struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Plays the whole game without a window, on a virtual clock, through the input that a player has. Points are pixels
/// from the top-left, as in a screenshot; names are explained in drive/Names.h.
class Driver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    static constexpr double kDefaultPatience = 30;

    struct Options {
        AppOptions app;
        /// The device's clock, in UTC, when the game starts.
        DateTime now{2026, 3, 2, 10, 30};
        int width = 720;
        int height = 1280;
        /// False leaves the scene empty, for `Show`.
        bool boot = true;
        /// The length of each frame, as on a slower or faster device.
        double frameSeconds = kFrameSeconds;
    };

    /// Nothing runs until `Start`.
    explicit Driver(Options options);
    /// Ends the game as `Kill` does.
    ~Driver();

    // The game's life. The clock and the settings carry over from one run to the next.
    void Start();
    /// The normal end, in which the game saves. Its last state can still be read.
    void Quit();
    /// Ends the game without its pause and quit hooks, as a crash does.
    void Kill();
    /// Quits, lets some time pass and starts again on the same data folder.
    void Restart(double secondsClosed = 0);
    bool IsRunning() const;
    void Set(std::string_view key, std::string_view value);
    /// Puts a template on the screen by itself.
    SceneObject& Show(std::string_view address);

    /// Runs after every frame from now on, whatever steps the game: a test's check that must hold throughout.
    void EachFrame(std::function<void()> check) { eachFrame = std::move(check); }

    // Time
    void Step(int frames = 1);
    void Wait(double seconds);
    /// Steps until the condition holds, and tells whether it did in time.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, double seconds = kDefaultPatience);
    SceneObject& Until(std::string_view name, double seconds = kDefaultPatience);
    void UntilGone(std::string_view name, double seconds = kDefaultPatience);
    /// Sends the game to the background for a while.
    void Away(double seconds);

    // Input. A named target is given a moment to come within reach, and fails if it stays covered or off the screen.
    // One that lies in a closed fold, such as a button gathered behind "More", is reached by a tap that opens it first.
    void Tap(std::string_view name) { Hold(name, 0); }
    void Tap(Vec2 point) { Hold(point, 0); }
    void Hold(std::string_view name, double seconds);
    void Hold(Vec2 point, double seconds);
    /// Presses and keeps the finger down while `keepOn` holds, for at most `seconds`.
    void HoldWhile(Vec2 point, const std::function<bool()>& keepOn, double seconds);
    /// The finger comes to rest before it lifts, so a list stays where it was dragged to.
    void Drag(Vec2 from, Vec2 to);
    void Type(std::string text);
    void Back();
    /// Taps, drags and presses the back key at random. When that quits the game, it starts it again.
    void Monkey(double seconds);

    // Looking
    /// Whether something that answers to the name is shown, or lies in a closed fold that a tap would open.
    bool IsShown(std::string_view name) const;
    /// The open UIs, the visible texts and everything tappable, one to a line.
    std::string DescribeScreen() const;
    /// Runs one frame, and draws it into a PNG file.
    void Shot(const std::filesystem::path& file);
    /// The player's state, by the field names of the save schema.
    Json State() const;
    /// Whether the game's latest saves have failed, so that what was played since would be lost.
    bool SavesFail() const;
    /// Where a point of the play area, from its bottom-left corner, lies in a screenshot.
    static Vec2 ShotPoint(Vec2 screenPoint);
    /// The game time since the driver was made, across restarts.
    double SecondsPlayed() const { return secondsPlayed; }

private:
    App& Running() const;
    void MonkeyAround();

    Options options;
    RandomGenerator monkey;
    double secondsPlayed = 0;
    std::function<void()> eachFrame;
    std::unique_ptr<App> app;
};
