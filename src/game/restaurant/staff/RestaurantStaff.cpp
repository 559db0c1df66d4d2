/*
 * Builds staff cats from the cashier and chef templates and keeps them in activeWaiter, the list
 * that the lookup, pause, skin and removal methods work on. Creation mostly runs through Hire,
 * whose callback calls Init, then Enlist, then the caller's loadComp; CreateClearStaff does its
 * own waiting load, because it has to return the cat. A cat joins the list after it has loaded and
 * been set up, so until then the searches, counts and pauses here do not see it. Where several
 * cats match a search, the one nearest the front wins.
 */
#include <algorithm>

#include "engine/assets/Catalogue.h"
#include "engine/scene/Templates.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/pets/IPet.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/staff/IStaff.h"

namespace {

bool IsStaffType(int type) {
    return type == static_cast<int>(Config::StaffType::Cashier) || type == static_cast<int>(Config::StaffType::Chef);
}

}  // namespace

// A type other than Cashier gets the chef template, so callers check IsStaffType first or pass a
// fixed type. With `now` set, `setUp` has run by the time this returns; otherwise it runs when the
// load completes. If the load yields no object, or one without an IStaff, `setUp` is not called.
void InGameRestaurant::Hire(int type, bool now, Callback<IStaff&> setUp) {
    const std::string& address = type == static_cast<int>(Config::StaffType::Cashier) ? CashierRef : ChefRef;
    const Catalogue::Instance made = Catalogue::Instantiate(stageLoads, address, StaffRoot.Get());
    if (now) {
        const Ref<SceneObject> staff = made.WaitForCompletion();
        if (staff && staff->Get<IStaff>()) setUp(*staff->Get<IStaff>());
        return;
    }
    made.Then([setUp](SceneObject& staff) {
        if (IStaff* member = staff.Get<IStaff>()) setUp(*member);
    });
}

// The list holds references, and the scene object is destroyed separately in RemoveStaff.
void InGameRestaurant::Enlist(IStaff& staff, bool atFront) {
    if (atFront) {
        activeWaiter.insert(activeWaiter.begin(), staff);
    } else {
        activeWaiter.push_back(staff);
    }
}

void InGameRestaurant::CreateStaff(int type, int index, int eventstaffidx, bool self, bool isclosed, bool ishelper,
                                   Callback<IStaff&> loadComp, bool isInstantiateSync) {
    if (!IsStaffType(type)) return;
    Hire(type, isInstantiateSync,
         {this, [this, index, eventstaffidx, self, isclosed, ishelper, loadComp](IStaff& staff) {
              // The stage is looked up when the cat arrives, since it may have gone while the
              // template loaded. In that case the new object is destroyed and loadComp never runs.
              InGameRestaurantStage* stage = CurInGameStage.Get();
              if (!stage) return staff.Object().Destroy();
              staff.Init(*stage, index, eventstaffidx, self, isclosed, ishelper, false);
              // Helpers and hired rapid cats go ahead of the regular cats: eventstaffidx 0 puts a
              // cat at the front, while -1 without ishelper puts it at the back.
              Enlist(staff, ishelper || eventstaffidx >= 0);
              loadComp(staff);
          }});
}

void InGameRestaurant::CreateAdsStaff(int type, int index, int eventstaffidx, bool self, bool isclosed, bool ishelper,
                                      Callback<IStaff&> loadComp, std::pair<int, int> adsKey) {
    if (!IsStaffType(type)) return;
    Hire(type, false, {this, [this, index, eventstaffidx, self, isclosed, ishelper, loadComp, adsKey](IStaff& staff) {
                           InGameRestaurantStage* stage = CurInGameStage.Get();
                           if (!stage) return staff.Object().Destroy();
                           // The ad flag and key are set before Init, so they are already in place
                           // while Init runs.
                           staff.SetAdsStaff(true, adsKey);
                           staff.Init(*stage, index, eventstaffidx, self, isclosed, ishelper, true);
                           Enlist(staff, ishelper || eventstaffidx >= 0);
                           loadComp(staff);
                       }});
}

