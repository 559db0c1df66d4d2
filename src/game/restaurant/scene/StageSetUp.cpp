#include "engine/assets/Catalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/restaurant/flow/InGameMode.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/CatKingPivotAlign.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

const StageData& CurrentStage() {
    return GameRoot::UserData().CurMode->StageData;
}

std::string WithoutClone(std::string name) {
    for (auto at = name.find(kCloneSuffix); at != std::string::npos; at = name.find(kCloneSuffix)) {
        name.erase(at, kCloneSuffix.size());
    }
    return name;
}

}  // namespace

void InGameRestaurantStage::Init(Callback<> LoadComplete) {
    CreatedCustomer = false;
    catKingExtraMaxYPadding = 0;
    ReskinScenery();
    ApplyCameraBounds();
    if (CatKingPivotAlign* king = GetCatKingPivotAlign()) king->AlignToBgTop();
    SetUpMachines();
    SetUpGroups();
    SetUpFront();
    // TODO(facilities): InGameRestaurantPassSection::Init(i) for each pass counter, i its list position.
    SetUpDesks();
    CreateCrew();
    if (!GameRoot::InGameSystem().nextStage) CreateGuests();
    // TODO(collection): InGameRestaurant::CreateMannequin().
    // TODO(pets): InGameRestaurant::CreatePet(idx) for every entry above 0 of UserData().EquipPets.
    // TODO(guests): outside the adventure, the invited helper cat (HelperData::InviteHelperProperty) with CreateStaff.
    // TODO(staff): in the event mode, the rapid cats' hire spot.
    LoadOpenSlotUI();
    // TODO(guests): outside the adventure, InGameRestaurant::CreateSeller() when the content seller is open.
    FrameEarlyStage();
    LoadComplete();
    // TODO(tutorial): GameRoot::TutorialSystem().RefreshSceneRegisters().
    GameRoot::InGameSystem().InitPopups();
    // TODO(facilities): LoadFloatingUI<InGameMarcketingUI>, uncached at scale 1, and Init() it once it has come.
    LoadBackgroundEffect();
    // TODO(adventure): ProjectUtility::DailyAdventureReportMission(CUSTOMER_COUNTDOWN, 0); in the adventure, SetInfo()
    // on the first active DailyAdventure_StageObjActive, and FocusPosition((0, 1)) for the mission CUSTOMER_ALONE.
}

void InGameRestaurantStage::ReskinScenery() {
    const SceneObject* king = Object().FindDescendant(CatKingPivotAlign::kObjectName);
    for (SpriteRenderer* renderer : Object().GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        if (!renderer->sprite || renderer->sprite.Name().empty()) continue;
        if (king && renderer->Object().IsWithin(*king)) continue;
        renderer->sprite = Config::GetStageImg(WithoutClone(renderer->sprite.Name()));
    }
}

void InGameRestaurantStage::SetUpMachines() {
    // TODO(facilities): for the i-th SlotState entry, SlotList[i]->Init(key, side), the side -1, 0 or 1 by the third
    // of the grid (Astar->MapSize().x) that the machine's cell (Astar->WorldToNode) lies in.
}

void InGameRestaurantStage::SetUpGroups() {
    // TODO(customers): for each group g, TargetDesk SetOpend(g < GroupCount) and Init(100 + g);
    // CustomerGroup::Init(*this, g), and EnterGroup() when g < GroupCount.
}

void InGameRestaurantStage::SetUpFront() {
    // TODO(facilities): on DriveThru, DriveDiner and DriveRestaurant stages with a front, InGameRestaurantFront::Init()
    // and its enter, order and exit paths from the grid.
}

void InGameRestaurantStage::SetUpDesks() {
    // TODO(facilities): regular desks SetOpend(true) and Init(i); extra desks SetOpend(i < OpenSubDesk) and Init(D +
    // i); then the grid paths from EnterTrans to each seat and from each seat to ExitTrans.
}

void InGameRestaurantStage::CreateCrew() {
    // TODO(staff): InGameRestaurant::CreateStaff for each StaffDatas entry, synchronously, with running indexes; the
    // first cashier of a Diner or DriveDiner, or else the first chef, is the player's own cat.
}

void InGameRestaurantStage::CreateGuests() {
    // TODO(customers): CreateCustomer(order) for min(GuestCount, TotalSeat()) guests, then CreateCar(order) for each
    // car, MoveCar() once the last has loaded.
}

void InGameRestaurantStage::CreateFirstCustomer() {
    if (CreatedCustomer) return;
    CreatedCustomer = true;
    CreateGuests();
}

void InGameRestaurantStage::LoadOpenSlotUI() {
    // TODO(facilities): LoadFloatingUI<InGameOpenSlot>, uncached, at scale 1 in the event mode and otherwise by
    // StageIdx mod 7 (1, 2: 0.78; 3: 0.87; else 1); keep it in openSlotUI and switch its object off.
}

void InGameRestaurantStage::FrameEarlyStage() {
    const int stageIdx = CurrentStage().StageIdx;
    if (GetCatKingPivotAlign() || GameRoot::CurGameType() != GameType::Main) return;
    if (stageIdx == 1) {
        if (InGameMode* mode = GameRoot::InGameSystem().CurInGame.Get()) {
            mode->SetCameraBound(cameraMinXPadding, cameraMinYPadding, cameraMaxXPadding,
                                 catKingExtraMaxYPadding + cameraMaxYPadding + 1);
        }
    } else if (stageIdx == 2) {
        FocusEarlyStage({0, 1});
    } else if (stageIdx == 3) {
        FocusEarlyStage({0, 0.5f});
    }
}

void InGameRestaurantStage::LoadBackgroundEffect() {
    // Seasonal decorations ran until the end of January 2024.
    const DateTime kEffectsEnd{2024, 2, 1};
    const auto row = Morvasta::StageSet::GetData(CurrentStage().StageIdx);
    if (!row || row->bg_effect.empty() || GameRoot::CurGameType() != GameType::Main) return;
    if (TimeSystem::GetCurTime() >= kEffectsEnd) return;
    Catalogue::Instantiate(loads, row->bg_effect, &Object()).Then([this](const Ref<SceneObject>& made) {
        obj_BgEffect = made;
    });
}

void InGameRestaurantStage::OnDestroy() {
    if (obj_BgEffect) obj_BgEffect->Destroy();
    obj_BgEffect = nullptr;
    // TODO(customers): destroy the serving-event cats still alive, last first, and empty servingEventCatObjs.
}
