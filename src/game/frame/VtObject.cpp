/*
 * Measures an object on demand and caches the size, with a near-zero cached size standing for "not
 * measured yet". An object that really measures zero is therefore measured again at each read.
 */
#include "game/frame/VtObject.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"

namespace Vantreole {
namespace {

constexpr float kUnmeasuredSquaredSize = 1e-10f;

Rect BoundsIn(const Affine& worldToSpace, const SceneObject& object) {
    Rect bounds = (worldToSpace * object.LocalToWorld()).Apply(object.LocalRect());
    for (const SceneObject* child : object.Children()) {
        // An inactive child is skipped with its whole subtree.
        if (child->IsActive()) bounds = bounds.Union(BoundsIn(worldToSpace, *child));
    }
    return bounds;
}

}  // namespace

Vec2 VtObject::RectSize() {
    if (Dot(m_CacheRectSize, m_CacheRectSize) < kUnmeasuredSquaredSize) RefreshRectSize();
    return m_CacheRectSize;
}

void VtObject::RefreshRectSize() {
    // Layout comes first, since the bounds are taken from the rectangles it sets.
    LayoutElement::RebuildNow(Object());
    m_CacheRectSize = BoundsIn(Object().LocalToWorld().Inverse(), Object()).Size();
}

void VtObject::SetFullStretch() {
    Object().SetAnchors({0, 0}, {1, 1});
    Object().SetPivot({0.5f, 0.5f});
    Object().SetOffsets({0, 0}, {0, 0});
}

}  // namespace Vantreole
