#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Signal.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

class Camera;
struct Touch;

/// The restaurant's camera: one finger pans and glides, two fingers and the wheel zoom, a short tap clicks what lies
/// under it, and the view stays inside a world rectangle. Scripted moves focus on a point or follow an object.
class PanAndZoom : public Component {
public:
    enum class FollowType { All, OnlyY };

    /// A key of the damping curve, with its tangents.
    struct DampKey {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    void Describe(Fields& fields) override;

    // Scripted moves
    void FocusPositionImmediately(Vec2 worldPos, float _focusSize);
    /// Glides there over `focusMoveDuration`; with `isApplySize` the size jumps to `_focusSize` at once.
    void FocusPosition(Vec2 worldPos, float _focusSize, bool isApplySize);
    void FollowCameraPos(SceneObject& worldTrans, float _focusSize, FollowType _followType);
    /// Where the camera comes to rest, within the bounds: the end of a running focus, or where it stands.
    Vec2 RestingPosition() const;
    /// Moves that place: the running focus ends there, or the camera goes there at once.
    void MoveRestingPosition(Vec2 position);
    void EndFollow() { follow = false; }
    /// Back to where the last focus began, zooming out to the whole stage.
    void FocusOut();
    /// Back to the size and the place that the camera started with, framed for the screen as it is now; not while a
    /// focus or a follow runs, which someone waits on.
    bool Reopen();
    void ReInit();
    void SetInGameInputBlocked(bool blocked);
    void StopAutoScroll();
    void ForceEndTouch() { touching = false; }
    void SetAllowMove(bool allow) { allowMove = allow; }
    /// Ignores the player's hands until the next release.
    void CancelCamera() { cameraControlEnabled = false; }
    bool IsZoomOutOver() const;
    Vec2 RandomPointInBounds() const;
    /// What the camera sees now, kept as a picture. The scene has no blur to lay over it, so `_blur` changes nothing.
    Sprite TakeScreenShot(bool _blur) const;

    // State
    bool isTouching() const { return touching; }
    Vec2 touchPosition() const { return touch0LastPosition; }
    bool IsFocusing() const { return focusing; }
    /// Counts the scripted moves (focuses and moves of the resting place), which the player's hands never make.
    std::uint64_t ScriptedMoves() const { return scriptedMoves; }
    bool IsMoving() const { return moving; }
    bool IsFollowing() const { return follow; }
    bool IsInputBlocked() const { return inGameInputBlocked; }
    bool AllowsMove() const { return allowMove; }
    float ZoomOutSize() const { return zoomOutSize; }
    Vec2 ScrollVelocity() const { return cameraScrollVelocity; }
    Camera* Cam() const;
    /// Half the visible width and height, in world units.
    Vec2 Margins() const;
    /// The point nearest `position` where the view stays inside the bounds; a view wider or taller than them stands in
    /// their middle.
    Vec2 ClampedToBounds(Vec2 position) const;
    /// The largest size that the pinch and the wheel reach.
    float MaxZoomSize() const { return zoomOutSize > 0 ? zoomOutSize : zoomOutSizeDefault; }
    /// `size`, or the largest that the bounds hold if it is larger.
    float LimitSize(float size) const;
    /// The largest size whose view is no wider than the bounds, their side slack and `ViewPastGround`.
    float WidthLimit() const;
    /// How much farther than the ground a view may reach at each side, in world units: a stage lets it on a screen too
    /// short to show what it must between the HUD's bars, and draws the ground's fill there. A reopening takes it back.
    float ViewPastGround() const { return viewPastGround; }
    void SetViewPastGround(float reach);
    /// Lets the pinch and the wheel reach out to `size` (as the bounds hold it), for a view that opens wider than the
    /// camera's own size: zooming out from there never brings it in.
    void ZoomOutAtLeastTo(float size);

    Signal<Vec2> onStartTouch;
    Signal<Vec2> onEndTouch;
    Signal<Vec2> onSwipe;
    Signal<float, float> onPinch;

