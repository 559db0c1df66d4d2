#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/VoiceMix.h"

class SoundReader;

/// The game's own mixer. Effects are decoded whole, on a thread of the mixer's own, so that the first sound of an
/// effect holds up no frame: a voice asked for before its effect is decoded starts once it is, a few milliseconds
/// later. The same thread decodes the music a little ahead of the device.
class DeviceMixer final : public Mixer {
public:
    explicit DeviceMixer(std::size_t decodedBudget);
    /// Closes the device, if `PlayOn` gave one.
    ~DeviceMixer() override;

    /// Plays on an open device, which calls `Fill` from its own thread from now on, and is closed with the mixer.
    void PlayOn(std::uint32_t device);
    /// Fills `samples`, interleaved stereo at `kMixRate`, with what plays next. A device's thread calls it, or a test.
    void Fill(std::span<std::int16_t> samples) { voices.Mix(samples); }

    Voice Play(const std::filesystem::path& file, Mode mode, Level level) override;
    void SetLevel(Voice voice, Level level) override;
    void Stop(Voice voice) override;
    void SetPaused(bool paused) override { voices.SetPaused(paused); }
    std::size_t DecodedBytes() const override;

private:
    using Sound = std::vector<std::int16_t>;

    struct Decoded {
        std::unique_ptr<const Sound> sound;  // null when the file could not be decoded
        std::uint64_t lastUse = 0;
    };
    /// A voice whose effect is still being decoded.
    struct Waiting {
        Voice voice;
        std::filesystem::path file;
        bool loop;
        Level level;
    };

    Voice PlayMusic(const std::filesystem::path& file, Level level);
    Voice PlayEffect(const std::filesystem::path& file, bool loop, Level level);
    /// With the lock held. False when there is no sound to play or no voice free.
    bool Start(const Sound* sound, bool loop, Level level, Voice voice);
    /// The decoder's thread.
    void Decode();
    void DecodeEffect(std::unique_lock<std::mutex>& held);
    /// Without the lock held: takes on the music asked for last, and decodes it until the ring is full.
    void DecodeMusic();
    /// Whether a voice plays the sound; with `evenStopped`, also whether the device may still be reading it.
    bool IsPlaying(const Sound* sound, bool evenStopped) const;
    /// Lets go of the effects played longest ago, but not of `kept` nor of one that a voice still plays.
    void MakeRoom(const Sound* kept);
    /// Frees the effects let go of once the device no longer reads them.
    void FreeRetired();

    VoiceMix voices;
    std::uint32_t device = 0;

    /// Guards what the decoder's thread shares: the effects, the voices and every call that starts or changes one.
    mutable std::mutex lock;
    std::condition_variable wake;
    std::deque<std::filesystem::path> toDecode;
    std::vector<Waiting> waiting;
    bool ending = false;
    std::map<std::filesystem::path, Decoded> effects;
    /// Effects let go of while the device may still be reading them: the voices that played them have just stopped.
    std::vector<std::unique_ptr<const Sound>> retired;
    std::size_t decodedBudget;
    std::size_t decodedBytes = 0;
    std::uint64_t uses = 0;
    std::array<const Sound*, VoiceMix::kChannelCount> channelSounds{};
    Voice lastVoice = kNoVoice;
    Voice musicVoice = kNoVoice;
    /// The music asked for last, until the decoder's thread takes it.
    std::unique_ptr<SoundReader> nextMusic;
    std::uint32_t musicPiece = 0;

    // The decoder's thread's own.
    std::unique_ptr<SoundReader> music;
    std::uint32_t decodedPiece = 0;
    std::thread decoder;
};
