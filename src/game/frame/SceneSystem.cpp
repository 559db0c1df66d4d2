/*
 * Loads the scene for a game mode and picks the music to go with it. `ChangeScene` switches the
 * sound first, then loads; when the scene is there it clears the lists of localized objects, tells
 * the caller, and leaves the effects to a short delay. A scene that cannot be loaded ends in an
 * engine failure and the callback does not run.
 */
#include "game/frame/SceneSystem.h"

#include "core/Format.h"
#include "engine/Engine.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/SceneObject.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/effects/EffectSystem.h"
#include "game/ui/widgets/Localized.h"

namespace {

/// The old scene's effects are gone with it; what is left over is dropped once the new one has settled.
constexpr float kSecondsBeforeEffectsClear = 0.5f;

std::string ScenePath(GameType type) {
    return type == GameType::None ? "EmptyScene" : "InGameRestaurant";
}

/// Each region of the main restaurant may have music of its own; the first one's is "bgm".
std::string MainBgm() {
    // The mode can be missing, as can the stage's table row, so both are checked before the region
    // is read.
    const std::shared_ptr<IUserDataMode>& mode = GameRoot::UserData().CurMode;
    const auto stage = mode ? Morvasta::StageSet::GetData(mode->StageData.StageIdx) : nullptr;
    const std::string regional = stage ? Format("bgm_region_{0}", stage->region) : std::string();
    // For region 2 this is "bgm_region_2" if there is such a sound, and "bgm" if not.
    return SoundPlayer::HasSound(regional) ? regional : "bgm";
}

}  // namespace

void SceneSystem::ChangeScene(GameType type, Callback<> callback) {
    // Starts before the load, so the new music already plays while the scene is on its way.
    SetBgm(type);
    ApplySoundOptions();
    Catalogue::LoadScene(this, ScenePath(type))
        .Then([this, callback](SceneObject& scene) {
            curLoadInstance = scene;
            // The old scene's texts and images have gone with it.
            LocalizeString::Localizelist().clear();
            LocalizeImage::Localizelist().clear();
            // Called after the lists are cleared, so that what the caller adds to them stays.
            callback();
            // Bound to the root's lifetime rather than to this system, since the work concerns the
            // effects alone.
            GameRoot::WaitTimeAndCallback(kSecondsBeforeEffectsClear,
                                          {GameRoot::Lifetime(), [] { GameRoot::EffectSystem().Clear(); }});
        })
        .Otherwise([type] { Engine::Get().Fail("The scene \"" + ScenePath(type) + "\" cannot be loaded"); });
}

void SceneSystem::UnLoadScene(Callback<> callback) {
    // With no scene loaded there is nothing to wait for, and the caller hears back at once.
    if (!curLoadInstance) return callback();
    Catalogue::UnloadScene(this).OnDone(std::move(callback));
}

void SceneSystem::SetBgm(GameType type) {
    if (type == GameType::DailyAdventure) {
        const int mission = static_cast<int>(GameRoot::DailyAdventureSystem().curMissionType);
        // The number is the mission type's enum value: 2 asks for "bgm_adventure_2".
        SoundPlayer::PlayBGM(Format("bgm_adventure_{0}", mission));
        return;
    }
    if (type == GameType::Event) {
        const auto theme = Morvasta::EventMap::GetData(GameRoot::EventSystem().CurOpenedEventTheme);
        // An event without a theme, or whose theme names no music, leaves the current track
        // playing. `Event` is not matched below either, so it does not fall back to the
        // restaurant's music.
        if (theme && !std::string_view(theme->bgm).empty()) SoundPlayer::PlayBGM(theme->bgm);
    }
    if (type == GameType::Main || type == GameType::None) SoundPlayer::PlayBGM(MainBgm());
}

void SceneSystem::ApplySoundOptions() {
    SoundPlayer::BgmSwitch(GameRoot::UserData().Bgm);
    SoundPlayer::EffectSwitch(GameRoot::UserData().Effect);
}
