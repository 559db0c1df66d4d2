#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Geometry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScreenMapping.h"
#include "game/data/ConfigEnums.h"
#include "game/ui/framework/UIAttributes.h"

class Animator;
class Camera;
class HUDTotal;

/// A small widget over an object of the restaurant: an order bubble, a progress bar, a price. It lives on the world
/// canvas, under one root for each class, and copies the place of the object that it follows.
///
/// Its animator has the states "Show" and "Hide"; the widget switches itself off when "Hide" has played.
class InGameFloatingUI : public Component, public Morvasta::IFloatingUI {
public:
    void Describe(Fields& fields) override;

    /// Follows `parent`, and stands on it at once. Null follows nothing.
    void Init(SceneObject* parent) override;
    void Init(SceneObject& parent) { Init(&parent); }
    /// Stands that far from what it follows, in the world, from now on: a car moves its order's bubbles as one.
    void SetFollowOffset(Vec2 offset);
    /// Stands on what it follows again.
    virtual void UpdatePos();
    virtual void Show();
    /// Plays "Hide" and then switches off; a second call before the next `Show` does nothing.
    void Hide() override;

    bool IsHiding() const { return isHide; }
    SceneObject* Followed() const { return FollowTrans.Get(); }

    /// Follows every frame, rather than when its owner asks.
    bool TrackingPos = false;

    /// How far a part at `part`, in screen points, moves across to clear the side buttons, and up to clear the bars.
    static float SideSlide(const Rect& part, const std::vector<Rect>& buttons);
    static float BarSlide(const Rect& part, const std::vector<Rect>& bars);

protected:
    void OnFrame() override;
    /// Keeps `panel`, a child that opens above the followed object, inside the screen from now on: it slides along its
    /// width as the camera moves, from `sidePivot` to `1 - sidePivot`, while the arrow stays over the object.
    void KeepPanelOnScreen(SceneObject* panel, float sidePivot);
    /// Slides `part`, a child that stands over the followed object, sideways out from under the HUD's side buttons,
    /// and up or down out from under its top and bottom bars, from now on, as far as it must and no further.
    void KeepClearOfHud(SceneObject* part);

    Ref<Animator> Ani;
    Ref<SceneObject> FollowTrans;
    bool isHide = false;

private:
    friend class FloatingUIStateMachine;

    void SlideClearOfHud(const HUDTotal* hud, std::uint64_t areasRevision);
    void TurnSidePanel(const Camera* camera);

    Vec2 followOffset{0, 0};
    Ref<SceneObject> sidePanel;
    float sidePanelPivot = 0.5f;
    Ref<SceneObject> hudClearPart;
    /// Where that part stands when nothing is in its way.
    Vec2 hudClearPartHome{0, 0};
    /// What the last slide was worked out from: the part at home on the screen, the mappings, the screen and the HUD's
    /// areas.
    struct SlideSource {
        Rect part;
        Affine toScreen;
        Affine world;
        Vec2 screen{0, 0};
        std::uint64_t hudAreas = 0;
        bool operator==(const SlideSource&) const = default;
    };
    /// The last slide, as a move of the part in the widget's space.
    struct Slid {
        std::optional<SlideSource> source;
        Vec2 offset{0, 0};
    };
    Slid slid;
    ScreenMapping screenMapping;
    /// What the widget was last placed from: its surroundings' revision, its place and its subtree's revision.
    struct Placement {
        std::uint64_t surroundings = 0;
        Affine world;
        std::uint64_t subtree = 0;
        bool operator==(const Placement&) const = default;
    };
    std::optional<Placement> placed;
};

/// Sits beside the animator of a floating widget, and switches the widget off once its "Hide" state is left.
class FloatingUIStateMachine : public Component {
protected:
    void OnCreate() override;
};

/// Swings a panel for a machine on the left (below 0), in the middle or on the right, so that it stays on the screen
/// while its arrow still points at the machine.
void PointPanelAt(SceneObject* panel, SceneObject* arrow, int dir, float sidePivot);
