#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/facilities/InGameRestaurantDesk.h"
#include "game/restaurant/facilities/InGameRestaurantFront.h"
#include "game/restaurant/facilities/InGameRestaurantPassSection.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/flow/InGameMode.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/paths/InGameAstar.h"
#include "game/restaurant/scene/CatKingPivotAlign.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/restaurant/scene/Seller.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

namespace {

constexpr float kFlatSize = 0.001f;
/// Folds one more value of the floor into its mark.
constexpr std::uint64_t kMarkStep = 131;
constexpr float kOverHeadSlack = 0.02f;
/// The first stage lets the view rise a cell higher, over the tutorial's button.
constexpr float kFirstStageHeadroom = 1;
/// The first drive-through is seen a little wider and lower, so that the lane's cars and their orders stay clear of
/// the stage quest's bar at the bottom while the guests' orders at the top stay clear of the top bar.
constexpr Vec2 kDriveThruFocus{0, -0.15f};
constexpr float kDriveThruSize = 9.3f;
/// The later stages with a lane open wide enough to show this many cells across, so that the cars queued at the
/// lane's ends and their orders stand clear of the HUD's side buttons on every shape of screen.
constexpr float kLaneCellsAcross = 11;
/// The HUD's side columns, edge and all, each cover about this share of a portrait screen's width.
constexpr float kSideColumnsShare = 0.18f;
/// Half a car's width and a little room beside it, in cells.
constexpr float kCarHalfRoom = 1.0f;
/// The HUD's top bars (money, gems and the stage's progress) reach this share of the screen's width down from its top:
/// the HUD is laid out to the width.
constexpr float kTopBarsOfWidth = 0.25f;
/// A view is lifted over the king only by up to this many times the top bars' height: one that opens lower goes down
/// to leave him out of sight, and keeps the restaurant in view.
constexpr float kMostKingLift = 1.9f;
/// Bars measured over more of the screen than this are no bars to fit a view under.
constexpr float kMostBarsShare = 0.4f;
/// Half the side of the square that a machine's slot takes up, in world units.
constexpr float kSlotHalfSize = 0.5f;
/// How far below a slot's point the foot of the machine on it stands, in world units.
constexpr float kSlotFoot = 0.4f;
/// How far a car on the lane reaches below and above the spot where it stops, its driver's head and a little room
/// included, in world units.
constexpr float kCarBelow = 0.45f;
constexpr float kCarAbove = 1.3f;
/// Half the width and the height of a cat at work at a window, ears and tail included, in world units.
constexpr float kStaffHalfWidth = 0.6f;
constexpr float kStaffHeight = 1.3f;
/// Half the width of a guest at a counter's seat, and how far it reaches below and above the spot where it stands,
/// its head included, in world units: its order's bubble slides down from under a bar while its head is clear.
constexpr float kGuestHalfWidth = 0.4f;
constexpr float kGuestBelow = 0.25f;
constexpr float kGuestAbove = 1.3f;
/// The HUD's bottom bars (the stage's buttons and the boost) reach this share of the screen's width up from its foot,
/// before the HUD is laid out.
constexpr float kBottomBarsOfWidth = 0.23f;
/// How far past each side of the ground a view may reach to keep the cars and the guests clear of the bars, in world
/// units: a 3:4 screen needs about two.
constexpr float kMostPastTheGround = 3;
/// The ground's fill past its sides stands over the guests and cars walking and driving in from there, and under
/// what floats over the restaurant.
constexpr char kFillLayer[] = "Overhead";
constexpr int kFillOrder = 100;
/// The seller's badge follows a point this high over the seller's feet, in world units, and reaches from a little
/// under it to over it, and to each side, by these many of the interface's reference pixels, as it is laid out.
constexpr float kSellerBadgeAnchor = 1.25f;
constexpr float kSellerBadgeLow = -2;
constexpr float kSellerBadgeHigh = 82;
constexpr float kSellerBadgeHalfWidth = 42;
/// The room that the seller and its badge keep from the screen's sides and the bars, for the badge's bob, in world
/// units.
constexpr float kSellerRoom = 0.2f;
/// The most cells that the seller steps in from its spot toward the middle of a narrow view.
constexpr float kMostSellerSteps = 3;
/// The rounds that the view takes to grow to hold the seller's badge, which reaches further in a wider view.
constexpr int kSellerFitRounds = 8;

InGameMode* Mode() {
    return GameRoot::InGameSystem().CurInGame.Get();
}

PanAndZoom* ModeCamera() {
    InGameMode* mode = Mode();
    return mode ? mode->IngameCamera() : nullptr;
}

/// The margin, or the size itself on a view too flat to have one.
float MarginOrSize(const Camera& camera) {
    const float margin = InGameRestaurantStage::GetPanAndZoomMarginY(camera);
    return margin < kFlatSize ? camera.orthographicSize : margin;
}

/// How far the HUD's bars reach in from the screen's top (x) and from its foot (y), as shares of its height: as the HUD
/// lays them out or, before it has, as it lays them out to the width. `areas` takes the bars themselves.
Vec2 BarShares(Vec2 screen, std::vector<Rect>* areas = nullptr) {
    Vec2 reach{0, 0};
    if (const HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) {
        for (const Rect& bar : hud->BarAreas()) {
            if (areas) areas->push_back(bar);
            if (bar.Center().y > screen.y / 2) {
                reach.x = std::max(reach.x, screen.y - bar.min.y);
            } else {
                reach.y = std::max(reach.y, bar.max.y);
            }
        }
    }
    if (reach.x <= 0) reach.x = kTopBarsOfWidth * screen.x;
    if (reach.y <= 0) reach.y = kBottomBarsOfWidth * screen.x;
    return {std::min(reach.x / screen.y, kMostBarsShare), std::min(reach.y / screen.y, kMostBarsShare)};
}

}  // namespace

