/*
 * Moves and zooms the restaurant camera, by the player's hand or by script, and passes taps on to
 * the scene. `OnFrame` reads touches and the wheel, changes the camera at once and brakes the
 * glide; `OnLateFrame` then steps a follow, a focus or the glide, holds the view within the bounds
 * and measures the camera's speed. A release turns that speed into the next glide. A follow takes
 * precedence over a focus, and a focus over the glide. `zoomOutSize` is the size that `FocusOut`
 * returns to.
 */
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/ui/hud/HUDTotal.h"

#include <algorithm>
#include <limits>

#include "core/Random.h"
#include "engine/Time.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointers.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/scene/ClickCallback.h"
#include "game/restaurant/ui/InGameGuides.h"
#include "game/restaurant/ui/InGameOpenSlot.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/PagePlayGuide.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(PanAndZoom);

namespace {

// The closest view that the wheel or a pinch can reach, as half the visible height in world units.
// Scripted moves may go closer.
constexpr float kMinZoomSize = 5;
// Keeps a limited size a hair under the exact fit, so that rounding does not put the camera's
// lowest allowed position above its highest.
constexpr float kSizeSlack = 0.001f;
constexpr float kMinPinchDistance = 0.01f;
// Compared with a squared length, so it stands for a move of 0.00001 pixels.
constexpr float kMinSwipeSquared = 1e-10f;
/// The glide slows by this many units a second, each second, at full strength.
constexpr float kGlideBraking = 300;
/// The speed from which the glide is braked at full strength.
constexpr float kFullBrakeSpeed = 60;
/// The release's braking builds up over half a second.
constexpr float kBrakeRampPerSecond = 2;
constexpr float kStillSpeed = 0.00001f;
// Negative because `StepTransition` subtracts the scroll velocity: a camera moving at 10 gets -5
// and so glides on the same way at 5.
constexpr float kReleaseGlideShare = -0.5f;
constexpr char kMachineTag[] = "Slot";
/// In-scene ad boards lie over the scene without hiding it from the camera.
constexpr std::string_view kAdBoardName = "IMMERSIVE";

// Fast at first, slow at the end: x = 0.5 already gives 0.9375. Past x = 1 the curve falls again,
// so a transition that has run its time must set its target size outright.
float QuarticOut(float x) {
    const float y = x - 1;
    return 1 - y * y * y * y;
}

}  // namespace

void PanAndZoom::Describe(Fields& fields) {
    fields.Value("maxDistanceForTap", maxDistanceForTap);
    fields.Value("maxDurationForTap", maxDurationForTap);
    fields.Value("useMouse", useMouse);
    fields.Value("mouseScrollSpeed", mouseScrollSpeed);
    fields.Value("controlCamera", controlCamera);
    fields.Value("ignoreUI", ignoreUI);
    fields.Value("useBounds", useBounds);
    fields.Value("boundMinX", boundMinX);
    fields.Value("boundMaxX", boundMaxX);
    fields.Value("boundMinY", boundMinY);
    fields.Value("boundMaxY", boundMaxY);
    fields.Value("boundSideSlack", boundSideSlack);
    fields.Value("framedAspect", framedAspect);
    fields.Value("focusSize", focusSize);
    fields.Value("focusMoveDuration", focusMoveDuration);
    fields.Value("zoomOutSizeDefault", zoomOutSizeDefault);
    fields.Value("allowMove", allowMove);
}

Camera* PanAndZoom::Cam() const {
    // A component stays on its object until it ends, when its `Ref` dies with it.
    if (ownCamera) return ownCamera.Get();
    if (Camera* own = Object().Get<Camera>()) {
        ownCamera = own;
        return own;
    }
    // The main camera is not cached, so a change of main camera is picked up by the next call.
    return Camera::Main();
}

// Half of the visible world's width and height, as the way from the screen's corner to its middle.
// It depends on the camera's current size, so set the size before asking.
Vec2 PanAndZoom::Margins() const {
    const Camera* camera = Cam();
    if (!camera) return {0, 0};
    const Vec2 screen = camera->PixelSize();
    return camera->ScreenToWorldPoint(screen * 0.5f) - camera->ScreenToWorldPoint({0, 0});
}

