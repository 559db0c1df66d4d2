#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/SharedLibrary.h"

namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;
constexpr int kChannelCount = 32;

int DeviceVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

Uint8 SpeakerGain(float share) {
    return static_cast<Uint8>(std::clamp(share, 0.0f, 1.0f) * SDL_MAX_UINT8);
}

/// The mixing library, opened with the first device mixer rather than at launch, so that the window's first picture
/// does not wait for it and for the decoders that it brings along. Only its headers are used at build time.
struct MixerLibrary {
    static constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";

    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_SetPanning) SetPanning = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_GetChunk) GetChunk = nullptr;
    bool loaded = false;

    MixerLibrary() {
        const SharedLibrary library(kFile);
        if (!library.IsOpen()) return;
        loaded = library.Bind(OpenAudio, "Mix_OpenAudio") && library.Bind(CloseAudio, "Mix_CloseAudio") &&
                 library.Bind(Quit, "Mix_Quit") && library.Bind(Init, "Mix_Init") &&
                 library.Bind(AllocateChannels, "Mix_AllocateChannels") &&
                 library.Bind(VolumeMusic, "Mix_VolumeMusic") && library.Bind(Volume, "Mix_Volume") &&
                 library.Bind(SetPanning, "Mix_SetPanning") && library.Bind(HaltChannel, "Mix_HaltChannel") &&
                 library.Bind(Pause, "Mix_Pause") && library.Bind(PauseMusic, "Mix_PauseMusic") &&
                 library.Bind(Resume, "Mix_Resume") && library.Bind(ResumeMusic, "Mix_ResumeMusic") &&
                 library.Bind(LoadMUS, "Mix_LoadMUS") && library.Bind(FreeMusic, "Mix_FreeMusic") &&
                 library.Bind(PlayMusic, "Mix_PlayMusic") && library.Bind(LoadWAV_RW, "Mix_LoadWAV_RW") &&
                 library.Bind(FreeChunk, "Mix_FreeChunk") && library.Bind(GroupAvailable, "Mix_GroupAvailable") &&
                 library.Bind(PlayChannelTimed, "Mix_PlayChannelTimed") && library.Bind(Playing, "Mix_Playing") &&
                 library.Bind(GetChunk, "Mix_GetChunk");
    }
};

const MixerLibrary& Mix() {
    static const MixerLibrary library;
    return library;
}

/// Effects are decoded on a thread of the mixer's own, so that the first sound of an effect holds up no frame: a voice
/// asked for before its effect is decoded starts once it is, a few milliseconds later.
class DeviceMixer final : public Mixer {
public:
    explicit DeviceMixer(std::size_t decodedBudget) : decodedBudget(decodedBudget) {
        Mix().AllocateChannels(kChannelCount);
        // The decoders' libraries are loaded here, once, rather than by whichever thread first meets their format.
        Mix().Init(MIX_INIT_OGG);
        decoder = std::thread([this] {
            Decode();
            // What SDL kept for this thread, such as its last error, which it frees by itself only for its own threads.
            SDL_TLSCleanup();
        });
    }

