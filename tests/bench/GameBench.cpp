#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "app/App.h"
#include "core/TempFolder.h"
#include "drive/Driver.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"

// The game without a window, as a returning player on the save in the folder $VRISKORN_BENCH_SAVE leaves it running:
// how many times faster than real time it plays at 60 steps a second, and whether its memory stays flat.
namespace {

constexpr double kHour = 3600;
constexpr int kHours = 8;

void EightHoursOnTheSave(benchmark::State& runs) {
    const char* save = std::getenv("VRISKORN_BENCH_SAVE");
    if (!save || !std::filesystem::is_directory(save)) {
        runs.SkipWithError("VRISKORN_BENCH_SAVE names no folder with a save");
        return;
    }
    for (auto _ : runs) {
        const TempFolder data;
        std::filesystem::copy(save, data.Path(), std::filesystem::copy_options::recursive);
        // Later than the save, so that the player returns rather than travels back in time.
        Driver driver({.app = {.dataDir = data.Path(), .seed = 1}, .now = DateTime(2027, 3, 2, 10, 30)});
        driver.Start();
        if (!driver.StepUntil(App::Probe().isPlaying, 120)) {
            runs.SkipWithError("the game did not reach the restaurant");
            return;
        }
        runs.counters["stage"] = GameRoot::UserData().CurMode->StageData.StageIdx;

        double firstHourMegabytes = 0;
        double played = 0;
        double spent = 0;
        for (int hour = 1; hour <= kHours; ++hour) {
            const auto start = std::chrono::steady_clock::now();
            driver.Wait(kHour);
            spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            played += kHour;
            if (hour == 1) firstHourMegabytes = ProcessMegabytes("VmRSS");
        }
        runs.SetIterationTime(spent);
        runs.counters["times_real_time"] = played / spent;
        runs.counters["rss_after_1h_mb"] = firstHourMegabytes;
        runs.counters["rss_after_8h_mb"] = ProcessMegabytes("VmRSS");
        runs.counters["still_in_restaurant"] = App::Probe().isPlaying();
    }
}
BENCHMARK(EightHoursOnTheSave)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