float InGameRestaurantStage::GetPanAndZoomMarginY(const Camera& camera) {
    return camera.ScreenToWorldPoint(camera.PixelSize() * 0.5f).y - camera.ScreenToWorldPoint({0, 0}).y;
}

void InGameRestaurantStage::ApplyCameraBounds() const {
    if (InGameMode* mode = Mode()) {
        mode->SetCameraBound(cameraMinXPadding, cameraMinYPadding - catKingFootPadding, cameraMaxXPadding,
                             catKingExtraMaxYPadding + cameraMaxYPadding);
    }
}

float InGameRestaurantStage::GetViewportTopAtMaxScroll(const PanAndZoom* panAndZoom) {
    const Camera* camera = panAndZoom ? panAndZoom->Cam() : nullptr;
    if (!camera) return 0;
    return panAndZoom->boundMaxY - MarginOrSize(*camera) + camera->orthographicSize;
}

void InGameRestaurantStage::ClampCameraToBounds() const {
    PanAndZoom* panAndZoom = ModeCamera();
    Camera* camera = panAndZoom ? panAndZoom->Cam() : nullptr;
    if (!camera) return;
    SceneObject& body = camera->Object();
    body.SetPosition(panAndZoom->ClampedToBounds(body.Position()));
}

void InGameRestaurantStage::ApplyCatKingCameraPadding(float topWorldY) {
    const CatKingPivotAlign* king = GetCatKingPivotAlign();
    if (king && !king->IsCameraFitEnabled()) return;
    PanAndZoom* panAndZoom = ModeCamera();
    const Camera* camera = panAndZoom ? panAndZoom->Cam() : nullptr;
    if (!camera) return;
    const float margin = MarginOrSize(*camera);
    catKingExtraMaxYPadding = margin + topWorldY - camera->orthographicSize - cameraMaxYPadding;
    ApplyCameraBounds();
    const float top = GetViewportTopAtMaxScroll(panAndZoom);
    if (top > topWorldY + kOverHeadSlack) {
        catKingExtraMaxYPadding -= top - topWorldY;
        ApplyCameraBounds();
    }
    ClampCameraToBounds();
}

