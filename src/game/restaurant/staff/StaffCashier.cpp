/*
 * Carries out a cashier's three kinds of task: taking a guest's order, cooking at a slot, and
 * fetching a finished dish from a pass counter. A Goto method sets one target, clears the other
 * two and starts a walk, whose arrival callback runs the next step. Orders and cooking are timed
 * in OnFrame and end in FinishTask; a fetched dish is picked up on entering the Get state. Cooked
 * and fetched dishes then share CarryTo and ServeFood, which pays the player. The targets and
 * FoodInfo are the only memory between these steps, so they are cleared before the cat asks for
 * more work.
 */
#include "game/restaurant/staff/StaffCashier.h"
#include "game/ui/effects/Effects.h"

#include "engine/Time.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/progression/BuffSystem.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/facilities/InGameRestaurantPassSection.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/pets/IPet.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/restaurant/ui/InGameMarkers.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/effects/EffectSystem.h"
#include "game/ui/effects/Effects.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(StaffCashier);

namespace {

constexpr float kCriticFocusSize = 10;
using AdventureBuff = Config::E_DAILYADVENTURE_BUFF_TYPE;

/// An adventure price buff multiplies from 2 on; below that it leaves the price as it is.
float PriceFactor(int buff) {
    return buff < 2 ? 1.0f : static_cast<float>(buff);
}

/// A served critic draws the camera to its seat.
void FocusOnCritic(const ICustomer& critic) {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (PanAndZoom* camera = restaurant ? restaurant->IngameCamera() : nullptr) {
        camera->FocusPosition(critic.Object().Position(), kCriticFocusSize, true);
    }
}

void Dispatch() {
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
}

}  // namespace

void StaffCashier::Init(InGameRestaurantStage& stage, int index, int eventstaffIdx, bool isSelf, bool isClosed,
                        bool isHelper, bool isAds) {
    StaffType = Config::StaffType::Cashier;
    crew_order_time = static_cast<float>(Morvasta::Define::ValueOr("crew_order_time", 1));
    IStaff::Init(stage, index, eventstaffIdx, isSelf, isClosed, isHelper, isAds);
    if (arrow || arrowRequested) return;
    // The arrow loads asynchronously, so this flag keeps a second Init from requesting another one
    // before the first has come.
    arrowRequested = true;
    GameRoot::UISystem().LoadFloatingUI<InGameArrow>({this, [this](InGameArrow& made) {
                                                          arrow = made;
                                                          made.Object().SetActive(false);
                                                          made.Init(&Object(), true);
                                                          // The cat may already be heading for a critic when
                                                          // the arrow arrives, so it is shown at once if
                                                          // needed.
                                                          InitArrow();
                                                      }});
}

void StaffCashier::GotoCustomer(ICustomer& customer) {
    // A guest whose order this cat never took is left for another cashier.
    if (ICustomer* previous = targetCustomer.Get(); previous && previous != &customer &&
                                                    previous->IsState(ICustomer::State::WaitFood) &&
                                                    previous->OrderFoodList.empty()) {
        previous->SetReturnWait();
    }
    targetCustomer = customer;
    targetSlot = nullptr;
    targetSection = nullptr;
    // Taking an order lasts a fixed time; the production buffs that shorten cooking do not apply.
    process_time = crew_order_time;
    customer.WaitStaff();
    WalkTo(customer.GetOrderTrans().Position(), {this, &StaffCashier::WorkStart});
    if (customer.isCritic) InitArrow();
}

void StaffCashier::GotoSlot(InGameRestaurantSlot& slot) {
    targetCustomer = nullptr;
    targetSlot = slot;
    targetSection = nullptr;
    // The two speed values add up before dividing: a 10 second dish with a buff of 1.5 and a guest
    // bonus of 0.5 takes 10 / 2 = 5 seconds.
    process_time = slot.ProductionTime * 1 / (ProductionTimeBuffValue + CustomerProductSpeed);
    WalkTo(slot.Trans->Position(), {this, &StaffCashier::WorkStart});
    HideArrow();
}

