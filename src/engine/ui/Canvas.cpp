#include "engine/ui/Canvas.h"

#include <algorithm>

#include "core/AppScope.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/ScreenMapping.h"

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(SafeArea);

namespace {

struct FittedScreen {
    Vec2 size{0, 0};
};

template <class Step>
void ForEachUIComponent(const SceneObject& object, Step step) {
    object.ForEachDrawingPart([&](Component& component) {
        if (!component.IsRunning()) return;
        if (const auto* part = ComponentAs<UIComponent>(component)) step(*part);
    });
}

/// As `Get<Canvas>`: the interface asks for canvases all over on every frame.
Canvas* CanvasOn(const SceneObject& object) {
    Canvas* canvas = nullptr;
    object.ForEachDrawingPart([&canvas](Component& component) {
        if (!canvas) canvas = ComponentAs<Canvas>(component);
    });
    return canvas;
}

/// As `GetInParents<Canvas>`.
Canvas* CanvasAbove(const SceneObject* object) {
    for (; object; object = object->Parent()) {
        if (Canvas* canvas = CanvasOn(*object)) return canvas;
    }
    return nullptr;
}

void ApplyEffects(const SceneObject& object, Inherited& inherited) {
    ForEachUIComponent(object, [&](const UIComponent& part) { part.Affect(inherited); });
}

Inherited InheritedThrough(const SceneObject* object) {
    if (!object) return {};
    Inherited inherited = InheritedThrough(object->Parent());
    ApplyEffects(*object, inherited);
    return inherited;
}

/// The running interface parts of the objects on the way down a walk, each object's behind those above it. Main
/// thread only. A walk started during another one, as drawing what a camera sees can, adds at the end and takes away
/// only what it added; the list may move meanwhile, so its parts are reached by their places.
std::vector<const UIComponent*>& PartsOnTheWay() {
    static std::vector<const UIComponent*> parts;
    return parts;
}

/// Visits the object and what below it its canvas draws, with what each inherits and where its running interface
/// parts lie in `PartsOnTheWay`: found once, for their effects and for the visit.
template <class Visit>
void WalkFrom(SceneObject& object, Inherited inherited, const Visit& visit) {
    std::vector<const UIComponent*>& parts = PartsOnTheWay();
    const std::size_t first = parts.size();
    ForEachUIComponent(object, [&](const UIComponent& part) { parts.push_back(&part); });
    const std::size_t end = parts.size();
    for (std::size_t at = first; at < end; ++at) parts[at]->Affect(inherited);
    visit(object, inherited, first, end);
    parts.resize(first);
    for (SceneObject* child : object.Children()) {
        if (!child->IsActive()) continue;
        const auto* canvas = CanvasOn(*child);
        if (!canvas || (canvas->IsEnabled() && !canvas->SortsByItself())) WalkFrom(*child, inherited, visit);
    }
}

/// Where a canvas's walk starts: a canvas that sorts by itself has left the masks above it.
Inherited InheritedBy(const Canvas& canvas) {
    Inherited inherited = InheritedThrough(canvas.Object().Parent());
    inherited.clip.reset();
    return inherited;
}

/// Whether the object is drawn through the main camera: in the world, or under a canvas that stands there. As
/// `IsInWorld` of the canvas above: the outermost canvas decides, found in one walk up.
bool SeenThroughCamera(const SceneObject& object) {
    const Canvas* outermost = nullptr;
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        if (const Canvas* canvas = CanvasOn(*above)) outermost = canvas;
    }
    return !outermost || outermost->world;
}

}  // namespace

float Canvas::ScaleFactor() {
    const Vec2 ratio = Screen::Size() / kReferenceSize;
    return std::min(ratio.x, ratio.y);
}

void Canvas::FollowScreen() {
    if (std::exchange(PerApp<FittedScreen>().size, Screen::Size()) == Screen::Size()) return;
    for (Canvas* canvas : Scene::Get().FindAll<Canvas>()) canvas->Fit();
}

Affine Canvas::WorldToScreen(const SceneObject& object) {
    const Camera* camera = SeenThroughCamera(object) ? Camera::Main() : nullptr;
    return camera ? camera->WorldToScreen() : Affine{};
}

