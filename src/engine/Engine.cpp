/*
 * Drives one app's frames and its pause, quit and failure states. `Step` moves the clock first, so
 * that everything later in the frame reads the new times, then delivers finished work and input
 * before the scene's steps run. Motion, late steps and layout follow, so that drawing sees their
 * results.
 */
#include "engine/Engine.h"

#include <stdexcept>

#include "engine/Clock.h"
#include "engine/MainThread.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Operation.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Pointers.h"

namespace {

struct RunningEngine {
    Engine* engine = nullptr;
};

}  // namespace

Engine::Engine(Folders folders) : folders(std::move(folders)) {
    PerApp<RunningEngine>().engine = this;
}

Engine::~Engine() {
    // Runs before any member is destroyed, so objects can still reach the engine and its folders
    // as they go.
    Scene::Get().DestroyAll();
}

Engine& Engine::Get() {
    Engine* engine = PerApp<RunningEngine>().engine;
    if (!engine) throw std::logic_error("No engine is running");
    return *engine;
}

void Engine::Step(double seconds, const std::function<void()>& draw) {
    Scene& scene = Scene::Get();
    Scheduler& scheduler = Scheduler::Get();
    Clock& clock = Clock::Get();
    clock.BeginFrame(seconds);

    // Completions
    Operation::AdvanceAll();
    Http::DeliverResponses();
    MainThread::Get().RunPosted();

    // Input
    Canvas::FollowScreen();
    Input::Get().BeginFrame();
    Pointers::Get().Dispatch();

    scene.RunFrameSteps();
    scheduler.RunFrame();

    // Motion
    Tweens::Advance(clock.delta, clock.unscaledDelta);
    Animator::AdvanceAll(static_cast<bool>(draw));

    scene.RunLateSteps();

    // Layout
    LayoutElement::RebuildPending();

    if (draw) draw();
    scheduler.RunEndOfFrame();
    // Comes last, after drawing and the end-of-frame work.
    scene.FlushDestroyed();
}

// Only `real` moves: the frame count, the deltas and their sums stay as they were.
void Engine::PassTime(double seconds) {
    Clock::Get().real += seconds;
}

void Engine::SetPaused(bool value) {
    // `exchange` stores the new value and returns the old one, so repeating a state broadcasts
    // nothing. `Shutdown` on an app already paused therefore sends only the quit.
    if (std::exchange(paused, value) == value) return;
    Audio::Get().SetPaused(value);
    Scene::Get().BroadcastPause(value);
}

void Engine::Shutdown() {
    SetPaused(true);
    Scene::Get().BroadcastQuit();
}

void Engine::Fail(std::string message) {
    if (failure.empty()) failure = std::move(message);
    quitRequested = true;
}
