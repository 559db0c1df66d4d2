#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/Engine.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/SceneObject.h"
#include "support/Testing.h"

/// A test with an engine but no window and no game, on the game's content and an empty data folder.
class EngineTest : public testing::Test {
protected:
    static constexpr double kFrameSeconds = 1.0 / 60;

    EngineTest();

    /// Ends the engine and starts a new one on the same data folder.
    void Restart();
    /// Puts a file into a content folder of this test's own. The first call restarts the engine on that folder.
    void WriteContent(std::string_view path, std::string_view text);

    void Step(int frames = 1);
    void Wait(double seconds);
    /// Steps until the condition holds, and tells whether it did in time.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, double seconds = 10);

    SceneObject& Instantiate(std::string_view xml, SceneObject* parent = nullptr);
    /// The first object of that name, active or not. Throws when there is none.
    SceneObject& Find(std::string_view name);

    /// A real press and release, at a screen point or wherever the object can be reached. Throws when it cannot be.
    void Tap(Vec2 screenPoint);
    void Tap(const SceneObject& object);
    Bitmap Screenshot() const;

    TempFolder data;
    std::optional<TempFolder> content;
    std::optional<Engine> engine;
};
