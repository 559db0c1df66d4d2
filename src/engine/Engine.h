#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/AppScope.h"
#include "core/Signal.h"

/// One running app: it holds all per-app state, steps the frames in their fixed order and passes on pause and quit.
class Engine {
public:
    struct Folders {
        std::filesystem::path content;
        std::filesystem::path data;
    };

    explicit Engine(Folders folders);
    ~Engine();

    static Engine& Get();

    const std::filesystem::path& ContentDir() const { return folders.content; }
    const std::filesystem::path& DataDir() const { return folders.data; }

    /// Runs one frame that took `seconds` of real time. `draw` is called at its place in the frame, if given.
    void Step(double seconds, const std::function<void()>& draw = {});
    /// Lets real time pass with no frame, as it does in the background.
    void PassTime(double seconds);

    /// Sends the app to the background or brings it back; components hear of it through `OnPause`.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused; }
    /// The end of a normal run: pauses, so that the game saves, and then tells the components.
    void Shutdown();

    /// Asks the host to end the app after this frame.
    void RequestQuit() { quitRequested = true; }
    /// Ends the app with a message for the player and a non-zero exit. The host then skips `Shutdown`.
    void Fail(std::string message);
    bool IsQuitRequested() const { return quitRequested; }
    /// The first message given to `Fail`, or nothing.
    const std::string& Failure() const { return failure; }

private:
    Folders folders;
    std::string failure;
    bool paused = false;
    bool quitRequested = false;
    // Last, so that per-app state can still reach the engine while it is destroyed.
    AppScope scope;
};