// The largest size whose visible width still fits between the side bounds and their slack. Bounds
// from -5 to 5 without slack on a 1080 by 1920 screen give 10 * 1920 / 2160, about 8.89. Without a
// camera there is no limit.
float PanAndZoom::WidthLimit() const {
    const Camera* camera = Cam();
    if (!camera) return std::numeric_limits<float>::max();
    const Vec2 screen = camera->PixelSize();
    return (boundMaxX - boundMinX + 2 * (boundSideSlack + viewPastGround)) * screen.y / (2 * screen.x) - kSizeSlack;
}

// Only the width limit grows by this; the bounds stay as they are, and `ClampedToBounds` centres a
// view that has become wider than they are.
void PanAndZoom::SetViewPastGround(float reach) {
    viewPastGround = std::max(0.0f, reach);
}

// Only ever raises the size, and not beyond what the bounds and the present screen allow.
void PanAndZoom::ZoomOutAtLeastTo(float size) {
    zoomOutSize = std::max(zoomOutSize, LimitSize(size));
}

float PanAndZoom::LimitSize(float size) const {
    return std::min({size, (boundMaxY - boundMinY) / 2 - kSizeSlack, WidthLimit()});
}

Vec2 PanAndZoom::ClampedToBounds(Vec2 position) const {
    const Vec2 margin = Margins();
    const auto limit = [](float value, float low, float high) {
        // A view larger than the bounds has no valid range, and `std::clamp` must not get a low
        // above its high. Bounds from -5 to 5 with a margin of 6 give 1 and -1, so the view is
        // centred on 0.
        if (low > high) return (low + high) / 2;
        return std::clamp(value, low, high);
    };
    return {limit(position.x, boundMinX + margin.x, boundMaxX - margin.x),
            limit(position.y, boundMinY + margin.y, boundMaxY - margin.y)};
}

void PanAndZoom::OnStart() {
    canUseMouse = true;
    Camera* camera = Cam();
    if (!camera) return;
    // Kept uncut and unscaled, so that `Reopen` can work out the opening view afresh for another
    // screen shape.
    openingSize = camera->orthographicSize;
    openingPosition = camera->Object().Position();
    camera->orthographicSize = LimitSize(openingSize * Framing(camera->PixelSize()));
    zoomOutSize = camera->orthographicSize;
    // Without this the first `OnLateFrame` would measure a speed from a position where the camera
    // never was.
    posLastFrame = camera->Object().Position();
}

float PanAndZoom::Framing(Vec2 screen) const {
    // A screen narrower than the one that the view is framed for opens as wide as that one would.
    if (framedAspect <= 0 || screen.x <= 0 || screen.y <= 0 || screen.x >= framedAspect * screen.y) return 1;
    // With a framed aspect of 0.5625, a 900 by 2000 screen gives 1.25: a size of 8 opens as 10,
    // and both show a width of 9.
    return framedAspect * screen.y / screen.x;
}

// Goes back to the opening view, worked out for the screen as it is now. Refuses with false while
// a focus or a follow runs, since their next step would overwrite the result.
bool PanAndZoom::Reopen() {
    Camera* camera = Cam();
    if (!camera || focusing || follow) return false;
    moving = false;
    cameraScrollVelocity = {0, 0};
    // Forgets the cut that the bounds made earlier; otherwise `ClampToBounds` could take the new
    // size for the cut one and grow it back to an outdated wish.
    sizeBeforeBounds = 0;
    sizeCutByBounds = -1;
    heldInBounds.reset();
    // Must come before `LimitSize`, whose width limit counts this reach.
    viewPastGround = 0;
    camera->orthographicSize = LimitSize(openingSize * Framing(camera->PixelSize()));
    zoomOutSize = camera->orthographicSize;
    camera->Object().SetPosition(ClampedToBounds(openingPosition));
    ++scriptedMoves;
    return true;
}