    ~DeviceMixer() override {
        {
            const std::scoped_lock held(lock);
            ending = true;
        }
        wake.notify_one();
        decoder.join();
        music.reset();
        chunks.clear();
        Mix().CloseAudio();
        Mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Voice Play(const std::filesystem::path& file, Mode mode, Level level) override {
        return mode == Mode::Music ? PlayMusic(file, level) : PlayChunk(file, mode == Mode::Loop, level);
    }

    void SetLevel(Voice voice, Level level) override {
        if (voice == kNoVoice) return;
        if (voice == musicVoice) Mix().VolumeMusic(DeviceVolume(level.volume));
        const std::scoped_lock held(lock);
        if (const int channel = ChannelOf(voice); channel < kChannelCount) SetChannelLevel(channel, level);
        for (Waiting& waits : waiting) {
            if (waits.voice == voice) waits.level = level;
        }
    }

    void Stop(Voice voice) override {
        if (voice == kNoVoice) return;
        if (voice == musicVoice) music.reset();
        const std::scoped_lock held(lock);
        if (const int channel = ChannelOf(voice); channel < kChannelCount) Mix().HaltChannel(channel);
        std::erase_if(waiting, [voice](const Waiting& waits) { return waits.voice == voice; });
    }

    std::size_t DecodedBytes() const override {
        const std::scoped_lock held(lock);
        return decodedBytes;
    }

    void SetPaused(bool paused) override {
        constexpr int kEveryChannel = -1;
        const std::scoped_lock held(lock);
        isPaused = paused;
        if (paused) {
            Mix().Pause(kEveryChannel);
            Mix().PauseMusic();
        } else {
            Mix().Resume(kEveryChannel);
            Mix().ResumeMusic();
        }
    }

private:
    using Chunk = std::unique_ptr<Mix_Chunk, decltype([](Mix_Chunk* chunk) { Mix().FreeChunk(chunk); })>;
    using Music = std::unique_ptr<Mix_Music, decltype([](Mix_Music* stream) { Mix().FreeMusic(stream); })>;

    static constexpr int kForever = -1;

    Voice PlayMusic(const std::filesystem::path& file, Level level) {
        music.reset(Mix().LoadMUS(file.c_str()));
        Mix().VolumeMusic(DeviceVolume(level.volume));
        if (!music || Mix().PlayMusic(music.get(), kForever) != 0) {
            WarnAbout(file);
            return kNoVoice;
        }
        return musicVoice = ++lastVoice;
    }

    Voice PlayChunk(const std::filesystem::path& file, bool loop, Level level) {
        const std::scoped_lock held(lock);
        if (const auto entry = chunks.find(file); entry != chunks.end()) {
            entry->second.lastUse = ++uses;
            return Start(entry->second.chunk.get(), loop, level, lastVoice + 1) ? ++lastVoice : kNoVoice;
        }
        // An effect stays on the list until it is decoded, so that it is never decoded twice.
        if (std::ranges::find(toDecode, file) == toDecode.end()) toDecode.push_back(file);
        waiting.push_back({++lastVoice, file, loop, level});
        wake.notify_one();
        return lastVoice;
    }

    /// With the lock held. False when there is no sound to play or no voice free.
    bool Start(Mix_Chunk* chunk, bool loop, Level level, Voice voice) {
        constexpr int kAnyGroup = -1;
        const int channel = Mix().GroupAvailable(kAnyGroup);
        if (!chunk || channel < 0) return false;
        SetChannelLevel(channel, level);
        constexpr int kUntilItEnds = -1;
        Mix().PlayChannelTimed(channel, chunk, loop ? kForever : 0, kUntilItEnds);
        // A voice asked for before a pause is paused with the rest, as if it had started before it.
        if (isPaused) Mix().Pause(channel);
        channelVoices[channel] = voice;
        return true;
    }

    struct Decoding {
        Chunk chunk;
        std::uint64_t lastUse = 0;
    };
    /// A voice whose effect is still being decoded.
    struct Waiting {
        Voice voice;
        std::filesystem::path file;
        bool loop;
        Level level;
    };

    /// The decoder's thread: decodes the effects asked for, one by one, and starts the voices that wait for them.
    void Decode() {
        std::unique_lock held(lock);
        while (true) {
            wake.wait(held, [this] { return ending || !toDecode.empty(); });
            if (ending) return;
            const std::filesystem::path file = toDecode.front();
            held.unlock();
            Chunk chunk(Mix().LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1));
            if (!chunk) WarnAbout(file);
            held.lock();
            Decoding& decoded = chunks[file];
            decoded = {std::move(chunk), ++uses};
            decodedBytes += BytesOf(decoded.chunk.get());
            toDecode.pop_front();
            for (const Waiting& waits : waiting) {
                if (waits.file == file) Start(decoded.chunk.get(), waits.loop, waits.level, waits.voice);
            }
            std::erase_if(waiting, [&file](const Waiting& waits) { return waits.file == file; });
            MakeRoom(decoded.chunk.get());
        }
    }

    static std::size_t BytesOf(const Mix_Chunk* chunk) { return chunk ? chunk->alen : 0; }

    static bool IsPlaying(const Mix_Chunk* chunk) {
        for (int channel = 0; channel < kChannelCount; ++channel) {
            if (Mix().Playing(channel) && Mix().GetChunk(channel) == chunk) return true;
        }
        return false;
    }

    /// Lets go of the effects played longest ago, but not of `kept` nor of one that a voice still plays.
    void MakeRoom(const Mix_Chunk* kept) {
        std::vector<decltype(chunks)::iterator> byAge;
        for (auto entry = chunks.begin(); entry != chunks.end(); ++entry) byAge.push_back(entry);
        std::ranges::sort(byAge, {}, [](const auto& entry) { return entry->second.lastUse; });
        for (const auto& entry : byAge) {
            if (decodedBytes <= decodedBudget) return;
            const Mix_Chunk* chunk = entry->second.chunk.get();
            if (chunk == kept || IsPlaying(chunk)) continue;
            decodedBytes -= BytesOf(chunk);
            chunks.erase(entry);
        }
    }

    int ChannelOf(Voice voice) const {
        return static_cast<int>(std::ranges::find(channelVoices, voice) - channelVoices.begin());
    }

    static void SetChannelLevel(int channel, Level level) {
        Mix().Volume(channel, DeviceVolume(level.volume));
        Mix().SetPanning(channel, SpeakerGain(1 - level.pan), SpeakerGain(1 + level.pan));
    }

    static void WarnAbout(const std::filesystem::path& file) {
        Log::Warning("Cannot play " + file.string() + ": " + SDL_GetError());
    }

    /// Guards what the decoder's thread shares: the effects, the voices and every call that starts or changes one.
    mutable std::mutex lock;
    std::condition_variable wake;
    std::deque<std::filesystem::path> toDecode;
    std::vector<Waiting> waiting;
    bool isPaused = false;
    bool ending = false;
    std::map<std::filesystem::path, Decoding> chunks;
    std::size_t decodedBudget;
    std::size_t decodedBytes = 0;
    std::uint64_t uses = 0;
    std::array<Voice, kChannelCount> channelVoices{};
    Music music;
    Voice musicVoice = kNoVoice;
    Voice lastVoice = kNoVoice;
    std::thread decoder;
};

}  // namespace

std::unique_ptr<Mixer> OpenDeviceMixer(std::size_t decodedBudgetBytes) {
    if (!Mix().loaded) {
        Log::Info(std::string("No sound: cannot open ") + MixerLibrary::kFile);
        return nullptr;
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (started && Mix().OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) == 0) {
        return std::make_unique<DeviceMixer>(decodedBudgetBytes);
    }
    Log::Info(std::string("No sound: ") + SDL_GetError());
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}
