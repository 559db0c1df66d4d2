/*
 * Measures a run's frames and writes the result as JSON. Frame is called after each frame: it
 * notes the first picture and the start of play, asks Counts whether measuring has begun, then
 * splits a drawn frame with SplitFrame and adds the parts to running spreads. Shown keeps pictures
 * drawn outside a frame from being taken for a frame's, and the BeginHidden and EndHidden pair
 * sums the time out of sight. Finish only reads what the others gathered. Times are in seconds,
 * counted from the start of the process, until the report turns most of them into milliseconds.
 */
#include "app/FrameReport.h"

#include <fmt/core.h>
#include <sys/resource.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "core/Files.h"
#include "core/Json.h"
#include "engine/Settings.h"

namespace {

const Setting<std::string> kReportFile{"bench.report", "",
                                       "A file to write the frame timings to when the game ends, for the benchmarks"};
const Setting<float> kSettleSeconds{"bench.settle",
                                    0,
                                    "With a frame report: how long after the restaurant comes the frames begin to "
                                    "count; 0 counts them from the stage's first",
                                    {.least = 0, .most = 3600}};
const Setting<float> kMeasureSeconds{
    "bench.seconds",
    0,
    "With a frame report: the game ends after its frames have counted this long; 0 lets it run",
    {.least = 0, .most = 86400}};

/// A frame that takes longer than this is seen as a stutter.
constexpr double kFrameBudgetSeconds = 0.016;
/// How many of the frames over the budget the report tells of, one by one.
constexpr int kOverBudgetFramesTold = 40;

// This clock counts from the machine's boot and goes on during sleep, as the kernel's start time
// for a process does, so the two can be subtracted.
double Now() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// When the process was started, on the same clock as `Now`, so that the loading of the program counts too.
double ProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The second field, the command's name, is in brackets and may hold spaces.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    // The start time is field 22 of the line and two fields are already skipped, so the 20th read
    // leaves it in `field`. It is in clock ticks since boot: at 100 ticks a second, 12345 means
    // 123.45 seconds.
    constexpr int kStartTimeField = 22 - 2;
    for (int index = 0; index < kStartTimeField && fields >> field;) ++index;
    const double ticks = std::strtod(field.c_str(), nullptr);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// User and system time of all the process's threads together, so a share worked out from it can
// exceed 1.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Milliseconds(double seconds) {
    constexpr double kMillisecondsInSecond = 1000;
    return seconds * kMillisecondsInSecond;
}

}  // namespace

double ProcessMegabytes(std::string_view key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon must follow the key directly, so that "Vm" does not match "VmRSS:". The size
        // is tested first to keep the index within the line.
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':') {
            constexpr double kKilobytesInMegabyte = 1024;
            // Parsing skips the blanks after the colon and stops at the unit: "VmRSS:  204800 kB"
            // gives 200. A key that is not found gives 0.
            return std::strtod(line.c_str() + key.size() + 1, nullptr) / kKilobytesInMegabyte;
        }
    }
    return 0;
}

// The time for pictures lies within painting, so it is added back to the game's own work and taken
// out of painting. Take a step of 20 ms with painting 6 (pictures 2), presenting 3, keeping 1,
// gathering 4 (text 1) and 2 of text in all. Own is 20 - 6 - 3 - 1 + 2 = 12, gathering 3, text 2,
// textures 2 and painting 4, which leaves 12 - 3 - 2 - 2 = 5 for updating.
FrameParts SplitFrame(double stepSeconds, double textSeconds, const Window::DrawTimes& draw) {
    return {.own = stepSeconds - draw.painting - draw.presenting - draw.keeping + draw.pictures,
            .gathering = draw.gathering - draw.gatheringText,
            .text = textSeconds,
            .textures = draw.pictures,
            .painting = draw.painting - draw.pictures,
            .presenting = draw.presenting};
}

void FrameReport::Spread::Add(double seconds) {
    ++count;
    total += seconds;
    longest = std::max(longest, seconds);
}

std::unique_ptr<FrameReport> FrameReport::FromSettings(const GameProbe& probe) {
    if (kReportFile.Get().empty()) return nullptr;
    return std::make_unique<FrameReport>(kReportFile.Get(), probe);
}

FrameReport::FrameReport(std::filesystem::path file, const GameProbe& probe)
    : file(std::move(file)),
      probe(probe),
      launch(ProcessStart()),
      settle(kSettleSeconds.Get()),
      measure(kMeasureSeconds.Get()) {}

