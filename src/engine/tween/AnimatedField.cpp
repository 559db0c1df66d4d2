/*
 * Finds a field by describing each component afresh and searching the result, with a colour's
 * alpha channel as the fallback for "alpha".
 */
#include "engine/tween/AnimatedField.h"

#include "engine/scene/SceneObject.h"

namespace {

std::optional<AnimatedField> AlphaOfColor(const SceneObject& object) {
    const std::optional<AnimatedField> tint = AnimatedField::Find(object, "color");
    Color* color = tint ? tint->field.As<Color>() : nullptr;
    if (!color) return std::nullopt;
    Fields fields;
    // Keeps the action of the colour field, so the alpha carries the same one.
    fields.Value("alpha", color->a, tint->field.action);
    return AnimatedField{tint->component, fields.All().front()};
}

}  // namespace

std::optional<AnimatedField> AnimatedField::Find(const SceneObject& object, std::string_view name) {
    for (const auto& component : object.Components()) {
        Fields fields;
        component->Describe(fields);
        const Field* field = fields.Find(name);
        // A match of another kind does not end the search; a later component may still have a
        // value.
        if (field && field->kind == Field::Kind::Value) return AnimatedField{component.get(), *field};
    }
    return name == "alpha" ? AlphaOfColor(object) : std::nullopt;
}
