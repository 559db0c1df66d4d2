/*
 * Sums the playing voices and the streamed music into 16-bit stereo for the device, steered from
 * another thread through atomics. Begin publishes a cue by storing a voice number, Follow takes it
 * up at the next Mix, and End hands the number back, which is what makes the channel free again.
 * Music passes through a ring with two running frame counts. A change of piece goes from asked to
 * decoded to heard, so that neither side touches frames the other still uses.
 */
#include "engine/audio/VoiceMix.h"

#include <algorithm>
#include <bit>

#include "engine/audio/SoundReader.h"

static_assert(std::atomic<std::uint64_t>::is_always_lock_free && std::atomic<float>::is_always_lock_free &&
              std::atomic<std::size_t>::is_always_lock_free && std::atomic<Mixer::Voice>::is_always_lock_free);

namespace {

// The left gain goes in the upper 32 bits and the right in the lower: 1.0 and 0.5 give
// 0x3F8000003F000000.
std::uint64_t Pack(VoiceMix::Gains gains) {
    return std::uint64_t{std::bit_cast<std::uint32_t>(gains.left)} << 32 | std::bit_cast<std::uint32_t>(gains.right);
}

VoiceMix::Gains Unpack(std::uint64_t packed) {
    return {std::bit_cast<float>(static_cast<std::uint32_t>(packed >> 32)),
            std::bit_cast<float>(static_cast<std::uint32_t>(packed))};
}

}  // namespace

VoiceMix::Gains VoiceMix::GainsOf(Mixer::Level level) {
    // Full in both speakers in the middle; towards one side, the other speaker fades out.
    const float volume = std::clamp(level.volume, 0.0f, 1.0f);
    // At volume 0.8 and pan 0.5, the left gets 0.8 * 0.5 = 0.4 and the right stays at 0.8, as 1.5
    // is clamped to 1.
    return {volume * std::clamp(1 - level.pan, 0.0f, 1.0f), volume * std::clamp(1 + level.pan, 0.0f, 1.0f)};
}

// The samples start uninitialised, so nothing past `decoded` may be read. The allocation uses the
// parameter because `room` is initialised after `samples`.
GrowingSound::GrowingSound(std::size_t frames)
    : samples(std::make_unique_for_overwrite<std::int16_t[]>(frames * kMixChannels)), room(frames) {}

VoiceMix::VoiceMix() : music(std::make_unique<std::int16_t[]>(kMusicFrames * kMixChannels)) {}

bool VoiceMix::IsFree(const Channel& channel) {
    // The acquire pairs with the release in End: once the number is seen here, the device has
    // finished with the voice's samples and its cue may be overwritten.
    return channel.voice == Mixer::kNoVoice || channel.ended.load(std::memory_order_acquire) == channel.voice;
}

int VoiceMix::FreeChannel() const {
    const auto free = std::ranges::find_if(channels, IsFree);
    return free == channels.end() ? -1 : static_cast<int>(free - channels.begin());
}

int VoiceMix::ChannelOf(Mixer::Voice voice) const {
    if (voice == Mixer::kNoVoice) return -1;
    const auto found =
        std::ranges::find_if(channels, [voice](const Channel& channel) { return channel.voice == voice; });
    // A finished voice keeps its number in the channel until the next start, so a match alone does
    // not mean that it still plays.
    return found == channels.end() || IsFree(*found) ? -1 : static_cast<int>(found - channels.begin());
}

void VoiceMix::Start(int channel, Mixer::Voice voice, std::span<const std::int16_t> samples, bool loop, Gains gains) {
    Begin(channel, voice, {samples.data(), samples.size() / kMixChannels, loop}, gains);
}

void VoiceMix::Start(int channel, Mixer::Voice voice, const GrowingSound& sound, bool loop, Gains gains) {
    Begin(channel, voice, {sound.samples.get(), sound.room, loop, &sound}, gains);
}

