#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Window.h"

/// What a host asks of the game that it runs, to tell the frames of play from those of loading and saving.
struct GameProbe {
    /// Whether a stage has been set up, though a loading screen may still cover it.
    bool (*hasStage)() = nullptr;
    /// Whether the player is in the restaurant, with no loading screen over it.
    bool (*isPlaying)() = nullptr;
    /// Whether a progress bar is on the screen.
    bool (*showsProgress)() = nullptr;
    /// How often the save has been written.
    int (*saveCount)() = nullptr;
};

/// Where the time of one drawn frame went, in seconds.
struct FrameParts {
    /// The game's own work: all of the step but what the graphics library does with the shapes once gathered.
    double own = 0;
    /// Gathering the shapes, without the texts laid out meanwhile (they count in `text`).
    double gathering = 0;
    /// Laying out texts, wherever in the step it happened.
    double text = 0;
    double textures = 0;
    double painting = 0;
    double presenting = 0;
    /// The rest of the game's own work: input, the game's rules, motion and layout.
    double updating() const { return own - gathering - text - textures; }
};

/// Splits a drawn frame's step of `stepSeconds`, in which texts took `textSeconds` to lay out, by the window's
/// times of its drawing.
FrameParts SplitFrame(double stepSeconds, double textSeconds, const Window::DrawTimes& draw);

/// A figure of this process's memory from /proc/self/status, such as "VmRSS" or "VmHWM", in megabytes.
double ProcessMegabytes(std::string_view key);

/// Times the frames of a run in a window and, when the run ends, writes what they came to as JSON: how soon the first
/// picture and the restaurant came, the game's own work and the whole frame from the stage on (or from a while after
/// the restaurant came, with `bench.settle`), broken down into its parts, the share of a core that the game took, the
/// memory, and whether anything was drawn while the window was hidden. Made only when the setting `bench.report` names
/// a file.
class FrameReport {
public:
    /// Null unless the setting asks for one.
    static std::unique_ptr<FrameReport> FromSettings(const GameProbe& probe);

    FrameReport(std::filesystem::path file, const GameProbe& probe);

    /// After each frame: `frameSeconds` is the whole frame without the wait for the next one, `stepSeconds` the part of
    /// it in the engine's step, which draws, and `textSeconds` the time that laying out texts took in that step.
    void Frame(const Window& window, double frameSeconds, double stepSeconds, double textSeconds);
    /// After the window has shown a picture of its own outside a frame, such as its cover.
    void Shown(const Window& window);
    /// Around a stretch in which the window was hidden.
    void BeginHidden(const Window& window);
    void EndHidden(const Window& window);
    /// Writes the file.
    void Finish(const Window& window) const;
    /// Whether the frames that the setting `bench.seconds` asks for have been timed, so that the run can end.
    bool IsDone() const { return done; }

private:
    struct Spread {
        int count = 0;
        double total = 0;
        double longest = 0;
        void Add(double seconds);
    };
    using Parts = FrameParts;
    bool Counts(double now);

    std::filesystem::path file;
    GameProbe probe;
    double launch;
    double firstPicture = -1;
    double playing = -1;
    bool hasStage = false;
    int progressFramesDrawn = 0;
    int lastDrawn = 0;
    int lastSaves = 0;
    double settle;
    double measure;
    double countingSince = -1;
    double cpuAtStart = 0;
    double cpuShare = -1;
    bool done = false;
    Spread game;
    Spread whole;
    Spread gathering;
    Spread text;
    Spread textures;
    Spread updating;
    Spread painting;
    Spread presenting;
    Spread runs;
    Spread hidden;
    int lastRuns = 0;
    Parts worstParts;
    int savingFrames = 0;
    int overBudget = 0;
    /// The first of the frames over the budget, each as it went.
    std::vector<std::string> overBudgetFrames;
    std::string worstFrame;
    std::string slowestFrame;
    double longestSavingFrame = 0;
    double hiddenSince = 0;
    double cpuSince = 0;
    int drawnSince = 0;
    double hiddenSeconds = 0;
    double hiddenCpuSeconds = 0;
    int hiddenDrawn = 0;
};
