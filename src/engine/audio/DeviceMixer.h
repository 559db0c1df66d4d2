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

/// The game's own mixer. Effects are decoded on a thread of the mixer's own, so that no sound holds up a frame, and
/// only while they play: a voice starts once the first piece of its effect is decoded, a millisecond or so later, and
/// the decoder keeps ahead of it. An effect is held decoded while a voice plays it, and let go of once none does. The
/// same thread decodes the music a little ahead of the device.
class DeviceMixer final : public Mixer {
public:
    DeviceMixer();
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
    struct Effect {
        /// Null until the decoder has opened the file, and for good when it cannot be played.
        std::unique_ptr<GrowingSound> sound;
        /// While the rest of the sound is being decoded.
        std::unique_ptr<SoundReader> reader;
        bool isBroken = false;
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
    bool Start(const GrowingSound* sound, bool loop, Level level, Voice voice);
    /// The decoder's thread, which alone lets go of effects: it writes into them without the lock.
    void Decode();
    void OpenEffect(std::unique_lock<std::mutex>& held);
    /// Decodes the next piece of the effect least decoded; false when every one is whole.
    bool DecodeEffectPiece(std::unique_lock<std::mutex>& held);
    /// Starts the voices that wait for a file's effect, once it has something to play, or forgets them if it never
    /// will.
    void StartWaiting(const std::filesystem::path& file, const Effect& effect);
    /// Without the lock held: takes on the music asked for last, and decodes it until the ring is full.
    void DecodeMusic();
    /// Whether a voice plays the sound, or the device may still be reading it.
    bool IsPlaying(const GrowingSound* sound) const;
    /// Lets go of the effects that no voice plays or waits for.
    void LetGoOfUnplayed();

    VoiceMix voices;
    std::uint32_t device = 0;

    /// Guards what the decoder's thread shares: the effects, the voices and every call that starts or changes one.
    mutable std::mutex lock;
    std::condition_variable wake;
    /// Files asked for whose effects the decoder has not opened yet.
    std::deque<std::filesystem::path> toOpen;
    std::vector<Waiting> waiting;
    bool ending = false;
    std::map<std::filesystem::path, Effect> effects;
    std::size_t decodedBytes = 0;
    std::array<const GrowingSound*, VoiceMix::kChannelCount> channelSounds{};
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
