/*
 * Times building, verifying and reading the save of one sample player. The three benchmarks share
 * `Measure`, which prepares the state and its bytes and then times the step it is handed.
 */
#include <benchmark/benchmark.h>

#include "support/SampleSaves.h"

// The game saves within a frame, so each of these has a budget of one millisecond.
namespace {

template <class Step>
void Measure(benchmark::State& runs, Step step) {
    // Made before the loop, so that neither the sample nor its first write is timed. A step gets
    // the state by reference, and changes to it would carry over to the next run.
    PlayerState veteran = SampleSaves::Veteran();
    const std::string bytes = SaveBytes::Write(veteran);
    for (auto _ : runs) benchmark::DoNotOptimize(step(veteran, bytes));
    runs.counters["bytes"] = bytes.size();
}

void BuildSave(benchmark::State& runs) {
    Measure(runs, [](PlayerState& state, const std::string&) { return SaveBytes::Write(state); });
}
BENCHMARK(BuildSave)->Unit(benchmark::kMillisecond);

void VerifySave(benchmark::State& runs) {
    Measure(runs, [](PlayerState&, const std::string& bytes) { return SaveBytes::Verify(bytes); });
}
BENCHMARK(VerifySave)->Unit(benchmark::kMillisecond);

void ReadSave(benchmark::State& runs) {
    Measure(runs, [](PlayerState&, const std::string& bytes) { return SaveBytes::Read(bytes).has_value(); });
}
BENCHMARK(ReadSave)->Unit(benchmark::kMillisecond);

}  // namespace
