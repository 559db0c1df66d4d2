#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundReader.h"

/// Samples that a decoding thread writes while the device plays them: room for the whole sound, of which the first
/// `decoded` frames are written, which stay as they are. Once `complete`, those are all there will be.
struct GrowingSound {
    explicit GrowingSound(std::size_t frames);

    std::size_t Bytes() const { return room * kMixChannels * sizeof(std::int16_t); }

    std::unique_ptr<std::int16_t[]> samples;
    std::size_t room;
    std::atomic<std::size_t> decoded{0};
    std::atomic<bool> complete{false};
};

/// The voices as the sound device's thread mixes them, in the format of `SoundReader.h`. One thread at a time
/// controls them (the mixer's lock makes sure), while the device's thread mixes: the two share nothing but atomics,
/// so that mixing never waits for the game, never allocates and takes time in proportion to what it mixes.
class VoiceMix {
public:
    static constexpr int kChannelCount = 32;
    /// The longest piece mixed at once; a longer request is mixed in pieces.
    static constexpr std::size_t kPieceFrames = 1024;
    /// How much decoded music waits for the device: about three quarters of a second.
    static constexpr std::size_t kMusicFrames = 1 << 15;

    struct Gains {
        float left = 1;
        float right = 1;
    };
    /// A voice at `level`: its volume, and each speaker's share of it, both within 0 and 1.
    static Gains GainsOf(Mixer::Level level);

    VoiceMix();

    // The controlling thread's side.

    /// A channel on which no voice plays, or -1.
    int FreeChannel() const;
    bool Plays(int channel) const { return !IsFree(channels.at(static_cast<std::size_t>(channel))); }
    /// True once `Stop` has been called for the channel's voice, though the device may not have let go of it yet.
    bool IsStopping(int channel) const;
    /// The channel where `voice` still plays, or -1.
    int ChannelOf(Mixer::Voice voice) const;
    /// Starts `voice` on a free channel, from the first of `samples`, which must stay as they are until the channel is
    /// free again.
    void Start(int channel, Mixer::Voice voice, std::span<const std::int16_t> samples, bool loop, Gains gains);
    /// The same for a sound still being decoded, which must stay until the channel is free again. A voice that reaches
    /// the last frame decoded waits there for the next ones.
    void Start(int channel, Mixer::Voice voice, const GrowingSound& sound, bool loop, Gains gains);
    void SetGains(int channel, Gains gains);
    void Stop(int channel);
    /// Holds every voice and the music where they are, the ones started later included.
    void SetPaused(bool paused) { isPaused.store(paused, std::memory_order_relaxed); }
    void SetMusicVolume(float volume) { musicVolume.store(volume, std::memory_order_relaxed); }

    /// The music is a ring of decoded frames that a decoding thread fills and the device empties. Each piece of music
    /// has a number: the device hears none of the one before once `AskForMusic` has given the next one's.
    void AskForMusic(std::uint32_t piece) { musicAsked.store(piece, std::memory_order_release); }
    /// The decoding thread's side. The piece of music asked for, which the decoder takes on by `TakeOnMusic`: from
    /// then on it writes no frame of the one before, and once the device has let go of those, `MusicSpace` is free.
    std::uint32_t MusicAsked() const { return musicAsked.load(std::memory_order_acquire); }
    void TakeOnMusic(std::uint32_t piece) { musicDecoded.store(piece, std::memory_order_release); }
    /// Where the next frames of the piece taken on go: the room up to the ring's end, empty until the device has let
    /// go of the piece before.
    std::span<std::int16_t> MusicSpace();
    /// Hands the device the first `frames` of `MusicSpace`.
    void AddMusic(std::size_t frames);

    // The device's side.

    /// Fills `samples`, interleaved stereo, with the voices and the music summed, and moves them on.
    void Mix(std::span<std::int16_t> samples);

private:
    /// What the controlling thread gives a channel to play. It writes `start`, then the voice's number in `started`;
    /// it writes neither again until the device has given that number back in `ended`.
    struct Cue {
        const std::int16_t* samples = nullptr;
        std::size_t frames = 0;
        bool loop = false;
        /// Where the frames come from while they are being decoded; null when all `frames` are there.
        const GrowingSound* growing = nullptr;
    };
    struct Channel {
        // Written by the controlling thread.
        Cue start;
        std::atomic<Mixer::Voice> started{Mixer::kNoVoice};
        std::atomic<Mixer::Voice> stopped{Mixer::kNoVoice};
        /// Both gains, packed so that they change together.
        std::atomic<std::uint64_t> gains{0};
        Mixer::Voice voice = Mixer::kNoVoice;  // the controlling thread's last start
        // Written by the device.
        std::atomic<Mixer::Voice> ended{Mixer::kNoVoice};
        Cue playing;
        Mixer::Voice taken = Mixer::kNoVoice;  // the last start seen
        Mixer::Voice heard = Mixer::kNoVoice;  // the voice playing, if any
        std::size_t position = 0;
        Gains heardGains;
    };

    /// Hands a channel the sound it starts; the device's thread takes it up when it next mixes.
    void Begin(int channel, Mixer::Voice voice, Cue cue, Gains gains);
    static bool IsFree(const Channel& channel);
    static void Follow(Channel& channel);
    static void End(Channel& channel);
    static void MixChannel(Channel& channel, std::span<float> into);
    /// False while the music asked for cannot be heard yet.
    bool FollowMusic();
    void MixMusic(std::span<float> into);

    std::array<Channel, kChannelCount> channels;
    std::atomic<bool> isPaused{false};
    std::atomic<float> musicVolume{1};
    std::unique_ptr<std::int16_t[]> music;
    std::atomic<std::uint32_t> musicAsked{0};
    std::atomic<std::uint32_t> musicDecoded{0};
    std::atomic<std::uint32_t> musicHeard{0};
    /// Frames counted since the start, which wrap together: the ring holds what lies between.
    std::atomic<std::size_t> musicWritten{0};
    std::atomic<std::size_t> musicRead{0};
    std::array<float, kPieceFrames * 2> mixed{};
};
