/*
 * Plays effects and music by key. A list read from the content maps keys to clips, and a player
 * kept per app holds the audio sources, the layer stack and the two switches. An effect starts
 * only if effects are on, a root is set and its layer is on top; it then takes an idle source from
 * a pool, which grows when none is free. Ordinary music and story music have one looping source
 * each, and the Story layer on top keeps ordinary music from starting. `SetRoot` has to come
 * before any playing.
 */
#include "game/data/SoundPlayer.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/Files.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/assets/Catalogue.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIHooks.h"
#include "game/data/Sheet.h"
#include "game/frame/SingletonScriptableObject.h"

namespace SoundPlayer {
namespace {

constexpr float EFFECT_VOLUME = 0.2f;
constexpr float BGM_VOLUME = 0.7f;

// The constructor reads and checks the whole list, so a mistake in the content throws from the
// first request for it.
struct SoundList {
    SoundList() {
        ContentProblems problems;
        for (const Sheet& sheet :
             Sheet::LoadList(Engine::Get().ContentDir() / "config/Sounds", {"soundKey", "audioData"})) {
            for (const Csv::Row& row : sheet.rows) Add(row.cells[0], row.cells[1], sheet.Where(row), problems);
        }
        // A program started away from its build finds none of the sounds that the build rendered: one line says
        // where it looked, in place of one for each sound.
        const Files::Path rendered = AudioClip::RenderedFolder();
        if (!problems.empty() && !Files::Exists(rendered)) {
            throw std::runtime_error(
                fmt::format("there are no sounds in {}: the game plays from the bin folder of its build, "
                            "with the sound folder that the build renders beside it",
                            rendered.string()));
        }
        ThrowIfAny(problems);
    }

    void Add(const std::string& key, const std::string& file, const SourceLine& where, ContentProblems& problems) {
        const AudioClip clip = AudioClip::Find(file);
        // An empty file name is allowed and makes a silent key: `HasSound` is true for it, while
        // `GetSoundData` gives an empty clip.
        if (!clip && !file.empty()) problems.push_back(where.Describe("there is no sound file \"" + file + '"'));
        if (!soundDataDic.emplace(key, clip).second) problems.push_back(where.Describe("duplicate key \"" + key + '"'));
    }