void PanAndZoom::ReInit() {
    Camera* camera = Cam();
    if (!camera) return;
    // Only shrinks the view, and only for its width. The next line also drops whatever
    // `ZoomOutAtLeastTo` had raised.
    camera->orthographicSize = std::min(camera->orthographicSize, WidthLimit());
    zoomOutSize = camera->orthographicSize;
}

// Input

void PanAndZoom::OnFrame() {
    // Blocks the player's input and the glide only; a focus or a follow goes on, because
    // `OnLateFrame` does not ask for this flag.
    if (inGameInputBlocked) {
        cameraScrollVelocity = {0, 0};
        moving = false;
        return;
    }
    // The mouse button comes in as a touch, so one path serves both.
    HandleTouches();
    if (useMouse && canUseMouse) HandleWheel();
    DampGlide();
}

void PanAndZoom::HandleTouches() {
    const auto touches = Input::Get().Touches();
    const int n = static_cast<int>(touches.size());
    if (n == 0) {
        pinchZoomActive = false;
        multiTouch = false;
        prevTouchCountForPinch = 0;
        return;
    }
    if (n >= 2) {
        const Vec2 a = touches[0].position;
        const Vec2 b = touches[1].position;
        const Vec2 center = (a + b) * 0.5f;
        const float distance = Distance(a, b);
        // Ends the one-finger drag, so that moves during the pinch do not also swipe the camera.
        touching = false;
        // The first frame of a pinch only records the distance; zooming needs an earlier one to
        // compare with.
        if (pinchZoomActive) {
            const bool uiInTheWay = !ignoreUI && (focusing || IsPointerOverUIObject(center));
            if (lastPinchDistance > kMinPinchDistance && distance > kMinPinchDistance && !uiInTheWay) {
                OnPinch(center, lastPinchDistance, distance);
            }
        }
        pinchZoomActive = true;
        // Updated even while the UI is in the way, so the zoom does not jump once the fingers
        // leave it.
        lastPinchDistance = distance;
        // Stays set when one finger lifts, so that `Release` still knows that this gesture was a
        // pinch.
        multiTouch = true;
        prevTouchCountForPinch = n;
        return;
    }
    pinchZoomActive = false;
    if (prevTouchCountForPinch >= 2) {
        // One finger lifted from a pinch: the other drags on from where it is.
        touch0StartPosition = touch0LastPosition = touches[0].position;
        // Restarted along with the position, so the finger that stays counts as a new drag.
        touch0StartTime = Time::Unscaled();
        touching = true;
        moving = false;
    }
    prevTouchCountForPinch = 1;
    HandleOneTouch(touches[0]);
}

void PanAndZoom::HandleOneTouch(const Touch& touch) {
    switch (touch.phase) {
        case TouchPhase::Began:
            // The restaurant shows in the play area only: a wide window's margins beside it hold none of it.
            if (!InPlayArea(touch.position)) return;
            // Leaving before `BeginDrag` means that this touch does not set `touching`, without
            // which later moves do not swipe and a release is no tap.
            if (!ignoreUI && (focusing || IsPointerOverUIObject(touch.position))) return;
            BeginDrag(touch.position);
            onStartTouch(touch.position);
            return;
        case TouchPhase::Moved:
            touch0LastPosition = touch.position;
            if (Dot(touch.delta, touch.delta) >= kMinSwipeSquared && touching) OnSwipe(touch.delta);
            return;
        case TouchPhase::Ended: Release(touch.position); return;
        case TouchPhase::Stationary:
        case TouchPhase::Canceled: return;
    }
}

void PanAndZoom::BeginDrag(Vec2 position) {
    touch0StartPosition = touch0LastPosition = position;
    touch0StartTime = Time::Unscaled();
    moving = false;
    touching = true;
}

