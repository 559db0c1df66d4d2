#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/Log.h"
#include "engine/audio/Mixer.h"

// The game's own mixer on SDL's audio device: effects are decoded whole, music is decoded while it plays. A general
// mixing library would bring a dozen codec and synthesiser libraries with it, for the two formats that the game plays.

namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;
constexpr int kChannelCount = 32;
constexpr int kDecodeBytes = 16 << 10;

using Sample = std::int16_t;

/// Sounds as the device takes them: 16-bit stereo frames at the device's rate.
struct Samples {
    std::vector<Sample> frames;  // left and right in turn
    std::size_t FrameCount() const { return frames.size() / kStereo; }
};

struct AudioStreamDeleter {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};
using AudioStream = std::unique_ptr<SDL_AudioStream, AudioStreamDeleter>;

AudioStream StreamFrom(SDL_AudioFormat format, int channels, int rate) {
    return AudioStream(
        SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, kStereo, kSampleRate));
}

/// Moves what the stream has converted onto the end of `out`.
void Drain(SDL_AudioStream* stream, std::vector<Sample>& out) {
    for (int ready = SDL_AudioStreamAvailable(stream); ready > 0; ready = SDL_AudioStreamAvailable(stream)) {
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(ready) / sizeof(Sample));
        const int got = SDL_AudioStreamGet(stream, out.data() + at, ready);
        out.resize(at + static_cast<std::size_t>(std::max(got, 0)) / sizeof(Sample));
        if (got <= 0) return;
    }
}

/// An Ogg Vorbis file, read a piece at a time.
class VorbisFile {
public:
    explicit VorbisFile(const std::filesystem::path& file) {
        opened = ov_fopen(file.c_str(), &handle) == 0;
        if (!opened) return;
        const vorbis_info* info = ov_info(&handle, -1);
        if (!info || info->channels < 1) return;
        stream = StreamFrom(AUDIO_S16SYS, info->channels, static_cast<int>(info->rate));
    }
    ~VorbisFile() {
        if (opened) ov_clear(&handle);
    }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    bool IsOpen() const { return opened && stream; }

    /// Adds the next piece to `out`; false at the end, or when the file is broken.
    bool Decode(std::vector<Sample>& out) {
        std::array<char, kDecodeBytes> buffer{};
        int section = 0;
        constexpr int kLittleEndian = 0;
        constexpr int kSixteenBits = 2;
        constexpr int kSigned = 1;
        const long read = ov_read(&handle, buffer.data(), static_cast<int>(buffer.size()),
                                  SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : kLittleEndian, kSixteenBits, kSigned, &section);
        if (read <= 0) {
            SDL_AudioStreamFlush(stream.get());
            Drain(stream.get(), out);
            return false;
        }
        SDL_AudioStreamPut(stream.get(), buffer.data(), static_cast<int>(read));
        Drain(stream.get(), out);
        return true;
    }

    /// Back to the start, for another time round.
    bool Rewind() {
        SDL_AudioStreamClear(stream.get());
        return ov_pcm_seek(&handle, 0) == 0;
    }

private:
    OggVorbis_File handle{};
    bool opened = false;
    AudioStream stream;
};

std::shared_ptr<const Samples> DecodeWave(const std::filesystem::path& file) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &length)) return nullptr;
    const AudioStream stream = StreamFrom(spec.format, spec.channels, spec.freq);
    auto samples = std::make_shared<Samples>();
    if (stream && SDL_AudioStreamPut(stream.get(), data, static_cast<int>(length)) == 0) {
        SDL_AudioStreamFlush(stream.get());
        Drain(stream.get(), samples->frames);
    }
    SDL_FreeWAV(data);
    return stream ? samples : nullptr;
}

std::shared_ptr<const Samples> DecodeWhole(const std::filesystem::path& file) {
    if (file.extension() != ".ogg") return DecodeWave(file);
    VorbisFile vorbis(file);
    if (!vorbis.IsOpen()) return nullptr;
    auto samples = std::make_shared<Samples>();
    while (vorbis.Decode(samples->frames)) {
    }
    return samples;
}

/// What one voice plays, and how loud on each side.
struct Channel {
    std::shared_ptr<const Samples> sound;
    std::size_t frame = 0;
    bool loop = false;
    float left = 1;
    float right = 1;
    Mixer::Voice voice = Mixer::kNoVoice;
};