Affine ScreenMapping::Of(const SceneObject& object) {
    if (&object != mapped || tree != SceneTree::Revision()) {
        mapped = &object;
        tree = SceneTree::Revision();
        throughCamera = SeenThroughCamera(object);
    }
    const Camera* camera = throughCamera ? Camera::Main() : nullptr;
    return camera ? camera->WorldToScreen() : Affine{};
}

Rect Canvas::ScreenRect(const SceneObject& object) {
    return WorldToScreen(object).Apply(object.WorldRect());
}

Vec2 Canvas::ScreenToLocal(const SceneObject& object, Vec2 screenPoint) {
    return object.ToLocal(WorldToScreen(object).Inverse().Apply(screenPoint));
}

void Canvas::Describe(Fields& fields) {
    Drawable::Describe(fields);
    fields.Value("world", world);
    fields.Value("margins", margins);
}

Canvas* Canvas::Outer() const {
    return CanvasAbove(Object().Parent());
}

bool Canvas::IsInWorld() const {
    const Canvas* outer = Outer();
    return outer ? outer->IsInWorld() : world;
}

bool Canvas::SortsByItself() const {
    return overrideSorting.value_or(!Layer().IsBlank() || HasOwnOrder()) || !Outer();
}

std::pair<int, int> Canvas::EffectiveSorting() const {
    const Canvas* outer = Outer();
    if (!outer || (SortsByItself() && !Layer().IsBlank())) return {Layer().Rank(), SortingOrder()};
    const auto [layer, order] = outer->EffectiveSorting();
    return {layer, SortsByItself() && HasOwnOrder() ? SortingOrder() : order};
}

void Canvas::Walk(const Visitor& visit) const {
    WalkFrom(
        Object(), InheritedBy(*this),
        [&](SceneObject& object, const Inherited& inherited, std::size_t, std::size_t) { visit(object, inherited); });
}

Drawable::Role Canvas::DrawRole() const {
    if (!SortsByItself()) return Role::None;
    return IsInWorld() ? Role::WorldCanvas : Role::ScreenCanvas;
}

bool Canvas::ReachesMargins() const {
    const Canvas* outer = Outer();
    return !IsInWorld() && (margins || (outer && outer->ReachesMargins()));
}

void Canvas::Draw(DrawList& list) const {
    WalkFrom(Object(), InheritedBy(*this),
             [&list](const SceneObject& object, const Inherited& inherited, std::size_t first, std::size_t end) {
                 if (inherited.alpha <= 0 || first == end) return;
                 if (inherited.clip) list.PushClip({}, *inherited.clip);
                 const Affine toWorld = inherited.nudge * object.LocalToWorld();
                 for (std::size_t at = first; at < end; ++at) PartsOnTheWay()[at]->Draw(list, toWorld, inherited);
                 if (inherited.clip) list.PopClip();
             });
}

void Canvas::Fit() {
    SceneObject& object = Object();
    std::optional<Place> place;
    if (world || Outer()) {
        place = std::exchange(ownPlace, std::nullopt);
    } else if (const float scale = ScaleFactor(); scale > 0) {
        ownPlace = ownPlace.value_or(Place{object.AnchorMin(), object.AnchorMax(), object.Pivot(),
                                           object.AnchoredPosition(), object.RequestedSize(), object.LocalScale()});
        constexpr Vec2 kCentre{0.5f, 0.5f};
        place = Place{kCentre, kCentre, kCentre, Screen::Size() * kCentre, Screen::Size() / scale, {scale, scale}};
    }
    if (!place) return;
    object.SetAnchors(place->anchorMin, place->anchorMax);
    object.SetPivot(place->pivot);
    object.SetAnchoredPosition(place->position);
    object.SetSizeDelta(place->size);
    object.SetLocalScale(place->scale);
}

void SafeArea::Fit() {
    const Rect safe = Screen::SafeArea();
    if (safe.IsEmpty()) return;
    const Rect anchors{safe.min / Screen::Size(), safe.max / Screen::Size()};
    if (anchors != Rect{Object().AnchorMin(), Object().AnchorMax()}) Object().SetAnchors(anchors.min, anchors.max);
}
