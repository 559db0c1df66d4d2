/*
 * Shows the king that the stage's row names, measures his sprites and fits the camera's upper
 * limit to them. AlignToBgTop starts a routine that waits, picks the root, refreshes the caches
 * and then fits; the measuring methods read those caches, so they must be refreshed whenever
 * another root is shown. After a fit, OnLateFrame holds the view's top to the king's head and
 * starts the whole sequence again when the screen size changes. The serving cat methods work out
 * world positions from one base object and the mode's camera.
 */
#include "game/restaurant/scene/CatKingPivotAlign.h"

#include <algorithm>
#include <cmath>

#include "core/Random.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/flow/InGameMode.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/save/UserDataSystem.h"

REGISTER_COMPONENT(CatKingPivotAlign);

namespace {

constexpr int kSettleFrames = 5;
/// How near the top of its bound the camera counts as scrolled all the way up.
constexpr float kAtTopSlack = 0.15f;
constexpr float kOverHeadSlack = 0.02f;
/// The part of the king's loop in which it catches.
constexpr float kCatchFrom = 0.8f;
constexpr float kCatchTo = 0.9f;

// Null while there is no current mode or it has no camera, so each caller needs a way to go on
// without one.
Camera* ModeCamera() {
    InGameMode* mode = GameRoot::InGameSystem().CurInGame.Get();
    PanAndZoom* camera = mode ? mode->IngameCamera() : nullptr;
    return camera ? camera->Cam() : nullptr;
}

}  // namespace

void CatKingPivotAlign::Describe(Fields& fields) {
    fields.Links("catKingRoots", catKingRoots);
    fields.Value("cameraFitEnabled", cameraFitEnabled);
    fields.OptionalLink("servingEventCatPosition", servingEventCatPosition);
    fields.Value("servingEventCatMoveSpeed", servingEventCatMoveSpeed);
    fields.Value("servingEventCatScreenPadding", servingEventCatScreenPadding);
    fields.Value("servingEventCatThrowRandomXRange", servingEventCatThrowRandomXRange);
    fields.Value("servingEventCatFoodFlyPixelY", servingEventCatFoodFlyPixelY);
    fields.Value("servingEventCatFoodFlyDuration", servingEventCatFoodFlyDuration);
    fields.Value("servingEventCatThrowFoodFlyNormalizedTime", servingEventCatThrowFoodFlyNormalizedTime);
}

Vec2 CatKingPivotAlign::GetServingEventCatBasePosition() const {
    return servingEventCatPosition ? servingEventCatPosition->Position() : Vec2{0, 0};
}

Vec2 CatKingPivotAlign::GetServingEventCatPosition(float viewportX) const {
    const Vec2 base = GetServingEventCatBasePosition();
    const Camera* camera = ModeCamera();
    if (!camera) return base;
    // Padding applies only at the edges and beyond: with the left edge at x = -5 and a padding of
    // 1, viewportX 0 gives -6, while 0.5 gives the plain middle of the view.
    float x = camera->ViewportToWorldPoint({viewportX, 0.5f}).x;
    if (viewportX <= 0) x -= servingEventCatScreenPadding;
    if (viewportX >= 1) x += servingEventCatScreenPadding;
    return {x, base.y};
}

Vec2 CatKingPivotAlign::GetServingEventCatThrowPosition() const {
    const Vec2 base = GetServingEventCatBasePosition();
    return {base.x + Random::Range(-servingEventCatThrowRandomXRange, servingEventCatThrowRandomXRange), base.y};
}

Vec2 CatKingPivotAlign::GetServingEventCatFoodTargetPosition() const {
    if (!servingEventCatPosition) return {0, 0};
    const Vec2 base = GetServingEventCatBasePosition();
    const Camera* camera = ModeCamera();
    if (!camera) return base + Vec2{0, 1};
    // The rise is in pixels, so it is added in screen space and turned back: the dish climbs the
    // same distance on the screen at any zoom.
    const Vec2 screen = camera->WorldToScreenPoint(base);
    return camera->ScreenToWorldPoint({screen.x, screen.y + servingEventCatFoodFlyPixelY});
}

