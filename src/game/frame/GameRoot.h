#pragma once

#include <vector>

#include "core/Lifetime.h"
#include "engine/scene/Routine.h"
#include "game/frame/GameType.h"

class AbilitySystem;
class BoostSystem;
class BuffSystem;
class EffectSystem;
class GameNotificationSystem;
class InGameSystem;
class LoadingBasic;
class LoadingEventEnter;
class LoadingNextChapter;
class LoadingRenovate;
class PageStoryLoading;
class PluginSystem;
class ProgressBarUI;
class QuestSystem;
class RenderTargetCamera;
class SceneObject;
class SceneSystem;
class ShopSystem;
class SnapshotCamera;
class SpecialSaleSystem;
class TimerSystem;
class TreatSystem;
class TutorialSystem;
class UserDataSystem;

namespace Morvasta {
class IAdTimeContents;
class InAppPurchaseManager;
class UISystem;
}  // namespace Morvasta

/// Where every feature reaches every other: the game's systems, and the few services that outlive all scenes.
///
/// The systems are there in any running engine, so a test can use them with no start-up. The rest lives on the root
/// object (`RootObject`), from its creation to the end of the app.
namespace GameRoot {

// The systems (SystemBook.h). A system added since declares its accessor in its own header.
Morvasta::UISystem& UISystem();
/// Replaced when the player starts over: ask for it at each use.
UserDataSystem& UserData();
::InGameSystem& InGameSystem();
::EffectSystem& EffectSystem();
::TimerSystem& TimerSystem();
::BuffSystem& BuffSystem();
::ShopSystem& ShopSystem();
::BoostSystem& BoostSystem();
GameNotificationSystem& GameNotification();
::PluginSystem& PluginSystem();
::TutorialSystem& TutorialSystem();
::AbilitySystem& AbilitySystem();
::SceneSystem& SceneSystem();
::TreatSystem& TreatSystem();
::QuestSystem& QuestSystem();
::SpecialSaleSystem& SpecialSaleSystem();
Morvasta::InAppPurchaseManager& InAppPurchaseManager();

// Life cycle
/// Asks for the root object, whose start-up routine does the rest. Only the first call does anything.
void Load();
/// Whether the root object is there. Asks for it when nobody has.
bool IsInit();
/// Start-up has finished, and the frame step and the tick are running.
bool LoadComplete();
bool IsNewUser();
/// The errors logged since the root object was made.
int ErrorCount();
/// Replaces the player's state by a fresh one in the same language. The caller then reloads the game.
void ResetUserDataForNewAccount();

// Modes
GameType CurGameType();
/// Without `isForce`, a switch to the current mode is ignored together with its callback.
void ChangeGameType(GameType type, bool changeData, Callback<> callBackAction, bool isForce = false);
void InitGameType();

// Work that must be done whatever becomes of the screen that asked for it
/// An owner that lasts as long as the app.
Owner Lifetime();
RoutineHandle StartRoutine(Routine routine);
/// On the scaled clock.
RoutineHandle WaitTimeAndCallback(float time, Callback<> callback);
void WaitEndFrameCallback(Callback<> callback);

// The developer's tools (src/game/debug)
/// Shows or hides the cheat window, while there is one.
void SetCheatWindow(bool value);
/// Jumps to every main stage in turn, fifteen seconds on each.
void CheatIterateStage();

// Loading screens; each is empty until start-up has made it.
Ref<LoadingBasic> Loading();
Ref<LoadingRenovate> RenovateLoading();
Ref<LoadingNextChapter> ChapterLoading();
Ref<LoadingEventEnter> SeasonalLoading();
Ref<PageStoryLoading> StoryLoading();
/// Whether one of them covers the game; the story's does not count.
bool IsLoading();

// Parts of the root object
SceneObject& GetMainCanvasTR();
Ref<ProgressBarUI> ProgressBar();
Ref<RenderTargetCamera> RenderCamera();
Ref<SnapshotCamera> SnapshotCam();

// Timers that a rewarded ad pushes back
std::vector<Morvasta::IAdTimeContents*>& AdsContentsList();
void RemoveDelayAdTimeContents();

}  // namespace GameRoot
