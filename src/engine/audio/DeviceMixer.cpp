#include "engine/audio/DeviceMixer.h"

#include <SDL.h>

#include <pthread.h>
#include <algorithm>
#include <chrono>

#include "core/Log.h"
#include "engine/audio/SoundReader.h"

namespace {

/// About 23 ms at a time: short enough to follow the game, long enough not to crackle on a busy machine.
constexpr Uint16 kDeviceFrames = 1024;
/// How often the decoder looks at the music while it plays (the ring holds many times as much), and at effects let go
/// of while the device was still reading them.
constexpr auto kMusicLook = std::chrono::milliseconds(20);

void WarnAbout(const std::filesystem::path& file) {
    Log::Warning("Cannot play " + file.string() + ": " + SDL_GetError());
}

void FillDevice(void* mixer, Uint8* stream, int bytes) {
    static_cast<DeviceMixer*>(mixer)->Fill(
        {reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
}

}  // namespace

DeviceMixer::DeviceMixer(std::size_t decodedBudget) : decodedBudget(decodedBudget) {
    decoder = std::thread([this] {
        pthread_setname_np(pthread_self(), "sound-decoder");
        Decode();
        // What SDL kept for this thread, such as its last error, which it frees by itself only for its own threads.
        SDL_TLSCleanup();
    });
}

DeviceMixer::~DeviceMixer() {
    if (device != 0) SDL_CloseAudioDevice(device);
    {
        const std::scoped_lock held(lock);
        ending = true;
    }
    wake.notify_one();
    decoder.join();
    if (device != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DeviceMixer::PlayOn(std::uint32_t opened) {
    device = opened;
}

Mixer::Voice DeviceMixer::Play(const std::filesystem::path& file, Mode mode, Level level) {
    return mode == Mode::Music ? PlayMusic(file, level) : PlayEffect(file, mode == Mode::Loop, level);
}

void DeviceMixer::SetLevel(Voice voice, Level level) {
    if (voice == kNoVoice) return;
    const std::scoped_lock held(lock);
    if (voice == musicVoice) voices.SetMusicVolume(level.volume);
    if (const int channel = voices.ChannelOf(voice); channel >= 0) voices.SetGains(channel, VoiceMix::GainsOf(level));
    for (Waiting& waits : waiting) {
        if (waits.voice == voice) waits.level = level;
    }
}

void DeviceMixer::Stop(Voice voice) {
    if (voice == kNoVoice) return;
    const std::scoped_lock held(lock);
    if (voice == musicVoice) {
        nextMusic.reset();
        voices.AskForMusic(++musicPiece);
        musicVoice = kNoVoice;
        wake.notify_one();
    }
    if (const int channel = voices.ChannelOf(voice); channel >= 0) voices.Stop(channel);
    std::erase_if(waiting, [voice](const Waiting& waits) { return waits.voice == voice; });
}

std::size_t DeviceMixer::DecodedBytes() const {
    const std::scoped_lock held(lock);
    return decodedBytes;
}

Mixer::Voice DeviceMixer::PlayMusic(const std::filesystem::path& file, Level level) {
    // Only the headers are read here; the decoder's thread decodes the rest while it plays.
    std::unique_ptr<SoundReader> reader = SoundReader::Open(file);
    if (!reader) WarnAbout(file);
    const std::scoped_lock held(lock);
    // Even one that cannot be played ends the music before it.
    nextMusic = std::move(reader);
    voices.SetMusicVolume(level.volume);
    voices.AskForMusic(++musicPiece);
    wake.notify_one();
    musicVoice = nextMusic ? ++lastVoice : kNoVoice;
    return musicVoice;
}

Mixer::Voice DeviceMixer::PlayEffect(const std::filesystem::path& file, bool loop, Level level) {
    const std::scoped_lock held(lock);
    if (const auto entry = effects.find(file); entry != effects.end()) {
        entry->second.lastUse = ++uses;
        return Start(entry->second.sound.get(), loop, level, lastVoice + 1) ? ++lastVoice : kNoVoice;
    }
    // An effect stays on the list until it is decoded, so that it is never decoded twice.
    if (std::ranges::find(toDecode, file) == toDecode.end()) toDecode.push_back(file);
    waiting.push_back({++lastVoice, file, loop, level});
    wake.notify_one();
    return lastVoice;
}

bool DeviceMixer::Start(const Sound* sound, bool loop, Level level, Voice voice) {
    const int channel = voices.FreeChannel();
    if (!sound || channel < 0) return false;
    voices.Start(channel, voice, *sound, loop, VoiceMix::GainsOf(level));
    channelSounds.at(static_cast<std::size_t>(channel)) = sound;
    return true;
}

void DeviceMixer::Decode() {
    std::unique_lock held(lock);
    while (!ending) {
        FreeRetired();
        if (!toDecode.empty()) {
            DecodeEffect(held);
            continue;
        }
        held.unlock();
        DecodeMusic();
        held.lock();
        const auto asked = [this] { return ending || !toDecode.empty() || voices.MusicAsked() != decodedPiece; };
        if (music || !retired.empty()) {
            wake.wait_for(held, kMusicLook, asked);
        } else {
            wake.wait(held, asked);
        }
    }
}

void DeviceMixer::DecodeEffect(std::unique_lock<std::mutex>& held) {
    const std::filesystem::path file = toDecode.front();
    held.unlock();
    std::optional<Sound> samples = SoundReader::DecodeWhole(file);
    if (!samples) WarnAbout(file);
    held.lock();
    Decoded& decoded = effects[file];
    decoded = {samples ? std::make_unique<const Sound>(std::move(*samples)) : nullptr, ++uses};
    if (decoded.sound) decodedBytes += decoded.sound->size() * sizeof(std::int16_t);
    toDecode.pop_front();
    for (const Waiting& waits : waiting) {
        if (waits.file == file) Start(decoded.sound.get(), waits.loop, waits.level, waits.voice);
    }
    std::erase_if(waiting, [&file](const Waiting& waits) { return waits.file == file; });
    MakeRoom(decoded.sound.get());
}

void DeviceMixer::DecodeMusic() {
    if (voices.MusicAsked() != decodedPiece) {
        std::unique_ptr<SoundReader> taken;
        {
            const std::scoped_lock held(lock);
            taken = std::move(nextMusic);
            decodedPiece = musicPiece;
        }
        music = std::move(taken);
        voices.TakeOnMusic(decodedPiece);
    }
    // A piece that gives no sound from its beginning would loop forever without playing.
    bool atBeginning = false;
    while (music) {
        const std::span<std::int16_t> space = voices.MusicSpace();
        if (space.size() < kMixChannels) return;
        const std::size_t got = music->Read(space);
        if (got > 0) {
            atBeginning = false;
            voices.AddMusic(got / kMixChannels);
        } else if (atBeginning || !music->Rewind()) {
            Log::Warning("The music stopped: it cannot be read again from its beginning");
            music.reset();
        } else {
            atBeginning = true;
        }
    }
}

bool DeviceMixer::IsPlaying(const Sound* sound, bool evenStopped) const {
    for (int channel = 0; channel < VoiceMix::kChannelCount; ++channel) {
        if (channelSounds.at(static_cast<std::size_t>(channel)) == sound && voices.Plays(channel) &&
            (evenStopped || !voices.IsStopping(channel))) {
            return true;
        }
    }
    return false;
}

void DeviceMixer::FreeRetired() {
    std::erase_if(retired, [this](const auto& sound) { return !IsPlaying(sound.get(), true); });
}

void DeviceMixer::MakeRoom(const Sound* kept) {
    std::vector<decltype(effects)::iterator> byAge;
    for (auto entry = effects.begin(); entry != effects.end(); ++entry) byAge.push_back(entry);
    std::ranges::sort(byAge, {}, [](const auto& entry) { return entry->second.lastUse; });
    for (const auto& entry : byAge) {
        if (decodedBytes <= decodedBudget) return;
        const Sound* sound = entry->second.sound.get();
        if (sound == kept || IsPlaying(sound, false)) continue;
        decodedBytes -= sound ? sound->size() * sizeof(std::int16_t) : 0;
        if (IsPlaying(sound, true)) retired.push_back(std::move(entry->second.sound));
        effects.erase(entry);
    }
}

std::unique_ptr<Mixer> OpenDeviceMixer(std::size_t decodedBudgetBytes) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    auto mixer = std::make_unique<DeviceMixer>(decodedBudgetBytes);
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kMixChannels;
    wanted.samples = kDeviceFrames;
    wanted.callback = FillDevice;
    wanted.userdata = mixer.get();
    // SDL converts, if the device wants another format, rather than the mixer.
    constexpr int kNoChanges = 0;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, kNoChanges);
    if (device == 0) {
        Log::Info(std::string("No sound: ") + SDL_GetError());
        mixer.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer->PlayOn(device);
    constexpr int kPlay = 0;
    SDL_PauseAudioDevice(device, kPlay);
    return mixer;
}
