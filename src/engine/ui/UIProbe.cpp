/*
 * Works out which objects a tap would reach and which labels can be read, from a fresh `UIStack`
 * on each query. A control or collider counts when one of a fixed set of sample points in its
 * visible area lands on it, so the point returned is one that a tap can use. Text is reported even
 * when covered, with flags for that and for overflow. Folds are kept apart from this, as callbacks
 * that their owners add and remove.
 */
#include "engine/ui/UIProbe.h"

#include <algorithm>

#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIStack.h"

namespace {

/// The centre first, then nearer and nearer the edges, for what is partly covered.
template <class Test>
std::optional<Vec2> FindPoint(const Rect& area, Test test) {
    static constexpr float kFractions[] = {0.5f, 0.25f, 0.75f, 0.04f, 0.96f};
    const Rect onScreen = area.Intersection(Screen::WindowArea());
    if (onScreen.IsEmpty()) return {};
    // 25 points at most, column by column from the middle one; a gap that falls between them is
    // not found.
    for (float x : kFractions) {
        for (float y : kFractions) {
            if (const Vec2 point = onScreen.At({x, y}); test(point)) return point;
        }
    }
    return {};
}

std::optional<Vec2> PointOnControl(const UIStack& stack, const UIStack::Surface& surface, const SceneObject* control) {
    // A child drawn on a button counts as the button, since `PressTarget` climbs to the nearest
    // object that handles presses.
    return FindPoint(surface.VisibleRect(),
                     [&](Vec2 point) { return UIStack::PressTarget(stack.Topmost(point)) == control; });
}

std::optional<Vec2> PointOnCollider(const UIStack& stack, const BoxCollider& collider) {
    const Camera* camera = Camera::Main();
    if (!camera) return {};
    // The world shows in the play area only.
    const Rect box = camera->WorldToScreen().Apply(collider.WorldBox()).Intersection({{0, 0}, Screen::Size()});
    if (box.IsEmpty()) return {};
    return FindPoint(box, [&](Vec2 point) {
        // The collider must be the one found there, with no interface surface in front of it.
        return BoxCollider::At(camera->ScreenToWorldPoint(point)) == &collider && !stack.Topmost(point);
    });
}

/// Those that `wanted` picks.
template <class Filter>
std::vector<UIProbe::Tappable> FindTappables(const UIStack& stack, Filter wanted) {
    std::vector<UIProbe::Tappable> found;
    // Colliders go first because the interface lies in front of the world, which keeps the list
    // back to front.
    for (const BoxCollider* collider : BoxCollider::All()) {
        if (!wanted(collider->Object())) continue;
        if (const auto point = PointOnCollider(stack, *collider)) found.push_back({&collider->Object(), *point, true});
    }
    for (const UIStack::Surface& surface : stack.Surfaces()) {
        const auto handlers = UIStack::PointerHandlers(*surface.object);
        if (handlers.empty() || !wanted(*surface.object)) continue;
        if (const auto point = PointOnControl(stack, surface, surface.object)) {
            found.push_back({surface.object, *point, std::ranges::any_of(handlers, &PointerHandler::AnswersTaps)});
        }
    }
    return found;
}

bool IsCovered(const UIStack& stack, const UIStack::Surface& surface) {
    const Vec2 point = surface.VisibleRect().Center();
    const UIStack::Surface* end = stack.Surfaces().data() + stack.Surfaces().size();
    // `surface` must be an element of `stack.Surfaces()`, not a copy: what follows it in that
    // array lies in front of it.
    return std::any_of(&surface + 1, end, [point](const UIStack::Surface& above) { return above.Blocks(point); });
}

struct OwnedFolds {
    const void* owner;
    UIProbe::FoldList list;
};

std::vector<OwnedFolds>& FoldOwners() {
    static std::vector<OwnedFolds> owners;
    return owners;
}

bool Overflows(const Label& label) {
    constexpr float kSlack = 2;
    const Vec2 box = label.Object().Size();
    const Vec2 excess = label.Block().FittedSize(box) - box;
    // In a box 100 wide, text fitted to 103 overflows, while 102 still passes.
    return excess.x > kSlack || excess.y > kSlack;
}

}  // namespace

namespace UIProbe {

std::vector<Tappable> Tappables() {
    return FindTappables(UIStack(), [](const SceneObject&) { return true; });
}

std::vector<VisibleText> Texts() {
    const UIStack stack;
    std::vector<VisibleText> texts;
    for (const UIStack::Surface& surface : stack.Surfaces()) {
        const auto* label = surface.object->Get<Label>();
        if (!label || !label->IsRunning() || label->Text().empty()) continue;
        const Rect area = surface.VisibleRect();
        if (area.IsEmpty() || surface.inherited.alpha * label->color.a <= 0) continue;
        texts.push_back(
            {surface.object, label->Block().PlainText(), area.Center(), IsCovered(stack, surface), Overflows(*label)});
    }
    return texts;
}

std::optional<Vec2> TapPoint(const SceneObject& object) {
    const UIStack stack;
    const auto inside = FindTappables(stack, [&](const SceneObject& other) { return other.IsWithin(object); });
    // The object's own point is preferred, then one on the control around it, then the frontmost
    // tappable inside it.
    const auto itself = std::ranges::find(inside, &object, &Tappable::object);
    if (itself != inside.end()) return itself->point;

    const auto surface = std::ranges::find(stack.Surfaces(), &object, &UIStack::Surface::object);
    const SceneObject* control = surface == stack.Surfaces().end() ? nullptr : UIStack::PressTarget(surface->object);
    if (control) {
        if (const auto point = PointOnControl(stack, *surface, control)) return point;
    }
    return inside.empty() ? std::nullopt : std::optional(inside.back().point);
}

void AddFolds(const void* owner, FoldList list) {
    // One list per owner: adding again replaces the old one.
    RemoveFolds(owner);
    FoldOwners().push_back({owner, std::move(list)});
}

void RemoveFolds(const void* owner) {
    std::erase_if(FoldOwners(), [owner](const OwnedFolds& known) { return known.owner == owner; });
}

std::vector<Fold> ClosedFolds() {
    std::vector<Fold> folds;
    for (const OwnedFolds& known : FoldOwners()) {
        // Called on each query, so whatever the list captures must live until `RemoveFolds`.
        for (const Fold& fold : known.list()) folds.push_back(fold);
    }
    return folds;
}

}  // namespace UIProbe
