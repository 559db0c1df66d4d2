/*
 * Keeps a number within a range and sizes a fill and an optional handle to match.
 * `SetValueSilently` rounds, clamps and redraws; `SetValue` adds the signal, and `SetRange` and
 * `OnDrag` both end in it. `ShowValue` works from the current fields alone, so creation, resizing
 * and a changed `value` field can call it too.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(Slider);

void Slider::Describe(Fields& fields) {
    fields.Value("value", value, [this] { ShowValue(); });
    fields.Value("min", minValue);
    fields.Value("max", maxValue);
    fields.Value("whole", wholeNumbers);
    fields.Value("vertical", vertical);
    fields.Link("fill", fill);
    fields.OptionalLink("handle", handle);
}

void Slider::SetValue(float newValue) {
    const float before = value;
    SetValueSilently(newValue);
    // Compared after clamping, so dragging on past an end raises nothing more.
    if (value != before) onValueChanged(value);
}

void Slider::SetValueSilently(float newValue) {
    if (wholeNumbers) newValue = std::nearbyint(newValue);
    value = std::isnan(newValue) ? minValue : std::max(minValue, std::min(newValue, maxValue));
    ShowValue();
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    SetValue(value);
}

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0;
}

Image& Slider::FillImage() const {
    return *fill;
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!handle || !CanvasGroup::AllowsInteraction(Object())) return;
    const int axis = vertical ? 1 : 0;
    const SceneObject& track = *handle->Parent();
    if (track.Size()[axis] <= 0) return;
    const float along = (Canvas::ScreenToLocal(track, event.position) - track.LocalRect().min)[axis];
    // A touch past the track's end gives a share outside 0 to 1, which `SetValue` clamps. On a
    // track 200 long, 50 along in a range of 0 to 10 gives 2.5.
    SetValue(std::lerp(minValue, maxValue, along / track.Size()[axis]));
}

void Slider::OnCreate() {
    acceptsTouches = static_cast<bool>(handle);
    ShowValue();
}

void Slider::ShowValue() {
    const int axis = vertical ? 1 : 0;
    const float share = NormalizedValue();
    if (fill) {
        // The fill is never shorter than it is thick, so that its round ends stay inside the track's.
        SceneObject& bar = fill->Object();
        Vec2 end{1, 1};
        Vec2 overhang{0, 0};
        end[axis] = share;
        // On a track 100 by 20, a share of 0.25 reaches 25 + 20 * 0.75 = 40, and a share of 1
        // exactly 100.
        overhang[axis] = bar.Parent()->Size()[1 - axis] * (1 - share);
        bar.SetAnchors({0, 0}, end);
        bar.SetOffsets({0, 0}, overhang);
        // At 0 the fill would still be as long as it is thick.
        fill->SetEnabled(share > 0);
    }
    if (handle) {
        Vec2 place{0.5f, 0.5f};
        place[axis] = share;
        handle->SetAnchors(place, place);
    }
}
