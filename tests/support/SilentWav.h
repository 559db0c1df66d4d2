#pragma once

#include <cstdint>
#include <string>

/// A WAV file of silence, 8-bit mono at 8 kHz, for a test that plays sounds of known lengths.
inline std::string SilentWav(int seconds) {
    constexpr std::uint32_t kRate = 8000;
    const std::uint32_t samples = kRate * seconds;
    const auto number = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int index = 0; index < bytes; ++index) out += static_cast<char>(value >> (8 * index) & 0xFF);
        return out;
    };
    return "RIFF" + number(36 + samples, 4) + "WAVEfmt " + number(16, 4) + number(1, 2) + number(1, 2) +
           number(kRate, 4) + number(kRate, 4) + number(1, 2) + number(8, 2) + "data" + number(samples, 4) +
           std::string(samples, '\x80');
}