bool CatKingPivotAlign::IsCatKingAnimationInThrowRange() const {
    // With no running loop to wait for, the answer is true, so that a throw is not held up for a
    // catch that would never come.
    if (!cachedAnimation || !cachedAnimation->IsRunning() || cachedClipNames.empty()) return true;
    for (const std::string& clip : cachedClipNames) {
        if (!cachedAnimation->IsInState(clip)) continue;
        // The fraction drops the loops already played: a time of 3.85 gives 0.85, inside the
        // window, and 3.95 gives 0.95, outside it.
        const float within = std::fmod(cachedAnimation->NormalizedTime(), 1.0f);
        return within >= kCatchFrom && within <= kCatchTo;
    }
    return true;
}

void CatKingPivotAlign::AlignToBgTop() {
    // A setup still waiting from an earlier call is dropped, so that only the latest one fits the
    // camera.
    StopAllRoutines();
    StartRoutine(SetUpKing());
}

Routine CatKingPivotAlign::SetUpKing() {
    for (int frame = 0; frame < kSettleFrames; ++frame) co_await NextFrame{};
    co_await EndOfFrame{};
    ApplyCatKingRootActive();
    if (!cachedRoot) {
        Object().SetActive(false);
        co_return;
    }
    ApplyCameraFitToHeadTop();
}

int CatKingPivotAlign::GetStageKings() {
    const auto row = Morvasta::StageSet::GetData(GameRoot::UserData().CurMode->StageData.StageIdx);
    return row ? row->kings : 0;
}

void CatKingPivotAlign::ApplyCatKingRootActive() {
    const int kings = GetStageKings();
    for (int i = 0; i < static_cast<int>(catKingRoots.size()); ++i) {
        // The row counts from 1 and the list from 0: 2 shows catKingRoots[1]. With 0, or a number
        // past the list, every root is hidden and the cache ends up empty.
        if (catKingRoots[i]) catKingRoots[i]->SetActive(kings == i + 1);
    }
    RefreshActiveRootCache();
}

SceneObject* CatKingPivotAlign::GetActiveCatKingRoot() const {
    for (const Ref<SceneObject>& root : catKingRoots) {
        if (root && root->IsActiveInHierarchy()) return root.Get();
    }
    return nullptr;
}

void CatKingPivotAlign::RefreshActiveRootCache() {
    cachedRoot = GetActiveCatKingRoot();
    // The old king's animator, clips and sprites go before the early return, so nothing of him is
    // measured when no root is active.
    cachedAnimation = nullptr;
    cachedClipNames.clear();
    cachedRootRenderers.clear();
    if (!cachedRoot) return;
    if (Animator* animator = cachedRoot->GetInChildren<Animator>(Search::IncludeInactive)) {
        cachedAnimation = animator;
        cachedClipNames = animator->StateNames();
    }
    // Inactive sprites are cached too, as they may be switched on later; the measuring methods
    // test each one at the moment of measuring.
    for (SpriteRenderer* renderer : cachedRoot->GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        cachedRootRenderers.emplace_back(renderer);
    }
}

std::optional<Vec2> CatKingPivotAlign::TryGetSpanWorld() const {
    if (!cachedRoot) return std::nullopt;
    std::optional<Vec2> span;
    for (const Ref<SpriteRenderer>& renderer : cachedRootRenderers) {
        if (!renderer || !renderer->IsRunning() || !renderer->sprite) continue;
        const Rect bounds = renderer->Bounds();
        // The first sprite seeds the span, so that zero never counts as a point of it: sprites
        // over 3 to 5 and 2 to 4 give 2 to 5.
        if (!span) span = Vec2{bounds.min.y, bounds.max.y};
        span = Vec2{std::min(span->x, bounds.min.y), std::max(span->y, bounds.max.y)};
    }
    return span;
}

std::optional<float> CatKingPivotAlign::TryGetHeadTopWorld() const {
    if (const std::optional<Vec2> span = TryGetSpanWorld()) return span->y;
    if (!cachedRoot) return std::nullopt;
    // Used only when no sprite could be measured; it takes the position of the child, not the top
    // of a picture.
    if (const SceneObject* head = cachedRoot->FindChild("Head")) return head->Position().y;
    return std::nullopt;
}

