/*
 * Puts the skin showcase into the restaurant and takes it away again. The registered introduction
 * calls `CreateMannequin` when the content opens; that instantiates the object at the stage's spot
 * and notes it in `mannequinList`, which `ClearMannequin` empties and `GetMannequin` reads.
 */
#include "engine/assets/Catalogue.h"
#include "game/collection/ui/StaffMannequin.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/Economy.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"

// The showcase stands in the restaurant as soon as its content opens in the mode being played.
REGISTER_CONTENT_INTRODUCTION(
    "skin_mannequin",
    .due =
        [](int bought) {
            return ContentIntroductions::OpensWith(Config::ContentsOpenType::skin_mannequin, bought, false);
        },
    .introduce =
        [] {
            if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->CreateMannequin();
        });

void InGameRestaurant::CreateMannequin() {
    if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::skin_mannequin, true)) return;
    const int stage = GameRoot::UserData().CurMode->StageData.StageIdx;
    const bool rows = Morvasta::StageMannequin::Find([stage](const auto& row) { return row.stage == stage; }).Get();
    // An entry in the list means that a showcase was already made, so another call adds none until
    // `ClearMannequin` has run.
    if (!rows || !mannequinList.empty() || MannequinRef.empty() || !MannequinRoot) return;
    SceneObject* spot = CurInGameStage ? CurInGameStage->GetMannequinSpawnTrans() : nullptr;
    if (!spot) return;
    const Vec2 at = spot->Position();
    // The position was read beforehand, so the callback does not need the stage or its spot.
    Catalogue::Instantiate(stageLoads, MannequinRef, MannequinRoot.Get()).Then([this, at](SceneObject& made) {
        mannequinList.emplace_back(made);
        made.SetPosition(at);
        if (auto* showcase = made.Get<StaffMannequin>()) showcase->Init();
    });
}

void InGameRestaurant::ClearMannequin() {
    for (const Ref<SceneObject>& mannequin : mannequinList) {
        // An entry may have lost its object already; only live ones are destroyed, but the list is
        // emptied either way.
        if (mannequin) mannequin->Destroy();
    }
    mannequinList.clear();
}

SceneObject* InGameRestaurant::GetMannequin() const {
    for (const Ref<SceneObject>& mannequin : mannequinList) {
        if (mannequin) return mannequin.Get();
    }
    return nullptr;
}