/// The music: a stream, or a short file decoded whole, that loops.
struct Music {
    std::unique_ptr<VorbisFile> stream;
    std::shared_ptr<const Samples> whole;
    std::vector<Sample> pending;
    std::size_t next = 0;
    float volume = 1;
    bool ended = false;
};

float Clamped(float share) {
    return std::clamp(share, 0.0f, 1.0f);
}

class DeviceMixer final : public Mixer {
public:
    explicit DeviceMixer(std::size_t decodedBudget) : decodedBudget(decodedBudget) {}

    ~DeviceMixer() override {
        if (device == 0) return;
        // Waits for the audio thread, which then no longer reads what is below.
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    /// False when the machine has no output to play on.
    bool Open() {
        SDL_AudioSpec wanted{.freq = kSampleRate,
                             .format = AUDIO_S16SYS,
                             .channels = kStereo,
                             .samples = kBufferSamples,
                             .callback = Fill,
                             .userdata = this};
        // Anything else that the device plays in, SDL converts to.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device == 0) return false;
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    Voice Play(const std::filesystem::path& file, Mode mode, Level level) override {
        return mode == Mode::Music ? PlayMusic(file, level) : PlayEffect(file, mode == Mode::Loop, level);
    }

    void SetLevel(Voice voice, Level level) override {
        if (voice == kNoVoice) return;
        const Lock lock(device);
        if (voice == musicVoice && music) music->volume = Clamped(level.volume);
        if (Channel* channel = ChannelOf(voice)) SetChannelLevel(*channel, level);
    }

    void Stop(Voice voice) override {
        if (voice == kNoVoice) return;
        std::unique_ptr<Music> ended;
        {
            const Lock lock(device);
            if (voice == musicVoice) ended = std::move(music);
            if (Channel* channel = ChannelOf(voice)) *channel = {};
        }
    }

    std::size_t DecodedBytes() const override { return decodedBytes; }

    void SetPaused(bool paused) override { SDL_PauseAudioDevice(device, paused ? 1 : 0); }

private:
    static void Fill(void* self, Uint8* out, int bytes) {
        static_cast<DeviceMixer*>(self)->Mix(reinterpret_cast<Sample*>(out),
                                             static_cast<std::size_t>(bytes) / sizeof(Sample));
    }

    /// The audio thread mixes while it holds the device; the game's thread changes what plays only while it does.
    class Lock {
    public:
        explicit Lock(SDL_AudioDeviceID device) : device(device) { SDL_LockAudioDevice(device); }
        ~Lock() { SDL_UnlockAudioDevice(device); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SDL_AudioDeviceID device;
    };

    Voice PlayMusic(const std::filesystem::path& file, Level level) {
        auto next = std::make_unique<Music>();
        next->volume = Clamped(level.volume);
        if (file.extension() == ".ogg") {
            next->stream = std::make_unique<VorbisFile>(file);
            if (!next->stream->IsOpen()) next.reset();
        } else if (!(next->whole = DecodeWhole(file))) {
            next.reset();
        }
        std::unique_ptr<Music> before;
        {
            const Lock lock(device);
            before = std::exchange(music, std::move(next));
        }
        if (!music) {
            WarnAbout(file);
            return kNoVoice;
        }
        return musicVoice = ++lastVoice;
    }

    Voice PlayEffect(const std::filesystem::path& file, bool loop, Level level) {
        const std::shared_ptr<const Samples> sound = Decoded(file);
        if (!sound) return kNoVoice;
        const Lock lock(device);
        const auto free = std::ranges::find_if(channels, [](const Channel& channel) { return !channel.sound; });
        if (free == channels.end()) return kNoVoice;
        *free = {.sound = sound, .loop = loop, .voice = ++lastVoice};
        SetChannelLevel(*free, level);
        return free->voice;
    }

    struct Decoding {
        std::shared_ptr<const Samples> sound;
        std::uint64_t lastUse = 0;
    };

    std::shared_ptr<const Samples> Decoded(const std::filesystem::path& file) {
        const auto [entry, isNew] = decoded.try_emplace(file);
        entry->second.lastUse = ++uses;
        if (isNew) {
            entry->second.sound = DecodeWhole(file);
            if (!entry->second.sound) WarnAbout(file);
            decodedBytes += BytesOf(entry->second.sound.get());
            MakeRoom(entry->second.sound.get());
        }
        return entry->second.sound;
    }

    static std::size_t BytesOf(const Samples* sound) { return sound ? sound->frames.size() * sizeof(Sample) : 0; }

    bool IsPlaying(const Samples* sound) {
        const Lock lock(device);
        return std::ranges::any_of(channels, [&](const Channel& channel) { return channel.sound.get() == sound; });
    }

    /// Lets go of the effects played longest ago, but not of `kept` nor of one that a voice still plays.
    void MakeRoom(const Samples* kept) {
        std::vector<decltype(decoded)::iterator> byAge;
        for (auto entry = decoded.begin(); entry != decoded.end(); ++entry) byAge.push_back(entry);
        std::ranges::sort(byAge, {}, [](const auto& entry) { return entry->second.lastUse; });
        for (const auto& entry : byAge) {
            if (decodedBytes <= decodedBudget) return;
            const Samples* sound = entry->second.sound.get();
            if (sound == kept || IsPlaying(sound)) continue;
            decodedBytes -= BytesOf(sound);
            decoded.erase(entry);
        }
    }

    Channel* ChannelOf(Voice voice) {
        const auto found = std::ranges::find(channels, voice, &Channel::voice);
        return found == channels.end() || !found->sound ? nullptr : &*found;
    }

    static void SetChannelLevel(Channel& channel, Level level) {
        const float volume = Clamped(level.volume);
        channel.left = volume * Clamped(1 - level.pan);
        channel.right = volume * Clamped(1 + level.pan);
    }

    static void WarnAbout(const std::filesystem::path& file) { Log::Warning("Cannot play " + file.string()); }

    /// On the audio thread, with the device held.
    void Mix(Sample* out, std::size_t count) {
        mixing.assign(count, 0);
        for (Channel& channel : channels) {
            if (channel.sound) AddEffect(channel, count);
        }
        if (music) AddMusic(*music, count);
        for (std::size_t index = 0; index < count; ++index) {
            out[index] = static_cast<Sample>(std::clamp(mixing[index], -32768.0f, 32767.0f));
        }
    }

    void AddEffect(Channel& channel, std::size_t count) {
        const Samples& sound = *channel.sound;
        for (std::size_t at = 0; at + 1 < count;) {
            if (channel.frame >= sound.FrameCount()) {
                if (!channel.loop || sound.FrameCount() == 0) {
                    channel = {};
                    return;
                }
                channel.frame = 0;
            }
            const std::size_t frames = std::min((count - at) / kStereo, sound.FrameCount() - channel.frame);
            const Sample* from = sound.frames.data() + channel.frame * kStereo;
            for (std::size_t frame = 0; frame < frames; ++frame, at += kStereo) {
                mixing[at] += from[frame * kStereo] * channel.left;
                mixing[at + 1] += from[frame * kStereo + 1] * channel.right;
            }
            channel.frame += frames;
        }
    }

    void AddMusic(Music& playing, std::size_t count) {
        for (std::size_t at = 0; at < count && !playing.ended;) {
            const std::vector<Sample>& source = playing.whole ? playing.whole->frames : playing.pending;
            if (playing.next >= source.size()) {
                if (!Refill(playing)) return;
                continue;
            }
            const std::size_t samples = std::min(count - at, source.size() - playing.next);
            for (std::size_t index = 0; index < samples; ++index)
                mixing[at + index] += source[playing.next + index] * playing.volume;
            at += samples;
            playing.next += samples;
        }
    }

    /// The next samples of the music, from its start again after its end; false when there are none.
    static bool Refill(Music& playing) {
        playing.next = 0;
        if (playing.whole) return !(playing.ended = playing.whole->frames.empty());
        playing.pending.clear();
        bool rewound = false;
        while (playing.pending.empty()) {
            if (playing.stream->Decode(playing.pending)) continue;
            if (!playing.pending.empty()) break;
            // An end right after the start is a file with nothing in it.
            if (rewound || !playing.stream->Rewind()) return !(playing.ended = true);
            rewound = true;
        }
        return true;
    }

    SDL_AudioDeviceID device = 0;
    std::array<Channel, kChannelCount> channels{};
    std::unique_ptr<Music> music;
    std::vector<float> mixing;
    std::map<std::filesystem::path, Decoding> decoded;
    std::size_t decodedBudget;
    std::size_t decodedBytes = 0;
    std::uint64_t uses = 0;
    Voice musicVoice = kNoVoice;
    Voice lastVoice = kNoVoice;
};

}  // namespace

std::unique_ptr<Mixer> OpenDeviceMixer(std::size_t decodedBudgetBytes) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        auto mixer = std::make_unique<DeviceMixer>(decodedBudgetBytes);
        if (mixer->Open()) return mixer;
    }
    Log::Info(std::string("No sound: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}
