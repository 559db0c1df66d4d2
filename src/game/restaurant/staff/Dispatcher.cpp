/*
 * Matches waiting customers with idle cats, pets, machines and finished dishes. ActionNextStaff
 * has orders taken first, then starts cooking and fetches cooked food customer by customer, and
 * last spreads the cats that are still idle over free standing places. Each customer's
 * OrderFoodList drives this through its counters: OrderCount for units to cook and MakeCount for
 * units to fetch. The Find methods only search and return null when nothing fits, which callers
 * take as "not now".
 */
#include <algorithm>

#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/facilities/InGameRestaurantPassSection.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/pets/IPet.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/staff/IStaff.h"

// One pass hands out all the work that can start now. It runs whenever an actor's state changes, so work that finds
// no cat, slot or dish now simply waits for the next change.

namespace {

/// The entries that have units at that step, copied: sending a cat changes the counters.
std::vector<ICustomer::OrderInfo*> EntriesWith(ICustomer& customer, ICustomer::Counter counter) {
    // The pointers lead into the customer's own list, so they are good only while that list keeps
    // its entries in place.
    std::vector<ICustomer::OrderInfo*> entries;
    for (ICustomer::OrderInfo& entry : customer.OrderFoodList) {
        if (entry.*counter > 0) entries.push_back(&entry);
    }
    return entries;
}

// Takes a snapshot in list order and leaves out actors that are gone, so the list may change while
// a caller loops. The raw pointers are meant for the current pass and should not be stored.
template <class T>
std::vector<T*> Alive(const std::vector<Ref<T>>& list) {
    std::vector<T*> alive;
    for (const Ref<T>& item : list) {
        if (T* found = item.Get()) alive.push_back(found);
    }
    return alive;
}

}  // namespace

// Taking orders and fetching dishes both need cashiers. Orders come first, so a waiting order wins
// over a finished dish when few cashiers are idle.
void InGameRestaurant::ActionNextStaff() {
    // A cleared stage is frozen: nobody starts anything new.
    if (isStopped || !CurInGameStage) return;
    SendCashiersForOrders();
    // One pet is looked up for the whole pass, but StartCooking checks skillAvailable again before
    // each unit, so cats take over as soon as the pet is busy.
    IPet* cookingPet = GetActivePetBySkill(static_cast<int>(IPet::SkillType::MakeAndDelivery));
    for (ICustomer* customer : Alive(activecustomer)) {
        if (customer->isWaitFood() || customer->isWaitLine()) StartCooking(*customer, cookingPet);
        if (customer->isWaitServe() && StageType != Config::StageType::Diner) FetchCookedFood(*customer);
    }
    SpreadIdleStaff();
}

void InGameRestaurant::SendCashiersForOrders() {
    for (ICustomer* customer : Alive(activecustomer)) {
        if (!customer->IsState(ICustomer::State::WaitOrder)) continue;
        IStaff* cashier = FindIdleStaff(Config::StaffType::Cashier, customer->GetOrderTrans());
        // Stops altogether: the customer's position only decides which idle cashier is nearest, so
        // if there is none for this customer there is none for the next.
        if (!cashier) return;
        cashier->GotoCustomer(*customer);
    }
}

// Goes unit by unit, so several cats can work on one customer's order at the same time. A pet
// whose skill is available is tried instead of a cat, except in a daily adventure.
void InGameRestaurant::StartCooking(ICustomer& customer, IPet* pet) {
    for (ICustomer::OrderInfo* entry : EntriesWith(customer, &ICustomer::OrderInfo::OrderCount)) {
        const int menu = entry->MenuIdx;
        // The count is copied at the start, so the loop runs once per unit that was waiting then,
        // whatever GetOutOrder does to the entry.
        for (int unit = entry->OrderCount; unit > 0; --unit) {
            if (pet && pet->skillAvailable && GameRoot::CurGameType() != GameType::DailyAdventure) {
                if (InGameRestaurantSlot* slot = CurInGameStage->FindEnableWorkSlotAndEnter(menu)) {
                    pet->SetTargetUniqueCustomer(customer);
                    customer.GetOutOrder(menu);
                    pet->GotoSlot(*slot);
                }
                continue;
            }
            // The cook is found before a slot is asked for, so no slot is requested that nobody
            // could work.
            IStaff* cook = FindEnableSlotTypeWorkStaff(menu);
            // All units of a menu need the same staff type, so the rest of this entry is given up.
            // The next entry may use another machine type and is still tried.
            if (!cook) break;
            InGameRestaurantSlot* slot = CurInGameStage->FindEnableWorkSlotAndEnter(menu);
            if (!slot) continue;
            // Comes before the cat sets off, because it stores the customer's bonuses that the
            // cat's WorkTimeAt reads.
            cook->SetTargetUniqueCustomer(customer);
            customer.GetOutOrder(menu);
            cook->GotoSlot(*slot);
        }
    }
}

