/*
 * Restarts the game without leaving the app. `ReLoadGame` saves, holds further saves and takes the
 * running game down in one go; the routine `Reload` then brings back the data, the systems and the
 * region's download, and enters the last mode. What needs waiting for is in the routine, and its
 * handle is kept so that a new call can replace a reload still under way.
 */
#include "game/frame/Reload.h"

#include "core/AppScope.h"
#include "engine/scene/SceneObject.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/frame/LoadingScreens.h"
#include "game/frame/RootObject.h"
#include "game/frame/SceneSystem.h"
#include "game/frame/StartUp.h"
#include "game/frame/SystemSteps.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/story/StoryManager.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/EffectSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Loading.h"

namespace {

constexpr float kSecondsBeforeReload = 1;

// A type of its own gives the handle its own `PerApp` slot.
struct RunningReload {
    RoutineHandle routine;
};

void TearDown(bool changeQuality) {
    // Comes first, so that the screen is covered while the game behind it and perhaps the loading
    // screens are removed.
    RootObject::GetInstance()->BasicDim->SetActive(true);
    GameRoot::InGameSystem().Unload();
    GameRoot::InitGameType();
    GameRoot::InGameSystem().PrepareForSessionRestart();
    // An adventure run is never saved: the game comes back in the mode it was entered from, without it.
    if (GameRoot::HasDailyAdventureSystem()) GameRoot::DailyAdventureSystem().DropRun();
    if (StoryManager* story = StoryManager::Instance(); story->IsPlaying()) {
        story->DisposeStory(StoryManager::kESCAPE::None);
        // The story silenced the restaurant, and the game that loads again must be heard.
        story->RestoreStageSound();
    }
    // With a quality change the loading screens go now and `RebuildLoadingScreens` makes new ones;
    // otherwise the existing one is shown right away.
    if (changeQuality) {
        LoadingScreens::Release();
    } else {
        LoadingScreens::ShowBasic();
    }
    GameRoot::EffectSystem().Clear();
    GameRoot::TutorialSystem().ClearActiveTutorial();
    GameRoot::UISystem().UnLoadUIAll();
}

Routine RebuildLoadingScreens() {
    Completion emptied;
    GameRoot::SceneSystem().ChangeScene(GameType::None, emptied.Setter());
    // The empty scene must be in place before the loading screens are built again.
    co_await emptied;
    co_await LoadingScreens::InitUILoading();
    LoadingScreens::ShowBasic();
}

void OnSceneReloaded() {
    if (const Ref<LoadingBasic> screen = GameRoot::Loading()) screen->Hide(true, {});
    GameRoot::PluginSystem().HideBanner(false);
}

Routine Reload(bool changeQuality, bool freshInstall) {
    if (changeQuality) co_await RebuildLoadingScreens();
    co_await Seconds(kSecondsBeforeReload);

    // A fresh install already has its state in memory. Reading the save file here would put the
    // old state back over it.
    if (freshInstall) {
        GameRoot::UserData().ChangeDataMode(DataState::Main);
    } else {
        StartUp::LoadUserData();
    }
    StartUp::ApplyResolution();
    SystemSteps::ReInitSystem();
    // A save that was read can also belong to a new user, who needs the first stage just as a
    // fresh install does.
    if (freshInstall || GameRoot::IsNewUser()) {
        Completion setUp;
        SystemSteps::SetUpFirstStage(setUp.Setter());
        co_await setUp;
    }

    Completion downloaded;
    LoadingScreens::DownloadCurrentRegion(downloaded.Setter());
    // The mode is entered once the region's download has reported back, as its scene comes next.
    co_await downloaded;
    GameRoot::ChangeGameType(GameRoot::UserData().LastMode, false, {GameRoot::Lifetime(), OnSceneReloaded}, true);
}

}  // namespace

void ProjectUtility::ReLoadGame(bool changeQuality, bool freshInstall) {
    // Has to precede the hold on saves and the teardown, because `LoadUserData` later reads this
    // file. A fresh install skips it, as the old file is not read again.
    if (!freshInstall) GameRoot::UserData().Save(true);
    // What is in memory from here on is either about to be replaced or not yet a restaurant.
    GameRoot::UserData().holdSaves = true;
    RoutineHandle& running = PerApp<RunningReload>().routine;
    // Stopped before the teardown, so that an earlier reload cannot go on building what is being
    // taken down.
    running.Stop();
    TearDown(changeQuality);
    running = GameRoot::StartRoutine(Reload(changeQuality, freshInstall));
}
