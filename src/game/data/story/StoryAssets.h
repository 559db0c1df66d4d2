#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Lifetime.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Routine.h"

/// The story player's pictures and sounds, by address. One that does not exist is empty, and is no error.
namespace Config {

// The atlases that group the story's pictures. A picture is looked for in its group first.
inline constexpr char kADDRESSABLE_GROUP_STORY_STANDING[] = "StoryStanding";
inline constexpr char kADDRESSABLE_GROUP_STORY_BG[] = "StoryBG";
inline constexpr char kADDRESSABLE_GROUP_STORY_ILLUST[] = "StoryIllust";
inline constexpr char kADDRESSABLE_GROUP_STORY_SCREEN[] = "StoryScreen";

Sprite LoadStoryFaceSprite(int faceIndex);
Sprite LoadStoryStandingSprite(std::string_view fileName);
Sprite LoadStoryBGSprite(std::string_view fileName);
Sprite LoadStoryIllustSprite(std::string_view fileName);
/// A whole picture of an illustration; pictures and textures are both sprites here.
Sprite LoadStoryIllustTexture(std::string_view fileName);
Sprite LoadStoryScreenSprite(std::string_view fileName);

AudioClip LoadStorySoundClip(std::string_view fileName);
/// "StorySound_" and the file's name without its folders and its audio extension. Nothing gives nothing.
std::string ToStorySoundAddress(std::string_view sfx);

/// Loads those of the addresses that exist, ahead of a scene, and then calls `onComplete`.
Routine PreloadStoryAssetsAsync(std::vector<std::string> spriteAddresses, std::vector<std::string> audioAddresses,
                                Callback<> onComplete = {});

}  // namespace Config