void StaffCashier::GotoPassSection(InGameRestaurantPassSection& section, int foodSlotIdx) {
    const std::optional<Config::FoodInfo> claimed = section.GetFood(foodSlotIdx);
    // Leaving before any field is touched keeps the cat's present targets and dish intact when the
    // counter slot holds nothing.
    if (!claimed) return;
    FoodInfo = claimed;
    targetCustomer = nullptr;
    targetSection = section;
    targetSlot = nullptr;
    WalkTo(section.CashierTrans->Position(), {this, &StaffCashier::GetFood});
    HideArrow();
}

// Runs on arrival at a guest or a slot. If the target has gone meanwhile, the cat still enters
// Process, and FinishTask then sends it to Wait.
void StaffCashier::WorkStart() {
    HideArrow();
    if (ICustomer* customer = targetCustomer.Get()) {
        Face(customer->GetOrderTrans().Position(), customer->GetOrderLineTrans().Position(), State::Idle);
        InitArrow();
    } else if (InGameRestaurantSlot* slot = targetSlot.Get()) {
        Face(slot->Trans->Position(), slot->Object().Position(), State::Process);
        if (isDirectMake()) {
            GameRoot::EffectSystem().Play<DirectMakeEffect>(Object().Position(), {}, &Object());
            // An instant dish still passes through OnFrame and FinishTask, just with a very short
            // timer. It must stay above zero because OnFrame divides by it.
            process_time = 0.1f;
        } else {
            slot->StartWork();
        }
    }
    SetCurPos();
    ChangeState(State::Process);
    SetProgressColor(static_cast<bool>(targetSlot));
}

void StaffCashier::GetFood() {
    ShowDish(true);
    ChangeState(State::Get);
}

// The pick-up hangs on entering Get, so `before` is read ahead of the base call that changes the
// state. Asking for Get while already in it stops here, which keeps one dish from being taken
// twice.
void StaffCashier::ChangeState(State next) {
    const State before = CurState();
    IStaff::ChangeState(next);
    if (next != State::Get || before == State::Get) return;
    if (InGameRestaurantPassSection* section = targetSection.Get(); section && FoodInfo) {
        section->GetCompFood(FoodInfo->itemIdx, FoodInfo->itemValue);
    }
    targetSection = nullptr;
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    // The guest is chosen at pick-up, not when the task was given, so whoever waits for this dish
    // now gets it.
    ICustomer* customer = restaurant && FoodInfo ? restaurant->FindCustomerCompleteFood(FoodInfo->itemIdx) : nullptr;
    if (!customer) {
        // Nobody waits for this dish any more, as after a stage clear: the cat is free again.
        FoodInfo.reset();
        ShowDish(false);
        return EndTask();
    }
    customer->ReadyToReceiveFood(FoodInfo->itemIdx);
    CarryTo(*customer);
}

// Replaces targetCustomer, which from here on means the guest to be served rather than one whose
// order is to be taken.
void StaffCashier::CarryTo(ICustomer& customer) {
    targetCustomer = customer;
    ShowDish(true);
    WalkTo(customer.GetReceiveTrans().Position(), {this, &StaffCashier::ServeFood});
    if (customer.isCritic) InitArrow();
}

void StaffCashier::OnFrame() {
    IStaff::OnFrame();
    // While paused, deltaTime stands still, so a task resumes where it stopped.
    if (IsPaused() || CurState() != State::Process) return;
    deltaTime += Time::Delta();
    // The last frame can pass 1: with a 1 second task, 0.98 plus a 0.05 frame gives 1.03.
    ShowProgress(deltaTime / process_time);
    if (deltaTime >= process_time) {
        // Reset ahead of FinishTask, which asks for new work, so that the next task starts from
        // zero.
        deltaTime = 0;
        FinishTask();
    }
}