void InGameRestaurant::CreateEventStaff(Callback<IStaff&> loadComp) {
    Hire(static_cast<int>(Config::StaffType::Cashier), false, {this, [this, loadComp](IStaff& staff) {
                                                                   InGameRestaurantStage* stage = CurInGameStage.Get();
                                                                   if (!stage) return staff.Object().Destroy();
                                                                   // With both indexes at -1 this is the cat that waits
                                                                   // to be hired, and it starts out closed.
                                                                   staff.Init(*stage, -1, -1, false, true, false,
                                                                              false);
                                                                   Enlist(staff, false);
                                                                   loadComp(staff);
                                                               }});
}

// Returns null for an unknown type, without a current stage, or when the load gives no staff cat,
// so callers must check the result.
IStaff* InGameRestaurant::CreateClearStaff(int type, Vec2 pos) {
    if (!IsStaffType(type) || !CurInGameStage) return nullptr;
    const std::string& address = type == static_cast<int>(Config::StaffType::Cashier) ? CashierRef : ChefRef;
    const Ref<SceneObject> made = Catalogue::Instantiate(stageLoads, address, StaffRoot.Get()).WaitForCompletion();
    IStaff* staff = made ? made->Get<IStaff>() : nullptr;
    if (!staff) return nullptr;
    staff->CreateClearStaff(*CurInGameStage, static_cast<Config::StaffType>(type), pos);
    // It goes with the rest of the stage's cats.
    made->SetName(std::to_string(activeWaiter.size() + 1));
    // The name above counts this cat before it is added: with four cats listed, it is named "5".
    activeWaiter.emplace_back(staff);
    return staff;
}

void InGameRestaurant::RemoveStaff(IStaff& staff) {
    // Entries whose cat has already gone are swept out too. Erasing invalidates iterators, so this
    // must not be called from inside a loop over activeWaiter.
    std::erase_if(activeWaiter, [&staff](const Ref<IStaff>& listed) { return listed == &staff || !listed; });
    staff.Object().Destroy();
}

void InGameRestaurant::ChangeStaffSkin(int skinIdx) {
    for (const Ref<IStaff>& staff : activeWaiter) {
        // The player's own cat keeps its skin.
        if (staff && !staff->bSelf) staff->SetSkin(skinIdx);
    }
}

// Null while the player's cat is still loading, or when there is none.
IStaff* InGameRestaurant::GetMainStaff() const {
    for (const Ref<IStaff>& staff : activeWaiter) {
        if (staff && staff->bSelf) return staff.Get();
    }
    return nullptr;
}

SceneObject* InGameRestaurant::GetUserCharacter() const {
    IStaff* own = GetMainStaff();
    return own ? &own->Object() : nullptr;
}

IStaff* InGameRestaurant::FindHelperStaff() const {
    for (const Ref<IStaff>& staff : activeWaiter) {
        if (staff && staff->isHelperStaff) return staff.Get();
    }
    return nullptr;
}

// Counts cats of one type that are in the Closed state; references whose cat has gone are skipped.
int InGameRestaurant::GetClosedStaff(Config::StaffType staff) const {
    return static_cast<int>(std::count_if(activeWaiter.begin(), activeWaiter.end(), [staff](const Ref<IStaff>& member) {
        return member && member->StaffType == staff && member->isClosed();
    }));
}

// Guests, cats and pets are paused or resumed together, so that none of them carries on while the
// others stand still.
void InGameRestaurant::SetAllPause(bool isPause) {
    for (const Ref<ICustomer>& customer : activecustomer) {
        if (!customer) continue;
        if (isPause) {
            customer->SetPause();
        } else {
            customer->SetPlay();
        }
    }
    for (const Ref<IStaff>& staff : activeWaiter) {
        if (!staff) continue;
        if (isPause) {
            staff->SetPause();
        } else {
            staff->SetPlay();
        }
    }
    for (const Ref<IPet>& pet : activePet) {
        if (!pet) continue;
        if (isPause) {
            pet->SetPause();
        } else {
            pet->SetPlay();
        }
    }
}
