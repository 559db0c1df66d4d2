/*
 * Lists the interface's objects in drawing order and answers which of them stops a touch at a
 * screen point. The constructor walks the canvases from back to front and notes for each object
 * what it inherits and how its world maps to the screen. `RayCast` and `Topmost` read that list
 * from its end, and `PressTarget` climbs from a hit to the object that handles the press. Surfaces
 * hold bare pointers to scene objects, which must outlive the stack.
 */
#include "engine/ui/UIStack.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace {

/// How far, in pixels, what covers the play area may fall short of its edges, as sums round.
constexpr float kCoverSlack = 1;

bool TakesTouches(const Component& component) {
    const auto* pointer = dynamic_cast<const PointerHandler*>(&component);
    // `acceptsTouches` decides even for a component that also handles drags: a `Slider` without a
    // handle lets touches through.
    if (pointer) return pointer->acceptsTouches;
    return dynamic_cast<const DragHandler*>(&component) != nullptr;
}

auto DrawOrder(const Canvas* canvas) {
    // At equal sorting a canvas in the world comes first, and so lies behind, since false sorts
    // before true.
    return std::tuple(canvas->EffectiveSorting(), !canvas->IsInWorld());
}

}  // namespace

Rect UIStack::Surface::VisibleRect() const {
    const Rect own = object->WorldRect();
    // `clip` is in world units, so it is applied before the change to pixels.
    const Rect masked = inherited.clip ? own.Intersection(*inherited.clip) : own;
    const Rect screen = margins ? Screen::WindowArea() : Rect{{0, 0}, Screen::Size()};
    return masked.IsEmpty() ? Rect{} : worldToScreen.Apply(masked).Intersection(screen);
}

bool UIStack::Surface::Blocks(Vec2 screenPoint) const {
    const Rect play{{0, 0}, Screen::Size()};
    if (!margins && !play.Contains(screenPoint)) {
        const Rect shown = VisibleRect();
        if (shown.min.x > kCoverSlack || shown.min.y > kCoverSlack || shown.max.x < play.max.x - kCoverSlack ||
            shown.max.y < play.max.y - kCoverSlack) {
            return false;
        }
        // In a play area 1080 wide, a touch at x = -50 is tested at x = 0 when the surface spans
        // the area.
        screenPoint = {std::clamp(screenPoint.x, play.min.x, play.max.x),
                       std::clamp(screenPoint.y, play.min.y, play.max.y)};
    }
    const Vec2 point = worldToScreen.Inverse().Apply(screenPoint);
    if (!inherited.blocksTouches || (inherited.clip && !inherited.clip->Contains(point))) return false;
    // An object scaled to nothing has no inverse to bring the point into its space.
    if (object->LocalToWorld().Determinant() == 0) return false;

    const Vec2 local = object->ToLocal(point);
    const bool inside = object->LocalRect().Contains(local);
    return std::ranges::any_of(object->Components(), [&](const auto& component) {
        if (!component->IsRunning()) return false;
        const auto* part = dynamic_cast<const UIComponent*>(component.get());
        // `Blocks` is asked outside the rectangle too, so a part may judge its own shape; a touch
        // handler counts inside it only.
        return (part && part->Blocks(local)) || (inside && TakesTouches(*component));
    });
}

UIStack::UIStack() {
    auto canvases = Scene::Get().FindAll<Canvas>();
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->IsRunning() || !canvas->SortsByItself(); });
    std::ranges::stable_sort(canvases, {}, DrawOrder);
    for (const Canvas* canvas : canvases) {
        const Affine worldToScreen = Canvas::WorldToScreen(canvas->Object());
        const bool margins = canvas->ReachesMargins();
        canvas->Walk([&](SceneObject& object, const Inherited& inherited) {
            if (!object.Components().empty()) surfaces.push_back({&object, worldToScreen, inherited, margins});
        });
    }
}

std::vector<SceneObject*> UIStack::RayCast(Vec2 screenPoint) const {
    std::vector<SceneObject*> hits;
    for (auto surface = surfaces.rbegin(); surface != surfaces.rend(); ++surface) {
        if (surface->Blocks(screenPoint)) hits.push_back(surface->object);
    }
    return hits;
}

SceneObject* UIStack::Topmost(Vec2 screenPoint) const {
    const auto top = std::find_if(surfaces.rbegin(), surfaces.rend(),
                                  [screenPoint](const Surface& surface) { return surface.Blocks(screenPoint); });
    return top == surfaces.rend() ? nullptr : top->object;
}

std::vector<PointerHandler*> UIStack::PointerHandlers(const SceneObject& object) {
    std::vector<PointerHandler*> handlers;
    for (const auto& component : object.Components()) {
        auto* handler = dynamic_cast<PointerHandler*>(component.get());
        if (handler && handler->acceptsTouches && component->IsRunning()) handlers.push_back(handler);
    }
    return handlers;
}

SceneObject* UIStack::PressTarget(SceneObject* hit) {
    while (hit && PointerHandlers(*hit).empty()) hit = hit->Parent();
    return hit;
}
