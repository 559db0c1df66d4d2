#pragma once

#include <vector>

#include "core/EnumNames.h"
#include "engine/scene/Component.h"

/// Lines up the active children of its object along one axis, from a padding and with a spacing between them, and
/// sizes the object to them. It lays them out again whenever one is shown or hidden, and its parent's row or column
/// of the same kind follows. Unlike a `Row`, it keeps a hidden child's spacing: a row whose first child is hidden
/// still starts with a spacing before the next, as the art around such rows expects.
class UIRePositionBase : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void UpdatePosition();
    /// Watches the children afresh, however many there are now.
    void ReAddChildObserve();

    float startPadding = 0;
    float spacing = 0;
    bool isReverse = false;
    bool isSetSize = true;

protected:
    /// Places the children along the axis: `sign` +1 toward larger coordinates. `along` reads a child's length and
    /// pivot on the axis; the others are skipped. Gives the length of the row, the padding left out.
    template <class Along, class Skip, class SetAt>
    float Line(float sign, Along along, Skip skip, SetAt setAt) const;
    void RefitParent() const;

    bool isInit = false;
    int childCount = 0;
    Ref<SceneObject> myRectTr;
    Scope disposable;

private:
    void OnFrame() override;
    void OnActivate() override;
    void OnDestroy() override { disposable.Clear(); }

    /// Each child's own active state as last seen, while watched.
    std::vector<bool> watched;
};

/// Children from left to right, or from right to left.
class UIRePositionX : public UIRePositionBase {
public:
    NAMED_ENUM(E_POS_DIR, LEFT, RIGHT);

    void Describe(Fields& fields) override;
    void UpdatePosition() override;

    E_POS_DIR dir = E_POS_DIR::RIGHT;
};

/// Children from the top down, or from the foot up. A child marked `IgnoreLayout` is passed over.
class UIRePositionY : public UIRePositionBase {
public:
    NAMED_ENUM(E_POS_DIR, DOWN, UP);

    void Describe(Fields& fields) override;
    void UpdatePosition() override;

    E_POS_DIR dir = E_POS_DIR::DOWN;
};

/// Keeps its object out of a `UIRePositionY`: a background or a badge that stands where it was put.
class IgnoreLayout : public Component {};
