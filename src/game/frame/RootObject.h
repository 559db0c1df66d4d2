#pragma once

#include <deque>

#include "core/DateTime.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Singleton.h"
#include "game/frame/VisitEvents.h"

class ProgressBarUI;

/// The component of the "GameRoot" template, which outlives every scene: it runs start-up, the frame step and the
/// one-second tick, and hears of pauses. Features go through `GameRoot` instead.
class RootObject : public Morvasta::Singleton<RootObject> {
public:
    void Describe(Fields& fields) override;

    Ref<SceneObject> MainCanvas;
    Ref<SceneObject> MainUITrans;
    Ref<SceneObject> HUDUITrans;
    Ref<SceneObject> WorldCanvas;
    Ref<SceneObject> UILock;
    /// Covers the screen while there is no loading screen to do so.
    Ref<SceneObject> BasicDim;
    /// The one bar that every loading screen shares.
    Ref<ProgressBarUI> m_ProgressBar;
    /// The developer's window; start-up destroys it in a player's build.
    Ref<SceneObject> CheatWindow;

private:
    // RootObject.cpp
    void OnStart() override;
    void OnFrame() override;
    void CountPlayTime();

    // RootObjectPause.cpp
    void OnPause(bool paused) override;
    void Pause();
    void Resume();
    void QueueOfflineReward(TimeSpan away);
    void NextAction();

    /// Towards the next tick.
    float deltaTime = 0;
    VisitEvents::PlayTime playTime;
    DateTime _realGameOfflineTime;
    /// What a resume has to show; each step's popup runs the next when it closes.
    std::deque<Callback<>> PauseActions;
};
