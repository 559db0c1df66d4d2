#include "app/WindowHost.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "app/App.h"
#include "app/FrameReport.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/FrameArt.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Window.h"
#include "engine/render/Picture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Styles.h"
#include "engine/text/TextTime.h"
#include "kits/Kits.h"
#include "kits/NotificationKit.h"

namespace {

const Setting<int> kWidth{
    "window.width", 0, "The window's first width; 0 suits it to the display", {.least = 0, .most = 16384}};
const Setting<int> kHeight{
    "window.height", 0, "The window's first height; 0 suits it to the display", {.least = 0, .most = 16384}};

constexpr int kIconPixels = 64;
constexpr const char* kHowToLeave = "\n\nPress a key or click to close the game.";
constexpr const char* kIconSprite = "icon_coin";
/// The backdrop of the game's first frame, shown the moment the window opens and until that frame is ready.
constexpr const char* kCoverColour = "panel";

constexpr double kFrameSeconds = 1.0 / 60;
/// Leaves the pacing to a 60 Hz display, but holds back a faster one, or one that only claims to pace.
constexpr double kShortestFrameSeconds = 1.0 / 75;
/// How much of a frame goes to the steps of start-up, the drawn one included, before the frame is left to the display,
/// and how many undrawn steps it takes at most, so that a start-up that waits on the player does not spin.
constexpr double kStartUpStepsSeconds = 0.012;
constexpr int kStartUpStepsInAFrame = 8;
/// Starting up, a frame is drawn at most this often: the bar still moves, and the frames between go to the steps of
/// start-up rather than to painting the same cover again.
constexpr double kStartUpDrawSeconds = 1.0 / 30;
constexpr double kMinimizedPollSeconds = 0.25;
/// A gap this long between two frames means that the machine slept, which counts as time away.
constexpr double kSleepGapSeconds = 30;

/// Unlike the steady clock, this one goes on while the machine sleeps.
double SecondsSinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

DateTime SystemUtc() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpoch() + TimeSpan(std::chrono::duration_cast<Ticks>(sinceEpoch).count());
}

TimeSpan SystemUtcOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

/// The coin of the first picture, so that the title bar matches what the game opens with.
void ShowIcon(Window& window) {
    const Sprite sprite = SpriteLibrary::Get().Find(kIconSprite);
    if (!sprite || !sprite.Described().picture) return;
    Bitmap icon(kIconPixels, kIconPixels);
    sprite.Described().picture->Rasterise(icon);
    window.SetIcon(icon);
}

class Stopwatch {
public:
    double Elapsed() const { return SecondsSinceBoot() - start; }
    double Lap() {
        const double lap = Elapsed();
        start += lap;
        return lap;
    }

private:
    double start = SecondsSinceBoot();
};

void WaitWhileMinimized(Window& window, Stopwatch& stopwatch, FrameReport* report) {
    Engine& engine = Engine::Get();
    engine.SetPaused(true);
    if (report) report->BeginHidden(window);
    NotificationKit& notices = *Kits::Get().notifications;
    while (window.IsMinimized() && !window.IsCloseRequested()) {
        // Asleep until the next event or the next reminder's moment, whichever is first.
        double patience = kMinimizedPollSeconds;
        if (const std::optional<DateTime> due = notices.NextDue()) {
            patience = std::clamp((*due - Time::DeviceUtcNow()).TotalSeconds(), 0.0, patience);
        }
        window.PollEvents(patience);
        engine.PassTime(stopwatch.Lap());
        notices.DeliverDue();
    }
    if (report) report->EndHidden(window);
    engine.PassTime(stopwatch.Lap());
    // Closed from the task bar, the game stays paused, so that the time away is still owed to the player.
    if (!window.IsCloseRequested()) engine.SetPaused(false);
}

/// `polled` is how long the events of this frame took; `lastDrawn` is when a frame was last drawn, on the clock of
/// `SecondsSinceBoot`.
void RunFrame(App& app, Window& window, Stopwatch& stopwatch, double polled, double& lastDrawn, FrameReport* report) {
    const double seconds = stopwatch.Lap();
    if (seconds >= kSleepGapSeconds) return app.StayAway(seconds);

    const Stopwatch frame;
    const double textBefore = SecondsSpentLayingText();
    if (App::ShowsStartUpCover() && SecondsSinceBoot() - lastDrawn < kStartUpDrawSeconds) {
        app.Step(seconds);
    } else {
        lastDrawn = SecondsSinceBoot();
        app.Step(seconds, [&window, &frame] {
            window.Draw(frame.Elapsed());
            FrameArt::Report(window.LastDraw().pictures);
        });
    }
    if (report) report->Frame(window, polled + frame.Elapsed(), frame.Elapsed(), SecondsSpentLayingText() - textBefore);
    // Starting up, the game shows only its cover, which this frame or one lately has drawn: the rest of the frame goes
    // to more of the start-up's steps, undrawn, rather than to sleep.
    for (int steps = 0; steps < kStartUpStepsInAFrame && App::IsStartingUp() && !app.HasQuit() &&
                        frame.Elapsed() < kStartUpStepsSeconds;
         ++steps) {
        app.Step(stopwatch.Lap());
    }
    const double shortest = window.WaitsForDisplay() ? kShortestFrameSeconds : kFrameSeconds;
    std::this_thread::sleep_for(std::chrono::duration<double>(shortest - frame.Elapsed()));
}

}  // namespace

void PlayInWindow(const AppOptions& options, void (*start)(), const GameProbe& probe) {
    App app(options);
    const std::unique_ptr<FrameReport> report = FrameReport::FromSettings(probe);
    Window window("Vriskorn", kWidth.Get(), kHeight.Get());
    window.ShowCover(Styles::Get().FindColor(kCoverColour).value_or(Color::White()));
    if (report) report->Shown(window);
    ShowIcon(window);
    if (report) window.KeepShapes();
    Audio::Get().SetMixer(OpenDeviceMixer());
    Clock::Get().readUtc = SystemUtc;
    Clock::Get().utcOffset = SystemUtcOffset();
    start();

    try {
        double lastDrawn = 0;
        for (Stopwatch stopwatch; !app.HasQuit();) {
            const double polling = stopwatch.Elapsed();
            window.PollEvents();
            const double polled = stopwatch.Elapsed() - polling;
            if (window.IsCloseRequested() || (report && report->IsDone())) {
                app.Quit();
            } else if (window.IsMinimized()) {
                WaitWhileMinimized(window, stopwatch, report.get());
            } else {
                RunFrame(app, window, stopwatch, polled, lastDrawn, report.get());
            }
        }
    } catch (const std::exception&) {
        // A player who started the game from a menu has no terminal to read why it ended.
        const std::string& failure = Engine::Get().Failure();
        if (!failure.empty()) window.ShowMessage(failure + kHowToLeave);
        throw;
    }
    if (report) report->Finish(window);
}
