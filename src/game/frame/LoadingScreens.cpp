/*
 * Creates, shows and releases the loading screens, whose references are kept in RootState, and
 * runs the download of a stage's region behind one of them. A screen is made hidden and stays in
 * its slot for reuse until Release empties it. A download passes from the plug-in system's
 * callback into a routine that waits for its end, then either starts over or calls onDone.
 */
#include "game/frame/LoadingScreens.h"

#include "core/Format.h"
#include "engine/Engine.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/SceneObject.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/RootObject.h"
#include "game/frame/RootState.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Loading.h"

namespace {

bool IsUp(const Ref<Loading>& screen) {
    return screen && screen->Object().IsActive();
}

/// Makes one screen when it is missing, and keeps it for the life of the app.
template <class T>
Routine MakeScreen(Ref<T>& slot) {
    if (slot) co_return;
    const std::string path = Morvasta::UISystem::GetUIPath<T>();
    // A type without a path is left out quietly and its slot stays empty; a path that fails to
    // load is reported through Fail.
    if (path.empty()) co_return;
    const Ref<SceneObject> made =
        co_await Catalogue::Instantiate(GameRoot::Lifetime(), path, RootObject::GetInstance()->MainUITrans.Get());
    T* screen = made ? made->Get<T>() : nullptr;
    if (!screen) co_return Engine::Get().Fail(Format("The loading screen \"{0}\" cannot be loaded", path));
    // Hidden at once, since IsUp goes by the active flag and IsLoading would otherwise report a
    // cover nobody asked for.
    made->SetActive(false);
    slot = screen;
}

void Forget(Ref<Loading> screen) {
    if (screen) screen->Object().Destroy();
}

}  // namespace

bool GameRoot::IsLoading() {
    const RootState& root = RootState::Get();
    return IsUp(root.Loading) || IsUp(root.ChapterLoading) || IsUp(root.RenovateLoading) || IsUp(root.SeasonalLoading);
}

Ref<ProgressBarUI> GameRoot::ProgressBar() {
    RootObject* root = RootObject::GetInstance();
    return root ? root->m_ProgressBar : nullptr;
}

Routine LoadingScreens::InitUILoading() {
    RootState& root = RootState::Get();
    co_await MakeScreen(root.Loading);
    co_await MakeScreen(root.SeasonalLoading);
    co_await MakeScreen(root.ChapterLoading);
    co_await MakeScreen(root.RenovateLoading);
    co_await MakeScreen(root.StoryLoading);
}

void LoadingScreens::Release() {
    RootState& root = RootState::Get();
    // The slot is emptied before the object is destroyed, so nobody can pick up a dying screen
    // from RootState, and MakeScreen later finds the slot free.
    Forget(std::exchange(root.Loading, nullptr));
    Forget(std::exchange(root.RenovateLoading, nullptr));
    Forget(std::exchange(root.SeasonalLoading, nullptr));
    Forget(std::exchange(root.ChapterLoading, nullptr));
}

bool LoadingScreens::IsStageBeingReadied() {
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    return restaurant && restaurant->IsBeingReadied();
}

void LoadingScreens::ShowBasic() {
    RootObject::GetInstance()->BasicDim->SetActive(false);
    if (const Ref<LoadingBasic> screen = GameRoot::Loading()) screen->Show(true, true);
}

namespace {

/// Goes on once the region is on the device. A download that broke off is asked for again.
Routine AwaitDownload(Operation download, Callback<> onDone) {
    co_await Until([&download] { return download.IsDone(); });
    // An invalid operation goes straight on to onDone. A failed one starts over, with the stage
    // read anew and a fresh routine, and leaves onDone to that later attempt.
    if (download.IsValid() && !download.Succeeded()) {
        LoadingScreens::DownloadCurrentRegion(onDone);
    } else {
        onDone();
    }
}

}  // namespace

void LoadingScreens::DownloadCurrentRegion(Callback<> onDone) {
    const int stageIdx = GameRoot::UserData().CurMode->StageData.StageIdx;
    const auto stage = Morvasta::StageSet::GetData(stageIdx);
    if (!stage) return Engine::Get().Fail(Format("The table StageSet has no stage {0}", stageIdx));
    // LastMode chooses the screen, not CurGameType: Event gets the seasonal one, Main and
    // DailyAdventure the basic one. The casts give both branches a common type.
    Ref<Loading> screen = GameRoot::UserData().LastMode == GameType::Event ? Ref<Loading>(GameRoot::SeasonalLoading())
                                                                           : Ref<Loading>(GameRoot::Loading());
    if (screen) screen->Show(true, true);
    GameRoot::PluginSystem().DownloadResource(
        stage->region, true, {GameRoot::Lifetime(), [onDone, screen](bool, Operation download) {
                                  RootObject::GetInstance()->BasicDim->SetActive(false);
                                  if (screen) screen->SetProgress(true, download);
                                  RootObject::GetInstance()->StartRoutine(AwaitDownload(download, onDone));
                              }});
}
