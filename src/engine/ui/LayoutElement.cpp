/*
 * Settles the sizes of interface objects from what they ask for, what their content prefers and
 * what their anchors stretch. Requests only queue an object; RebuildPending later climbs from each
 * queued object to the highest layout that places it and works down from there, width before
 * height, since a preferred height depends on the width. Resizing can queue more objects, so
 * passes repeat until the queue is empty or the pass limit drops it.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "core/AppScope.h"
#include "core/Log.h"

namespace {

/// What a pass resizes asks for another, so each settles one more level of stretched objects inside laid-out ones.
constexpr int kMaxPasses = 32;

struct LayoutQueue {
    std::vector<Ref<SceneObject>> waiting;
};

bool IsStretched(const SceneObject& object, int axis) {
    return object.AnchorMin()[axis] != object.AnchorMax()[axis];
}

bool IsAutomatic(const SceneObject& object, int axis) {
    return object.RequestedSize()[axis] == 0 && !IsStretched(object, axis);
}

}  // namespace

void LayoutElement::RebuildPending() {
    auto& waiting = PerApp<LayoutQueue>().waiting;
    for (int pass = 0; !waiting.empty(); ++pass) {
        if (pass == kMaxPasses) {
            Log::Error("A layout does not settle");
            waiting.clear();
            return;
        }
        std::vector<SceneObject*> roots;
        // Swapping the list out first lets requests raised during this pass land in a fresh list,
        // for the next one.
        for (const Ref<SceneObject>& object : std::exchange(waiting, {})) {
            if (!object || !object->IsActiveInHierarchy()) continue;
            SceneObject* root = &LayoutRoot(*object);
            if (std::ranges::find(roots, root) == roots.end()) roots.push_back(root);
        }
        for (SceneObject* root : roots) Rebuild(*root);
    }
}

void LayoutElement::RebuildNow(SceneObject& object) {
    Rebuild(LayoutRoot(object));
    RebuildPending();
}

// An enabled arranger wins wherever it stands among the components. A disabled one is passed over,
// and the first element that arranges nothing is the fallback.
LayoutElement* LayoutElement::Of(const SceneObject& object) {
    LayoutElement* first = nullptr;
    for (const auto& component : object.Components()) {
        auto* element = dynamic_cast<LayoutElement*>(component.get());
        if (!element) continue;
        if (element->ArrangesChildren()) {
            if (element->IsEnabled()) return element;
        } else if (!first) {
            first = element;
        }
    }
    return first;
}

float LayoutElement::WidthOf(const SceneObject& object) {
    if (object.RequestedSize().x != 0) return object.RequestedSize().x;
    const LayoutElement* element = Of(object);
    return element ? element->PreferredWidth() : 0;
}

float LayoutElement::HeightOf(const SceneObject& object, float width) {
    if (object.RequestedSize().y != 0) return object.RequestedSize().y;
    const LayoutElement* element = Of(object);
    return element ? element->PreferredHeight(width) : 0;
}

bool LayoutElement::FollowsFlow(const SceneObject& child) {
    constexpr Vec2 kCentre{0.5f, 0.5f};
    return child.IsActive() && child.AnchorMin() == kCentre && child.AnchorMax() == kCentre;
}

void LayoutElement::Resize(SceneObject& object, Vec2 size) {
    object.SetLaidOutSize(size);
    if (LayoutElement* element = Of(object)) element->ArrangeChildren();
}

void LayoutElement::PreferenceChanged() {
    if (IsAutomatic(Object(), 0) || IsAutomatic(Object(), 1)) RequestLayout();
}

void LayoutElement::RequestLayout() {
    if (!Object().IsActiveInHierarchy()) return;
    auto& waiting = PerApp<LayoutQueue>().waiting;
    // Only a repeat of the last entry is caught here; other duplicates fall away when
    // RebuildPending gathers distinct roots.
    if (waiting.empty() || waiting.back().Get() != &Object()) waiting.emplace_back(Object());
}

void LayoutElement::OnResize() {
    // An arranger has to place its children again at any new size; for others a new size matters
    // only if an axis is automatic.
    if (ArrangesChildren()) {
        RequestLayout();
    } else {
        PreferenceChanged();
    }
}

SceneObject& LayoutElement::LayoutRoot(SceneObject& object) {
    SceneObject* root = &object;
    // An inactive child, or one anchored off the centre, ends the climb at once and is its own
    // root.
    while (root->Parent() && FollowsFlow(*root)) {
        const LayoutElement* above = Of(*root->Parent());
        if (!above || !above->ArrangesChildren()) break;
        root = root->Parent();
    }
    return *root;
}

void LayoutElement::Rebuild(SceneObject& root) {
    // A stretched axis keeps this present size, and a height is then asked for at the width just
    // settled.
    Vec2 size = root.Size();
    if (!IsStretched(root, 0)) size.x = WidthOf(root);
    if (!IsStretched(root, 1)) size.y = HeightOf(root, size.x);
    Resize(root, size);
}
