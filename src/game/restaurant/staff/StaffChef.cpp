/*
 * Runs the chef's work from machine to hand-over. GotoSlot walks to a machine, WorkStart begins
 * the work on arrival, and OnFrame adds up time in deltaTime until process_time is reached and
 * FinishCooking runs. The finished dish, held in FoodInfo, goes to a courier pet, to a pass
 * counter by way of GotoPassSection and ServeFood, or is dropped. targetSlot and targetSection are
 * not both set by this code: taking up one clears the other.
 */
#include "game/restaurant/staff/StaffChef.h"
#include "game/frame/GameRoot.h"
#include "game/ui/effects/Effects.h"

#include "engine/Time.h"
#include "game/data/SoundPlayer.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/facilities/InGameRestaurantPassSection.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/pets/IPet.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/ui/effects/EffectSystem.h"
#include "game/ui/effects/Effects.h"

REGISTER_COMPONENT(StaffChef);

void StaffChef::Init(InGameRestaurantStage& stage, int index, int eventstaffIdx, bool isSelf, bool isClosed,
                     bool isHelper, bool isAds) {
    // Set before the base Init, so that whatever runs from there already sees a chef; LookAddress,
    // for one, picks a look by this value.
    StaffType = Config::StaffType::Chef;
    IStaff::Init(stage, index, eventstaffIdx, isSelf, isClosed, isHelper, isAds);
}

void StaffChef::GotoSlot(InGameRestaurantSlot& slot) {
    targetSection = nullptr;
    targetSlot = slot;
    // Speed bonuses add up and then divide the time: a ProductionTime of 6 with a buff of 1 and a
    // customer speed of 0.5 gives 6 / 1.5 = 4.
    process_time = slot.ProductionTime * 1 / (ProductionTimeBuffValue + CustomerProductSpeed);
    WalkTo(slot.Trans->Position(), {this, &StaffChef::WorkStart});
}

void StaffChef::WorkStart() {
    if (InGameRestaurantSlot* slot = targetSlot.Get()) {
        Face(slot->Trans->Position(), slot->Object().Position(), State::Process);
        if (isDirectMake()) {
            GameRoot::EffectSystem().Play<DirectMakeEffect>(Object().Position(), {}, &Object());
            // Replaces the time worked out in GotoSlot, so OnFrame finishes almost at once.
            process_time = 0.1f;
        } else {
            slot->StartWork();
        }
    }
    SetCurPos();
    ChangeState(State::Process);
    SetProgressColor(true);
}

void StaffChef::OnFrame() {
    IStaff::OnFrame();
    // A pause keeps deltaTime as it is, so cooking goes on from the same point.
    if (IsPaused() || CurState() != State::Process) return;
    deltaTime += Time::Delta();
    ShowProgress(deltaTime / process_time);
    if (deltaTime < process_time) return;
    deltaTime = 0;
    if (targetSlot) FinishCooking();
}

// Needs a live targetSlot, which OnFrame checks before the call.
void StaffChef::FinishCooking() {
    InGameRestaurantSlot& slot = *targetSlot;
    FoodInfo = MakeDish(slot);
    ShowDish(true);
    slot.EndWork();
    targetSlot = nullptr;
    SoundPlayer::SpacePlaySound("effect_cook", Object());
    InGameRestaurant* current = InGameRestaurant::Current();
    ICustomer* waiting = current ? current->FindCustomerWaitingFood(FoodInfo->itemIdx) : nullptr;
    if (IPet* courier = waiting ? AvailableCourier() : nullptr) {
        if (waiting->CustomerType == ICustomer::Type::Normal) {
            waiting->WaitServe(FoodInfo->itemIdx);
            waiting->ReadyToReceiveFood(FoodInfo->itemIdx);
        }
        courier->Delivery(*waiting, *FoodInfo);
        // Cleared after Delivery, which is handed a reference to the dish inside FoodInfo.
        FoodInfo.reset();
        ShowDish(false);
        ChangeState(State::Wait);
        current->ActionNextStaff();
        return;
    }
    InGameRestaurantPassSection* section =
        IngameStage ? IngameStage->FindFewSectionAndAddFood(*FoodInfo, Object()) : nullptr;
    if (section) {
        GotoPassSection(*section, -1);
    } else {
        // A stage without a pass counter cannot take the dish: it is dropped, and the cat is free.
        FoodInfo.reset();
        ShowDish(false);
        ChangeState(State::Wait);
    }
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
}

void StaffChef::GotoPassSection(InGameRestaurantPassSection& section, int) {
    targetSection = section;
    targetSlot = nullptr;
    WalkTo(section.ChefTrans->Position(), {this, &StaffChef::ServeFood});
}

void StaffChef::ServeFood() {
    if (InGameRestaurantPassSection* section = targetSection.Get(); section && FoodInfo) {
        section->ServeCompFood(FoodInfo->itemIdx, FoodInfo->itemValue);
    }
    // Runs even if the counter has gone during the walk, so the cat does not keep a dish or a
    // target.
    FoodInfo.reset();
    targetSection = nullptr;
    ShowDish(false);
    CountServing();
    EndTask();
}
