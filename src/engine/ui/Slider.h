#pragma once

#include "core/Signal.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/SceneObject.h"

class Image;

/// A value in a range, shown by how far an image fills its parent. With a handle the player can move it; without one
/// it is a progress bar.
class Slider : public Component, public PointerHandler, public DragHandler {
public:
    void Describe(Fields& fields) override;

    float Value() const { return value; }
    /// Clamped to the range; what is not a number counts as the minimum.
    void SetValue(float newValue);
    void SetValueSilently(float newValue);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    float NormalizedValue() const;
    Image& FillImage() const;

    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    bool WantsDrag(Vec2) const override { return acceptsTouches; }
    void OnDrag(const PointerEvent& event) override;

    Signal<float> onValueChanged;

protected:
    void OnCreate() override;
    void OnResize() override { ShowValue(); }

private:
    void ShowValue();

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool vertical = false;
    Ref<Image> fill;
    Ref<SceneObject> handle;
};
