#include "game/frame/LoadingScreens.h"

#include "core/Format.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/RootObject.h"
#include "game/save/UserDataSystem.h"

bool GameRoot::IsLoading() {
    // TODO(ui): whether Loading, ChapterLoading, RenovateLoading or SeasonalLoading is shown.
    return false;
}

Routine LoadingScreens::InitUILoading() {
    // TODO(ui): instantiate the missing screens under MainUITrans into RootState and wait for them and their clips;
    // Engine::Fail when one cannot be loaded.
    co_return;
}

void LoadingScreens::Release() {
    // TODO(ui): destroy and forget Loading, RenovateLoading, SeasonalLoading and ChapterLoading.
}

void LoadingScreens::ShowBasic() {
    RootObject::GetInstance()->BasicDim->SetActive(false);
    // TODO(ui): GameRoot::Loading()->Show(true, true);
}

void LoadingScreens::DownloadCurrentRegion(Callback<> onDone) {
    const int stageIdx = GameRoot::UserData().CurMode->StageData.StageIdx;
    const auto stage = Morvasta::StageSet::GetData(stageIdx);
    if (!stage) return Engine::Get().Fail(Format("The table StageSet has no stage {0}", stageIdx));
    // TODO(ui): DownloadResource(stage->region, true, ...): on its result show the mode's screen with SetProgress, and
    // run onDone at once or through SetDownloadDone.
    RootObject::GetInstance()->BasicDim->SetActive(false);
    onDone();
}
