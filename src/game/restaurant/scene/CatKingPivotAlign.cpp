#include "game/restaurant/scene/CatKingPivotAlign.h"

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

}  // namespace

void CatKingPivotAlign::Describe(Fields& fields) {
    fields.Links("catKingRoots", catKingRoots);
    fields.Value("cameraFitEnabled", cameraFitEnabled);
}

void CatKingPivotAlign::AlignToBgTop() {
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
    cachedAnimation = nullptr;
    cachedClipNames.clear();
    cachedRootRenderers.clear();
    if (!cachedRoot) return;
    if (Animator* animator = cachedRoot->GetInChildren<Animator>(Search::IncludeInactive)) {
        cachedAnimation = animator;
        cachedClipNames = animator->StateNames();
    }
    for (SpriteRenderer* renderer : cachedRoot->GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        cachedRootRenderers.emplace_back(renderer);
    }
}

std::optional<float> CatKingPivotAlign::TryGetHeadTopWorld() const {
    if (!cachedRoot) return std::nullopt;
    std::optional<float> top;
    for (const Ref<SpriteRenderer>& renderer : cachedRootRenderers) {
        if (!renderer || !renderer->IsRunning() || !renderer->sprite) continue;
        const float edge = renderer->Bounds().max.y;
        if (!top || edge > *top) top = edge;
    }
    if (top) return top;
    if (const SceneObject* head = cachedRoot->FindChild("Head")) return head->Position().y;
    return std::nullopt;
}

void CatKingPivotAlign::ApplyCameraFitToHeadTop() {
    if (!cameraFitEnabled || !Object().Parent()) return;
    const std::optional<float> headTop = TryGetHeadTopWorld();
    if (!headTop) return;
    if (!cachedStage) cachedStage = Object().Parent()->Get<InGameRestaurantStage>();
    if (!cachedStage) return;
    cachedStage->ApplyCatKingCameraPadding(*headTop);
    cameraFitApplied = true;
}

void CatKingPivotAlign::OnLateFrame() {
    if (!cameraFitEnabled || !cameraFitApplied || !cachedStage) return;
    InGameMode* mode = GameRoot::InGameSystem().CurInGame.Get();
    PanAndZoom* camera = mode ? mode->IngameCamera() : nullptr;
    Camera* view = camera ? camera->Cam() : nullptr;
    if (!view) return;
    const std::optional<float> headTop = TryGetHeadTopWorld();
    if (!headTop) return;
    const float margin = InGameRestaurantStage::GetPanAndZoomMarginY(*view);
    const bool atTop = view->Object().Position().y >= camera->boundMaxY - margin - kAtTopSlack;
    if (atTop && InGameRestaurantStage::GetViewportTopAtMaxScroll(camera) > *headTop + kOverHeadSlack) {
        cachedStage->ApplyCatKingCameraPadding(*headTop);
    }
}
