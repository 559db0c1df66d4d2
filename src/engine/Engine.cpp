#include "engine/Engine.h"

#include <stdexcept>

#include "engine/Clock.h"
#include "engine/MainThread.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace {

struct RunningEngine {
    Engine* engine = nullptr;
};

}  // namespace

Engine::Engine(Folders folders) : folders(std::move(folders)) {
    PerApp<RunningEngine>().engine = this;
}

Engine::~Engine() {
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
    Clock::Get().BeginFrame(seconds);

    // Completions
    MainThread::Get().RunPosted();

    // Input

    scene.RunFrameSteps();
    scheduler.RunFrame();

    // Motion

    scene.RunLateSteps();

    // Layout

    if (draw) draw();
    scheduler.RunEndOfFrame();
    scene.FlushDestroyed();
}

void Engine::PassTime(double seconds) {
    Clock::Get().real += seconds;
}

void Engine::SetPaused(bool value) {
    if (std::exchange(paused, value) != value) Scene::Get().BroadcastPause(value);
}

void Engine::Shutdown() {
    SetPaused(true);
    Scene::Get().BroadcastQuit();
}

void Engine::Fail(std::string message) {
    if (failure.empty()) failure = std::move(message);
    quitRequested = true;
}