void VoiceMix::Begin(int channel, Mixer::Voice voice, Cue cue, Gains gains) {
    Channel& starts = channels.at(static_cast<std::size_t>(channel));
    starts.start = cue;
    starts.gains.store(Pack(gains), std::memory_order_relaxed);
    starts.voice = voice;
    // This store comes last: its release makes the cue and gains visible to Follow, which reads
    // them only after seeing a new number. A number equal to the channel's previous one would go
    // unnoticed.
    starts.started.store(voice, std::memory_order_release);
}

void VoiceMix::SetGains(int channel, Gains gains) {
    channels.at(static_cast<std::size_t>(channel)).gains.store(Pack(gains), std::memory_order_relaxed);
}

void VoiceMix::Stop(int channel) {
    Channel& stops = channels.at(static_cast<std::size_t>(channel));
    // Storing the voice's number instead of a flag means that an old stop cannot silence the
    // channel's next voice.
    stops.stopped.store(stops.voice, std::memory_order_release);
}

bool VoiceMix::IsStopping(int channel) const {
    const Channel& stops = channels.at(static_cast<std::size_t>(channel));
    return stops.voice != Mixer::kNoVoice && stops.stopped.load(std::memory_order_relaxed) == stops.voice;
}

std::span<std::int16_t> VoiceMix::MusicSpace() {
    if (musicHeard.load(std::memory_order_acquire) != musicDecoded.load(std::memory_order_relaxed)) return {};
    const std::size_t written = musicWritten.load(std::memory_order_relaxed);
    // With 30000 frames written and 10000 read, 12768 are free, but only 2768 lie before the
    // ring's end. Those are returned, and the next call goes on from the ring's start.
    const std::size_t free = kMusicFrames - (written - musicRead.load(std::memory_order_acquire));
    const std::size_t at = written % kMusicFrames;
    return {music.get() + at * kMixChannels, std::min(free, kMusicFrames - at) * kMixChannels};
}

void VoiceMix::AddMusic(std::size_t frames) {
    musicWritten.store(musicWritten.load(std::memory_order_relaxed) + frames, std::memory_order_release);
}

void VoiceMix::End(Channel& channel) {
    channel.ended.store(channel.heard, std::memory_order_release);
    channel.heard = Mixer::kNoVoice;
    channel.playing = {};
}

void VoiceMix::Follow(Channel& channel) {
    const Mixer::Voice started = channel.started.load(std::memory_order_acquire);
    // Compared with `taken`, not `heard`: End clears `heard`, so a finished voice would otherwise
    // start over at each mix.
    if (started != channel.taken) {
        channel.taken = started;
        channel.heard = started;
        channel.playing = channel.start;
        channel.position = 0;
        if (channel.playing.frames == 0) End(channel);
    }
    if (channel.heard == Mixer::kNoVoice) return;
    if (channel.stopped.load(std::memory_order_acquire) == channel.heard) {
        End(channel);
        return;
    }
    channel.heardGains = Unpack(channel.gains.load(std::memory_order_relaxed));
}

void VoiceMix::MixChannel(Channel& channel, std::span<float> into) {
    const auto [left, right] = channel.heardGains;
    std::size_t frame = 0;
    const std::size_t frames = into.size() / kMixChannels;
    while (frame < frames && channel.heard != Mixer::kNoVoice) {
        // What is there to play: the whole, or what the decoder has written so far.
        std::size_t length = channel.playing.frames;
        bool isWhole = true;
        if (const GrowingSound* growing = channel.playing.growing) {
            // Must be read before `decoded`. The other way round, the decoder could finish between
            // the two loads, and the voice would end at an outdated count, losing its tail.
            isWhole = growing->complete.load(std::memory_order_acquire);
            length = std::min(length, growing->decoded.load(std::memory_order_acquire));
        }
        const std::size_t count = std::min(frames - frame, length - channel.position);
        const std::int16_t* from = channel.playing.samples + channel.position * kMixChannels;
        float* to = into.data() + frame * kMixChannels;
        for (std::size_t each = 0; each < count; ++each) {
            to[2 * each] += static_cast<float>(from[2 * each]) * left;
            to[2 * each + 1] += static_cast<float>(from[2 * each + 1]) * right;
        }
        frame += count;
        channel.position += count;
        // Either the request is filled, or the decoder is behind; then the rest of the piece gets
        // nothing from this voice, which keeps its position.
        if (channel.position < length || !isWhole) break;
        // A loop of 300 frames fills 1024 as 300, 300, 300 and 124. Without the length check, a
        // looping sound that completed with no frames would spin here forever.
        if (channel.playing.loop && length > 0) {
            channel.position = 0;
        } else {
            End(channel);
        }
    }
}

