#include "game/restaurant/ui/InGameFloatingUI.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/AppScope.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Canvas.h"
#include "game/frame/GameRoot.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

REGISTER_COMPONENT(InGameFloatingUI);
REGISTER_COMPONENT(FloatingUIStateMachine);

namespace {

constexpr std::string_view kShowState = "Show";
constexpr std::string_view kHideState = "Hide";
/// The room left between a slid part and the HUD's buttons, in screen points.
constexpr float kHudGap = 6;

/// What places every widget on the screen besides its own place, looked up once a frame: the HUD and its areas, the
/// camera, the screen and the scene's tree (which decides whether a widget is seen through the camera).
struct SurroundingsOfThisFrame {
    std::int64_t frame = -1;
    Ref<HUDTotal> hud;
    std::uint64_t areasRevision = 0;
    const Camera* camera = nullptr;
    Affine cameraToScreen;
    Vec2 screen{0, 0};
    std::uint64_t tree = 0;
    /// Changes on every frame where any of the above differs from the frame before.
    std::uint64_t revision = 0;
};

const SurroundingsOfThisFrame& CurrentSurroundings() {
    SurroundingsOfThisFrame& current = PerApp<SurroundingsOfThisFrame>();
    const std::int64_t frame = Time::Frame();
    if (std::exchange(current.frame, frame) == frame) return current;
    const HUDTotal* hud = current.hud.Get();
    current.hud = GameRoot::UISystem().GetUI<HUDTotal>();
    const std::uint64_t areas = current.hud ? current.hud->AreasRevisionOfThisFrame() : 0;
    const Camera* camera = Camera::Main();
    const Affine cameraToScreen = camera ? camera->WorldToScreen() : Affine{};
    const bool same = hud == current.hud.Get() && areas == current.areasRevision && camera == current.camera &&
                      cameraToScreen == current.cameraToScreen && Screen::Size() == current.screen &&
                      SceneTree::Revision() == current.tree;
    if (same) return current;
    current.areasRevision = areas;
    current.camera = camera;
    current.cameraToScreen = cameraToScreen;
    current.screen = Screen::Size();
    current.tree = SceneTree::Revision();
    ++current.revision;
    return current;
}

}  // namespace

void InGameFloatingUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.OptionalLink("Ani", Ani);
    fields.Value("TrackingPos", TrackingPos);
}

void InGameFloatingUI::Init(SceneObject* parent) {
    FollowTrans = parent;
    if (parent) Object().SetPosition(parent->Position() + followOffset);
}

void InGameFloatingUI::SetFollowOffset(Vec2 offset) {
    if (offset == followOffset) return;
    followOffset = offset;
    UpdatePos();
}

void InGameFloatingUI::UpdatePos() {
    if (!FollowTrans) return;
    // Already standing there, it keeps its place rather than work it out again through its parent.
    const Vec2 target = FollowTrans->Position() + followOffset;
    if (Object().Position() != target) Object().SetPosition(target);
}

void InGameFloatingUI::OnFrame() {
    if (TrackingPos) UpdatePos();
    if (!hudClearPart && !sidePanel) return;
    // Where neither the widget, nor anything in it, nor its surroundings have changed, it stays as it was placed.
    const SurroundingsOfThisFrame& around = CurrentSurroundings();
    if (placed && *placed == Placement{around.revision, Object().LocalToWorld(), Object().SubtreeRevision()}) return;
    SlideClearOfHud(around.hud.Get(), around.areasRevision);
    TurnSidePanel(around.camera);
    placed = Placement{around.revision, Object().LocalToWorld(), Object().SubtreeRevision()};
}

void InGameFloatingUI::TurnSidePanel(const Camera* camera) {
    if (!sidePanel || !camera) return;
    // With its pivot where the object stands across the screen, a panel narrower than the screen never leaves it.
    const float across = camera->WorldToViewportPoint(Object().Position()).x;
    sidePanel->SetPivot({std::clamp(across, sidePanelPivot, 1 - sidePanelPivot), sidePanel->Pivot().y});
}

void InGameFloatingUI::KeepPanelOnScreen(SceneObject* panel, float sidePivot) {
    sidePanel = panel;
    sidePanelPivot = sidePivot;
    placed.reset();
}

void InGameFloatingUI::KeepClearOfHud(SceneObject* part) {
    hudClearPart = part;
    if (part) hudClearPartHome = part->LocalPosition();
    placed.reset();
}

