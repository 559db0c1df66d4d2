#pragma once

#include <string_view>

#include "core/EnumNames.h"

class AudioClip;
class Routine;
class SceneObject;

/// Who has the player's ears. An effect is dropped unless its layer is on top, and a story silences the music too.
NAMED_ENUM(SoundLayer, Main, MiniGame, Story);

/// The game's sounds, by the keys of `config/Sounds`. An unknown key plays nothing, and so does all before `SetRoot`.
namespace SoundPlayer {

// Set-up
/// The step of start-up that runs `Load`. A mistake in the list ends the app.
Routine Create();
/// Reads the list, which otherwise happens at its first use.
void Load();
/// Whether the list has been read.
bool IsLoaded();
/// Gives the sources their parent, leaves Main as the only layer and lends the buttons their click, which plays on
/// whatever layer is on top.
void SetRoot(SceneObject& root);
/// For every change of scene: forgets the positional sources.
void Init();

bool HasSound(std::string_view key);
AudioClip GetSoundData(std::string_view key);

// Layers
void PushLayer(SoundLayer layer);
/// Does nothing unless that layer is on top.
void PopLayer(SoundLayer layer);
SoundLayer PeekLayer();
bool IsStoryLayer();

// Effects
void PlaySound(std::string_view key, SoundLayer layer = SoundLayer::Main);
void PlaySoundClip(const AudioClip& clip, SoundLayer layer = SoundLayer::Main);
/// Heard from where `root` is, for as long as it lives.
void SpacePlaySound(std::string_view key, SceneObject& root, SoundLayer layer = SoundLayer::Main);
void StopPlayingEffects();

// Music
/// Loops from the beginning. With `recovery` it is also what `RecoveryBGM` goes back to.
void PlayBGM(std::string_view key, bool recovery = false);
void RecoveryBGM();
void StopBGM();
/// Starts the last background music over.
void ResumeBGM();
/// The clip that is already playing just goes on.
void PlayStoryBGM(const AudioClip& clip);
void StopStoryBGM();

// The player's options
void BgmSwitch(bool value);
void EffectSwitch(bool value);

}  // namespace SoundPlayer
