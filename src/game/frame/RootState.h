#pragma once

#include <vector>

#include "game/frame/GameRoot.h"

class ExceptionManager;

/// What the frame's own files share behind `GameRoot`. Features do not include this.
struct RootState : Tracked {
    static RootState& Get();

    bool InitTry = false;
    bool LoadComplete = false;
    GameType CurGameType = GameType::None;
    std::vector<Morvasta::IAdTimeContents*> AdsContentsList;
    /// How far the start-up bar has come.
    int startUpStepsDone = 0;

    Ref<ExceptionManager> exceptions;
    Ref<LoadingBasic> Loading;
    Ref<LoadingRenovate> RenovateLoading;
    Ref<LoadingNextChapter> ChapterLoading;
    Ref<LoadingEventEnter> SeasonalLoading;
    Ref<PageStoryLoading> StoryLoading;
    Ref<RenderTargetCamera> renderCamera;
    Ref<SnapshotCamera> SnapshotCam;
};