void InGameFloatingUI::SlideClearOfHud(const HUDTotal* hud, std::uint64_t areasRevision) {
    if (!hudClearPart) return;
    hudClearPart->SetLocalPosition(hudClearPartHome);
    if (!hud) return;
    // The part is drawn by the widget's canvas: one mapping to the screen serves both, found once.
    const Affine toScreen = screenMapping.Of(Object());
    const Rect part = toScreen.Apply(hudClearPart->WorldRect());
    // Where nothing has moved, neither the part nor the HUD, it slides as far as on the frame before.
    const SlideSource source{part, toScreen, Object().LocalToWorld(), Screen::Size(), areasRevision};
    if (source != slid.source) {
        slid = {source, {0, 0}};
        // Out from under a bar first: where that brings it level with a side button, it goes aside from that too.
        const float offBar = BarSlide(part, hud->BarAreasOfThisFrame());
        const Rect moved{part.min + Vec2{0, offBar}, part.max + Vec2{0, offBar}};
        const Vec2 slide{SideSlide(moved, hud->SideButtonAreasOfThisFrame()), offBar};
        if (slide != Vec2{0, 0}) {
            const Affine fromScreen = toScreen.Inverse();
            const Vec2 middle = (part.min + part.max) * 0.5f;
            slid.offset =
                Object().ToLocal(fromScreen.Apply(middle + slide)) - Object().ToLocal(fromScreen.Apply(middle));
        }
    }
    if (slid.offset != Vec2{0, 0}) hudClearPart->SetLocalPosition(hudClearPartHome + slid.offset);
}

float InGameFloatingUI::SideSlide(const Rect& part, const std::vector<Rect>& buttons) {
    const float middle = Screen::Size().x / 2;
    float right = 0;
    float left = 0;
    for (const Rect& button : buttons) {
        const bool level = part.min.y < button.max.y + kHudGap && button.min.y - kHudGap < part.max.y;
        if (!level) continue;
        if ((button.min.x + button.max.x) / 2 < middle) {
            right = std::max(right, button.max.x + kHudGap - part.min.x);
        } else {
            left = std::max(left, part.max.x - (button.min.x - kHudGap));
        }
    }
    // Squeezed from both sides, it keeps to its place.
    return right > 0 && left > 0 ? 0 : right - left;
}

float InGameFloatingUI::BarSlide(const Rect& part, const std::vector<Rect>& bars) {
    const float middle = Screen::Size().y / 2;
    float up = 0;
    float down = 0;
    for (const Rect& bar : bars) {
        const bool across = part.min.x < bar.max.x && bar.min.x < part.max.x;
        if (!across) continue;
        if ((bar.min.y + bar.max.y) / 2 > middle) {
            down = std::max(down, part.max.y - (bar.min.y - kHudGap));
        } else {
            up = std::max(up, bar.max.y + kHudGap - part.min.y);
        }
    }
    // It follows its object no further than its own height, so that it goes under a bar with an object that has.
    const float most = part.Size().y;
    if (up > 0 && down > 0) return 0;
    return up > 0 ? std::min(up, most) : -std::min(down, most);
}

void InGameFloatingUI::Show() {
    isHide = false;
    if (!Object().IsActive()) Object().SetActive(true);
    if (Ani) Ani->Play(kShowState, 0, 0);
}

void InGameFloatingUI::Hide() {
    if (isHide) return;
    isHide = true;
    if (!Ani) {
        Object().SetActive(false);
        return;
    }
    Ani->Rebind();
    if (Object().IsActive()) Ani->Play(kHideState, Animator::kAnyLayer, 0);
}

void FloatingUIStateMachine::OnCreate() {
    Animator* animator = Object().Get<Animator>();
    if (!animator) return;
    animator->stateExited.Add(this, [this](const AnimatorStateInfo& left) {
        InGameFloatingUI* widget = Object().Get<InGameFloatingUI>();
        // A `Show` that came during the hide has taken the widget back.
        if (widget && left.name == kHideState && widget->isHide) Object().SetActive(false);
    });
}

void PointPanelAt(SceneObject* panel, SceneObject* arrow, int dir, float sidePivot) {
    const int side = dir < 0 ? -1 : dir > 0 ? 1 : 0;
    if (panel) {
        const float pivots[] = {sidePivot, 0.5f, 1 - sidePivot};
        panel->SetPivot({pivots[side + 1], panel->Pivot().y});
    }
    // The panel swings to the inner side, and its arrow stays over the machine.
    if (arrow) arrow->SetAnchoredPosition({0, arrow->AnchoredPosition().y});
}