void StaffCashier::FinishTask() {
    if (ICustomer* customer = targetCustomer.Get()) {
        customer->CreateOrder();
        // Cleared before EndTask, because that call asks for work and a target given during it
        // would otherwise be wiped.
        targetCustomer = nullptr;
        return EndTask();
    }
    InGameRestaurantSlot* slot = targetSlot.Get();
    if (!slot) return ChangeState(State::Wait);

    // The dish is valued while the slot is still at hand; both EndWork and the clearing of
    // targetSlot come after.
    FoodInfo = MakeDish(*slot);
    slot->EndWork();
    SoundPlayer::SpacePlaySound("effect_cook", Object());
    // IStaff::isWait does not count a cat as free while it holds a slot, so this has to go before
    // the Wait state and the dispatch below.
    targetSlot = nullptr;
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    ICustomer* waiting = restaurant ? restaurant->FindCustomerWaitingFood(FoodInfo->itemIdx) : nullptr;
    // A pet is looked for only when a guest waits for this very dish.
    IPet* courier = waiting ? AvailableCourier() : nullptr;
    if (courier) {
        if (waiting->CustomerType == ICustomer::Type::Normal) {
            waiting->WaitServe(FoodInfo->itemIdx);
            waiting->ReadyToReceiveFood(FoodInfo->itemIdx);
        }
        // The pet is handed the dish before FoodInfo is emptied, and the cat is free without
        // walking to the guest.
        courier->Delivery(*waiting, *FoodInfo);
        FoodInfo.reset();
        ShowDish(false);
        ChangeState(State::Wait);
    } else if (!waiting) {
        // Nobody waits for the dish, so it is dropped without payment.
        FoodInfo.reset();
        ChangeState(State::Wait);
    } else {
        waiting->WaitServe(FoodInfo->itemIdx);
        waiting->ReadyToReceiveFood(FoodInfo->itemIdx);
        CarryTo(*waiting);
    }
    Dispatch();
}

// If the guest or the dish has gone by arrival, nothing is paid, but the cat is still cleared and
// freed.
void StaffCashier::ServeFood() {
    ICustomer* customer = targetCustomer.Get();
    if (FoodInfo && customer) {
        const float buff = GameRoot::BuffSystem().GetValueForSlotIdx(FoodInfo->itemIdx);
        const float allMenus = PriceFactor(ProjectUtility::GetDailyAdventureBuff(AdventureBuff::ALL_MENU_PRICE_UP, -1));
        const float thisMenu =
            PriceFactor(ProjectUtility::GetDailyAdventureBuff(AdventureBuff::MENU_PRICE_UP, FoodInfo->itemIdx));
        // The factor is a whole percentage: a buff of 1.5 with an all-menu buff of 2 and no menu
        // buff gives 300, so a dish worth 200 pays 600. Multiplying before dividing by 100 keeps
        // the remainder from being lost early.
        const int factor = static_cast<int>(buff * allMenus * thisMenu * 100);
        BigInt paid = FoodInfo->itemValue * BigInt(factor) / BigInt(100);
        CountServing();
        // Several abilities compound as percentages: 120 and then 150 turn 1000 into 1200 and then
        // 1800.
        for (int value : customer->AbilityValues(Config::CustomerAbilityType::FoodValue)) {
            paid = paid * BigInt(value) / BigInt(100);
        }
        GameRoot::UserData().SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Money), paid,
                                       true, false);
        ProjectUtility::DailyAdventureReportMission(Config::E_DAILYADVENTURE_MISSION_TYPE::GET_GOLD, paid);
        ProjectUtility::DailyAdventureReportMission(Config::E_DAILYADVENTURE_MISSION_TYPE::GET_GOLD_ALONE, paid);
        // The tip is given the dish's own value, before the buffs and abilities applied above.
        customer->SetTip(FoodInfo->itemIdx, FoodInfo->itemValue);
        customer->ReceiveFood(FoodInfo->itemIdx, paid);
        customer->RegisterServingEventCatFood(FoodInfo->itemIdx);
        if (customer->isCritic) FocusOnCritic(*customer);
    }
    FoodInfo.reset();
    targetCustomer = nullptr;
    ShowDish(false);
    HideArrow();
    EndTask();
}

// Called from several steps, since the arrow, the guest and the walk can come in any order; it
// does nothing until both the arrow and a critic target are there. An arrow already on show is
// moved but not shown anew.
void StaffCashier::InitArrow() {
    if (!arrow || !targetCustomer || !targetCustomer->isCritic) return;
    arrow->UpdatePos();
    if (!arrow->Object().IsActive()) arrow->Show();
}

void StaffCashier::OnDestroy() {
    // The arrow is a separate floating object, so it is destroyed here along with its cat.
    if (arrow) arrow->Object().Destroy();
    IStaff::OnDestroy();
}

void StaffCashier::HideArrow() {
    if (arrow && arrow->Object().IsActive()) arrow->Object().SetActive(false);
}
