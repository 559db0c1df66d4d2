#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

/// What the mixer plays: interleaved stereo samples of 16 bits, at this rate.
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

/// A sound file, OGG or WAV, read in the mixer's format and decoded as it is read, so that music streams.
class SoundReader {
public:
    /// Null, with the reason in `SDL_GetError`, when the file cannot be read as a sound.
    static std::unique_ptr<SoundReader> Open(const std::filesystem::path& file);
    /// All of the file, in the mixer's format; none, with the reason in `SDL_GetError`, when it cannot be read.
    static std::optional<std::vector<std::int16_t>> DecodeWhole(const std::filesystem::path& file);

    virtual ~SoundReader() = default;

    /// Fills `samples` from where the last read ended; fewer than asked for only at the end of the sound. A frame of
    /// both speakers at a time, so an odd last sample is left alone.
    virtual std::size_t Read(std::span<std::int16_t> samples) = 0;
    /// Back to the beginning. False when the file cannot seek.
    virtual bool Rewind() = 0;
    /// How many frames the whole sound gives, as its file tells: none when it does not. A file cut short gives fewer.
    virtual std::optional<std::size_t> Frames() = 0;
};