std::optional<Vec2> CatKingPivotAlign::TryGetKingWorld() const {
    if (!cachedRoot) return std::nullopt;
    const SceneObject* dais = cachedRoot->FindDescendant("Dais");
    const SceneObject* rig = cachedRoot->FindDescendant("Rig");
    if (!dais && !rig) return TryGetSpanWorld();
    std::optional<Vec2> span;
    for (const Ref<SpriteRenderer>& renderer : cachedRootRenderers) {
        if (!renderer || !renderer->IsRunning() || !renderer->sprite) continue;
        const SceneObject& object = renderer->Object();
        // The dais counts as that one object alone, the rig with whatever lies within it.
        if (&object != dais && !(rig && object.IsWithin(*rig))) continue;
        const Rect bounds = renderer->Bounds();
        if (!span) span = Vec2{bounds.min.y, bounds.max.y};
        span = Vec2{std::min(span->x, bounds.min.y), std::max(span->y, bounds.max.y)};
    }
    return span;
}

void CatKingPivotAlign::ApplyCameraFitToHeadTop() {
    if (!cameraFitEnabled || !Object().Parent()) return;
    const std::optional<float> headTop = TryGetHeadTopWorld();
    if (!headTop) return;
    if (!cachedStage) cachedStage = Object().Parent()->Get<InGameRestaurantStage>();
    if (!cachedStage) return;
    // When he can't be told apart by his own parts, he is taken as a single point at the head's
    // top.
    const Vec2 him = TryGetKingWorld().value_or(Vec2{*headTop, *headTop});
    // The size is noted before the outcome is known, so a screen that leaves him out isn't tried
    // again each frame, only when its size changes.
    if (const Camera* view = ModeCamera()) fittedScreen = view->PixelSize();
    cameraFitApplied = true;
    // The view that he is fitted into has taken the seller in, and keeps it so.
    cachedStage->FrameTheSeller();
    if (const std::optional<float> top = cachedStage->FitCameraToTheKing(*headTop, him)) {
        // The gap is kept relative to the head: a view stopping at 12.5 over a head at 12 gives
        // 0.5, which OnLateFrame adds to the head's height as it then stands.
        topOverHead = *top - *headTop;
        leftOut = false;
        return;
    }
    // No view of this screen shows him whole without pushing the restaurant under the HUD, nor leaves him out of
    // sight: he stays away while the screen keeps its shape.
    if (cachedRoot) cachedRoot->SetActive(false);
    // With his root hidden the cache empties, so OnLateFrame finds no head to follow.
    // ApplyCatKingRootActive shows him again on the next setup.
    RefreshActiveRootCache();
    leftOut = true;
}

void CatKingPivotAlign::OnLateFrame() {
    if (!cameraFitEnabled || !cameraFitApplied || !cachedStage) return;
    InGameMode* mode = GameRoot::InGameSystem().CurInGame.Get();
    PanAndZoom* camera = mode ? mode->IngameCamera() : nullptr;
    Camera* view = camera ? camera->Cam() : nullptr;
    if (!view) return;
    // A screen of another shape opens the stage's view afresh, as on a screen of that shape, and is fitted once it has
    // settled.
    if (view->PixelSize() != fittedScreen) {
        // This keeps the next frames out of here until the new fit is made. Otherwise each would
        // restart the routine, and its wait would never end.
        cameraFitApplied = false;
        // The old fit's paddings are cleared before the bounds are applied and the camera reopens,
        // so that the new view doesn't start from them.
        cachedStage->catKingExtraMaxYPadding = 0;
        cachedStage->catKingFootPadding = 0;
        cachedStage->ApplyCameraBounds();
        camera->Reopen();
        cachedStage->FrameEarlyStage();
        // He is measured as at the opening, at the start of his loop, where he stands tallest.
        if (cachedAnimation && !cachedClipNames.empty()) cachedAnimation->PlayFromStart(cachedClipNames.front());
        return AlignToBgTop();
    }
    const float margin = InGameRestaurantStage::GetPanAndZoomMarginY(*view);
    // The bound limits the view's edge, so the margin is taken off to compare centres: with a
    // bound of 20 and a margin of 6, the camera counts as at the top from 13.85.
    const bool atTop = view->Object().Position().y >= camera->boundMaxY - margin - kAtTopSlack;
    // The king's head is looked for only where it matters: measuring every sprite of it is not free.
    if (!atTop) return;
    const std::optional<float> headTop = TryGetHeadTopWorld();
    if (!headTop) return;
    // Only a view reaching too high is corrected: with the head at 12 and a gap of 0.5, the
    // padding is applied again above 12.52. The slack keeps tiny differences from setting it off
    // every frame.
    if (InGameRestaurantStage::GetViewportTopAtMaxScroll(camera) > *headTop + topOverHead + kOverHeadSlack) {
        cachedStage->ApplyCatKingCameraPadding(*headTop + topOverHead);
    }
}
