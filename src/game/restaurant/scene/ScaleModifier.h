#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"

class SpriteRenderer;

/// Rescales the sprites of a layout by one factor, keeping children where they belong on their parents.
class ScaleModifier : public Component {
public:
    struct ModifierData {
        Ref<SpriteRenderer> spriteRenderer;
        Ref<SpriteRenderer> parentComponent;
        Vec2 parentScale{1, 1};
        Vec2 initialLocalPos{0, 0};
    };

    void Describe(Fields& fields) override;

    float multiplier = 0.5f;
    std::vector<ModifierData> m_ListOfData;

protected:
    void OnCreate() override;
    /// The scale steps of the step animations on each sprite's object grow or shrink with it.
    void ScaleTweens() const;

private:
    void Gather();
    void Reposition();
    void Rescale();
};
