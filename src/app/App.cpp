/*
 * Carries one run of the game from its folders and settings to its last save. The constructor
 * checks the folders, takes the data folder's lock, builds the engine and then layers the
 * settings; after that the host calls Boot once, Step for each frame and StayAway for a long gap.
 * Quit and a failed Step share the flag hasQuit, which decides whether the engine's shutdown still
 * runs. The static questions about start-up and play need no App, since they read the game's
 * global objects, mostly through HasStage.
 */
#include "app/App.h"

#include <fmt/core.h>

#include <algorithm>
#include <csignal>

#include "core/BuildInfo.h"
#include "core/Random.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "game/frame/Boot.h"
#include "game/frame/GameRoot.h"
#include "game/frame/RootObject.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/widgets/ProgressBarUI.h"
#include "kits/Kits.h"
#include "kits/NotificationKit.h"

namespace {

const Setting<bool> kVerbose{"log.verbose", false, "Print the log's plain lines too"};

// Checks the content folder before anything else is built: a wrong --content-dir ends here with
// the name of the part it lacks, not later in a half-loaded game. The data folder is passed on
// unchecked.
Engine::Folders FoldersOf(const AppOptions& options) {
    const Files::Path content =
        options.contentDir.empty() ? Files::Path(BuildInfo::SourceDir()) / "content" : options.contentDir;
    for (const char* part : {"tables", "templates"}) {
        if (Files::Exists(content / part)) continue;
        throw std::runtime_error(fmt::format("{} is not a content folder: it has no \"{}\"", content.string(), part));
    }
    return {.content = content, .data = options.dataDir};
}

void LoadSettingsFile(const Files::Path& file) {
    using Outcome = Files::Contents::Outcome;
    const Files::Contents contents = Files::ReadBounded(file, Files::kLargestFile);
    switch (contents.outcome) {
        case Outcome::Read: return Settings::Load(contents.bytes, file.string());
        // A missing file is normal, as neither folder has to hold one. Each other failure throws,
        // so that settings the player wrote are not dropped in silence.
        case Outcome::Missing: return;
        case Outcome::NotAFile:
            throw SettingError(fmt::format("cannot read {}: it is not a plain file", file.string()));
        case Outcome::TooLarge:
            throw SettingError(fmt::format("cannot read {}: it is larger than a settings file can be ({})",
                                           file.string(), contents.reason));
        case Outcome::Unreadable: throw SettingError(fmt::format("cannot read {}: {}", file.string(), contents.reason));
    }
}

/// The content pack's defaults, then the data folder's file, then the command line.
void LoadSettings(const Engine::Folders& folders, const AppOptions& options) {
    LoadSettingsFile(folders.content / App::kSettingsFile);
    LoadSettingsFile(options.dataDir / App::kSettingsFile);
    for (const std::string& assignment : options.settings) Settings::Assign(assignment);
}

// The order of the tests matters: the null check on the restaurant guards the two reads after it.
bool HasStage() {
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    return GameRoot::LoadComplete() && restaurant && restaurant->isLoad && restaurant->CurInGameStage;
}

// The setting is read for each line, so the listener can stay attached whether or not plain lines
// are wanted.
void PrintPlainLine(LogLevel level, std::string_view text) {
    if (level == LogLevel::Info && kVerbose.Get()) fmt::print(stderr, "{}\n", text);
}

/// Signals that would end the game in the middle of a write, losing what it was saving. Ignored, the write fails
/// instead, and the save goes on as when the disk is full.
void IgnoreSignalsOfFailedWrites() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

// The members are built in the order App.h declares them, so a folder that will not do throws
// before the lock is taken or the engine exists.
App::App(const AppOptions& options) : folders(FoldersOf(options)), lock(folders.data), engine(folders) {
    IgnoreSignalsOfFailedWrites();
    LoadSettings(folders, options);
    verboseLog.emplace(PrintPlainLine);
    Random::Seed(options.seed);
}

void App::Boot() {
    BootGame();
}

GameProbe App::Probe() {
    // None of these lambdas captures anything, which lets them become the plain function pointers
    // that GameProbe holds.
    return {.hasStage = HasStage,
            .isPlaying = [] { return HasStage() && !GameRoot::IsLoading(); },
            .showsProgress =
                [] {
                    const Ref<ProgressBarUI> bar = GameRoot::ProgressBar();
                    return bar && bar->Object().IsActiveInHierarchy();
                },
            .saveCount = [] { return GameRoot::UserData().WrittenCount(); }};
}

bool App::IsStartingUp() {
    return RootObject::GetInstance() && !HasStage();
}

bool App::ShowsStartUpCover() {
    return IsStartingUp() && !GameRoot::IsLoading();
}

void App::Step(double seconds, const std::function<void()>& draw) {
    engine.Step(seconds, draw);
    if (!engine.Failure().empty()) {
        // What failed to load must not be saved over what is there.
        hasQuit = true;
        throw std::runtime_error(engine.Failure());
    }
    if (engine.IsQuitRequested()) Quit();
}

void App::StayAway(double seconds) {
    engine.SetPaused(true);
    // The reminders come at their moments while the game is away.
    NotificationKit& notices = *Kits::Get().notifications;
    // Cuts the time away at each reminder. With 100 seconds away and a reminder due in 30, the
    // first step is 30, the reminder is delivered, and 70 remain. An overdue one clamps to a step
    // of 0 and is delivered before more time passes.
    while (seconds > 0) {
        const std::optional<DateTime> due = notices.NextDue();
        const double step = due ? std::clamp((*due - Time::DeviceUtcNow()).TotalSeconds(), 0.0, seconds) : seconds;
        engine.PassTime(step);
        seconds -= step;
        notices.DeliverDue();
    }
    engine.SetPaused(false);
}

void App::Quit() {
    // The flag is raised before the shutdown begins, so a call made during it does nothing either.
    if (std::exchange(hasQuit, true)) return;
    engine.Shutdown();
    Kits::Get().notifications->DropScheduled();
}