std::optional<float> InGameRestaurantStage::FitCameraToTheKing(float spanTop, Vec2 him) {
    const CatKingPivotAlign* king = GetCatKingPivotAlign();
    if (king && !king->IsCameraFitEnabled()) return spanTop;
    PanAndZoom* panAndZoom = ModeCamera();
    const Camera* camera = panAndZoom ? panAndZoom->Cam() : nullptr;
    if (!camera) return spanTop;
    const Vec2 screen = camera->PixelSize();
    if (screen.x <= 0 || screen.y <= 0) {
        ApplyCatKingCameraPadding(spanTop);
        return spanTop;
    }
    // How far the top bars reach down, as a share of the screen's height. The side buttons make way for the machines
    // of whatever view opens: only the bars stay where they are.
    std::vector<Rect> areas;
    const float barsShare = BarShares(screen, &areas).x;
    // The top of a view of that size that shows him whole under the bars.
    const auto topOver = [&](float size) { return him.y + 2 * barsShare * size; };
    // Scrolled all the way up, a view as wide as the camera may take shows him so, and the bunting over him.
    const float top = std::max(spanTop, topOver(panAndZoom->WidthLimit()));
    catKingFootPadding = 0;
    ApplyCatKingCameraPadding(top);

    // Where the view comes to rest once its opening glide is over.
    const Vec2 resting = panAndZoom->RestingPosition();
    const float half = GetPanAndZoomMarginY(*camera);
    const float pixels = screen.y / (2 * half);
    // How far his head stands over where the bars end, and how much of him is still in view.
    const float lift = topOver(half) - (resting.y + half);
    const float shown = resting.y + half - him.x;
    if (lift <= kOverHeadSlack || shown <= kOverHeadSlack) return top;
    // Nor is it moved where that would push a machine's slot in under one of the HUD's bars, out of reach of a tap:
    // the restaurant comes before the king's face.
    // A slot off the screen is out of reach as well. So are the cars and the guests of a stage with a street and a
    // lane, where the view at rest shows them clear.
    const Rect onScreen{{0, 0}, screen};
    const auto covered = [&](const Rect& thing, Vec2 view, float scale) {
        const Rect footprint{(thing.min - view) * scale + screen * 0.5f, (thing.max - view) * scale + screen * 0.5f};
        if (!onScreen.Contains(footprint.min) || !onScreen.Contains(footprint.max)) return true;
        return std::any_of(areas.begin(), areas.end(), [&](const Rect& area) { return area.Overlaps(footprint); });
    };
    std::vector<Rect> kept = QueuesInTheWorld();
    for (const Vec2 at : SlotPositions()) {
        kept.push_back({at - Vec2{kSlotHalfSize, kSlotHalfSize}, at + Vec2{kSlotHalfSize, kSlotHalfSize}});
    }
    // And the wandering seller, which a player taps as well.
    if (const std::optional<Rect> seller = SellerInTheWorld(pixels)) kept.push_back(*seller);
    const auto keepsTheSlotsClear = [&](Vec2 view, float size) {
        return std::none_of(kept.begin(), kept.end(), [&](const Rect& thing) {
            return covered(thing, view, screen.y / (2 * size)) && !covered(thing, resting, pixels);
        });
    };
    // A view of the least size that reaches from `foot` to over his head, if it keeps the slots clear. Its foot may go
    // as far under the bounds as the ground reaches past them at the sides, where the bottom bars lie over grass.
    const float lowest = panAndZoom->boundMinY - panAndZoom->boundSideSlack;
    const auto widenFrom = [&](float foot) {
        const float size = std::max(half, (him.y - foot) / (2 * (1 - barsShare)));
        if (foot < lowest - kOverHeadSlack || size > panAndZoom->WidthLimit() + kOverHeadSlack ||
            foot + 2 * size > panAndZoom->boundMaxY + kOverHeadSlack) {
            return false;
        }
        const Vec2 middle{resting.x, foot + size};
        if (!keepsTheSlotsClear(middle, size)) return false;
        if (foot < panAndZoom->boundMinY) {
            catKingFootPadding = panAndZoom->boundMinY - foot;
            ApplyCameraBounds();
        }
        panAndZoom->ZoomOutAtLeastTo(size);
        panAndZoom->FocusPosition(middle, size, true);
        return true;
    };
    // It rises to show him whole, or where it may not, widens about its foot to take him in.
    const auto rise = [&] {
        if (keepsTheSlotsClear(resting + Vec2{0, lift}, half)) {
            panAndZoom->MoveRestingPosition(resting + Vec2{0, lift});
            return true;
        }
        return widenFrom(resting.y - half);
    };
    if (lift <= 2 * barsShare * half * kMostKingLift && rise()) return top;
    // Or else it goes down until the king is wholly out of sight, his robe or his face never half there.
    const float drop = shown + kOverHeadSlack;
    const Vec2 lower = panAndZoom->ClampedToBounds(resting - Vec2{0, drop});
    if (lower.y <= resting.y - drop + kOverHeadSlack && keepsTheSlotsClear(lower, half)) {
        panAndZoom->MoveRestingPosition(lower);
        return top;
    }
    // A view that may not go down shows him whole all the same: risen, or widened about its foot, or where that
    // would push a slot under the bottom bars, widened with its foot as low as the bounds let it go.
    if (lift > 2 * barsShare * half * kMostKingLift && rise()) return top;
    // Or as wide as the bounds let it go, its top just over him, which leaves the slots the most room under it.
    const float widest = std::min(panAndZoom->WidthLimit(), (panAndZoom->boundMaxY - lowest) / 2);
    if (widenFrom(std::max(lowest, him.y - 2 * widest * (1 - barsShare)))) return top;
    // He is left out of this shape of screen, and the bounds are the stage's own.
    ApplyCatKingCameraPadding(cameraMaxYPadding);
    return std::nullopt;
}

std::vector<Vec2> InGameRestaurantStage::SlotPositions() const {
    std::vector<Vec2> positions;
    for (const Ref<InGameRestaurantSlotGroup>& machine : SlotList) {
        if (!machine || !machine->Object().IsActiveInHierarchy()) continue;
        for (const Ref<InGameRestaurantSlot>& slot : machine->GetSlots()) {
            if (slot && slot->Object().IsActiveInHierarchy()) positions.push_back(slot->Object().Position());
        }
    }
    return positions;
}

