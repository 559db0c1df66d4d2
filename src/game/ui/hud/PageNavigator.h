#pragma once

#include "core/Geometry.h"
#include "game/ui/framework/UIBase.h"

class BoxCollider;
class Button;
class Image;

/// An arrow at the edge of the screen that points at a restaurant object once it has left the middle of the view; a
/// tap on it brings the camera back to the object. Its layout names the target.
class PageNavigator : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageNavigator"};
    /// The share of the view that counts as its middle.
    static constexpr float kViewShare = 0.7f;

    void Describe(Fields& fields) override;

    void GotoNavi();
    void Change() {}
    /// Points at `collider`'s object.
    void SetTarget(BoxCollider* collider);
    /// Measures the arrow's area in the page, as the page does when it opens.
    void MeasureBounds();
    bool ArrowShown() const;
    Vec2 ArrowPosition() const;
    float ArrowAngle() const;

    float boundsMinX = 0;
    float boundsMinY = 0;
    float boundsMaxX = 0;
    float boundsMaxY = 0;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnLateFrame() override;

private:
    /// Where the arrow stands for a target at `p` in the page's space, the page's middle being the origin.
    Vec2 Clamped(Vec2 p) const;

    Ref<Button> naviBtn;
    Ref<SceneObject> naviRoot;
    Ref<Image> bg;
    Ref<Image> icon;
    Ref<BoxCollider> targetCollider;
    Ref<SceneObject> targetTrans;
    bool measureDue = true;
};
