#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/Fields.h"

/// A value field of a component, looked up by name once so that it can be written every frame.
struct AnimatedField {
    /// Of the first of the object's components that has it. Where none has an `alpha`, that of a `color` serves.
    static std::optional<AnimatedField> Find(const SceneObject& object, std::string_view name);

    /// The field can be touched for as long as this lives.
    Owner component;
    Field field;
};