std::vector<Rect> InGameRestaurantStage::QueuesInTheWorld() const {
    std::vector<Rect> queues;
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    const InGameRestaurantFront* front = GetFront();
    if (!restaurant || !front || GameRoot::CurGameType() != GameType::Main ||
        (restaurant->StageType != Config::StageType::DriveDiner &&
         restaurant->StageType != Config::StageType::DriveRestaurant)) {
        return queues;
    }
    for (const SceneObject* spot : {front->OrderTrans.Get(), front->ReceiveTrans.Get()}) {
        if (!spot) continue;
        const Vec2 at = spot->Position();
        queues.push_back({at + Vec2{-kCarHalfRoom, -kCarBelow}, at + Vec2{kCarHalfRoom, kCarAbove}});
    }
    for (const auto* desks : {&DeskList, &SubDeskList}) {
        for (const Ref<InGameRestaurantDesk>& desk : *desks) {
            if (!desk || !desk->Object().IsActiveInHierarchy()) continue;
            for (const Ref<SceneObject>& seat : desk->CustomerTrans) {
                if (!seat) continue;
                const Vec2 at = seat->Position();
                queues.push_back({at + Vec2{-kGuestHalfWidth, -kGuestBelow}, at + Vec2{kGuestHalfWidth, kGuestAbove}});
            }
        }
    }
    return queues;
}

void InGameRestaurantStage::FocusStreetAndLane() {
    PanAndZoom* panAndZoom = ModeCamera();
    const Camera* camera = panAndZoom ? panAndZoom->Cam() : nullptr;
    if (panAndZoom) panAndZoom->SetViewPastGround(0);
    FillPastTheGround(0);
    const std::vector<Rect> queues = QueuesInTheWorld();
    if (!camera || queues.empty()) return;
    const Vec2 screen = camera->PixelSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    const Vec2 bars = BarShares(screen);
    const float free = 1 - bars.x - bars.y;
    float low = queues.front().min.y;
    float high = queues.front().max.y;
    for (const Rect& queue : queues) {
        low = std::min(low, queue.min.y);
        high = std::max(high, queue.max.y);
    }
    // Whether a view of that middle and size shows the rows from the lane's cars to the counters' guests between the
    // bars.
    const auto holds = [&](float middle, float size) {
        return middle - size + 2 * size * bars.y <= low + kOverHeadSlack &&
               middle + size - 2 * size * bars.x >= high - kOverHeadSlack;
    };
    const Vec2 resting = panAndZoom->RestingPosition();
    const float half = GetPanAndZoomMarginY(*camera);
    // And from side to side, the slots of the machines bought, the outer ones at the ground's edges.
    float sides = 0;
    for (const Ref<InGameRestaurantSlotGroup>& machine : SlotList) {
        if (!machine || !machine->Object().IsActiveInHierarchy() || machine->OpenSlotCount < 1) continue;
        for (const Ref<InGameRestaurantSlot>& slot : machine->GetSlots()) {
            if (!slot || !slot->Object().IsActiveInHierarchy()) continue;
            for (const SpriteRenderer* renderer : slot->Object().GetAllInChildren<SpriteRenderer>()) {
                if (!renderer->sprite) continue;
                const Rect drawn = renderer->Bounds();
                sides = std::max({sides, resting.x - drawn.min.x, drawn.max.x - resting.x});
            }
        }
    }
    const float sidesSize = sides * screen.y / screen.x;
    if (free <= 0 || (holds(resting.y, half) && sidesSize <= half)) return;
    // As wide as it must be to hold them, in the middle of what the bars leave. A screen too short for that even as
    // wide as the ground goes (a 3:4 one) sees a little past the ground's sides; one that would see far past them
    // keeps the view that it opened with.
    const float size = std::max({half, (high - low) / (2 * free), sidesSize});
    float past = 0;
    if (panAndZoom->LimitSize(size) < size - kOverHeadSlack) {
        past = size * screen.x / screen.y - (panAndZoom->boundMaxX - panAndZoom->boundMinX) / 2 -
               panAndZoom->boundSideSlack + kOverHeadSlack;
        if (past > kMostPastTheGround) return;
        panAndZoom->SetViewPastGround(past);
        if (panAndZoom->LimitSize(size) < size - kOverHeadSlack) return panAndZoom->SetViewPastGround(0);
    }
    const float middle = std::clamp((low + high) / 2 - size * (bars.y - bars.x), panAndZoom->boundMinY + size,
                                    std::max(panAndZoom->boundMinY + size, panAndZoom->boundMaxY - size));
    if (!holds(middle, size)) return panAndZoom->SetViewPastGround(0);
    FillPastTheGround(past);
    panAndZoom->ZoomOutAtLeastTo(size);
    panAndZoom->FocusPosition(Vec2{resting.x, middle}, size, true);
}