void PanAndZoom::Release(Vec2 position) {
    // After a pinch neither duration nor distance is checked: the last finger's release clicks
    // what lies under it in the scene, but does not go through `OnClick`, so floating panels stay.
    if (multiTouch) {
        if (!IsPointerOverUIObject(position)) IsClickInGameObject(position);
    } else {
        const bool quick = Time::Unscaled() - touch0StartTime <= maxDurationForTap;
        // The allowed distance follows the UI's scale: at a factor of 2 the finger may stray twice
        // as many pixels.
        const bool near = Distance(touch0StartPosition, position) <= maxDistanceForTap * Canvas::ScaleFactor();
        if (quick && near && touching) OnClick(position);
    }
    onEndTouch(position);
    touching = false;
    multiTouch = false;
    cameraControlEnabled = true;
    timeRealDragStop = Time::Real();
    // `DampGlide` runs later in the same frame and clears this again if the camera had no speed.
    moving = true;
    cameraScrollVelocity = camVelocity * kReleaseGlideShare;
}

void PanAndZoom::HandleWheel() {
    const float notches = Input::Get().Wheel().y;
    Camera* camera = Cam();
    if (notches == 0 || !controlCamera || !cameraControlEnabled || !CanManualZoom() || !camera) return;
    const Vec2 pointer = Input::Get().PointerPosition();
    if (IsPointerOverUIObject(pointer)) return;
    // A positive notch makes the size smaller and so zooms in.
    const float size = camera->orthographicSize - notches * mouseScrollSpeed;
    // The inner `max` keeps the upper limit from dropping below the lower one, which `std::clamp`
    // does not permit.
    ZoomAround(pointer, std::clamp(size, kMinZoomSize, std::max(kMinZoomSize, MaxZoomSize())));
}

void PanAndZoom::OnSwipe(Vec2 deltaPosition) {
    if (!allowMove) return;
    moving = false;
    onSwipe(deltaPosition);
    Camera* camera = Cam();
    if (!controlCamera || !cameraControlEnabled || !camera) return;
    // The difference of two converted points turns a pixel distance into a world distance,
    // whatever the camera's position.
    const Vec2 worldStep = camera->ScreenToWorldPoint(deltaPosition) - camera->ScreenToWorldPoint({0, 0});
    SceneObject& body = camera->Object();
    // The camera moves against the finger, so the ground stays under it. The bounds are applied
    // later, in `OnLateFrame`.
    body.SetPosition(body.Position() - worldStep);
}

void PanAndZoom::OnPinch(Vec2 center, float oldDistance, float newDistance) {
    moving = false;
    onPinch(oldDistance, newDistance);
    Camera* camera = Cam();
    if (!controlCamera || !cameraControlEnabled || !CanManualZoom() || !camera) return;
    // Fingers that move from 100 to 200 pixels apart halve the size, from 20 to 10.
    const float size = camera->orthographicSize * oldDistance / newDistance;
    ZoomAround(center, std::clamp(size, kMinZoomSize, std::max(kMinZoomSize, MaxZoomSize())));
}

// Zooms while the world point under `screenPoint` stays in place: if it lay at x = 3 and the new
// size puts x = 2 there, the camera moves right by 1. Callers must have checked that there is a
// camera.
void PanAndZoom::ZoomAround(Vec2 screenPoint, float size) {
    Camera* camera = Cam();
    const Vec2 before = camera->ScreenToWorldPoint(screenPoint);
    camera->orthographicSize = size;
    const Vec2 after = camera->ScreenToWorldPoint(screenPoint);
    SceneObject& body = camera->Object();
    body.SetPosition(body.Position() + before - after);
}

void PanAndZoom::OnClick(Vec2 position) {
    // The order matters, as `IsClickInGameObject` carries out the click: a tap on the UI or during
    // a focus must not reach the scene. A tap on a machine leaves the panels open; other scene
    // taps close them. With `ignoreUI` the scene is not clicked at all.
    if (ignoreUI || !(focusing || IsPointerOverUIObject(position) || IsClickInGameObject(position))) {
        GameRoot::UISystem().SetFloatingUITargetAniHide<InGameOpenSlot>();
        GameRoot::UISystem().SetFloatingUITargetAniHide<InGameUpgradeUI>();
        if (GameRoot::CurGameType() == GameType::Main && GameRoot::UserData().CurMode->StageData.StageIdx == 1) {
            GameRoot::UISystem().SetFloatingUITargetAniHide<InGameNextSlotGuideFeedback>();
        }
    }
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->CheckAndFold();
}

