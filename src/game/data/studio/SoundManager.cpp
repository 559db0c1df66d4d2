/*
 * Plays the studio framework's sounds on named channels, each with its own audio source on a child
 * object. The Play forms load a clip through ResourceManager and meet in PlayClip, which decides
 * whether to refuse it, replace the channel's clip or layer a one-shot over it. Looping channels
 * then fade in through a routine kept by type in m_Fades, which climbs to CACHE_VOLUME, the level
 * SetVolume last stored. Channels must be added before use, since calls for an unknown type do
 * nothing or return an empty result.
 */
#include "game/data/studio/SoundManager.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "game/data/studio/ResourceManager.h"

REGISTER_COMPONENT(Vantreole::SoundManager);

namespace Vantreole {

namespace {

/// Where a fade starts, so that its first frame is already heard.
constexpr float kFADE_START = 0.01f;

}  // namespace

void SoundManager::AddChannel(std::string type, std::string bundleName, bool isLoop, std::string_view folderPath,
                              std::string_view fileExtention, float curVolumn, float maxVolume) {
    SceneObject& child = SceneObject::Create(type, &Object());
    AudioSource& source = child.Add<AudioSource>();
    source.loop = isLoop;
    m_ListOfSoundData.push_back({.MAX_VOLUME = maxVolume,
                                 .FOLDER_PATH = std::string(folderPath),
                                 .FILE_EXTENSION = std::string(fileExtention),
                                 .TYPE = std::move(type),
                                 .BUNDLE_NAME = std::move(bundleName),
                                 .AUDIO_SOURCE = source});
    // Goes through SetVolume so that CACHE_VOLUME is filled as well; type has been moved from by
    // now, hence the stored TYPE.
    SetVolume(m_ListOfSoundData.back().TYPE, curVolumn);
}

// Gives the first channel of that type, or null. The pointer leads into the vector, so adding a
// channel or disposing the manager can invalidate it.
SoundData* SoundManager::Find(std::string_view type) {
    const auto found = std::ranges::find(m_ListOfSoundData, type, &SoundData::TYPE);
    return found == m_ListOfSoundData.end() ? nullptr : &*found;
}

const SoundData* SoundManager::Find(std::string_view type) const {
    return const_cast<SoundManager*>(this)->Find(type);
}

const SoundData* SoundManager::Channel(const MemberName& audioType) const {
    return Find(audioType.text);
}

// Volumes

void SoundManager::SetVolume(const MemberName& audioType, float volume) {
    SoundData* channel = Find(audioType.text);
    if (!channel || !channel->AUDIO_SOURCE) return;
    // The given volume is a share of the channel's top: 0.5 with a MAX_VOLUME of 0.8 sets the
    // source to 0.4. A running fade takes up the new cached level on its next step.
    channel->AUDIO_SOURCE->volume = channel->MAX_VOLUME * volume;
    channel->CACHE_VOLUME = channel->AUDIO_SOURCE->volume;
}

void SoundManager::SetVolume(float volume) {
    for (const SoundData& channel : m_ListOfSoundData) SetVolume(channel.TYPE, volume);
}

float SoundManager::GetVolume(const MemberName& audioType) const {
    const SoundData* channel = Find(audioType.text);
    // The test for a top of 0 also avoids a division by zero. During a fade the result is the
    // level reached so far, not the one set.
    if (!channel || !channel->AUDIO_SOURCE || channel->MAX_VOLUME == 0) return 0;
    return channel->AUDIO_SOURCE->volume / channel->MAX_VOLUME;
}

// Playing

std::string SoundManager::FileInFolder(std::string_view type, std::string_view fileName) const {
    const SoundData* channel = Find(type);
    std::string folder = channel ? channel->FOLDER_PATH : "";
    // Adds the slash only where it is needed: "bgm" and "bgm/" both give "bgm/title", and an empty
    // folder gives just "title".
    if (!folder.empty() && !folder.ends_with('/')) folder += '/';
    return folder + std::string(fileName);
}

std::string SoundManager::ExtensionOf(std::string_view type) const {
    const SoundData* channel = Find(type);
    const std::string extension = channel ? channel->FILE_EXTENSION : "";
    return extension.starts_with('.') ? extension : "." + extension;
}

float SoundManager::PlayFromContent(const std::string& type, const std::string& fileName, bool isPlayOneShot) {
    SoundData* channel = Find(type);
    if (!channel) return 0;
    return PlayClip(*channel, ResourceManager::LoadResource<AudioClip>(FileInFolder(type, fileName)), fileName,
                    isPlayOneShot, false);
}

float SoundManager::PlayFromBundle(const std::string& type, const std::string& bundle, std::string path,
                                   std::string extension, bool isPlayOneShot, bool ignoreSameClip,
                                   const std::string& fileName) {
    SoundData* channel = Find(type);
    if (!channel) return 0;
    return PlayClip(*channel, ResourceManager::LoadBundle<AudioClip>(bundle, path, extension), fileName, isPlayOneShot,
                    ignoreSameClip);
}

float SoundManager::PlayBackFrom(const std::string& type, const std::string& bundle, bool isPlayOneShot) {
    const SoundData* channel = Find(type);
    if (!channel || channel->PREV_FILE_NAME.empty()) return 0;
    // A copy is needed because PlayClip overwrites PREV_FILE_NAME before it stores the new name.
    // After A and then B, this plays A and remembers B, so repeated calls alternate between the
    // two.
    const std::string previous = channel->PREV_FILE_NAME;
    return PlayFromBundle(type, bundle, FileInFolder(type, previous), ExtensionOf(type), isPlayOneShot, false,
                          previous);
}

float SoundManager::PlayClip(SoundData& channel, const AudioClip& clip, const std::string& fileName, bool isPlayOneShot,
                             bool ignoreSameClip) {
    AudioSource* source = channel.AUDIO_SOURCE.Get();
    // A channel at volume 0 starts nothing, and its current clip and names stay as they were.
    if (!clip || !source || source->volume <= 0) return 0;
    // Sameness goes by the name asked for, not by the clip. Stop clears both, so a stopped file
    // can be started again.
    const bool sameClip = source->clip && channel.CURRENT_FILE_NAME == fileName;
    // A looping channel asked for its current file carries on without a restart or a new fade,
    // whatever ignoreSameClip says.
    if (source->loop && sameClip) return 0;
    // A looping channel always replaces its clip, even when a one-shot is asked for.
    if (source->loop || !isPlayOneShot) {
        if (source->clip) {
            if (ignoreSameClip && sameClip) return 0;
            // Recorded only when a clip is being replaced, so after Stop the older previous name
            // is kept.
            channel.PREV_FILE_NAME = channel.CURRENT_FILE_NAME;
        }
        source->clip = clip;
        channel.CURRENT_FILE_NAME = fileName;
        channel.IS_PAUSED = false;
        source->mute = false;
        source->Play();
        if (source->loop) m_Fades[channel.TYPE] = StartRoutine(FadeIn(channel.TYPE));
    } else {
        // A one-shot leaves the channel's clip and its current and previous names alone, so
        // PlayBack does not see it.
        source->PlayOneShot(clip);
    }
    return clip.Length();
}

// The type is held by value because the routine runs on over many frames.
Routine SoundManager::FadeIn(std::string type) {
    // An earlier fade of the channel is stopped first, as two would both write the volume.
    if (const auto running = m_Fades.find(type); running != m_Fades.end()) running->second.Stop();
    SoundData* channel = Find(type);
    if (!channel || !channel->AUDIO_SOURCE) co_return;
    channel->AUDIO_SOURCE->volume = 0;
    for (float elapsed = kFADE_START; elapsed < kFADE_DURATION; elapsed += Time::UnscaledDelta()) {
        // Looked up again after each wait, because channels may have been added or cleared
        // meanwhile and the old pointer would dangle.
        channel = Find(type);
        if (!channel || !channel->AUDIO_SOURCE) co_return;
        // With a cached volume of 0.8 and a fade of 2 seconds, the first step gives 0.004 and the
        // one at 1 second gives 0.4.
        channel->AUDIO_SOURCE->volume =
            std::min(channel->CACHE_VOLUME, channel->CACHE_VOLUME * elapsed / kFADE_DURATION);
        co_await NextFrame{};
    }
    channel = Find(type);
    // The loop ends short of the full level, so the exact cached volume is set here.
    if (channel && channel->AUDIO_SOURCE) channel->AUDIO_SOURCE->volume = channel->CACHE_VOLUME;
}

// Channels

void SoundManager::Stop(const MemberName& audioType) {
    SoundData* channel = Find(audioType.text);
    if (!channel || !channel->AUDIO_SOURCE) return;
    channel->AUDIO_SOURCE->clip = {};
    channel->CURRENT_FILE_NAME.clear();
    channel->IS_PAUSED = false;
    channel->AUDIO_SOURCE->mute = false;
    channel->AUDIO_SOURCE->Stop();
}

void SoundManager::Stop() {
    for (const SoundData& channel : m_ListOfSoundData) Stop(channel.TYPE);
}

void SoundManager::Pause(const MemberName& audioType) {
    SoundData* channel = Find(audioType.text);
    if (!channel || !channel->AUDIO_SOURCE) return;
    if (IsPlaying(audioType)) {
        // The voice goes on unheard, so that unpausing picks the music up where it would be.
        channel->IS_PAUSED = true;
        channel->AUDIO_SOURCE->mute = true;
    } else if (!channel->IS_PAUSED) {
        channel->AUDIO_SOURCE->clip = {};
        channel->CURRENT_FILE_NAME.clear();
    }
}

void SoundManager::Pause() {
    for (const SoundData& channel : m_ListOfSoundData) Pause(channel.TYPE);
}

void SoundManager::UnPause(const MemberName& audioType) {
    SoundData* channel = Find(audioType.text);
    // Only a channel held by Pause is unmuted; its source is not started anew.
    if (!channel || !channel->AUDIO_SOURCE || !channel->IS_PAUSED) return;
    channel->IS_PAUSED = false;
    channel->AUDIO_SOURCE->mute = false;
}

void SoundManager::Resume(const MemberName& audioType) {
    SoundData* channel = Find(audioType.text);
    // IsPlaying is false for a paused channel, so Resume also lifts a pause, and calls Play on the
    // source where UnPause only unmutes it.
    if (!channel || !channel->AUDIO_SOURCE || IsPlaying(audioType)) return;
    channel->IS_PAUSED = false;
    channel->AUDIO_SOURCE->mute = false;
    channel->AUDIO_SOURCE->Play();
}

void SoundManager::Resume() {
    for (const SoundData& channel : m_ListOfSoundData) Resume(channel.TYPE);
}

bool SoundManager::IsPlaying(const MemberName& audioType) const {
    const SoundData* channel = Find(audioType.text);
    return channel && channel->AUDIO_SOURCE && !channel->IS_PAUSED && channel->AUDIO_SOURCE->IsPlaying();
}

std::string SoundManager::GetBundleName(const MemberName& audioType) const {
    const SoundData* channel = Find(audioType.text);
    return channel ? channel->BUNDLE_NAME : "";
}

void SoundManager::DisposeObject() {
    for (SoundData& channel : m_ListOfSoundData) {
        if (channel.AUDIO_SOURCE) channel.AUDIO_SOURCE->clip = {};
    }
    // Fades are stopped before the channels they write to are cleared.
    for (auto& [type, fade] : m_Fades) fade.Stop();
    m_Fades.clear();
    m_ListOfSoundData.clear();
    SingletonGameObject::DisposeObject();
}

}  // namespace Vantreole