void InGameRestaurantStage::FillPastTheGround(float reach) {
    for (const Ref<SceneObject>& fill : groundFill) {
        if (fill) fill->SetActive(false);
    }
    if (reach <= 0) return;
    // The ground is the widest tiled sprite of the stage's ground layer.
    const SpriteRenderer* ground = nullptr;
    for (const SpriteRenderer* renderer : Object().GetAllInChildren<SpriteRenderer>()) {
        if (!renderer->sprite || !renderer->tiled || !renderer->IsSized() || renderer->SortingLayerName() != "Ground" ||
            std::ranges::any_of(groundFill,
                                [&](const Ref<SceneObject>& fill) { return fill.Get() == &renderer->Object(); }))
            continue;
        if (!ground || renderer->Bounds().Width() > ground->Bounds().Width()) ground = renderer;
    }
    if (!ground) return;
    const Rect area = ground->Bounds();
    const Vec2 tile = ground->sprite.Size() / kPixelsPerCell;
    if (tile.x <= 0 || tile.y <= 0) return;
    // Whole tiles, so that the left side's start where the ground's do; the right side's are shifted to go on from
    // the ground's last.
    const float width = std::ceil(reach / tile.x) * tile.x;
    const float spare = area.Width() / tile.x - std::floor(area.Width() / tile.x);
    while (groundFill.size() < 2) {
        SceneObject& made = SceneObject::Create("GroundFill", &Object());
        SpriteRenderer& fill = made.Add<SpriteRenderer>();
        fill.tiled = true;
        fill.SetSortingLayerName(kFillLayer);
        fill.SetSortingOrder(kFillOrder);
        groundFill.emplace_back(&made);
    }
    for (int side = 0; side < 2; ++side) {
        SceneObject& made = *groundFill[side];
        SpriteRenderer& fill = *made.Get<SpriteRenderer>();
        fill.sprite = ground->sprite;
        fill.color = ground->color;
        fill.tileOffset = {side == 0 ? 0 : -spare, 0};
        made.SetSize({width, area.Height()});
        made.SetPosition({side == 0 ? area.min.x - width / 2 : area.max.x + width / 2, area.Center().y});
        made.SetActive(true);
    }
}

std::optional<Vec2> InGameRestaurantStage::LaneRowsOnScreen(std::vector<Rect>& slots, std::vector<Rect>& staff) const {
    slots.clear();
    staff.clear();
    const PanAndZoom* panAndZoom = ModeCamera();
    const Camera* camera = panAndZoom ? panAndZoom->Cam() : nullptr;
    const InGameRestaurantFront* front = GetFront();
    if (!camera || !front || !front->OrderTrans) return std::nullopt;
    const Vec2 screen = camera->PixelSize();
    const float half = GetPanAndZoomMarginY(*camera);
    if (screen.y <= 0 || half < kFlatSize) return std::nullopt;
    const float pixels = screen.y / (2 * half);
    const Vec2 resting = panAndZoom->RestingPosition();
    const auto onScreen = [&](Vec2 at) { return (at - resting) * pixels + screen * 0.5f; };
    for (const Vec2 slot : SlotPositions()) {
        slots.push_back(
            {onScreen(slot + Vec2{-kSlotHalfSize, -kSlotFoot}), onScreen(slot + Vec2{kSlotHalfSize, kSlotHalfSize})});
    }
    for (const SceneObject* spot : {front->StaffTrans.Get(), front->ReceiveStaffTrans.Get()}) {
        if (!spot) continue;
        const Vec2 at = spot->Position();
        staff.push_back({onScreen(at + Vec2{-kStaffHalfWidth, 0}), onScreen(at + Vec2{kStaffHalfWidth, kStaffHeight})});
    }
    const float lane = front->OrderTrans->Position().y - resting.y;
    return Vec2{lane - kCarBelow, lane + kCarAbove} * pixels + Vec2{screen.y, screen.y} * 0.5f;
}

/// The wandering seller, while it stands on this stage.
const SceneObject* InGameRestaurantStage::SellerOnTheStage() const {
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (!restaurant || restaurant->CurInGameStage.Get() != this || !restaurant->curSeller) return nullptr;
    const SceneObject& seller = restaurant->curSeller->Object();
    return seller.IsActiveInHierarchy() ? &seller : nullptr;
}