bool PanAndZoom::CanManualZoom() const {
    if (inGameInputBlocked || focusing || follow) return false;
    // A guide that is shown but whose object is inactive does not stop the zoom.
    if (const auto* guide = GameRoot::UISystem().GetShownUI<PagePlayGuide>(); guide && guide->Object().IsActive()) {
        return false;
    }
    if (GameRoot::TutorialSystem().IsActive()) return false;
    return true;
}

bool PanAndZoom::IsPointerOverUIObject(Vec2 screenPoint) const {
    const auto hits = Pointers::RayCast(screenPoint);
    return std::any_of(hits.begin(), hits.end(),
                       [](const SceneObject* hit) { return hit->Name().find(kAdBoardName) == std::string::npos; });
}

bool PanAndZoom::InPlayArea(Vec2 screenPoint) {
    return Rect{{0, 0}, Screen::Size()}.Contains(screenPoint);
}

// Not a mere question: it runs the click of whatever is hit. The result is true only for a
// machine, so false can also mean that something else was clicked.
bool PanAndZoom::IsClickInGameObject(Vec2 screenPoint) const {
    const Camera* camera = Cam();
    if (!camera || !InPlayArea(screenPoint)) return false;
    BoxCollider* hit = BoxCollider::At(camera->ScreenToWorldPoint(screenPoint));
    if (!hit) return false;
    ClickCallback* click = hit->Object().Get<ClickCallback>();
    if (!click) return false;
    // Read before the click, so the comparison below needs nothing from `click` after its handler
    // has run.
    const std::string tag = click->Tag();
    click->Click(tag, screenPoint);
    return tag == kMachineTag;
}

// Scripted moves

void PanAndZoom::FocusPositionImmediately(Vec2 worldPos, float _focusSize) {
    Camera* camera = Cam();
    if (!camera) return;
    // Taken as given, without limits. Unless a follow is running, `ClampToBounds` cuts it in a
    // later `OnLateFrame`.
    camera->orthographicSize = _focusSize;
    camera->Object().SetPosition(worldPos);
    ++scriptedMoves;
}

void PanAndZoom::FocusPosition(Vec2 worldPos, float _focusSize, bool isApplySize) {
    Camera* camera = Cam();
    if (!camera) return;
    follow = false;
    moving = false;
    cameraScrollVelocity = {0, 0};
    // `FocusOut` returns to this spot. A focus started during another one saves the point reached
    // on the way.
    focusOriginPos = camera->Object().Position();
    focusTargetPos = worldPos;
    // Start and target are the same, so a given size applies in full from the first step and only
    // the position eases.
    focusOriginCameraSize = targetSize = isApplySize ? _focusSize : camera->orthographicSize;
    focusDeltaTime = 0;
    focusing = true;
    ++scriptedMoves;
}

// Where the view will stand once a running focus is over, held within the bounds at the camera's
// present size.
Vec2 PanAndZoom::RestingPosition() const {
    const Camera* camera = Cam();
    if (!camera) return focusTargetPos;
    return ClampedToBounds(focusing ? focusTargetPos : camera->Object().Position());
}

void PanAndZoom::MoveRestingPosition(Vec2 position) {
    Camera* camera = Cam();
    if (!camera) return;
    if (focusing) {
        // Redirects the running focus without restarting its clock; the steps' own `ClampToBounds`
        // keeps the view inside.
        focusTargetPos = position;
    } else {
        camera->Object().SetPosition(ClampedToBounds(position));
    }
    ++scriptedMoves;
}

// Follows until `FocusPosition` or `FocusOut` ends it. The size eases to the target while the
// position sticks to the object from the first step. `focusOriginPos` is left alone.
void PanAndZoom::FollowCameraPos(SceneObject& worldTrans, float _focusSize, FollowType _followType) {
    Camera* camera = Cam();
    if (!camera) return;
    focusing = false;
    moving = false;
    cameraScrollVelocity = {0, 0};
    follow = true;
    followTrans = worldTrans;
    followType = _followType;
    focusOriginCameraSize = camera->orthographicSize;
    targetSize = _focusSize;
    focusDeltaTime = 0;
}

