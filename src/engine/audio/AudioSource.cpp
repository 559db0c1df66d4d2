/*
 * Keeps a list of the sounds an object has started, each with its voice, last level sent and end
 * time. `Play`, `PlayOneShot` and `Stop` change the list, and `OnLateFrame` drops what has ended
 * and sends changed levels to the mixer. End times come from clip lengths, so the list works
 * without a mixer too.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(AudioSource);

namespace {

// Decoding a longer loop before it starts would stall a frame.
constexpr float kShortestMusicSeconds = 5;
// A sound at the edge of hearing is still faintly in the far ear.
constexpr float kWidestPan = 0.8f;

void Silence(Mixer::Voice voice) {
    if (Mixer* mixer = Audio::Get().Output()) mixer->Stop(voice);
}

}  // namespace

void AudioSource::Describe(Fields& fields) {
    fields.Value("clip", clip);
    fields.Value("volume", volume);
    fields.Value("loop", loop);
    fields.Value("mute", mute);
    fields.Value("spatial-blend", spatialBlend);
    fields.Value("min-distance", minDistance);
    fields.Value("max-distance", maxDistance);
}

void AudioSource::Play() {
    // One-shots stay in the list and play on; only the earlier `Play` is cut off.
    std::erase_if(sounds, [](const Sound& sound) {
        if (!sound.isOneShot) Silence(sound.voice);
        return !sound.isOneShot;
    });
    const Mixer::Mode looped = clip.Length() >= kShortestMusicSeconds ? Mixer::Mode::Music : Mixer::Mode::Loop;
    Start(clip, loop ? looped : Mixer::Mode::Once, false);
}

void AudioSource::PlayOneShot(const AudioClip& shot) {
    Start(shot, Mixer::Mode::Once, true);
}

void AudioSource::Stop() {
    // The list is emptied as well, so `IsPlaying` is false at once.
    for (const Sound& sound : std::exchange(sounds, {})) Silence(sound.voice);
}

bool AudioSource::IsPlaying() const {
    return std::ranges::any_of(sounds, [](const Sound& sound) { return sound.endsAt > Time::Unscaled(); });
}

void AudioSource::OnLateFrame() {
    if (sounds.empty()) return;
    // Comes before the mixer check, so that sounds also end when there is no device.
    std::erase_if(sounds, [](const Sound& sound) { return sound.endsAt <= Time::Unscaled(); });
    Mixer* mixer = Audio::Get().Output();
    if (!mixer) return;
    const Mixer::Level now = CurrentLevel();
    for (Sound& sound : sounds) {
        // Stores the new level and compares the old one, so the mixer is called only on a change.
        if (std::exchange(sound.level, now) != now) mixer->SetLevel(sound.voice, now);
    }
}

void AudioSource::Start(const AudioClip& what, Mixer::Mode mode, bool isOneShot) {
    if (!what || !IsRunning()) return;
    Mixer* mixer = Audio::Get().Output();
    const Mixer::Level level = CurrentLevel();
    // A loop never expires; only `Play` or `Stop` removes it.
    const double seconds = mode == Mixer::Mode::Once ? what.Length() : std::numeric_limits<double>::infinity();
    sounds.push_back({.voice = mixer ? mixer->Play(what.File(), mode, level) : Mixer::kNoVoice,
                      .level = level,
                      .endsAt = Time::Unscaled() + seconds,
                      .isOneShot = isOneShot});
}

Mixer::Level AudioSource::CurrentLevel() const {
    if (mute) return {.volume = 0};
    const AudioListener* listener = Audio::Get().listener.Get();
    // The last test also keeps the division below from having a zero divisor.
    if (spatialBlend <= 0 || !listener || maxDistance <= minDistance) return {.volume = volume};

    const Vec2 offset = Object().Position() - listener->Object().Position();
    // With distances 4 and 14, a sound 9 units away gives (14 - 9) / 10 = 0.5; at a blend of 0.5
    // the volume is then scaled by 0.75.
    const float nearness = std::clamp((maxDistance - Length(offset)) / (maxDistance - minDistance), 0.0f, 1.0f);
    const float side = std::clamp(offset.x / maxDistance, -1.0f, 1.0f);
    return {.volume = volume * std::lerp(1.0f, nearness, spatialBlend), .pan = side * kWidestPan * spatialBlend};
}
