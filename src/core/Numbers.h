#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

/// Truncates toward zero and stops at the ends of the integer's range. Not-a-number gives 0.
template <std::integral Integer>
constexpr Integer Truncate(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}
constexpr int ToInt(double value) {
    return Truncate<int>(value);
}
constexpr std::int64_t ToInt64(double value) {
    return Truncate<std::int64_t>(value);
}

/// To the nearest whole number; a half goes to the even one.
template <std::floating_point Real>
Real Round(Real value) {
    return std::nearbyint(value);
}
inline double Round(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return Round(value * scale) / scale;
}
inline int RoundToInt(double value) {
    return ToInt(Round(value));
}
inline int FloorToInt(double value) {
    return ToInt(std::floor(value));
}
inline int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

/// Unlike `std::clamp`, it is defined for crossed limits: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    if (value < low) return low;
    return value > high ? high : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
/// How far `value` is on the way, from 0 to 1.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
