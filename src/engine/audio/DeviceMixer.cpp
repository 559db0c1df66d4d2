#include "engine/audio/DeviceMixer.h"

#include <SDL.h>

#include <pthread.h>
#include <algorithm>
#include <chrono>
#include <limits>

#include "core/Log.h"
#include "engine/audio/SoundReader.h"

namespace {

/// About 23 ms at a time: short enough to follow the game, long enough not to crackle on a busy machine.
constexpr Uint16 kDeviceFrames = 1024;
/// How often the decoder looks at the music while it plays (the ring holds many times as much), and at the effects
/// held, to let go of those that have ended.
constexpr auto kMusicLook = std::chrono::milliseconds(20);
/// How much of an effect is decoded at a time: about 0.09 s, decoded in a fraction of a millisecond.
constexpr std::size_t kEffectPieceFrames = 4096;
/// An effect whose file says it is longer than this is decoded whole before it plays, as long as it turns out to be,
/// rather than given the room that its file asks for.
constexpr std::size_t kLongestRoomFrames = std::size_t{30} * kMixRate;

void WarnAbout(const std::filesystem::path& file) {
    Log::Warning("Cannot play " + file.string() + ": " + SDL_GetError());
}

void FillDevice(void* mixer, Uint8* stream, int bytes) {
    static_cast<DeviceMixer*>(mixer)->Fill(
        {reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
}

}  // namespace

DeviceMixer::DeviceMixer() {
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
    const auto [entry, isNew] = effects.try_emplace(file);
    const Effect& effect = entry->second;
    if (effect.isBroken) return kNoVoice;
    if (effect.sound && effect.sound->decoded.load(std::memory_order_relaxed) > 0) {
        return Start(effect.sound.get(), loop, level, lastVoice + 1) ? ++lastVoice : kNoVoice;
    }
    if (isNew) toOpen.push_back(file);
    waiting.push_back({++lastVoice, file, loop, level});
    wake.notify_one();
    return lastVoice;
}

bool DeviceMixer::Start(const GrowingSound* sound, bool loop, Level level, Voice voice) {
    const int channel = voices.FreeChannel();
    if (!sound || channel < 0) return false;
    voices.Start(channel, voice, *sound, loop, VoiceMix::GainsOf(level));
    channelSounds.at(static_cast<std::size_t>(channel)) = sound;
    return true;
}

void DeviceMixer::Decode() {
    std::unique_lock held(lock);
    while (!ending) {
        LetGoOfUnplayed();
        if (!toOpen.empty()) {
            OpenEffect(held);
            continue;
        }
        if (DecodeEffectPiece(held)) continue;
        held.unlock();
        DecodeMusic();
        held.lock();
        const auto asked = [this] { return ending || !toOpen.empty() || voices.MusicAsked() != decodedPiece; };
        if (music || !effects.empty()) {
            wake.wait_for(held, kMusicLook, asked);
        } else {
            wake.wait(held, asked);
        }
    }
}

void DeviceMixer::OpenEffect(std::unique_lock<std::mutex>& held) {
    const std::filesystem::path file = toOpen.front();
    held.unlock();
    std::unique_ptr<SoundReader> reader = SoundReader::Open(file);
    const std::optional<std::size_t> frames = reader ? reader->Frames() : std::nullopt;
    std::unique_ptr<GrowingSound> sound;
    if (frames && *frames > 0 && *frames <= kLongestRoomFrames) {
        sound = std::make_unique<GrowingSound>(*frames);
    } else if (reader) {
        reader.reset();
        if (const std::optional<std::vector<std::int16_t>> whole = SoundReader::DecodeWhole(file)) {
            sound = std::make_unique<GrowingSound>(whole->size() / kMixChannels);
            std::ranges::copy(*whole, sound->samples.get());
            sound->decoded.store(sound->room, std::memory_order_relaxed);
            sound->complete.store(true, std::memory_order_relaxed);
        }
    }
    if (!sound) WarnAbout(file);
    held.lock();
    toOpen.pop_front();
    Effect& effect = effects[file];
    effect.isBroken = !sound;
    if (sound) decodedBytes += sound->Bytes();
    effect.sound = std::move(sound);
    if (effect.sound && !effect.sound->complete.load(std::memory_order_relaxed)) effect.reader = std::move(reader);
    StartWaiting(file, effect);
}

bool DeviceMixer::DecodeEffectPiece(std::unique_lock<std::mutex>& held) {
    // The one least decoded: a voice that waits for its first piece starts soonest.
    const auto next = std::ranges::min_element(effects, {}, [](const auto& entry) {
        const Effect& effect = entry.second;
        return effect.reader ? effect.sound->decoded.load(std::memory_order_relaxed)
                             : std::numeric_limits<std::size_t>::max();
    });
    if (next == effects.end() || !next->second.reader) return false;
    const std::filesystem::path& file = next->first;
    Effect& effect = next->second;
    GrowingSound& sound = *effect.sound;
    const std::size_t at = sound.decoded.load(std::memory_order_relaxed);
    const std::size_t wanted = std::min(kEffectPieceFrames, sound.room - at) * kMixChannels;
    held.unlock();
    // Only this thread lets go of an effect, so it stays while the lock is not held.
    const std::size_t got = effect.reader->Read({sound.samples.get() + at * kMixChannels, wanted});
    held.lock();
    sound.decoded.store(at + got / kMixChannels, std::memory_order_release);
    if (got < wanted || at * kMixChannels + got == sound.room * kMixChannels) {
        effect.reader.reset();
        sound.complete.store(true, std::memory_order_release);
    }
    if (at == 0 && got == 0) {
        SDL_SetError("no sound in the file");
        WarnAbout(file);
        decodedBytes -= sound.Bytes();
        effect.sound.reset();
        effect.isBroken = true;
    }
    StartWaiting(file, effect);
    return true;
}

void DeviceMixer::StartWaiting(const std::filesystem::path& file, const Effect& effect) {
    const bool canStart = effect.sound && effect.sound->decoded.load(std::memory_order_relaxed) > 0;
    if (!canStart && !effect.isBroken) return;
    for (const Waiting& waits : waiting) {
        if (waits.file == file && canStart) Start(effect.sound.get(), waits.loop, waits.level, waits.voice);
    }
    std::erase_if(waiting, [&file](const Waiting& waits) { return waits.file == file; });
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

bool DeviceMixer::IsPlaying(const GrowingSound* sound) const {
    for (int channel = 0; channel < VoiceMix::kChannelCount; ++channel) {
        if (channelSounds.at(static_cast<std::size_t>(channel)) == sound && voices.Plays(channel)) return true;
    }
    return false;
}

void DeviceMixer::LetGoOfUnplayed() {
    std::erase_if(effects, [this](const auto& entry) {
        const std::filesystem::path& file = entry.first;
        const Effect& effect = entry.second;
        // A file that cannot be played stays known as such, so that it is not tried again and again.
        if (!effect.sound || IsPlaying(effect.sound.get()) ||
            std::ranges::any_of(waiting, [&file](const Waiting& waits) { return waits.file == file; })) {
            return false;
        }
        decodedBytes -= effect.sound->Bytes();
        return true;
    });
}

std::unique_ptr<Mixer> OpenDeviceMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    auto mixer = std::make_unique<DeviceMixer>();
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