void PanAndZoom::FocusOut() {
    Camera* camera = Cam();
    if (!camera) return;
    follow = false;
    moving = false;
    cameraScrollVelocity = {0, 0};
    // The position jumps back at once; with start and target equal, the focus that follows eases
    // only the size.
    camera->Object().SetPosition(focusOriginPos);
    focusTargetPos = focusOriginPos;
    focusOriginCameraSize = camera->orthographicSize;
    targetSize = zoomOutSize;
    focusDeltaTime = 0;
    focusing = true;
    ++scriptedMoves;
}

void PanAndZoom::SetInGameInputBlocked(bool blocked) {
    inGameInputBlocked = blocked;
    if (!blocked) return;
    // A finger still down when the block ends must begin a new touch before it can drag again.
    touching = false;
    StopAutoScroll();
}

void PanAndZoom::StopAutoScroll() {
    moving = false;
    cameraScrollVelocity = {0, 0};
}

bool PanAndZoom::IsZoomOutOver() const {
    const Camera* camera = Cam();
    return camera && camera->orthographicSize > zoomOutSize;
}

Vec2 PanAndZoom::RandomPointInBounds() const {
    // Bounds of -5 to 5 and -10 to 10 give insets of 1 and 4, so points fall within -4 to 4 and -6
    // to 6.
    const float insetX = (std::abs(boundMinX) + std::abs(boundMaxX)) * 0.1f;
    const float insetY = (std::abs(boundMinY) + std::abs(boundMaxY)) * 0.2f;
    return {Random::Range(boundMinX + insetX, boundMaxX - insetX),
            Random::Range(boundMinY + insetY, boundMaxY - insetY)};
}

Sprite PanAndZoom::TakeScreenShot(bool /*_blur*/) const {
    const Camera* camera = Cam();
    return camera ? camera->Snapshot() : Sprite();
}

// Motion

float PanAndZoom::EvaluateDamp(float time) const {
    // Reads the curve as cubic pieces between keys that must be sorted by time. Outside the keys
    // the end values hold, and an empty curve gives 1, the full braking.
    const auto& keys = autoScrollDampCurve;
    if (keys.empty()) return 1;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above ensure that a later key exists and that it is not the first, so `next
    // - 1` is valid.
    const auto next = std::find_if(keys.begin(), keys.end(), [time](const DampKey& key) { return key.time > time; });
    const DampKey& a = *(next - 1);
    const DampKey& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The tangents are slopes per unit of time, hence the factor `span`. With flat tangents and
    // values 0 and 1, a quarter of the way gives about 0.16 and halfway 0.5.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * b.inTangent;
}

void PanAndZoom::DampGlide() {
    Vec2& v = cameraScrollVelocity;
    if (v == Vec2{0, 0}) {
        moving = false;
        return;
    }
    // A quarter of a second after the release the braking is at half strength.
    const float ramp =
        std::clamp(static_cast<float>(Time::Real() - timeRealDragStop) * kBrakeRampPerSecond, 0.0f, 1.0f);
    const float speed = Length(v);
    // The curve is read at 0 for speeds of 60 and more, at 0.5 for 30 and near 1 close to rest.
    const float damp = EvaluateDamp(std::clamp(1 - speed / kFullBrakeSpeed, 0.0f, 1.0f));
    const Vec2 direction = speed <= kStillSpeed ? Vec2{0, 0} : v / speed;
    const Vec2 reduction = direction * ramp * kGlideBraking * Time::Delta() * damp;
    // At full strength a frame of 0.02 seconds takes off 6 units a second. A glide slower than
    // that stops here instead of turning round.
    if (Length(reduction) < speed) {
        v -= reduction;
    } else {
        v = {0, 0};
    }
}

void PanAndZoom::OnLateFrame() {
    // Comes before the measuring below, so the speed is that of the camera as actually shown: a
    // drag held back by the bounds leaves no speed to glide on.
    StepTransition();
    Camera* camera = Cam();
    if (!camera) return;
    const Vec2 position = camera->Object().Position();
    // A frame that took no time tells nothing of the speed; the last one stands.
    if (const float dt = Time::Delta(); dt > 0) camVelocity = (position - posLastFrame) / dt;
    posLastFrame = position;
}

