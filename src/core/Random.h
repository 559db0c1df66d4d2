#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

/// A stream of random numbers that is the same on every machine for the same seed.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) : state(seed) {}

    std::uint64_t Next();
    /// From `from` up to but without `to`; `from` when they are equal.
    int Range(int from, int to);
    /// Both ends included.
    float Range(float from, float to) { return from + (to - from) * Value(); }
    /// From 0 to 1, both included.
    float Value();

private:
    std::uint64_t state;
};

/// The running app's shared generator. Something purely for show, such as particles, keeps a generator of its own.
namespace Random {

void Seed(std::uint64_t seed);
std::uint64_t Next();
/// From `from` up to but without `to`; `from` when they are equal.
int Range(int from, int to);
/// Both ends included.
float Range(float from, float to);
/// From 0 to 1, both included.
float Value();

/// One item of a list. Throws when it is empty.
template <class List>
decltype(auto) Pick(List& items) {
    return items.at(Range(0, static_cast<int>(std::size(items))));
}

template <class List>
void Shuffle(List& items) {
    for (int last = static_cast<int>(std::size(items)) - 1; last > 0; --last) {
        std::swap(items[last], items[Range(0, last + 1)]);
    }
}

}  // namespace Random
