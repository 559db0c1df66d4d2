/*
 * Runs a party's vehicle through an endless round: it drives in, drops its riders, waits for them,
 * takes them up, drives off and starts again. `OnFrame` moves it only while it enters or exits;
 * between the drives the ends of the "Drop" and "Take" animations pass control on, through the
 * handler that `Init` installs. Both drives share the clock `deltaTime`, so `EnterGroup` and
 * `ExitGroup` set it to zero beforehand. Riders are made on the first trip and initialised again
 * on later ones. The file ends with the stage's lookups among its groups.
 */
#include "game/restaurant/customers/CustomerGroup.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/customers/Customer.h"
#include "game/restaurant/facilities/InGameRestaurantDesk.h"
#include "game/restaurant/paths/InGameAstar.h"
#include "game/restaurant/paths/InGamePath.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"

REGISTER_COMPONENT(CustomerGroup);

void CustomerGroup::Describe(Fields& fields) {
    fields.Links("CustomerTrans", CustomerTrans);
    fields.Link("EnterPath", EnterPath);
    fields.Link("ExitPath", ExitPath);
    fields.Link("TargetDesk", TargetDesk);
    fields.Link("GroupAni", GroupAni);
}

void CustomerGroup::Init(InGameRestaurantStage& stage, int groupIdx) {
    Stage = stage;
    CustomerGroupIdx = groupIdx;
    InGameRestaurantDesk* desk = TargetDesk.Get();
    InGameAstar* grid = stage.Astar.Get();
    for (int i = 0; desk && grid && i < CustomerCount(); ++i) {
        // Place i on board belongs to seat i at the desk. The first missing partner ends the loop,
        // so four places and three seats give walks for three riders.
        if (i >= static_cast<int>(desk->CustomerTrans.size()) || !CustomerTrans[i] || !desk->CustomerTrans[i]) break;
        const Vec2 onBoard = CustomerTrans[i]->Position();
        const Vec2 seat = desk->CustomerTrans[i]->Position();
        // A rider whose place on board is its seat needs no walk, so no search is made in either
        // direction.
        const InGameAstar::NodeList* in = onBoard == seat ? nullptr : grid->FindPath(onBoard, seat);
        if (in) desk->SetEnterPath(grid->CreatePath(*in));
        const InGameAstar::NodeList* out = onBoard == seat ? nullptr : grid->FindPath(seat, onBoard);
        if (out) desk->SetExitPath(grid->CreatePath(*out));
    }
    // This comes after the walks are laid: they start from where the riders' places are now, and
    // moving the vehicle first would shift those places to the start of the road.
    if (EnterPath) Object().SetPosition(EnterPath->GetPathByTime(0));
    WatchAnimator();
}

void CustomerGroup::WatchAnimator() {
    if (!GroupAni) return;
    GroupAni->stateUpdated.Add(this, [this](const AnimatorStateInfo& info) {
        // The handler hears of states still playing too; below 1 the animation has not yet run
        // through once.
        if (info.normalizedTime < 1) return;
        if (info.name == "Drop") DropCustomers();
        if (info.name == "Take") TakeCustomers();
    });
}

void CustomerGroup::EnterGroup() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (restaurant && Stage) {
        if (!Customers.empty()) {
            // On later trips a rider's number is its position in `Customers`. A rider that is gone
            // keeps its entry, so the others' numbers do not shift.
            for (int i = 0; i < static_cast<int>(Customers.size()); ++i) {
                if (Customers[i]) Customers[i]->Init(*Stage, i, CustomerGroupIdx);
            }
        } else {
            // Riders arrive through a callback, so the vehicle may already be driving before
            // `Customers` is filled.
            for (int i = 0; i < CustomerCount(); ++i) {
                restaurant->CreateCustomer(i, CustomerGroupIdx,
                                           {this, [this](Customer& rider) {
                                                Customers.push_back(rider);
                                                // Riders are not served while they ride.
                                                if (InGameRestaurant* here = InGameRestaurant::Current()) {
                                                    here->RemoveActiveStaff(rider);
                                                }
                                            }});
            }
        }
    }
    state = State::Enter;
    deltaTime = 0;
    if (GroupAni) GroupAni->Play("Enter", 0);
}

