#pragma once

#include "engine/ui/UIComponent.h"

/// A component that can tell how large its object would like to be. That size is used on each axis where the
/// object's own size is 0 and its anchors do not stretch it.
class LayoutElement : public UIComponent {
public:
    /// Lays out now whatever is waiting for the end of the frame, so that sizes and places can be read.
    static void RebuildPending();
    /// As `RebuildPending`, and lays this object out even when it is inactive.
    static void RebuildNow(SceneObject& object);

    virtual float PreferredWidth() const = 0;
    virtual float PreferredHeight(float width) const = 0;
    /// Whether a column may widen it beyond its preferred width.
    virtual bool Stretches() const { return true; }

protected:
    /// The element that speaks for an object: its row, column or grid before its label or image. May be null.
    static LayoutElement* Of(const SceneObject& object);
    static float WidthOf(const SceneObject& object);
    static float HeightOf(const SceneObject& object, float width);
    /// A child leaves its parent's flow by having an anchor other than the centre.
    static bool FollowsFlow(const SceneObject& child);
    /// Gives an object a size without changing the one it asks for, and lays out what is inside.
    static void Resize(SceneObject& object, Vec2 size);

    virtual bool ArrangesChildren() const { return false; }
    virtual void ArrangeChildren() {}

    /// To call when the preferred size may have changed.
    void PreferenceChanged();
    void RequestLayout();

    void OnActivate() override { RequestLayout(); }
    void OnResize() override;

private:
    static SceneObject& LayoutRoot(SceneObject& object);
    static void Rebuild(SceneObject& root);
};
