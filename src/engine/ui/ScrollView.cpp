/*
 * Moves the content by changing its local position, within a range worked out from the view's and
 * the content's rectangles. OnLateFrame picks one source of motion per frame: a glide comes first,
 * then a finger's drag, whose speed is measured, and otherwise coasting with that speed. GlideTo
 * cancels the earlier motion before it starts a new one. Movement is noticed by comparing
 * positions between frames, so onValueChanged also covers changes made elsewhere.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"

REGISTER_COMPONENT(ScrollView);

namespace {

constexpr float kSpeedLeftAfterASecond = 0.1f;
constexpr float kRestingSpeed = 10;
/// Rates, per second, at which a gap closes and at which the measured speed follows the finger.
constexpr float kSpringRate = 14;
constexpr float kBrakeRate = 30;
constexpr float kTrackingRate = 20;
constexpr float kRestingGap = 0.5f;
constexpr float kRubberGive = 0.55f;
constexpr float kPixelsPerNotch = 160;
constexpr float kWheelSpeed = 6;

/// How far the content follows a pull beyond its end: less and less, and never the whole view.
float Rubber(float pull, float viewLength) {
    // With a view of 1000, a pull of 1000 shows as about 355, and larger pulls approach 1000
    // without reaching it. An empty view would divide by zero.
    if (viewLength <= 0) return 0;
    return std::copysign(viewLength * (1 - 1 / (std::abs(pull) * kRubberGive / viewLength + 1)), pull);
}

}  // namespace

void ScrollView::Describe(Fields& fields) {
    fields.Link("content", content);
    fields.Value("horizontal", horizontal);
    fields.Value("vertical", vertical);
    fields.Value("elastic", elastic);
    fields.Value("inertia", inertia);
}

Vec2 ScrollView::NormalizedPosition() const {
    const Rect range = Range();
    // An axis with nothing to scroll keeps these values and so reads as its start: left and top.
    Vec2 position{0, 1};
    for (int axis : {0, 1}) {
        const float travel = range.Size()[axis];
        // The content moves against the view: with a range from -500 to 0, a position of -125
        // gives 0.25. During an elastic pull the result can leave 0 to 1.
        if (travel > 0) position[axis] = (range.max[axis] - content->LocalPosition()[axis]) / travel;
    }
    return position;
}

void ScrollView::ScrollToStart() {
    if (horizontal) SetHorizontalPosition(0);
    if (vertical) SetVerticalPosition(1);
}

Vec2 ScrollView::InView(const SceneObject& item, Vec2 point) const {
    // Summed from local places, since a popup that is still opening may have no scale to divide by.
    for (const SceneObject* step = &item; step && step != &Object(); step = step->Parent()) {
        point = step->LocalPosition() + point * step->LocalScale();
    }
    return point;
}

void ScrollView::ScrollTo(const SceneObject& item, float speed, Vec2 offset, Ease ease) {
    // Places are read below, so any waiting layout has to be settled first.
    LayoutElement::RebuildNow(*content);
    const Vec2 centre = InView(item, item.LocalRect().Center());
    GlideTo(content->LocalPosition() + Object().LocalRect().Center() - centre + offset, speed, ease);
}

void ScrollView::ScrollToTop(const SceneObject& item, float speed) {
    LayoutElement::RebuildNow(*content);
    const float top = InView(item, {0, item.LocalRect().max.y}).y;
    GlideTo(content->LocalPosition() + Vec2{0, Object().LocalRect().max.y - top}, speed);
}

void ScrollView::StopMovement() {
    velocity = {0, 0};
    glide.reset();
}

bool ScrollView::WantsDrag(Vec2 direction) const {
    // The longer component decides the axis, and a tie counts as vertical.
    return Scrolls(std::abs(direction.x) > std::abs(direction.y) ? 0 : 1);
}

void ScrollView::OnDragBegin(const PointerEvent& event) {
    StopMovement();
    dragger = event.pointerId;
    // Measured from where the finger was before this event's movement, so the OnDrag that follows
    // directly still applies that movement.
    grip = content->LocalPosition() - Canvas::ScreenToLocal(Object(), event.position - event.delta);
    onDragging(true);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    // The last finger to begin a drag holds the content; events from the others are ignored.
    if (dragger != event.pointerId) return;
    const Vec2 wanted = Canvas::ScreenToLocal(Object(), event.position) + grip;
    Vec2 position = Clamped(wanted);
    for (int axis : {0, 1}) {
        if (elastic && Scrolls(axis)) position[axis] += Rubber(wanted[axis] - position[axis], Object().Size()[axis]);
    }
    content->SetLocalPosition(position);
}

void ScrollView::OnDragEnd(const PointerEvent& event) {
    if (dragger != event.pointerId) return;
    // Cleared before the signal, so listeners already find IsDragging false. The velocity is kept
    // for them and for coasting.
    dragger.reset();
    onDragging(false);
}

bool ScrollView::OnWheel(Vec2 notches) {
    // Refusing lets the wheel turn pass on to a scroll view further up.
    if (Range().Size() == Vec2{0, 0}) return false;
    // A view that does not scroll vertically also takes an ordinary wheel turn, as sideways
    // movement.
    const Vec2 step = vertical ? -notches : Vec2{notches.y - notches.x, 0};
    // Building on the target of a running glide makes quick notches add up: two of them aim 320
    // away, not 160 from wherever the content happens to be.
    GlideTo((glide ? glide->to : content->LocalPosition()) + step * kPixelsPerNotch, kWheelSpeed);
    return true;
}

void ScrollView::OnLateFrame() {
    if (!content) return;
    const float seconds = Time::UnscaledDelta();
    if (glide) {
        StepGlide(seconds);
    } else if (!dragger) {
        Coast(seconds);
    } else if (inertia && seconds > 0) {
        const Vec2 measured = (content->LocalPosition() - lastPosition) / seconds;
        // Smooths out uneven finger movement: a frame of 0.025 seconds moves the speed halfway to
        // the measured one, and from 0.05 seconds on it is taken over whole.
        velocity = Mix(velocity, measured, std::min(1.0f, seconds * kTrackingRate));
    }
    // Has to follow the measurement above, which needs the position of the frame before.
    if (std::exchange(lastPosition, content->LocalPosition()) != content->LocalPosition()) {
        onValueChanged(NormalizedPosition());
    }
}

void ScrollView::OnDeactivate() {
    StopMovement();
    dragger.reset();
}

Rect ScrollView::Range() const {
    const Rect view = Object().LocalRect();
    const Rect own = content->LocalRect();
    // The first corner lines up the right and top edges, the second the left and bottom ones. A
    // view from 0 to 400 over content from 0 to 1000 gives -600 to 0.
    Rect range{view.max - own.max * content->LocalScale(), view.min - own.min * content->LocalScale()};
    // Content smaller than the view rests at its left and at its top.
    range.min.x = std::min(range.min.x, range.max.x);
    range.max.y = std::max(range.min.y, range.max.y);
    return range;
}

Vec2 ScrollView::Clamped(Vec2 position) const {
    const Rect range = Range();
    // An axis that does not scroll keeps its present place, whatever was asked for.
    Vec2 clamped = content->LocalPosition();
    for (int axis : {0, 1}) {
        if (Scrolls(axis)) clamped[axis] = std::clamp(position[axis], range.min[axis], range.max[axis]);
    }
    return clamped;
}

void ScrollView::SetNormalized(int axis, float position) {
    LayoutElement::RebuildNow(*content);
    StopMovement();
    const Rect range = Range();
    Vec2 place = content->LocalPosition();
    // The reverse of NormalizedPosition, hence from max to min. Clamping would let a NaN through
    // to the position, so it becomes 0 first.
    place[axis] =
        std::lerp(range.max[axis], range.min[axis], std::isnan(position) ? 0 : std::clamp(position, 0.0f, 1.0f));
    content->SetLocalPosition(place);
}

void ScrollView::GlideTo(Vec2 position, float speed, Ease ease) {
    StopMovement();
    if (speed > 0) {
        glide = Glide{content->LocalPosition(), Clamped(position), speed, ease};
    } else {
        content->SetLocalPosition(Clamped(position));
    }
}

void ScrollView::StepGlide(float seconds) {
    // Capping at exactly 1 is what lets the equality test below end the glide. At speed 4 that
    // takes a quarter of a second.
    glide->progress = std::min(1.0f, glide->progress + seconds * glide->speed);
    content->SetLocalPosition(Mix(glide->from, glide->to, Evaluate(glide->ease, glide->progress)));
    if (glide->progress == 1) glide.reset();
}

void ScrollView::Coast(float seconds) {
    Vec2 position = content->LocalPosition() + velocity * seconds;
    const Vec2 rest = Clamped(position);
    if (rest == position && velocity == Vec2{0, 0}) return;

    for (int axis : {0, 1}) {
        const float gap = position[axis] - rest[axis];
        // Powers of the elapsed time keep the slowing independent of the frame rate. Within the
        // ends a tenth of the speed is left after a second; beyond them it is braked far harder.
        velocity[axis] *= gap == 0 ? std::pow(kSpeedLeftAfterASecond, seconds) : std::exp(-kBrakeRate * seconds);
        if (std::abs(velocity[axis]) < kRestingSpeed) velocity[axis] = 0;
        const bool springs = elastic && std::abs(gap) > kRestingGap;
        // A gap of 100 shrinks to about 25 in a tenth of a second. Without elasticity, or within
        // half a pixel, the content goes straight to its resting place.
        position[axis] = rest[axis] + (springs ? gap * std::exp(-kSpringRate * seconds) : 0);
    }
    content->SetLocalPosition(position);
}