// Decides whether this frame is measured, and starts the measuring when it first is. Once seen,
// the stage is remembered, so leaving it later does not stop the count.
bool FrameReport::Counts(double now) {
    // The stage's frames count from the first, under the loading screen's fading cover too.
    if (!hasStage) hasStage = probe.hasStage && probe.hasStage();
    // With a settle time of 5 and play begun at second 12, frames count from second 17. With 0,
    // play need not have begun: the stage is enough.
    if (!hasStage || (settle > 0 && (playing < 0 || now - playing < settle))) return false;
    if (countingSince < 0) {
        countingSince = now;
        cpuAtStart = CpuSeconds();
    }
    // On the first counted frame no time has passed, so the share keeps its -1 instead of dividing
    // by zero. Later, 3 CPU seconds over 10 give 0.3.
    if (now - countingSince > 0) cpuShare = (CpuSeconds() - cpuAtStart) / (now - countingSince);
    // Only raises a flag for the host to see through IsDone; this frame is still counted.
    if (measure > 0 && now - countingSince >= measure) done = true;
    return true;
}

void FrameReport::Frame(const Window& window, double frameSeconds, double stepSeconds, double textSeconds) {
    // A frame drew something if the window's count moved since the last look. Start-up also has
    // steps that draw nothing.
    const bool drawn = std::exchange(lastDrawn, window.DrawnCount()) != window.DrawnCount();
    const double now = Now() - launch;
    // The time the window spent on keeping is no part of the frame. It is subtracted only after a
    // draw, because LastDraw would otherwise tell of an earlier frame.
    const double seconds = frameSeconds - (drawn ? window.LastDraw().keeping : 0);
    if (drawn && firstPicture < 0) firstPicture = now;
    if (playing < 0) {
        if (drawn && probe.showsProgress && probe.showsProgress()) ++progressFramesDrawn;
        if (probe.isPlaying && probe.isPlaying()) playing = now;
    }
    // The first picture, the start of play and the progress frames are noted above this test, so
    // they are known even when no frame ever counts.
    if (!Counts(now)) return;
    const int saves = probe.saveCount ? probe.saveCount() : 0;
    // A frame that saved counts as any other: the game's own work must fit the budget whatever it does.
    const bool saved = std::exchange(lastSaves, saves) != saves;
    // The save count has already been taken over, so a save in an undrawn frame is not charged to
    // the next drawn one.
    if (!drawn) return;

    const Window::DrawTimes& draw = window.LastDraw();
    const Parts parts = SplitFrame(stepSeconds, textSeconds, draw);
    // Called only for a frame that is going to be told of, which spares the others the formatting.
    const auto describe = [&] {
        return fmt::format(
            "at {:.1f} s: {:.2f} ms in all, {:.2f} ms of the game's own ({:.2f} ms updating, {:.2f} ms laying out "
            "text, {:.2f} ms gathering {} shapes, {:.2f} ms making textures{}), {:.2f} ms painting, {:.2f} ms "
            "presenting",
            now, Milliseconds(seconds), Milliseconds(parts.own), Milliseconds(parts.updating()),
            Milliseconds(parts.text), Milliseconds(parts.gathering), draw.shapes, Milliseconds(parts.textures),
            saved ? ", and saving" : "", Milliseconds(parts.painting), Milliseconds(parts.presenting));
    };
    // The comparisons with the longest so far must come before the calls to Add below: once Add
    // has raised `longest`, no frame could exceed it.
    if (parts.own > game.longest) {
        worstFrame = describe();
        worstParts = parts;
    }
    if (seconds > whole.longest) slowestFrame = describe();
    if (saved) {
        ++savingFrames;
        longestSavingFrame = std::max(longestSavingFrame, parts.own);
    }
    game.Add(parts.own);
    whole.Add(seconds);
    gathering.Add(parts.gathering);
    text.Add(parts.text);
    textures.Add(parts.textures);
    updating.Add(parts.updating());
    painting.Add(parts.painting);
    presenting.Add(parts.presenting);
    // These two spreads hold plain counts for each frame, not seconds, so the report gives them
    // without converting.
    runs.Add(draw.runs);
    hidden.Add(draw.hidden);
    lastRuns = draw.runs;
    // The counter rises for each frame over the budget, but only the first are described: 60 such
    // frames are counted as 60 and leave 40 descriptions.
    if (parts.own > kFrameBudgetSeconds && ++overBudget <= kOverBudgetFramesTold)
        overBudgetFrames.push_back(describe());
}