void PanAndZoom::StepTransition() {
    Camera* camera = Cam();
    if (!camera) return;
    SceneObject& body = camera->Object();
    const float dt = Time::Delta();
    const float duration = focusMoveDuration;
    // A duration of 0 counts as finished and avoids the division.
    const float t = duration > 0 ? std::clamp(QuarticOut(focusDeltaTime / duration), 0.0f, 1.0f) : 1;
    if (follow) {
        const float size = focusOriginCameraSize + (targetSize - focusOriginCameraSize) * t;
        camera->orthographicSize = size;
        if (followTrans) {
            const Vec2 followed = followTrans->Position();
            if (followType == FollowType::OnlyY) {
                const float low = boundMinY + size;
                const float high = boundMaxY - size;
                // Written as comparisons because `low` exceeds `high` when the view is taller than
                // the bounds. Bounds of -10 to 10 with a size of 4 keep y between -6 and 6.
                const float y = followed.y < low ? low : (followed.y > high ? high : followed.y);
                body.SetPosition({body.Position().x, y});
            } else {
                body.SetPosition(followed);
            }
        }
        if (focusDeltaTime < duration) {
            focusDeltaTime += dt;
        } else {
            camera->orthographicSize = targetSize;
        }
        // A follow skips `ClampToBounds`, so one on both axes may show what lies past the bounds.
        return;
    }
    if (focusing) {
        if (focusDeltaTime >= duration) {
            // Cleared before the callbacks run, so that one of them can start another focus
            // without its state being overwritten here.
            focusing = false;
            camera->orthographicSize = targetSize;
            OnFoucusEnd.CallOnce();
            return;
        }
        moving = false;
        body.SetPosition(Mix(focusOriginPos, focusTargetPos, t));
        camera->orthographicSize = focusOriginCameraSize + (targetSize - focusOriginCameraSize) * t;
        focusDeltaTime += dt;
    } else if (moving) {
        const Vec2 step = -cameraScrollVelocity * dt;
        body.SetPosition(body.Position() + step);
        onSwipe(step);
    }
    ClampToBounds();
}

// Cuts the view to the bounds and remembers the size it had before, so that a cut forced by a
// narrow screen is undone when the screen widens.
void PanAndZoom::ClampToBounds() {
    Camera* camera = Cam();
    if (!controlCamera || !useBounds || !camera) return;
    SceneObject& body = camera->Object();
    // Gathers what the result depends on; a new input to the limits must be added here too, or the
    // early return below would miss its change.
    const auto check = [&] {
        return BoundsCheck{camera,
                           body.Position(),
                           camera->PixelSize(),
                           camera->orthographicSize,
                           sizeBeforeBounds,
                           sizeCutByBounds,
                           {boundMinX, boundMinY},
                           {boundMaxX, boundMaxY},
                           boundSideSlack + viewPastGround};
    };
    const BoundsCheck before = check();
    if (heldInBounds == before) return;
    // Untouched since the bounds cut it, the size grows back as far as the screen's shape allows again.
    const float wanted = camera->orthographicSize == sizeCutByBounds ? sizeBeforeBounds : camera->orthographicSize;
    // The size goes first, because the position's margins are measured from it. A wish of 10 cut
    // to 8 grows back to 10 when there is room, but a pinch to 7 in between becomes the new wish.
    camera->orthographicSize = LimitSize(wanted);
    sizeBeforeBounds = wanted;
    // -1 marks that nothing was cut, as no camera size equals it.
    sizeCutByBounds = camera->orthographicSize < wanted ? camera->orthographicSize : -1;
    const Vec2 to = ClampedToBounds(body.Position());
    if (to != body.Position()) body.SetPosition(to);
    heldInBounds.reset();
    // Remembered only when this pass changed nothing; after a change the next frame checks once
    // more.
    if (check() == before) heldInBounds = before;
}
