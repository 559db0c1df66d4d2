#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

/// The sound device. Nothing is ever read back from it, so the game plays the same with or without one.
class Mixer {
public:
    using Voice = int;
    static constexpr Voice kNoVoice = 0;

    struct Level {
        float volume = 1;
        float pan = 0;  // -1 is left, 1 is right

        bool operator==(const Level&) const = default;
    };

    enum class Mode {
        Once,
        Loop,
        Music,  // loops, and is decoded while it plays; starting one ends the one before
    };

    virtual ~Mixer() = default;

    /// Gives `kNoVoice` when the file cannot be played or every voice is busy.
    virtual Voice Play(const std::filesystem::path& file, Mode mode, Level level) = 0;
    /// A voice that has ended is ignored by both.
    virtual void SetLevel(Voice voice, Level level) = 0;
    virtual void Stop(Voice voice) = 0;

    virtual void SetPaused(bool paused) = 0;
    /// The memory that the sounds held decoded take, in bytes.
    virtual std::size_t DecodedBytes() const { return 0; }
};

/// The machine's default output; null when it has none. Effects are held decoded while they play, and music is
/// decoded a little ahead of the device.
std::unique_ptr<Mixer> OpenDeviceMixer();