    std::map<std::string, AudioClip, std::less<>> soundDataDic;
};

// Kept apart from `SoundList` so that `IsLoaded` can ask without setting off the read.
struct LoadedList {
    bool loaded = false;
};

// Sources live on scene objects that can be destroyed, hence the `Ref`s and the null checks before
// use. The switches work differently: `soundon` stops new effects from starting, `musicOn` only
// mutes.
struct Player {
    Ref<SceneObject> root;
    Scope subscriptions;
    std::vector<SoundLayer> layerStack;
    std::vector<Ref<AudioSource>> cachedSources;
    std::vector<Ref<AudioSource>> cachedSpaceSources;
    Ref<AudioSource> BGMSource;
    Ref<AudioSource> StoryBGMSource;
    AudioClip recoveryBGMClip;
    bool soundon = true;
    bool musicOn = true;
};

Player& State() {
    return PerApp<Player>();
}

bool IsOnTop(SoundLayer layer) {
    return !State().layerStack.empty() && State().layerStack.back() == layer;
}

bool MayPlayEffect(SoundLayer layer) {
    return State().soundon && State().root && IsOnTop(layer);
}

AudioSource& NewSource(std::string name) {
    // Needs a root, which the callers check first.
    return SceneObject::Create(std::move(name), State().root.Get()).Add<AudioSource>();
}

AudioSource* FindIdle(std::vector<Ref<AudioSource>>& sources) {
    // Sources die with the object they hang on. One about to be destroyed is dropped as well,
    // since a sound given to it would be cut off.
    std::erase_if(sources,
                  [](const Ref<AudioSource>& source) { return !source || source->Object().IsBeingDestroyed(); });
    const auto idle =
        std::ranges::find_if(sources, [](const Ref<AudioSource>& source) { return !source->IsPlaying(); });
    return idle == sources.end() ? nullptr : idle->Get();
}

void PlayEffect(AudioSource& source, const AudioClip& clip) {
    source.volume = EFFECT_VOLUME;
    source.loop = false;
    source.PlayOneShot(clip);
}

void PlayEffectAt(AudioSource& source, const AudioClip& clip, SceneObject& root) {
    // An idle source moves under the object that sounds. At local position 0, 0 it sits on that
    // object and follows it, but is also destroyed with it.
    source.Object().SetParent(&root);
    source.Object().SetLocalPosition({0, 0});
    source.spatialBlend = 1;
    PlayEffect(source, clip);
}

void PlayMusic(AudioSource& source, const AudioClip& clip) {
    source.loop = true;
    source.volume = BGM_VOLUME;
    // Music starts even when switched off, only muted, so `BgmSwitch(true)` makes it heard without
    // a restart.
    source.mute = !State().musicOn;
    source.clip = clip;
    source.Play();
}

void OnAudioConfigurationChanged(bool deviceWasChanged) {
    Log::Info(deviceWasChanged ? "Device was changed" : "Reset was called");
    const Ref<AudioSource> story = State().StoryBGMSource;
    if (IsStoryLayer() && story && story->clip) story->Play();
    // `ResumeBGM` does nothing while Story is on top, so at most one of the two kinds of music
    // starts again.
    ResumeBGM();
}

}  // namespace

Routine Create() {
    return Morvasta::LoadRegistry("SoundPlayer", &Load);
}

void Load() {
    PerApp<SoundList>();
    // Comes after the read: if that throws, `IsLoaded` stays false.
    PerApp<LoadedList>().loaded = true;
}

bool IsLoaded() {
    return PerApp<LoadedList>().loaded;
}

void SetRoot(SceneObject& root) {
    Player& player = State();
    player.root = root;
    player.layerStack = {SoundLayer::Main};
    // Without this, a second `SetRoot` would subscribe twice and each click would sound twice.
    player.subscriptions.Clear();
    Audio::Get().configurationChanged.Add(player.subscriptions, &OnAudioConfigurationChanged);
    UIHooks::Get().onClickSound.Add(player.subscriptions, [](const std::string& key) { PlaySound(key, PeekLayer()); });
}

void Init() {
    // Forgets the sources without stopping them; `StopPlayingEffects` no longer reaches one that
    // is still playing.
    State().cachedSpaceSources.clear();
}

bool HasSound(std::string_view key) {
    return PerApp<SoundList>().soundDataDic.contains(key);
}

AudioClip GetSoundData(std::string_view key) {
    const auto& sounds = PerApp<SoundList>().soundDataDic;
    const auto found = sounds.find(key);
    return found == sounds.end() ? AudioClip() : found->second;
}

void PushLayer(SoundLayer layer) {
    State().layerStack.push_back(layer);
}

void PopLayer(SoundLayer layer) {
    // A pop for a layer that is not on top is ignored. With Main and then Story on the stack,
    // popping Main changes nothing. A layer pushed twice needs two pops.
    if (IsOnTop(layer)) State().layerStack.pop_back();
}

SoundLayer PeekLayer() {
    return State().layerStack.empty() ? SoundLayer::Main : State().layerStack.back();
}

bool IsStoryLayer() {
    return IsOnTop(SoundLayer::Story);
}

void PlaySound(std::string_view key, SoundLayer layer) {
    // Tested before the lookup, so a refused effect never touches the sound list.
    if (MayPlayEffect(layer)) PlaySoundClip(GetSoundData(key), layer);
}

void PlaySoundClip(const AudioClip& clip, SoundLayer layer) {
    if (!clip || !MayPlayEffect(layer)) return;
    std::vector<Ref<AudioSource>>& sources = State().cachedSources;
    AudioSource* idle = FindIdle(sources);
    // The pool grows only when every source in it is busy, and new sources stay for reuse.
    PlayEffect(idle ? *idle : *sources.emplace_back(NewSource("sound entity")), clip);
}

void SpacePlaySound(std::string_view key, SceneObject& root, SoundLayer layer) {
    if (!MayPlayEffect(layer)) return;
    const AudioClip clip = GetSoundData(key);
    if (!clip) return;
    if (AudioSource* idle = FindIdle(State().cachedSpaceSources)) return PlayEffectAt(*idle, clip, root);

    // The object may arrive after this call has returned, so the callback captures the clip and
    // layer by value and not `root`, which it finds again as the parent.
    Catalogue::Instantiate(root, "SpaceSound", &root).Then([clip, layer](SceneObject& made) {
        const Ref<AudioSource> source = State().cachedSpaceSources.emplace_back(made.Get<AudioSource>());
        // Checked again, because the layer or the switch may have changed during the load. The
        // source stays in the pool even if it plays nothing now.
        if (MayPlayEffect(layer)) PlayEffectAt(*source, clip, *made.Parent());
    });
}

void StopPlayingEffects() {
    for (const auto* sources : {&State().cachedSources, &State().cachedSpaceSources}) {
        for (const Ref<AudioSource>& source : *sources) {
            if (source) source->Stop();
        }
    }
}

void PlayBGM(std::string_view key, bool recovery) {
    Player& player = State();
    // A call during a story is dropped whole: the track is not remembered for `RecoveryBGM`
    // either.
    if (IsStoryLayer() || !player.root) return;
    // One source serves all ordinary tracks, so a new track replaces the last instead of playing
    // over it.
    if (!player.BGMSource) player.BGMSource = NewSource("sound entity");
    const AudioClip clip = GetSoundData(key);
    if (recovery) player.recoveryBGMClip = clip;
    PlayMusic(*player.BGMSource, clip);
}

void RecoveryBGM() {
    // After track A with `recovery` true and track B with false, this starts A again from the
    // remembered clip.
    if (!IsStoryLayer() && State().BGMSource) PlayMusic(*State().BGMSource, State().recoveryBGMClip);
}

void StopBGM() {
    // The clip stays on the source, so `ResumeBGM` can play it again.
    if (State().BGMSource) State().BGMSource->Stop();
}

void ResumeBGM() {
    const Ref<AudioSource> source = State().BGMSource;
    if (!IsStoryLayer() && source && source->clip) source->Play();
}

void PlayStoryBGM(const AudioClip& clip) {
    Player& player = State();
    if (!clip || !player.root) return;
    if (!player.StoryBGMSource) player.StoryBGMSource = NewSource("story bgm entity");
    AudioSource& source = *player.StoryBGMSource;
    // Asking again for the clip that is playing lets it run on without a restart.
    if (source.clip != clip || !source.IsPlaying()) PlayMusic(source, clip);
}

void StopStoryBGM() {
    const Ref<AudioSource> source = State().StoryBGMSource;
    if (!source) return;
    source->Stop();
    // Cleared so that a change of audio device, which restarts a story source that has a clip,
    // does not bring this music back.
    source->clip = {};
}

void BgmSwitch(bool value) {
    Player& player = State();
    player.musicOn = value;
    for (const Ref<AudioSource>& source : {player.BGMSource, player.StoryBGMSource}) {
        if (source) source->mute = !value;
    }
}

void EffectSwitch(bool value) {
    // Effects already playing run to their end; the switch is read when an effect starts.
    State().soundon = value;
}

}  // namespace SoundPlayer
