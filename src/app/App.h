#pragma once

#include "app/AppOptions.h"
#include "app/FrameReport.h"
#include "core/Files.h"
#include "core/Log.h"
#include "engine/Engine.h"

/// One run of the game: the engine, its settings and the kits, on a data folder that it has to itself. Its host, the
/// window or the driver, supplies the time and the input.
class App {
public:
    static constexpr const char* kSettingsFile = "settings.conf";

    /// Throws, with a message for the player, when a folder or a setting will not do.
    explicit App(const AppOptions& options);

    /// Starts the game in the running app, once the host has set up the clock and the screen.
    static void Boot();
    /// What the game tells its host of the frames, for the setting `bench.report`.
    static GameProbe Probe();
    /// Whether the game has begun and is still on its way to its first stage, with nothing but a loading cover on the
    /// screen. Never in a host that runs a scene of its own.
    static bool IsStartingUp();
    /// Starting up, before the loading screen comes: only the root's own cover and bar show, and they need not be
    /// drawn on every frame.
    static bool ShowsStartUpCover();
    /// Runs one frame, and the pause and quit hooks when the game has asked to end. Throws when it has failed.
    void Step(double seconds, const std::function<void()>& draw = {});
    /// Lets time pass in the background: the game pauses before and resumes after.
    void StayAway(double seconds);
    /// The normal end, in which the game saves. Only the first call does anything.
    void Quit();
    bool HasQuit() const { return hasQuit; }

private:
    Engine::Folders folders;
    Files::FolderLock lock;
    Engine engine;
    std::optional<Log::Listener> verboseLog;
    bool hasQuit = false;
};