void InGameRestaurant::FetchCookedFood(ICustomer& customer) {
    for (ICustomer::OrderInfo* entry : EntriesWith(customer, &ICustomer::OrderInfo::MakeCount)) {
        const int menu = entry->MenuIdx;
        for (int unit = entry->MakeCount; unit > 0; --unit) {
            // The section is found first because its position decides which cashier is nearest.
            InGameRestaurantPassSection* section = CurInGameStage->FindSectionWithFood(menu);
            if (!section) continue;
            IStaff* cashier = FindIdleStaff(Config::StaffType::Cashier, section->Object());
            if (!cashier) break;
            customer.WaitServe(menu);
            cashier->GotoPassSection(*section, menu);
        }
    }
}

// A cat whose spot nobody else claims stays and records it. Otherwise it goes to the first active,
// unclaimed place of its staff type, and if there is none it stays where it is.
void InGameRestaurant::SpreadIdleStaff() {
    for (IStaff* staff : Alive(activeWaiter)) {
        if (!staff->isWait()) continue;
        const Vec2 here = staff->Object().Position();
        if (!IsClaimedByOther(here, *staff)) {
            staff->SetCurPos();
            continue;
        }
        for (SceneObject* spot : CurInGameStage->GetSpawnTransform(staff->StaffType).Children()) {
            if (!spot->IsActive() || IsClaimedByOther(spot->Position(), *staff)) continue;
            staff->MoveEmptyPos(spot->Position());
            break;
        }
    }
}

// Compares with CurPos, the place a cat has claimed, not with where it is at the moment.
// MoveEmptyPos sets CurPos before the walk starts, so two cats in one pass are not sent to the
// same place.
bool InGameRestaurant::IsClaimedByOther(Vec2 spot, const IStaff& staff) const {
    return std::any_of(activeWaiter.begin(), activeWaiter.end(), [&](const Ref<IStaff>& other) {
        return other && other.Get() != &staff && IsSameSpot(other->CurPos, spot);
    });
}

IStaff* InGameRestaurant::FindIdleStaff(Config::StaffType staff) const {
    for (IStaff* member : Alive(activeWaiter)) {
        if (member->isWait() && member->StaffType == staff) return member;
    }
    return nullptr;
}

// Picks the nearest waiting cat of the type: of two at distances 3 and 2 the second wins. On a tie
// the earlier one in the list stays.
IStaff* InGameRestaurant::FindIdleStaff(Config::StaffType staff, const SceneObject& targetTrans) const {
    IStaff* best = nullptr;
    float bestDistance = 0;
    const Vec2 target = targetTrans.Position();
    for (IStaff* member : Alive(activeWaiter)) {
        if (!member->isWait() || member->StaffType != staff) continue;
        // The player's own cat goes first, wherever it stands.
        if (member->bSelf) return member;
        const float distance = Distance(member->Object().Position(), target);
        if (!best || distance < bestDistance) {
            best = member;
            bestDistance = distance;
        }
    }
    return best;
}

// The table's machine_type uses the numbers of StaffType. An unknown machine gives null, just as
// if no cook were idle.
IStaff* InGameRestaurant::FindEnableSlotTypeWorkStaff(int foodSlotIdx) const {
    const Morvasta::StageMachineData* row = Morvasta::StageMachine::GetData(StageIdx, foodSlotIdx).Get();
    if (!row) return nullptr;
    return FindIdleStaff(static_cast<Config::StaffType>(row->machine_type));
}

// The customer earliest in activecustomer gets the dish when several wait for the same food.
ICustomer* InGameRestaurant::FindCustomerWaitingFood(int foodItem) const {
    for (ICustomer* customer : Alive(activecustomer)) {
        if (customer->HasUnits(&ICustomer::OrderInfo::MakeCount, foodItem)) return customer;
    }
    return nullptr;
}

// The same search one step later, over units counted in WaitServeCount.
ICustomer* InGameRestaurant::FindCustomerCompleteFood(int foodItem) const {
    for (ICustomer* customer : Alive(activecustomer)) {
        if (customer->HasUnits(&ICustomer::OrderInfo::WaitServeCount, foodItem)) return customer;
    }
    return nullptr;
}

// Chooses places as SpreadIdleStaff does but only returns one. It claims nothing, so a second call
// may give the same place until the cat moves there.
SceneObject* InGameRestaurant::FindStaffEmptyPos(const IStaff* staff) const {
    if (!staff || !CurInGameStage) return nullptr;
    for (SceneObject* spot : CurInGameStage->GetSpawnTransform(staff->StaffType).Children()) {
        if (spot->IsActive() && !IsClaimedByOther(spot->Position(), *staff)) return spot;
    }
    return nullptr;
}