std::vector<Rect> InGameRestaurantStage::FloorOnScreen() const {
    std::vector<Rect> floor;
    const PanAndZoom* panAndZoom = ModeCamera();
    const Camera* camera = panAndZoom ? panAndZoom->Cam() : nullptr;
    if (!camera) return floor;
    const Vec2 screen = camera->PixelSize();
    const float half = GetPanAndZoomMarginY(*camera);
    if (screen.y <= 0 || half < kFlatSize) return floor;
    const float pixels = screen.y / (2 * half);
    const Vec2 resting = panAndZoom->RestingPosition();
    const auto onScreen = [&](Vec2 at) { return (at - resting) * pixels + screen * 0.5f; };
    const auto drawn = [&](const SceneObject& object) {
        std::optional<Rect> area;
        for (const SpriteRenderer* renderer : object.GetAllInChildren<SpriteRenderer>()) {
            if (renderer->sprite) area = area ? area->Union(renderer->Bounds()) : renderer->Bounds();
        }
        if (area) floor.push_back({onScreen(area->min), onScreen(area->max)});
    };
    const auto cat = [&](const SceneObject* spot) {
        if (!spot || !spot->IsActiveInHierarchy()) return;
        const Vec2 at = spot->Position();
        floor.push_back({onScreen(at + Vec2{-kStaffHalfWidth, 0}), onScreen(at + Vec2{kStaffHalfWidth, kStaffHeight})});
    };
    // A machine not bought yet is only its empty places, which a button may cover, but for the board of the next one
    // to buy: the player taps that to buy it.
    const InGameRestaurantSlotGroup* next = NextMachineOffered();
    for (const Ref<InGameRestaurantSlotGroup>& machine : SlotList) {
        if (!machine || !machine->Object().IsActiveInHierarchy()) continue;
        if (machine.Get() == next) drawn(*machine->LockObj.front());
        if (machine->OpenSlotCount < 1) continue;
        for (const Ref<InGameRestaurantSlot>& slot : machine->GetSlots()) {
            if (!slot || !slot->Object().IsActiveInHierarchy()) continue;
            drawn(slot->Object());
            // And the cat that cooks at a machine that works, where it stands.
            if (slot->isAvailable()) cat(slot->Trans.Get());
        }
    }
    for (const Ref<InGameRestaurantPassSection>& counter : PassSections) {
        if (!counter || !counter->Object().IsActiveInHierarchy()) continue;
        drawn(counter->Object());
        cat(counter->ChefTrans.Get());
        cat(counter->CashierTrans.Get());
    }
    for (const auto* desks : {&DeskList, &SubDeskList}) {
        for (const Ref<InGameRestaurantDesk>& desk : *desks) {
            if (desk && desk->Object().IsActiveInHierarchy() && desk->IsOpend()) drawn(desk->Object());
        }
    }
    if (const InGameRestaurantFront* front = GetFront()) {
        // Each window as drawn, and the cat at work at it.
        for (const SpriteRenderer* window : front->Object().GetAllInChildren<SpriteRenderer>()) {
            if (!window->sprite || window->Object().Parent() != &front->Object()) continue;
            const Rect area = window->Bounds();
            floor.push_back({onScreen(area.min), onScreen(area.max)});
        }
        cat(front->StaffTrans.Get());
        cat(front->ReceiveStaffTrans.Get());
    }
    // The wandering seller where a tap reaches it, the box that it bobs in, which stays still, and its badge.
    if (const std::optional<Rect> seller = SellerInTheWorld(pixels)) {
        floor.push_back({onScreen(seller->min), onScreen(seller->max)});
    }
    return floor;
}

std::optional<Rect> InGameRestaurantStage::SellerInTheWorld(float pixelsPerUnit) const {
    const SceneObject* seller = SellerOnTheStage();
    const BoxCollider* box = seller ? seller->Get<BoxCollider>() : nullptr;
    if (!box) return std::nullopt;
    const Rect area = box->WorldBox();
    if (pixelsPerUnit <= 0) return area;
    const float scale = Canvas::ScaleFactor() / pixelsPerUnit;
    const Vec2 anchor = seller->Position() + Vec2{0, kSellerBadgeAnchor};
    return area.Union({anchor + Vec2{-kSellerBadgeHalfWidth, kSellerBadgeLow} * scale,
                       anchor + Vec2{kSellerBadgeHalfWidth, kSellerBadgeHigh} * scale});
}

