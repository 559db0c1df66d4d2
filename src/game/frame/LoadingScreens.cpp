#include "game/frame/LoadingScreens.h"

#include "core/Format.h"
#include "engine/Engine.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/SceneObject.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/RootObject.h"
#include "game/frame/RootState.h"
#include "game/save/UserDataSystem.h"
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
    if (path.empty()) co_return;
    const Ref<SceneObject> made =
        co_await Catalogue::Instantiate(GameRoot::Lifetime(), path, RootObject::GetInstance()->MainUITrans.Get());
    T* screen = made ? made->Get<T>() : nullptr;
    if (!screen) co_return Engine::Get().Fail(Format("The loading screen \"{0}\" cannot be loaded", path));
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
    Forget(std::exchange(root.Loading, nullptr));
    Forget(std::exchange(root.RenovateLoading, nullptr));
    Forget(std::exchange(root.SeasonalLoading, nullptr));
    Forget(std::exchange(root.ChapterLoading, nullptr));
}

void LoadingScreens::ShowBasic() {
    RootObject::GetInstance()->BasicDim->SetActive(false);
    if (const Ref<LoadingBasic> screen = GameRoot::Loading()) screen->Show(true, true);
}

void LoadingScreens::DownloadCurrentRegion(Callback<> onDone) {
    const int stageIdx = GameRoot::UserData().CurMode->StageData.StageIdx;
    const auto stage = Morvasta::StageSet::GetData(stageIdx);
    if (!stage) return Engine::Get().Fail(Format("The table StageSet has no stage {0}", stageIdx));
    RootObject::GetInstance()->BasicDim->SetActive(false);
    Ref<Loading> screen = GameRoot::Loading();
    // TODO(events): GameRoot::SeasonalLoading() in place of the basic screen when LastMode is Event.
    if (screen) screen->Show(true, true);
    // TODO(data): DownloadResource(stage->region, true, ...): on its result SetProgress(true, operation) on the screen,
    // and run onDone at once or through SetDownloadDone.
    onDone();
}
