/*
 * Runs an engine frame by frame for tests, with time passing only as they step it. Waiting,
 * tapping and polling come down to Step, which advances a fixed kFrameSeconds a frame, so results
 * don't hang on the machine's speed.
 */
#include "support/EngineTest.h"

#include "core/Files.h"
#include "core/Numbers.h"
#include "engine/input/Input.h"
#include "engine/render/SceneDrawing.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UIProbe.h"

EngineTest::EngineTest() {
    Restart();
}

void EngineTest::Restart() {
    // emplace destroys the old engine before it builds the new one, so references to scene objects
    // from before a restart are dead.
    engine.emplace(Engine::Folders{.content = content ? content->Path() : DefaultContentDir(), .data = data.Path()});
}

void EngineTest::WriteContent(std::string_view path, std::string_view text) {
    if (!content) {
        content.emplace();
        Restart();
    }
    ASSERT_TRUE(Files::Write(*content / path, text));
}

void EngineTest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) engine->Step(kFrameSeconds);
}

void EngineTest::Wait(double seconds) {
    Step(RoundToInt(seconds / kFrameSeconds));
}

bool EngineTest::StepUntil(const std::function<bool()>& condition, double seconds) {
    // The time limit becomes a number of frames: 10 seconds are 600. The condition is tested
    // before the first step and once more after the last.
    for (int left = RoundToInt(seconds / kFrameSeconds); !condition(); --left) {
        if (left == 0) return false;
        Step();
    }
    return true;
}

SceneObject& EngineTest::Instantiate(std::string_view xml, SceneObject* parent) {
    return Templates::InstantiateText(xml, parent);
}

SceneObject& EngineTest::Find(std::string_view name) {
    SceneObject* found = Scene::Get().Find(name, Search::IncludeInactive);
    if (!found) throw std::runtime_error("No object is named " + std::string(name));
    return *found;
}

void EngineTest::Tap(Vec2 screenPoint) {
    // Press and release are both fed before a frame runs.
    Input::Get().FeedPointerDown(Input::kMouse, screenPoint);
    Input::Get().FeedPointerUp(Input::kMouse, screenPoint);
    Step(2);
}

void EngineTest::Tap(const SceneObject& object) {
    const std::optional<Vec2> point = UIProbe::TapPoint(object);
    if (!point) throw std::runtime_error("No tap reaches " + object.Path());
    Tap(*point);
}

Bitmap EngineTest::Screenshot() const {
    return SceneDrawing::Screenshot();
}