bool VoiceMix::FollowMusic() {
    const std::uint32_t asked = musicAsked.load(std::memory_order_acquire);
    if (musicHeard.load(std::memory_order_relaxed) == asked) return true;
    // Until the decoder has taken on the new piece, it may still be writing the old one.
    if (musicDecoded.load(std::memory_order_acquire) != asked) return false;
    // Skips whatever the old piece left in the ring. It has to precede the store to `musicHeard`,
    // which lets the decoder write: frames added before the skip would be lost with the old ones.
    musicRead.store(musicWritten.load(std::memory_order_acquire), std::memory_order_release);
    musicHeard.store(asked, std::memory_order_release);
    return true;
}

void VoiceMix::MixMusic(std::span<float> into) {
    const float volume = std::clamp(musicVolume.load(std::memory_order_relaxed), 0.0f, 1.0f);
    std::size_t read = musicRead.load(std::memory_order_relaxed);
    const std::size_t available = musicWritten.load(std::memory_order_acquire) - read;
    // When the decoder falls behind, the frames it lacks are left out of the sum; the device does
    // not wait.
    const std::size_t frames = std::min(available, into.size() / kMixChannels);
    for (std::size_t frame = 0; frame < frames; ++frame, ++read) {
        const std::int16_t* from = music.get() + read % kMusicFrames * kMixChannels;
        into[2 * frame] += static_cast<float>(from[0]) * volume;
        into[2 * frame + 1] += static_cast<float>(from[1]) * volume;
    }
    // Releases the frames only after they have been mixed, since MusicSpace may then offer them
    // for overwriting.
    musicRead.store(read, std::memory_order_release);
}

void VoiceMix::Mix(std::span<std::int16_t> samples) {
    const bool paused = isPaused.load(std::memory_order_relaxed);
    // Done even when paused, so that stopped voices still free their channels and the decoder can
    // fill the ring with a new piece.
    for (Channel& channel : channels) Follow(channel);
    const bool hearsMusic = FollowMusic();
    if (paused) {
        std::ranges::fill(samples, 0);
        return;
    }
    while (!samples.empty()) {
        // A request of 2500 frames is mixed as 1024, 1024 and 452. A lone last sample gives a
        // count of 0 and is silenced below.
        const std::size_t count = std::min(samples.size() / kMixChannels, kPieceFrames) * kMixChannels;
        if (count == 0) {
            std::ranges::fill(samples, 0);
            return;
        }
        const std::span<float> into(mixed.data(), count);
        std::ranges::fill(into, 0.0f);
        for (Channel& channel : channels) {
            if (channel.heard != Mixer::kNoVoice) MixChannel(channel, into);
        }
        if (hearsMusic) MixMusic(into);
        for (std::size_t sample = 0; sample < count; ++sample) {
            // Two voices at 30000 sum to 60000, which becomes 32767. The clamp must come before
            // the cast, as converting a float outside the integer's range is undefined.
            samples[sample] = static_cast<std::int16_t>(std::clamp(into[sample], -32768.0f, 32767.0f));
        }
        samples = samples.subspan(count);
    }
}
