#include "game/frame/LoadingScreens.h"

#include "core/Format.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/RootObject.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"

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

namespace {

/// Goes on once the region is on the device. A download that broke off is asked for again.
Routine AwaitDownload(Operation download, Callback<> onDone) {
    co_await Until([&download] { return download.IsDone(); });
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
    GameRoot::PluginSystem().DownloadResource(
        stage->region, true, {GameRoot::Lifetime(), [onDone](bool, Operation download) {
                                  RootObject::GetInstance()->BasicDim->SetActive(false);
                                  // TODO(ui): show the mode's loading screen with SetProgress(download), and run
                                  // onDone through its SetDownloadDone rather than here.
                                  RootObject::GetInstance()->StartRoutine(AwaitDownload(download, onDone));
                              }});
}
