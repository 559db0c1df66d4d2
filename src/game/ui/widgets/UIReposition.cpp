/*
 * Places active children one after another along an axis, sizes their parent object to the result
 * and passes the change up. The first frame starts the watch on the children and lays out; later
 * frames compare active flags and call the virtual UpdatePosition when one differs. The X and Y
 * versions first let the base renew its watch, then run the shared Line with their own axis, and
 * last call RefitParent.
 */
#include "game/ui/widgets/UIReposition.h"

#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(UIRePositionX);
REGISTER_COMPONENT(UIRePositionY);
REGISTER_COMPONENT(IgnoreLayout);

namespace {

/// A child's length along the axis and the share of it that lies before its pivot.
struct Extent {
    float length;
    float pivot;
};

}  // namespace

void UIRePositionBase::Describe(Fields& fields) {
    fields.Value("startPadding", startPadding);
    fields.Value("spacing", spacing);
    fields.Value("isReverse", isReverse);
    fields.Value("isSetSize", isSetSize);
}

void UIRePositionBase::OnActivate() {
    // The first frame lays out; a later showing lays out at once.
    if (isInit) UpdatePosition();
}

void UIRePositionBase::OnFrame() {
    if (!isInit) {
        myRectTr = Ref<SceneObject>(&Object());
        ReAddChildObserve();
        // Must be set before the layout below, because the X and Y versions return at once while
        // it is false.
        isInit = true;
        UpdatePosition();
        return;
    }
    const std::vector<SceneObject*>& children = Object().Children();
    // Both bounds are needed: children may have come or gone since the watch began, and a changed
    // count is noticed only in UpdatePosition.
    for (std::size_t index = 0; index < watched.size() && index < children.size(); ++index) {
        if (children[index]->IsActive() == watched[index]) continue;
        watched[index] = children[index]->IsActive();
        UpdatePosition();
    }
}

void UIRePositionBase::ReAddChildObserve() {
    disposable.Clear();
    childCount = Object().ChildCount();
    watched.clear();
    for (const SceneObject* child : Object().Children()) watched.push_back(child->IsActive());
}

void UIRePositionBase::UpdatePosition() {
    if (Object().ChildCount() != childCount) ReAddChildObserve();
}

template <class Along, class Skip, class SetAt>
float UIRePositionBase::Line(float sign, Along along, Skip skip, SetAt setAt) const {
    const std::vector<SceneObject*>& children = Object().Children();
    const int count = static_cast<int>(children.size());
    float sum = 0;
    for (int visit = 0; visit < count; ++visit) {
        SceneObject& child = *children[isReverse ? count - 1 - visit : visit];
        if (!child.IsActive() || skip(child)) continue;
        const Extent extent = along(child);
        // The distance from the child's near edge to its pivot, seen in the direction of travel: a
        // length of 100 with pivot 0.25 gives 25 toward larger coordinates and 75 toward smaller
        // ones.
        const float offset = sign > 0 ? extent.length * extent.pivot : extent.length * (1 - extent.pivot);
        // The first place of the visit has no spacing before it, even when its child is hidden and another stands
        // first: the spacing goes with the place.
        if (visit == 0) {
            setAt(child, sign * (offset + startPadding));
            sum += extent.length;
        } else {
            // With padding 10, spacing 5, centred pivots and lengths 100 and 50, the first child
            // lands at 60 and this one at 5 + 25 + 100 + 10 = 140, for a sum of 155. If the first
            // is hidden, this one lands at 40 and the sum is 55. A child hidden at a later place
            // adds nothing.
            setAt(child, sign * (spacing + offset + sum + startPadding));
            sum += extent.length + spacing;
        }
    }
    return sum;
}

void UIRePositionBase::RefitParent() const {
    SceneObject* parent = Object().Parent();
    if (!parent) return;
    // The parent's own UpdatePosition ends here too, so a change climbs until an ancestor has no
    // enabled layout or has not had its first frame.
    if (UIRePositionBase* above = parent->Get<UIRePositionBase>(); above && above->IsEnabled()) {
        above->UpdatePosition();
    }
}

void UIRePositionX::Describe(Fields& fields) {
    UIRePositionBase::Describe(fields);
    fields.Value("dir", dir);
}

void UIRePositionX::UpdatePosition() {
    if (!isInit) return;
    UIRePositionBase::UpdatePosition();
    const float sign = dir == E_POS_DIR::RIGHT ? 1.0f : -1.0f;
    const float sum = Line(
        sign,
        [](const SceneObject& child) {
            return Extent{child.SizeDelta().x, child.Pivot().x};
        },
        [](const SceneObject&) { return false; },
        [](SceneObject& child, float x) {
            child.SetAnchoredPosition({x, child.AnchoredPosition().y});
        });
    // The size goes in before RefitParent, since the parent's layout reads it as this child's
    // length.
    if (isSetSize) myRectTr->SetSizeDelta({sum, myRectTr->SizeDelta().y});
    RefitParent();
}

void UIRePositionY::Describe(Fields& fields) {
    UIRePositionBase::Describe(fields);
    fields.Value("dir", dir);
}

void UIRePositionY::UpdatePosition() {
    if (!isInit) return;
    UIRePositionBase::UpdatePosition();
    // Going down, y falls from 0: a child with pivot 1 and padding 10 stands at -10, whatever its
    // height.
    const float sign = dir == E_POS_DIR::UP ? 1.0f : -1.0f;
    const float sum = Line(
        sign,
        [](const SceneObject& child) {
            return Extent{child.SizeDelta().y, child.Pivot().y};
        },
        [](const SceneObject& child) { return child.Get<IgnoreLayout>() != nullptr; },
        [](SceneObject& child, float y) {
            child.SetAnchoredPosition({child.AnchoredPosition().x, y});
        });
    if (isSetSize) myRectTr->SetSizeDelta({myRectTr->SizeDelta().x, sum});
    RefitParent();
}