void FrameReport::Shown(const Window& window) {
    // Takes the picture into the count, or the next call to Frame would find it and treat an
    // undrawn frame as drawn.
    lastDrawn = window.DrawnCount();
    if (firstPicture < 0 && lastDrawn > 0) firstPicture = Now() - launch;
}

// Marks where the clock, the CPU time and the drawn count stand. EndHidden adds the differences to
// the totals, so each End needs its own Begin, and several stretches sum up.
void FrameReport::BeginHidden(const Window& window) {
    hiddenSince = Now();
    cpuSince = CpuSeconds();
    drawnSince = window.DrawnCount();
}

void FrameReport::EndHidden(const Window& window) {
    hiddenSeconds += Now() - hiddenSince;
    hiddenCpuSeconds += CpuSeconds() - cpuSince;
    hiddenDrawn += window.DrawnCount() - drawnSince;
}

void FrameReport::Finish(const Window& window) const {
    // An empty spread gives 0 rather than a division by zero, so a run that ended before any frame
    // counted still gets its report.
    const auto mean = [](const Spread& spread) { return spread.count ? spread.total / spread.count : 0.0; };
    Json overBudgetFramesJson = Json::Array();
    for (const std::string& frame : overBudgetFrames) overBudgetFramesJson.Push(frame);
    Json shapes = Json::Array();
    for (const Window::Shape& shape : window.Shapes())
        shapes.Push(Json::Array({shape.size.x, shape.size.y, shape.picture}));
    // A first picture, start of play or CPU share that never came stays at -1. The counted seconds
    // run up to this call and take in hidden and undrawn stretches, while "frames" holds drawn
    // frames only, so dividing one by the other need not give the frame rate.
    const Json report = Json::Object({
        {"first_picture_s", firstPicture},
        {"playing_s", playing},
        {"progress_frames_drawn", progressFramesDrawn},
        {"frames", game.count},
        {"counted_s", countingSince < 0 ? 0.0 : Now() - launch - countingSince},
        {"game_mean_ms", Milliseconds(mean(game))},
        {"game_max_ms", Milliseconds(game.longest)},
        {"game_frames_over_16_ms", overBudget},
        {"frames_over_16_ms", overBudgetFramesJson},
        {"worst_frame", worstFrame},
        {"frame_mean_ms", Milliseconds(mean(whole))},
        {"frame_max_ms", Milliseconds(whole.longest)},
        {"slowest_frame", slowestFrame},
        {"mean_parts_ms", Json::Object({
                              {"updating", Milliseconds(mean(updating))},
                              {"text", Milliseconds(mean(text))},
                              {"gathering", Milliseconds(mean(gathering))},
                              {"textures", Milliseconds(mean(textures))},
                              {"painting", Milliseconds(mean(painting))},
                              {"presenting", Milliseconds(mean(presenting))},
                          })},
        {"worst_parts_ms", Json::Object({
                               {"updating", Milliseconds(worstParts.updating())},
                               {"text", Milliseconds(worstParts.text)},
                               {"gathering", Milliseconds(worstParts.gathering)},
                               {"textures", Milliseconds(worstParts.textures)},
                               {"painting", Milliseconds(worstParts.painting)},
                               {"presenting", Milliseconds(worstParts.presenting)},
                           })},
        {"longest_parts_ms", Json::Object({
                                 {"updating", Milliseconds(updating.longest)},
                                 {"text", Milliseconds(text.longest)},
                                 {"gathering", Milliseconds(gathering.longest)},
                                 {"textures", Milliseconds(textures.longest)},
                                 {"painting", Milliseconds(painting.longest)},
                                 {"presenting", Milliseconds(presenting.longest)},
                             })},
        {"cpu_share", cpuShare},
        {"saving_frames", savingFrames},
        {"saving_max_ms", Milliseconds(longestSavingFrame)},
        {"rss_mb", ProcessMegabytes("VmRSS")},
        {"peak_rss_mb", ProcessMegabytes("VmHWM")},
        {"hidden_s", hiddenSeconds},
        {"hidden_cpu_s", hiddenCpuSeconds},
        {"hidden_frames_drawn", hiddenDrawn},
        {"shapes", shapes},
        {"runs_mean", mean(runs)},
        {"runs_last", lastRuns},
        {"hidden_mean", mean(hidden)},
    });
    // A failed write is only told on the error stream, so it does not change how the run ends.
    if (!Files::Write(file, report.Dump(2))) fmt::print(stderr, "cannot write the frame report to {}\n", file.string());
}
