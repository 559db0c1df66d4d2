/*
 * Times the building of the design tables from the source tree's content folder, and reports how
 * many rows they hold.
 */
#include <benchmark/benchmark.h>

#include "core/BuildInfo.h"
#include "core/TempFolder.h"
#include "engine/Engine.h"
#include "game/data/Tables.h"

// The game reads every design table at start-up, within a budget of 50 ms.
namespace {

void LoadAllTables(benchmark::State& runs) {
    const TempFolder data;
    const std::filesystem::path content = std::filesystem::path(BuildInfo::SourceDir()) / "content";
    // Built once before the loop, so its own start-up isn't timed. The tables live inside the
    // loop, so their destruction is.
    const Engine engine({.content = content, .data = data.Path()});
    std::size_t rows = 0;
    for (auto _ : runs) {
        const Morvasta::Tables tables(content);
        // Starts afresh each run, so that the counter shows one load's rows and not the sum of
        // them all.
        rows = 0;
        for (const Morvasta::TableBase& table : tables.GetTableList()) rows += table.DataList().count;
        benchmark::DoNotOptimize(rows);
    }
    runs.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(LoadAllTables)->Unit(benchmark::kMillisecond);

}  // namespace
