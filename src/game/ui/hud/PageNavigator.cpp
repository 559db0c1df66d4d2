/*
 * In late frames the page compares the target's world box with the middle of the camera's view,
 * and once the two no longer overlap it shows an arrow, turns it and places it toward the target.
 * Placement works in the page's own space with the page's middle as origin, inside bounds measured
 * once after an activation. The collider decides whether the arrow shows, while the target
 * object's position gives its direction and place. A tap on the arrow pans the camera to that same
 * position.
 */
#include "game/ui/hud/PageNavigator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/tutorial/TutorialSystem.h"

REGISTER_COMPONENT(PageNavigator);

void PageNavigator::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("naviBtn", naviBtn);
    fields.Link("naviRoot", naviRoot);
    fields.Link("bg", bg);
    fields.OptionalLink("icon", icon);
    fields.OptionalLink("targetCollider", targetCollider);
    fields.OptionalLink("targetTrans", targetTrans);
}

void PageNavigator::OnCreate() {
    UIBase::OnCreate();
    naviBtn->onClick.Add(this, &PageNavigator::GotoNavi);
}

void PageNavigator::OnActivate() {
    UIBase::OnActivate();
    measureDue = true;
    naviRoot->SetActive(false);
}

// Null clears both references, and `OnLateFrame` then returns before it touches the arrow.
void PageNavigator::SetTarget(BoxCollider* collider) {
    targetCollider = collider;
    targetTrans = collider ? &collider->Object() : nullptr;
}

void PageNavigator::MeasureBounds() {
    measureDue = false;
    const Vec2 size = Object().Size();
    // A page of 1000 by 2000 gets bounds of -300 to 300 in x and -600 to 400 in y.
    boundsMinX = 0.2f * size.x - 0.5f * size.x;
    boundsMinY = 0.2f * size.y - 0.5f * size.y;
    boundsMaxX = 0.5f * size.x - 0.2f * size.x;
    // The area reaches further below the middle than above it.
    boundsMaxY = 0.5f * size.y - 0.3f * size.y;
    naviRoot->SetActive(false);
}

bool PageNavigator::ArrowShown() const {
    return naviRoot->IsActive();
}

// Undoes the placement in `OnLateFrame`, so the result is in the same space as the bounds and as
// what `Clamped` returns.
Vec2 PageNavigator::ArrowPosition() const {
    return Object().ToLocal(naviRoot->Position()) - Object().LocalRect().Center();
}

float PageNavigator::ArrowAngle() const {
    return bg->Object().LocalAngle();
}

Vec2 PageNavigator::Clamped(Vec2 p) const {
    // Slides along the line to the middle until it meets the side it crossed.
    if (p.x < 0 && p.x < boundsMinX) {
        // With a bound of 300, the point (600, 300) is scaled by 0.5 to (300, 150). The sign tests
        // keep a zero `p.x` from becoming the divisor.
        p = p * std::clamp(boundsMinX / p.x, 0.0f, 1.0f);
    } else if (p.x > 0 && p.x > boundsMaxX) {
        p = p * std::clamp(boundsMaxX / p.x, 0.0f, 1.0f);
    }
    return {std::clamp(p.x, boundsMinX, boundsMaxX), std::clamp(p.y, boundsMinY, boundsMaxY)};
}

void PageNavigator::OnLateFrame() {
    // Measuring waits for the first late frame after activation and hides the arrow, so it has to
    // come before the code below decides whether to show it.
    if (measureDue) MeasureBounds();
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (!targetCollider || !targetTrans || !restaurant) return;
    if (GameRoot::TutorialSystem().IsActive()) return naviRoot->SetActive(false);
    PanAndZoom* pan = restaurant->IngameCamera();
    Camera* camera = pan ? pan->Cam() : nullptr;
    if (!camera) return;
    const Rect view = camera->WorldView();
    const Rect middle = Rect::Around(view.Center(), view.Size() * kViewShare);
    const bool away = !middle.Overlaps(targetCollider->WorldBox());
    naviRoot->SetActive(away);
    if (!away) return;

    const Vec2 target = targetTrans->Position();
    const Vec2 from = camera->Object().Position();
    // A target straight above gives 90 degrees, which the added 270 turns into a full circle,
    // leaving the picture upright.
    const float degrees = std::atan2(target.y - from.y, target.x - from.x) * 180.0f / std::numbers::pi_v<float>;
    // The arrow's picture points up.
    bg->Object().SetLocalAngle(degrees + 270.0f);

    const Vec2 screen = Morvasta::MvUtility::worldToUISpace(target);
    const Vec2 p = Object().ToLocal(screen) - Object().LocalRect().Center();
    naviRoot->SetPosition(Object().ToWorld(Object().LocalRect().Center() + Clamped(p)));
}

void PageNavigator::GotoNavi() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    PanAndZoom* pan = restaurant ? restaurant->IngameCamera() : nullptr;
    if (!pan || !targetTrans) return;
    // Pans and keeps the zoom.
    pan->FocusPosition(targetTrans->Position(), pan->ZoomOutSize(), false);
}
