/*
 * Brings guests into the restaurant and takes them out again. A guest comes from customerPool, is
 * put on activecustomer, is set up for the current stage and is then checked for a place. From
 * then on its OnEnd takes it off the list and hands its tree back to the pool. The order of
 * activecustomer carries meaning, since a critic is moved to its front and the lookups at the end
 * go by position or take the first match.
 */
#include <algorithm>
#include <string>

#include "game/frame/GameRoot.h"
#include "game/guests/BadgeSystem.h"
#include "game/restaurant/customers/Customer.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"

// Has to run before the guest's Init, because a guest that finds no place leaves through the OnEnd
// set here. The callback does nothing once the guest is gone, and it clears isCritic so that the
// flag does not stay on a tree that is used again.
void InGameRestaurant::Admit(ICustomer& customer, Callback<> returnToPool) {
    activecustomer.push_back(customer);
    customer.OnEnd = {this, [this, returned = Ref<ICustomer>(customer), returnToPool] {
                          if (!returned) return;
                          returned->isCritic = false;
                          RemoveActiveStaff(*returned);
                          returnToPool();
                      }};
    customer.Object().SetName(std::to_string(customer.Object().SiblingIndex()));
}

void InGameRestaurant::ReturnToPool(Customer& guest) {
    // The next guest made of this tree must be a new one to whoever still holds this one: a cashier on its way, a
    // sound or a tutorial that follows it, a callback it owns.
    guest.Object().BeginNewLife();
    customerPool.Return(guest);
}

void InGameRestaurant::CreateCustomer(int order, int group, Callback<Customer&> loadComp) {
    customerPool.Get({this, [this, order, group, loadComp](Customer& customer) {
                          InGameRestaurantStage* stage = CurInGameStage.Get();
                          // Not admitted yet, so there is no list entry or OnEnd to undo: it goes
                          // straight back to the pool.
                          if (!stage) return customerPool.Return(customer);
                          Admit(customer, {this, [this, guest = Ref<Customer>(customer)] {
                                               if (guest) ReturnToPool(*guest);
                                           }});
                          // An invited critic is the next to come, and the first to be served.
                          if (BadgeSystem& badges = GameRoot::BadgeSystem(); badges.waitSwpawn) {
                              badges.waitSwpawn = false;
                              customer.isCritic = true;
                              // Admit has put it at the back already. Without this removal the
                              // critic would be listed twice.
                              RemoveActiveStaff(customer);
                              activecustomer.insert(activecustomer.begin(), Ref<ICustomer>(customer));
                          }
                          customer.Init(*stage, order, group);
                          // Every seat may be taken, as when desks were counted differently: it goes back unseen,
                          // and a critic waits for the next guest.
                          if (!customer.HasPlace()) {
                              // Has to be read before OnEnd, which clears isCritic.
                              if (customer.isCritic) GameRoot::BadgeSystem().waitSwpawn = true;
                              return customer.OnEnd.CallOnce();
                          }
                          customer.Object().SetPosition(ICustomer::kParkingSpot);
                          loadComp(customer);
                      }});
}

// Follows the steps of CreateCustomer, but leaves an invited critic waiting and tells no caller
// when the guest is ready.
void InGameRestaurant::CreateCustomer_DailyAdventure(float moveDelay, int orderCount) {
    customerPool.Get({this, [this, moveDelay, orderCount](Customer& customer) {
                          InGameRestaurantStage* stage = CurInGameStage.Get();
                          if (!stage) return customerPool.Return(customer);
                          Admit(customer, {this, [this, guest = Ref<Customer>(customer)] {
                                               if (guest) ReturnToPool(*guest);
                                           }});
                          customer.Init_DailyAdventure(*stage, moveDelay, orderCount);
                          if (!customer.HasPlace()) return customer.OnEnd.CallOnce();
                          customer.Object().SetPosition(ICustomer::kParkingSpot);
                      }});
}

// Adds at the back, and a guest already listed keeps its position.
void InGameRestaurant::AddActiveStaff(ICustomer& customer) {
    if (std::find(activecustomer.begin(), activecustomer.end(), &customer) == activecustomer.end()) {
        activecustomer.push_back(customer);
    }
}

// Also sweeps out entries whose guest no longer exists, so positions behind them can shift by more
// than one.
void InGameRestaurant::RemoveActiveStaff(ICustomer& customer) {
    std::erase_if(activecustomer, [&customer](const Ref<ICustomer>& listed) { return listed == &customer || !listed; });
}

// Null when the position is out of range, and also when the guest listed there is gone.
ICustomer* InGameRestaurant::GetActiveCustomer(int order) const {
    if (order < 0 || order >= static_cast<int>(activecustomer.size())) return nullptr;
    return activecustomer[order].Get();
}

ICustomer* InGameRestaurant::GetCriticCustomer() const {
    for (const Ref<ICustomer>& customer : activecustomer) {
        if (customer && customer->isCritic) return customer.Get();
    }
    return nullptr;
}

ICustomer* InGameRestaurant::GetEventCustomer() const {
    for (const Ref<ICustomer>& customer : activecustomer) {
        if (customer && customer->isEventCustomer) return customer.Get();
    }
    return nullptr;
}
