#include <benchmark/benchmark.h>

#include "core/BigInt.h"
#include "core/Format.h"

namespace {

/// A sale with a buff on it, for money of that many digits.
void EarnMoney(benchmark::State& state) {
    const BigInt price = BigInt::Pow(10, static_cast<int>(state.range()));
    BigInt money;
    for (auto _ : state) benchmark::DoNotOptimize(money += price * 115 / 100);
}
BENCHMARK(EarnMoney)->Arg(6)->Arg(60);

void FormatCountdown(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Format("{0:D2}:{1:D2}:{2:D2}", 1, 59, 7));
}
BENCHMARK(FormatCountdown);

}  // namespace
