/*
 * Implements the seeded generator and the `Random` functions that forward to the app's own one.
 * Results derive from `Next`, so an added or dropped draw shifts what the same seed gives
 * afterwards.
 */
#include "core/Random.h"

#include <cstdlib>

#include "core/AppScope.h"

// SplitMix64.
std::uint64_t RandomGenerator::Next() {
    std::uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

int RandomGenerator::Range(int from, int to) {
    // Equal ends use up no draw, and would make the modulo below divide by zero.
    if (from == to) return from;
    // The 64-bit difference cannot overflow. With crossed ends the steps go down: `Range(5, 2)`
    // gives 5, 4 or 3.
    const auto step = static_cast<std::int64_t>(Next() % std::abs(std::int64_t{to} - from));
    return static_cast<int>(from < to ? from + step : from - step);
}

float RandomGenerator::Value() {
    // A float holds 24 bits exactly, so the largest draw divides to exactly 1.
    constexpr std::uint64_t kFloatPrecision = (1 << 24) - 1;
    return static_cast<float>(Next() & kFloatPrecision) / kFloatPrecision;
}

void Random::Seed(std::uint64_t seed) {
    PerApp<RandomGenerator>() = RandomGenerator(seed);
}

std::uint64_t Random::Next() {
    return PerApp<RandomGenerator>().Next();
}

int Random::Range(int from, int to) {
    return PerApp<RandomGenerator>().Range(from, to);
}

float Random::Range(float from, float to) {
    return PerApp<RandomGenerator>().Range(from, to);
}

float Random::Value() {
    return PerApp<RandomGenerator>().Value();
}