    /// In reference pixels, as the interface measures its drags.
    float maxDistanceForTap = 60;
    float maxDurationForTap = 0.4f;
    bool useMouse = true;
    float mouseScrollSpeed = 2;
    bool controlCamera = true;
    bool ignoreUI = false;
    bool useBounds = false;
    float boundMinX = -150;
    float boundMaxX = 150;
    float boundMinY = -150;
    float boundMaxY = 150;
    /// How far past the bounds' left and right the view may reach on a screen too wide to hold them: the ground goes
    /// on there, though nothing to pan to does.
    float boundSideSlack = 0;
    /// The shape of screen (width over height) whose view the size frames: a narrower screen opens with a larger size,
    /// which shows as much across. 0 for none.
    float framedAspect = 0;
    float focusSize = 15;
    float focusMoveDuration = 2;
    float zoomOutSizeDefault = 20;
    /// The first focus move's end runs this once.
    Callback<> OnFoucusEnd;
    std::vector<DampKey> autoScrollDampCurve{{0, 1, 0, 0}, {0.7f, 0.9f, -0.5f, -0.5f}, {1, 0.01f, -0.85f, -0.85f}};

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    // Input
    void HandleTouches();
    void HandleOneTouch(const Touch& touch);
    void HandleWheel();
    void BeginDrag(Vec2 position);
    void Release(Vec2 position);
    void OnSwipe(Vec2 deltaPosition);
    void OnPinch(Vec2 center, float oldDistance, float newDistance);
    void OnClick(Vec2 position);
    bool CanManualZoom() const;
    bool IsPointerOverUIObject(Vec2 screenPoint) const;
    /// Clicks the scene object under the point, and tells whether it was a machine.
    bool IsClickInGameObject(Vec2 screenPoint) const;
    static bool InPlayArea(Vec2 screenPoint);
    /// Sets the size, keeping the world point under `screenPoint` where it is.
    void ZoomAround(Vec2 screenPoint, float size);

    // Motion
    void DampGlide();
    float EvaluateDamp(float time) const;
    void StepTransition();
    void ClampToBounds();
    /// How much larger a size is on `screen` than on one of the framed shape, to show as much across.
    float Framing(Vec2 screen) const;

    bool canUseMouse = true;
    bool allowMove = true;
    bool inGameInputBlocked = false;
    bool cameraControlEnabled = true;
    bool touching = false;
    bool moving = false;
    bool focusing = false;
    std::uint64_t scriptedMoves = 0;
    bool follow = false;
    bool multiTouch = false;
    bool pinchZoomActive = false;
    int prevTouchCountForPinch = 0;
    float lastPinchDistance = 0;

    Ref<SceneObject> followTrans;
    FollowType followType = FollowType::All;
    Vec2 focusTargetPos{0, 0};
    Vec2 focusOriginPos{0, 0};
    float focusOriginCameraSize = 0;
    /// The size at the end of the running focus or follow.
    float targetSize = 0;
    float focusDeltaTime = 0;
    float zoomOutSize = 0;
    float viewPastGround = 0;
    /// The size that the bounds last cut down, and what they cut it to: a wider screen keeps it only while it lasts.
    float sizeBeforeBounds = 0;
    float sizeCutByBounds = -1;
    /// The size, before any framing, and the place that the camera started with.
    float openingSize = 0;
    Vec2 openingPosition{0, 0};
    /// What the bounds were last held to, when they left it as it was: the same again leaves it so again.
    struct BoundsCheck {
        const Camera* camera = nullptr;
        Vec2 position{0, 0};
        Vec2 pixels{0, 0};
        float size = 0;
        float sizeBefore = 0;
        float sizeCut = 0;
        Vec2 boundsMin{0, 0};
        Vec2 boundsMax{0, 0};
        float sideSlack = 0;
        bool operator==(const BoundsCheck&) const = default;
    };
    std::optional<BoundsCheck> heldInBounds;
    /// The camera on this object, once found.
    mutable Ref<Camera> ownCamera;

    Vec2 touch0StartPosition{0, 0};
    Vec2 touch0LastPosition{0, 0};
    double touch0StartTime = 0;
    double timeRealDragStop = 0;
    Vec2 cameraScrollVelocity{0, 0};
    Vec2 camVelocity{0, 0};
    Vec2 posLastFrame{0, 0};
};
