/*
 * Finds where a tutorial's target lies on the screen, lays a rectangle and the paw against it,
 * finds room for a talk box and hands a tap on to the target. ScreenFrame measures in pixels;
 * Viewport turns that into parts of the screen, the form Fit and PlacePaw take, while ClearOf and
 * Contains work in whatever unit their arguments share. Nothing is remembered between calls, so a
 * frame has to be asked for again once the target or the camera has moved.
 */
#include "game/tutorial/TutorialFrame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/restaurant/scene/ClickCallback.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/ui/widgets/ButtonPressed.h"

namespace TutorialFrame {

namespace {

/// Where on the screen, in parts of its width and height, the paw no longer fits to the right of or below a target.
constexpr float kPawRoomRight = 0.7f;
constexpr float kPawRoomBelow = 0.2f;

}  // namespace

std::optional<Rect> ScreenFrame(SceneObject& target, float scale) {
    Rect box;
    // A collider is asked for first, so a target that has one is measured through the restaurant's
    // camera even under a Canvas, and without that camera it has no frame.
    if (const auto* collider = target.Get<BoxCollider>()) {
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        const Camera* camera = restaurant ? restaurant->MainCamera() : nullptr;
        if (!camera) return std::nullopt;
        const Rect world = collider->WorldBox();
        box = {camera->WorldToScreenPoint(world.min), camera->WorldToScreenPoint(world.max)};
    } else if (target.GetInParents<Canvas>()) {
        box = Canvas::ScreenRect(target);
    } else {
        return std::nullopt;
    }
    const Vec2 centre = (box.min + box.max) * 0.5f;
    // Half the scaled size each way keeps the centre: edges at 100 and 200 with a scale of 1.5
    // become 75 and 225.
    const Vec2 half = box.Size() * (scale * 0.5f);
    return Rect{centre - half, centre + half};
}

std::optional<Rect> Viewport(SceneObject& target, float scale) {
    const std::optional<Rect> frame = ScreenFrame(target, scale);
    if (!frame) return std::nullopt;
    const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    return Rect{frame->min / screen, frame->max / screen};
}

void Fit(SceneObject& rect, Rect viewport) {
    rect.SetAnchors(viewport.min, viewport.max);
    rect.SetOffsets({0, 0}, {0, 0});
}

void PlacePaw(SceneObject& pointer, Rect viewport) {
    if (pointer.ChildCount() == 0) return;
    // The paw comes from the left near the right edge, and from above near the bottom.
    const Vec2 centre = (viewport.min + viewport.max) * 0.5f;
    const bool fromLeft = centre.x > kPawRoomRight;
    const bool fromAbove = centre.y < kPawRoomBelow;
    // A centre at 0.8, 0.5 puts the paw on the pointer's bottom left corner, mirrored sideways;
    // one at 0.5, 0.1 puts it on the top right corner, upside down.
    const Vec2 corner{fromLeft ? 0.0f : 1.0f, fromAbove ? 1.0f : 0.0f};
    SceneObject& paw = pointer.Child(0);
    paw.SetAnchors(corner, corner);
    paw.SetLocalScale({fromLeft ? -1.0f : 1.0f, fromAbove ? -1.0f : 1.0f});
}

std::optional<Rect> ClearOf(Rect box, std::span<const Rect> targets, std::span<const Rect> bars, Rect screen,
                            float gap) {
    const auto clearOf = [](const Rect& place, std::span<const Rect> areas) {
        return std::ranges::none_of(areas, [&place](const Rect& area) { return place.Overlaps(area); });
    };
    // Bars are not looked at here, so a box that covers no target stays even over a bar.
    if (clearOf(box, targets)) return box;
    const auto at = [&box](float bottom) { return Rect{{box.min.x, bottom}, {box.max.x, bottom + box.Height()}}; };
    std::vector<Rect> places;
    for (const Rect& target : targets) {
        places.push_back(at(target.max.y + gap));
        // With a gap of 20, a box 100 high and a target from 300 to 400 give bottoms at 420 and
        // 180.
        places.push_back(at(target.min.y - gap - box.Height()));
    }
    // Nearest first, so that the talk moves no farther than it must.
    std::ranges::stable_sort(places, {}, [&box](const Rect& place) { return std::abs(place.min.y - box.min.y); });
    const auto inside = [&screen](const Rect& place) {
        return place.min.y >= screen.min.y && place.max.y <= screen.max.y;
    };
    // The first pass goes through all the places, so a far one clear of the bars wins over a near
    // one on a bar.
    for (const bool keepOffTheBars : {true, false}) {
        for (const Rect& place : places) {
            if (inside(place) && clearOf(place, targets) && (!keepOffTheBars || clearOf(place, bars))) return place;
        }
    }
    return std::nullopt;
}

bool Contains(Rect area, Vec2 point) {
    return point.x >= area.min.x && point.x < area.max.x && point.y >= area.min.y && point.y < area.max.y;
}

void PassTap(SceneObject& target, Vec2 point) {
    const PointerEvent tap{.position = point, .pressPosition = point};
    if (auto* button = target.Get<Button>()) {
        button->OnPointerClick(tap);
    } else if (auto* relay = target.Get<ClickCallback>()) {
        relay->TutorialClick();
    } else if (auto* held = target.Get<ButtonPressed>()) {
        // A held button buys on the tap's release, once.
        held->OnPointerClick(tap);
    }
}

}  // namespace TutorialFrame
