#include "engine/tween/Tweens.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/pets/IPet.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/restaurant/ui/InGameItemValue.h"
#include "game/restaurant/ui/InGameOpenSlot.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/ui/framework/UISystem.h"

namespace {

constexpr char kMarkers[] = "ClearTrans";
constexpr char kOwnCatMarker[] = "MainCat";
constexpr float kShowFocusSize = 5;
constexpr float kTadaSeconds = 5;
constexpr float kWalkSeconds = 3;
constexpr float kWalkCells = 6;

/// The cat that a clear marker calls for: the cashier's, or a cook's.
int ClearCatType(const std::string& marker) {
    if (marker.find("StaffCatA") != std::string::npos) return static_cast<int>(Config::StaffType::Cashier);
    if (marker.find("StaffCatB") != std::string::npos || marker.find("StaffCatC") != std::string::npos) {
        return static_cast<int>(Config::StaffType::Chef);
    }
    return static_cast<int>(Config::StaffType::Cashier);
}

}  // namespace

void InGameRestaurant::AllStop() {
    isStopped = true;
    for (const Ref<ICustomer>& customer : std::vector(activecustomer)) {
        if (customer) customer->SetWait();
    }
    for (const Ref<IStaff>& staff : std::vector(activeWaiter)) {
        if (staff) staff->SetWait();
    }
    // The pets freeze with the cats and take no more work.
    for (const Ref<IPet>& pet : activePet) {
        if (pet) pet->SetPause();
    }
    ClearSeller();
}

void InGameRestaurant::BeginStageClearPresentation() {
    if (ingameCamera) {
        ingameCamera->SetInGameInputBlocked(true);
        ingameCamera->SetAllowMove(false);
        ingameCamera->StopAutoScroll();
    }
    if (CurInGameStage) CurInGameStage->SetCatKingCameraFitEnabled(false);
    // A machine's panel or offer left open would stand over the cats of the show.
    GameRoot::UISystem().SetFloatingUITargetAniHide<InGameUpgradeUI>();
    GameRoot::UISystem().SetFloatingUITargetAniHide<InGameOpenSlot>();
    // The amounts rise and go: the price of a dish left waiting on the pass would stand over the counter for the
    // whole show, with no cat left at work to take it.
    GameRoot::UISystem().SetFloatingUITargetAniHide<InGameItemValue>();
}

void InGameRestaurant::EndStageClearPresentation() {
    if (ingameCamera) {
        ingameCamera->SetInGameInputBlocked(false);
        const auto row = Morvasta::StageSet::GetData(StageIdx);
        ingameCamera->SetAllowMove(row && row->stage != 1);
        ingameCamera->StopAutoScroll();
    }
    if (CurInGameStage) CurInGameStage->SetCatKingCameraFitEnabled(true);
}

void InGameRestaurant::StartMainStaff_ClearPos(Callback<> end) {
    IStaff* own = GetMainStaff();
    SceneObject* markers = CurInGameStage ? CurInGameStage->Object().FindChild(kMarkers) : nullptr;
    if (!own || !markers) return end();

    for (const Ref<ICustomer>& customer : activecustomer) {
        if (customer) customer->Object().SetActive(false);
    }
    for (const Ref<IStaff>& staff : activeWaiter) {
        if (staff && staff.Get() != own) staff->Object().SetActive(false);
    }
    // The save counts a boxed slot open; the goodbye shows it so, with no box asking for a tap.
    for (const Ref<InGameRestaurantSlotGroup>& machine : CurInGameStage->GetSlotList()) {
        if (!machine) continue;
        for (const Ref<InGameRestaurantSlot>& slot : machine->GetSlots()) {
            if (slot) slot->OpenBoxQuietly();
        }
    }
    SceneObject& cat = own->Object();
    cat.SetActive(true);
    own->ChangeAnimaiton(IStaff::State::Idle, IStaff::Direction::Front);

    Vec2 place = cat.LocalPosition();
    for (SceneObject* marker : std::vector(markers->Children())) {
        if (marker->Name() == kOwnCatMarker) {
            place = marker->Position();
        } else if (IStaff* friendCat = CreateClearStaff(ClearCatType(marker->Name()), marker->Position())) {
            friendCat->PlayAnimation("Clear_Bye");
        }
    }
    cat.SetLocalPosition(place);
    if (ingameCamera) ingameCamera->FocusPosition(cat.Position(), kShowFocusSize, true);
    own->PlayAnimation("Clear_Tada");

    const Ref<IStaff> walker = own;
    Tweens::LocalMoveX(cat, place.x + kWalkCells, kWalkSeconds)
        .SetDelay(kTadaSeconds)
        .SetEase(Ease::Linear)
        .OnStart({walker, [walker] { walker->ChangeAnimaiton(IStaff::State::Move, IStaff::Direction::Right); }})
        .OnComplete(std::move(end));
}