void InGameRestaurantStage::FrameTheSeller() {
    PanAndZoom* panAndZoom = ModeCamera();
    const Camera* camera = panAndZoom ? panAndZoom->Cam() : nullptr;
    if (!camera || !SellerOnTheStage()) return;
    const Vec2 screen = camera->PixelSize();
    const float half = GetPanAndZoomMarginY(*camera);
    if (screen.x <= 0 || screen.y <= 0 || half < kFlatSize) return;
    const Vec2 bars = BarShares(screen);
    const float free = 1 - bars.x - bars.y;
    if (free <= 0) return;
    const Vec2 resting = panAndZoom->RestingPosition();
    // Whether a view of that middle and size shows the thing whole between the bars and inside the screen's sides.
    const auto holds = [&](Vec2 middle, float size, const Rect& thing) {
        const float across = size * screen.x / screen.y;
        return thing.min.x >= middle.x - across + kSellerRoom && thing.max.x <= middle.x + across - kSellerRoom &&
               thing.min.y >= middle.y - size + 2 * size * bars.y + kSellerRoom &&
               thing.max.y <= middle.y + size - 2 * size * bars.x - kSellerRoom;
    };
    // It stands at its spot, or where the widest view that the bounds let this screen have is too narrow for that
    // (a tall one, whose height the bounds hold), a cell or more along its row toward the middle, on open ground.
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (restaurant && restaurant->curSeller && SellerTrans) {
        const Vec2 spot = SellerTrans->Position();
        restaurant->curSeller->MoveTo(spot);
        const float widest = panAndZoom->LimitSize(panAndZoom->WidthLimit());
        const float across = widest * screen.x / screen.y - kSellerRoom;
        const float toward = spot.x < resting.x ? 1.0f : -1.0f;
        for (float step = 1; step <= kMostSellerSteps; ++step) {
            const std::optional<Rect> at = SellerInTheWorld(screen.y / (2 * widest));
            if (!at || (at->min.x >= resting.x - across && at->max.x <= resting.x + across)) break;
            const Vec2 next = spot + Vec2{toward * step, 0};
            if (Astar && Astar->WorldToNode(next).isObstacle) break;
            restaurant->curSeller->MoveTo(next);
        }
    }
    const std::optional<Rect> seller = SellerInTheWorld(screen.y / (2 * half));
    if (!seller || holds(resting, half, *seller)) return;
    // What the view holds with it: the machines' slots, each from its machine's foot, and the queues of a street and a
    // lane.
    std::vector<Rect> kept = QueuesInTheWorld();
    for (const Vec2 at : SlotPositions()) {
        kept.push_back({at + Vec2{-kSlotHalfSize, -kSlotFoot}, at + Vec2{kSlotHalfSize, kSlotHalfSize}});
    }
    // As wide as it must be to hold them all between the bars and the sides, about the middle that it had across. The
    // badge is drawn at the size of the interface: it reaches over more of the world in a wider view, so a few rounds
    // find the size that holds it too. A screen too short for that even as wide as the ground goes (a 3:4 one) sees a
    // little further past the ground's sides, with the ground's fill drawn there, as the street and lane's view does.
    const float pastBefore = panAndZoom->ViewPastGround();
    const auto withKept = [&](Rect all) {
        for (const Rect& thing : kept) all = all.Union(thing);
        return all;
    };
    float size = half;
    Rect all = *seller;
    for (int round = 0; round < kSellerFitRounds; ++round) {
        const std::optional<Rect> at = SellerInTheWorld(screen.y / (2 * size));
        if (!at) return panAndZoom->SetViewPastGround(pastBefore);
        all = withKept(*at);
        const float tall = (all.Height() + 2 * kSellerRoom + kOverHeadSlack) / (2 * free);
        const float wide = (std::max(resting.x - all.min.x, all.max.x - resting.x) + kSellerRoom + kOverHeadSlack) *
                           screen.y / screen.x;
        const float wanted = std::max({half, tall, wide});
        if (panAndZoom->LimitSize(wanted) < wanted) {
            const float past = wanted * screen.x / screen.y - (panAndZoom->boundMaxX - panAndZoom->boundMinX) / 2 -
                               panAndZoom->boundSideSlack + kOverHeadSlack;
            if (past > panAndZoom->ViewPastGround() && past <= kMostPastTheGround) panAndZoom->SetViewPastGround(past);
        }
        size = panAndZoom->LimitSize(wanted);
    }
    const std::optional<Rect> shown = SellerInTheWorld(screen.y / (2 * size));
    if (shown) all = withKept(*shown);
    const float middle =
        std::clamp((all.min.y + all.max.y) / 2 - size * (bars.y - bars.x), panAndZoom->boundMinY + size,
                   std::max(panAndZoom->boundMinY + size, panAndZoom->boundMaxY - size));
    const Vec2 view{resting.x, middle};
    if (!shown || !holds(view, size, *shown) || std::ranges::any_of(kept, [&](const Rect& thing) {
            return !holds(view, size, thing) && holds(resting, half, thing);
        }))
        return panAndZoom->SetViewPastGround(pastBefore);
    FillPastTheGround(panAndZoom->ViewPastGround());
    panAndZoom->ZoomOutAtLeastTo(size);
    panAndZoom->FocusPosition(view, size, true);
}

const InGameRestaurantSlotGroup* InGameRestaurantStage::NextMachineOffered() const {
    const InGameRestaurantSlotGroup* next = nullptr;
    for (const Ref<InGameRestaurantSlotGroup>& machine : SlotList) {
        if (!machine || !machine->Object().IsActiveInHierarchy() || machine->OpenSlotCount > 0) continue;
        const Ref<SceneObject>& board = machine->LockObj.empty() ? Ref<SceneObject>{} : machine->LockObj.front();
        if (!board || !board->IsActiveInHierarchy()) continue;
        if (!next || machine->SlotGroupIdx < next->SlotGroupIdx) next = machine.Get();
    }
    return next;
}

