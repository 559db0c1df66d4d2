/*
 * Finds the story's pictures and sounds by address, and loads lists of them ahead of a scene.
 * Pictures go through `FindPicture`, which tries the group's atlas and then the library without a
 * group. Sounds are first turned from file names into addresses by `ToStorySoundAddress`.
 */
#include "game/data/story/StoryAssets.h"

#include "core/Format.h"
#include "core/Text.h"
#include "engine/assets/Catalogue.h"
#include "engine/render/SpriteLibrary.h"

namespace Config {
namespace {

constexpr std::string_view kSoundFolder = "sound";

/// The catalogue's address of a sound that the audio library knows by name.
std::string SoundAddress(const std::string& name) {
    return std::string(kSoundFolder) + '/' + name;
}

Sprite FindPicture(std::string_view group, std::string_view address) {
    const Sprite sprite = SpriteLibrary::Get().Find(group, address);
    return sprite ? sprite : SpriteLibrary::Get().Find(address);
}

}  // namespace

// Faces share the group of the standing pictures: face 3 is "StoryFace_3" there.
Sprite LoadStoryFaceSprite(int faceIndex) {
    return LoadStoryStandingSprite(Format("StoryFace_{0}", faceIndex));
}

Sprite LoadStoryStandingSprite(std::string_view fileName) {
    return FindPicture(kADDRESSABLE_GROUP_STORY_STANDING, fileName);
}

Sprite LoadStoryBGSprite(std::string_view fileName) {
    return FindPicture(kADDRESSABLE_GROUP_STORY_BG, fileName);
}

Sprite LoadStoryIllustSprite(std::string_view fileName) {
    return FindPicture(kADDRESSABLE_GROUP_STORY_ILLUST, fileName);
}

Sprite LoadStoryIllustTexture(std::string_view fileName) {
    return LoadStoryIllustSprite(fileName);
}

Sprite LoadStoryScreenSprite(std::string_view fileName) {
    return FindPicture(kADDRESSABLE_GROUP_STORY_SCREEN, fileName);
}

AudioClip LoadStorySoundClip(std::string_view fileName) {
    return AudioClip::Find(ToStorySoundAddress(fileName));
}

std::string ToStorySoundAddress(std::string_view sfx) {
    if (sfx.empty()) return {};
    // Without a folder the search gives `npos`, and adding 1 wraps it to 0, which keeps the whole
    // name. "sfx/Door.MP3" becomes "StorySound_Door", with its capitals.
    std::string_view name = sfx.substr(sfx.find_last_of("/\\") + 1);
    const std::string lowerName = Text::ToLower(name);
    // The test is on the unshortened name, so one extension goes at most: "a.wav.mp3" leaves
    // "a.wav".
    for (const std::string_view extension : {".mp3", ".wav", ".ogg"}) {
        if (lowerName.ends_with(extension)) name.remove_suffix(extension.size());
    }
    return "StorySound_" + std::string(name);
}

// The lists are taken by value, as the coroutine goes on after the caller's own may be gone.
Routine PreloadStoryAssetsAsync(std::vector<std::string> spriteAddresses, std::vector<std::string> audioAddresses,
                                Callback<> onComplete) {
    // Lives in the coroutine until the end, and so outlasts the waiting below.
    const Scope loads;
    std::vector<Operation> pending;
    for (const std::string& address : spriteAddresses) {
        if (SpriteLibrary::Get().Find(address)) pending.push_back(Catalogue::LoadSprite(loads, address));
    }
    for (const std::string& address : audioAddresses) {
        // The address is used as given, so it must already have the form that
        // `ToStorySoundAddress` makes. Only the catalogue wants the folder before it.
        if (AudioClip::Find(address)) pending.push_back(Catalogue::LoadClip(loads, SoundAddress(address)));
    }
    // Every load has been requested before the first wait. With nothing to load, `onComplete` is
    // called without waiting a frame.
    for (const Operation& load : pending) {
        while (!load.IsDone()) co_await NextFrame();
    }
    onComplete();
}

}  // namespace Config
