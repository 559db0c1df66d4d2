#pragma once

#include <string>

#include "engine/scene/SceneObject.h"

/// Puts a subtree together outside the scene, so that no component is created before all of them are set up.
/// One that is never finished is thrown away.
class SubtreeBuilder {
public:
    SubtreeBuilder() = default;
    SubtreeBuilder(const SubtreeBuilder&) = delete;
    SubtreeBuilder& operator=(const SubtreeBuilder&) = delete;
    ~SubtreeBuilder();

    /// The first object, which has no parent, is the root.
    SceneObject& AddObject(std::string name, SceneObject* parent);
    SceneObject& Finish(SceneObject* parent);

private:
    SceneObject* root = nullptr;
};