std::uint64_t InGameRestaurantStage::FloorMark() const {
    std::uint64_t mark = 0;
    const auto add = [&mark](std::uint64_t value) { mark = mark * kMarkStep + value; };
    for (const Ref<InGameRestaurantSlotGroup>& machine : SlotList) {
        if (!machine || !machine->Object().IsActiveInHierarchy()) continue;
        add(static_cast<std::uint64_t>(machine->OpenSlotCount));
        for (const Ref<InGameRestaurantSlot>& slot : machine->GetSlots()) add(slot && slot->isAvailable() ? 1 : 0);
    }
    const InGameRestaurantSlotGroup* next = NextMachineOffered();
    add(next ? static_cast<std::uint64_t>(next->SlotGroupIdx) : 0);
    for (const auto* desks : {&DeskList, &SubDeskList}) {
        for (const Ref<InGameRestaurantDesk>& desk : *desks) add(desk && desk->IsOpend() ? 1 : 0);
    }
    // The seller comes after the stage.
    const SceneObject* seller = SellerOnTheStage();
    add(seller && seller->Get<BoxCollider>() ? 1 : 0);
    return mark;
}

void InGameRestaurantStage::SetCatKingCameraFitEnabled(bool enabled) {
    if (CatKingPivotAlign* king = GetCatKingPivotAlign()) king->SetCameraFitEnabled(enabled);
}

CatKingPivotAlign* InGameRestaurantStage::GetCatKingPivotAlign() {
    if (catKingPivotAlign && catKingPivotAlign->Object().IsActiveInHierarchy()) return catKingPivotAlign.Get();
    catKingPivotAlign = Object().GetInChildren<CatKingPivotAlign>(Search::ActiveOnly);
    return catKingPivotAlign.Get();
}

void InGameRestaurantStage::FocusAbilityTutorialCamera() const {
    if (GameRoot::CurGameType() != GameType::Main) return;
    const int stageIdx = GameRoot::UserData().CurMode->StageData.StageIdx;
    InGameMode* mode = Mode();
    if (!mode) return;
    if (stageIdx == 1) {
        mode->SetCameraBound(cameraMinXPadding, cameraMinYPadding, cameraMaxXPadding,
                             catKingExtraMaxYPadding + cameraMaxYPadding + kFirstStageHeadroom);
    }
    if (stageIdx == 3) return FocusDriveThru();
    FocusEarlyStage({0, 1});
}

void InGameRestaurantStage::FocusEarlyStage(Vec2 point) const {
    if (PanAndZoom* panAndZoom = ModeCamera()) panAndZoom->FocusPosition(point, panAndZoom->focusSize, false);
}

void InGameRestaurantStage::FocusLane() const {
    PanAndZoom* panAndZoom = ModeCamera();
    const Camera* camera = panAndZoom ? panAndZoom->Cam() : nullptr;
    if (!camera) return;
    const Vec2 screen = camera->PixelSize();
    const float size = std::max(camera->orthographicSize, kLaneCellsAcross * screen.y / (2 * screen.x));
    // The bounds cut a size that they cannot hold, as they do every frame.
    panAndZoom->FocusPosition(Vec2{0, 0}, size, true);
}

void InGameRestaurantStage::FocusDriveThru() const {
    if (PanAndZoom* panAndZoom = ModeCamera()) panAndZoom->FocusPosition(kDriveThruFocus, kDriveThruSize, true);
}

void InGameRestaurantStage::FocusDriveWindows() const {
    PanAndZoom* panAndZoom = ModeCamera();
    const Camera* camera = panAndZoom ? panAndZoom->Cam() : nullptr;
    const InGameRestaurantFront* front = GetFront();
    if (!camera || !front || !front->OrderTrans || !front->ReceiveTrans) return;
    const Vec2 order = front->OrderTrans->Position();
    const Vec2 pickup = front->ReceiveTrans->Position();
    const float left = std::min(order.x, pickup.x) - kCarHalfRoom;
    const float right = std::max(order.x, pickup.x) + kCarHalfRoom;
    // The windows' cars fill what the side columns leave of the width.
    const float across = (right - left) / (1 - 2 * kSideColumnsShare);
    const Vec2 screen = camera->PixelSize();
    const float size = std::max(camera->orthographicSize, across * screen.y / (2 * screen.x));
    // The bounds cut a size that they cannot hold, as they do every frame.
    panAndZoom->FocusPosition(Vec2{(left + right) / 2, 0}, size, true);
}
