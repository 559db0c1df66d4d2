#pragma once

#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Lifetime.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Routine.h"
#include "game/data/studio/StudioAssets.h"
#include "game/frame/SingletonGameObject.h"

class AudioSource;

namespace Vantreole {

/// One channel of the sound manager, found by its type.
struct SoundData {
    float MAX_VOLUME = 1;
    std::string FOLDER_PATH;
    std::string FILE_EXTENSION;
    std::string TYPE;
    std::string BUNDLE_NAME;
    Ref<AudioSource> AUDIO_SOURCE;
    /// The volume last set, before the channel's top.
    float CACHE_VOLUME = 0;
    /// The file played before the one playing, for `PlayBack`.
    std::string PREV_FILE_NAME;
    /// The file playing, by the name it was asked for.
    std::string CURRENT_FILE_NAME;
    bool IS_PAUSED = false;
};

/// The studio framework's sounds: named channels, each a source on a child object with a volume of its own, whose
/// looping ones fade in. Clips come from the content or from the framework's bundles. The game plays its own sounds
/// through `SoundPlayer`. A channel or a file is named by a text or by a member of an enumeration.
class SoundManager : public SingletonGameObject<SoundManager> {
public:
    static constexpr float kFADE_DURATION = 2;

    /// A channel on a child object named after its type; its volume starts at `curVolumn`. The bundle name is empty
    /// for a channel without one.
    void AddAudioSource(const MemberName& audioType, const MemberName& bundleName, std::same_as<bool> auto isLoop,
                        std::string_view folderPath, std::string_view fileExtention, float curVolumn, float maxVolume) {
        AddChannel(audioType.text, bundleName.text, isLoop, folderPath, fileExtention, curVolumn, maxVolume);
    }

    // Volumes, from 0 to 1 of the channel's top
    void SetVolume(const MemberName& audioType, float volume);
    void SetVolume(float volume);
    /// 0 for a channel that does not exist.
    float GetVolume(const MemberName& audioType) const;

    // Playing; each form gives the clip's length in seconds, 0 when nothing played
    /// The content's sound at the channel's folder + file name.
    float Play(const MemberName& audioType, const MemberName& fileName, std::same_as<bool> auto isPlayOneShot) {
        return PlayFromContent(audioType.text, fileName.text, isPlayOneShot);
    }
    /// The bundle's sound at the channel's folder + file name + "." + the channel's extension.
    float Play(const MemberName& audioType, const MemberName& bundleType, const MemberName& fileName,
               std::same_as<bool> auto isPlayOneShot, std::same_as<bool> auto ignoreSameClip) {
        return PlayFromBundle(audioType.text, bundleType.text, FileInFolder(audioType.text, fileName.text),
                              ExtensionOf(audioType.text), isPlayOneShot, ignoreSameClip, fileName.text);
    }
    /// The bundle's sound at exactly that path and extension.
    float Play(const MemberName& audioType, const MemberName& bundleName, std::string_view filePath,
               std::string_view extension, std::same_as<bool> auto isPlayOneShot,
               std::same_as<bool> auto ignoreSameClip) {
        return PlayFromBundle(audioType.text, bundleName.text, std::string(filePath), std::string(extension),
                              isPlayOneShot, ignoreSameClip, std::string(filePath));
    }
    /// The file that played before the current one, again, from the bundle.
    float PlayBack(const MemberName& audioType, const MemberName& bundleType, std::same_as<bool> auto isPlayOneShot) {
        return PlayBackFrom(audioType.text, bundleType.text, isPlayOneShot);
    }

    // Channels
    void Stop(const MemberName& audioType);
    void Stop();
    /// Holds a playing channel silent, and forgets the clip of one that is not playing.
    void Pause(const MemberName& audioType);
    void Pause();
    void UnPause(const MemberName& audioType);
    /// Plays the clip of a channel that is not playing.
    void Resume(const MemberName& audioType);
    void Resume();
    bool IsPlaying(const MemberName& audioType) const;
    /// Empty for a channel without one.
    std::string GetBundleName(const MemberName& audioType) const;
    const SoundData* Channel(const MemberName& audioType) const;

    void DisposeObject() override;

private:
    void AddChannel(std::string type, std::string bundleName, bool isLoop, std::string_view folderPath,
                    std::string_view fileExtention, float curVolumn, float maxVolume);
    SoundData* Find(std::string_view type);
    const SoundData* Find(std::string_view type) const;
    /// The channel's folder, with a "/" after it unless it is empty, and the file name.
    std::string FileInFolder(std::string_view type, std::string_view fileName) const;
    /// The channel's extension, with a "." before it.
    std::string ExtensionOf(std::string_view type) const;
    float PlayFromContent(const std::string& type, const std::string& fileName, bool isPlayOneShot);
    float PlayFromBundle(const std::string& type, const std::string& bundle, std::string path, std::string extension,
                         bool isPlayOneShot, bool ignoreSameClip, const std::string& fileName);
    float PlayBackFrom(const std::string& type, const std::string& bundle, bool isPlayOneShot);
    float PlayClip(SoundData& channel, const AudioClip& clip, const std::string& fileName, bool isPlayOneShot,
                   bool ignoreSameClip);
    Routine FadeIn(std::string type);

    std::vector<SoundData> m_ListOfSoundData;
    std::map<std::string, RoutineHandle, std::less<>> m_Fades;
};

}  // namespace Vantreole
