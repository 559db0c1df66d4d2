#pragma once

#include "engine/scene/Routine.h"

/// The root's part in the five loading screens, which it makes itself and keeps out of the UI system.
namespace LoadingScreens {

/// Makes those that are missing. One that cannot be loaded ends the app.
Routine InitUILoading();
/// Destroys all but the story's, for `InitUILoading` to make again.
void Release();
/// The basic screen, full and held, in place of the root's plain cover.
void ShowBasic();

/// Whether the stage is still being set up behind a loading screen, or its first picture made: the cover holds.
bool IsStageBeingReadied();

/// Fetches the current stage's region, if need be, behind the screen that suits the mode to be entered.
void DownloadCurrentRegion(Callback<> onDone);

}  // namespace LoadingScreens