void CustomerGroup::OnFrame() {
    if (state == State::Enter && EnterPath) Drive(*EnterPath, false);
    if (state == State::Exit && ExitPath) Drive(*ExitPath, true);
}

// Places the vehicle first and checks the end afterwards, so the last frame still sets it on the
// end of the path. At a ratio of 0.98 the clock just moves on; at 1 the next phase begins.
void CustomerGroup::Drive(InGamePath& path, bool leaving) {
    Object().SetPosition(path.GetPathByTime(deltaTime));
    if (path.GetPathRatioByTime(deltaTime) < 1) {
        deltaTime += Time::Delta();
        return;
    }
    if (!leaving) {
        state = State::Wait;
        if (GroupAni) GroupAni->Play("Drop", 0);
        return;
    }
    // This must come before `EnterGroup`, which initialises the riders again: `ICustomer::Init`
    // empties the list that these cats are played from.
    for (const Ref<Customer>& rider : Customers) {
        if (rider) rider->PlayServingEventCatOnExit();
    }
    EnterGroup();
}

void CustomerGroup::DropCustomers() {
    // Leaving the "Drop" state at once keeps its finished animation from being reported again and
    // dropping the riders twice.
    if (GroupAni) GroupAni->Play("Idle", 0);
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    for (const Ref<Customer>& rider : Customers) {
        if (!rider) continue;
        // Undoes the removal made when the rider was created or taken up, before the rider sets
        // out for its seat.
        if (restaurant) restaurant->AddActiveStaff(*rider);
        rider->EnterStart();
    }
}

void CustomerGroup::ExitGroup() {
    // A rider that no longer exists counts as back, so it cannot hold up the vehicle. With three
    // riders of whom two are back, the call returns and the third one's call starts the departure.
    const bool allBack = std::all_of(Customers.begin(), Customers.end(),
                                     [](const Ref<Customer>& rider) { return !rider || rider->isWaitOut(); });
    if (!allBack) return;
    if (GroupAni) GroupAni->Play("Take", 0);
    // The clock can be reset this early: the state stays as it is until "Take" has played out, and
    // `OnFrame` advances the clock only in Enter and Exit.
    deltaTime = 0;
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) {
        for (const Ref<Customer>& rider : Customers) {
            if (rider) restaurant->RemoveActiveStaff(*rider);
        }
    }
}

void CustomerGroup::TakeCustomers() {
    state = State::Exit;
    if (GroupAni) GroupAni->Play("Exit", 0);
}

SceneObject& CustomerGroup::GetCustomerTrans(int idx) const {
    if (idx >= 0 && idx < CustomerCount() && CustomerTrans[idx]) return *CustomerTrans[idx];
    return Object();
}

bool CustomerGroup::IsUniqueCustomer(int uniqueIdx) const {
    return std::any_of(Customers.begin(), Customers.end(), [uniqueIdx](const Ref<Customer>& rider) {
        // A rider whose object is inactive does not count, so its unique guest may be drawn for
        // another place meanwhile.
        return rider && rider->Object().IsActiveInHierarchy() && rider->UniqueIdx == uniqueIdx;
    });
}

CustomerGroup* InGameRestaurantStage::GetCustomerGroup(int idx) const {
    if (CustomerGroupList.empty()) return nullptr;
    // An index outside the list falls back on the first group, so with two groups both 5 and -1
    // give group 0.
    if (idx < 0 || idx >= static_cast<int>(CustomerGroupList.size())) idx = 0;
    return CustomerGroupList[idx].Get();
}

bool InGameRestaurantStage::IsUniqueCustomerGroup(int uniqueIdx) const {
    return std::any_of(
        CustomerGroupList.begin(), CustomerGroupList.end(),
        [uniqueIdx](const Ref<CustomerGroup>& group) { return group && group->IsUniqueCustomer(uniqueIdx); });
}
