#pragma once

#include <optional>

#include "core/Signal.h"
#include "engine/input/PointerHandler.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Mask.h"

/// A window on a larger child, moved by dragging and by the wheel. It glides on, and springs back from beyond its ends.
class ScrollView : public Mask, public DragHandler {
public:
    void Describe(Fields& fields) override;

    SceneObject& Content() const { return *content; }
    /// Each axis from 0 (left, bottom) to 1 (right, top). Setting it lays the content out first, and stops any motion.
    Vec2 NormalizedPosition() const;
    void SetHorizontalPosition(float position) { SetNormalized(0, position); }
    void SetVerticalPosition(float position) { SetNormalized(1, position); }
    void ScrollToStart();
    /// Brings something in the content to the middle of the view, or as near as the ends allow, and then `offset`
    /// further. It takes 1 / `speed` seconds; speed 0 jumps.
    void ScrollTo(const SceneObject& item, float speed = 0, Vec2 offset = {0, 0}, Ease ease = Ease::OutCubic);
    /// Brings the top edge of something in the content to the top of the view, or as near as the ends allow.
    void ScrollToTop(const SceneObject& item, float speed = 0);

    Vec2 Velocity() const { return velocity; }
    bool IsDragging() const { return dragger.has_value(); }
    void StopMovement();

    bool WantsDrag(Vec2 direction) const override;
    void OnDragPossible(const PointerEvent&) override { StopMovement(); }
    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;
    bool OnWheel(Vec2 notches) override;

    /// Raised with the normalised position once in each frame in which the content has moved, whoever moved it.
    Signal<Vec2> onValueChanged;
    /// Raised with true as a finger starts to drag the content, and with false as it lets go.
    Signal<bool> onDragging;
    bool horizontal = false;
    bool vertical = true;
    bool elastic = true;
    bool inertia = true;

protected:
    void OnLateFrame() override;
    void OnDeactivate() override;

private:
    struct Glide {
        Vec2 from;
        Vec2 to;
        float speed;
        Ease ease = Ease::OutCubic;
        float progress = 0;
    };

    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    /// The content's local positions that leave no gap at either end.
    Rect Range() const;
    /// The nearest place to `position` that the content may rest at.
    Vec2 Clamped(Vec2 position) const;
    void SetNormalized(int axis, float position);
    void GlideTo(Vec2 position, float speed, Ease ease = Ease::OutCubic);
    /// Where a point of `item`, in its own local space, lies in the view's.
    Vec2 InView(const SceneObject& item, Vec2 point) const;
    void StepGlide(float seconds);
    void Coast(float seconds);

    Ref<SceneObject> content;
    Vec2 velocity{0, 0};
    Vec2 lastPosition{0, 0};
    std::optional<Glide> glide;
    std::optional<int> dragger;
    /// From the finger to the content, in the view's space.
    Vec2 grip{0, 0};
};
