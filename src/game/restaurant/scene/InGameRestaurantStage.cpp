/*
 * Finds and changes the pieces of one stage's layout: spawn spots, machines, desks, group tables
 * and pass counters. Callers number machines from 1, while SlotList counts from 0, so the machine
 * methods subtract one before the lookup. Finders whose names end in "AndEnter" or "AndAddFood"
 * also act on what they find, so they must not be called just to look. Opening a desk or a group's
 * table changes both the object in the scene and the counts in the saved StageData, and the seat
 * total is worked out from the two together.
 */
#include "game/restaurant/scene/InGameRestaurantStage.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "game/data/SoundPlayer.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/customers/CustomerGroup.h"
#include "game/restaurant/facilities/InGameRestaurantDesk.h"
#include "game/restaurant/facilities/InGameRestaurantFront.h"
#include "game/restaurant/facilities/InGameRestaurantPassSection.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/facilities/Tip.h"
#include "game/restaurant/paths/InGameAstar.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/ui/InGameOpenSlot.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(InGameRestaurantStage);

void InGameRestaurantStage::Describe(Fields& fields) {
    fields.Link("Astar", Astar);
    fields.Link("SpawnGroup", SpawnGroup);
    fields.OptionalLink("CashierSpawnGroup", CashierSpawnGroup);
    fields.OptionalLink("EventStaffTrans", EventStaffTrans);
    fields.OptionalLink("SellerTrans", SellerTrans);
    fields.OptionalLink("MannequinTrans", MannequinTrans);
    fields.OptionalLink("EnterTrans", EnterTrans);
    fields.OptionalLink("ExitTrans", ExitTrans);
    fields.OptionalLink("CarEnterTrans", CarEnterTrans);
    fields.OptionalLink("CarExitTrans", CarExitTrans);
    fields.Links("SlotList", SlotList);
    fields.Links("DeskList", DeskList);
    fields.Links("SubDeskList", SubDeskList);
    fields.Links("PassSections", PassSections);
    fields.OptionalLink("DriveFront", DriveFront);
    fields.Links("CustomerGroupList", CustomerGroupList);
    fields.Value("cameraMinXPadding", cameraMinXPadding);
    fields.Value("cameraMaxXPadding", cameraMaxXPadding);
    fields.Value("cameraMinYPadding", cameraMinYPadding);
    fields.Value("cameraMaxYPadding", cameraMaxYPadding);
}

// Spots

SceneObject& InGameRestaurantStage::GetSpawnTrans(int index) const {
    // An index outside the group falls back to the first child: with 3 children, both 5 and -1
    // give Child(0). The group needs at least one child.
    const SceneObject& group = *SpawnGroup;
    return index >= 0 && index < group.ChildCount() ? group.Child(index) : group.Child(0);
}

SceneObject& InGameRestaurantStage::GetCashierSpawnTrans(int index) const {
    const SceneObject& group = *CashierSpawnGroup;
    return index >= 0 && index < group.ChildCount() ? group.Child(index) : group.Child(0);
}

SceneObject& InGameRestaurantStage::GetSpawnTransform(Config::StaffType staffType) const {
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    // Without a loaded restaurant this is false, so a cashier then gets the cashiers' group if the
    // stage has one. The result is the group itself, not one of its spots.
    const bool diner = restaurant && restaurant->StageType == Config::StageType::Diner;
    if (diner || staffType != Config::StaffType::Cashier || !CashierSpawnGroup) return *SpawnGroup;
    return *CashierSpawnGroup;
}

// Machines

InGameRestaurantSlotGroup* InGameRestaurantStage::GetSlotGroup(int idx) const {
    // Takes an index from 0. Null can also come from an empty entry in the list, so callers check
    // the result and not just the range.
    if (idx < 0 || idx >= static_cast<int>(SlotList.size())) return nullptr;
    return SlotList[idx].Get();
}

InGameRestaurantSlot* InGameRestaurantStage::FindEnableWorkSlotAndEnter(int slotGroup) const {
    // Machine 3 is SlotList[2]. A 0 becomes -1, which GetSlotGroup answers with null.
    InGameRestaurantSlotGroup* machine = GetSlotGroup(slotGroup - 1);
    if (!machine) return nullptr;
    for (int i = 0; i < machine->MaxSlotCount(); ++i) {
        InGameRestaurantSlot* slot = machine->GetSlot(i);
        if (slot && slot->CurState() == InGameRestaurantSlot::State::Idle) {
            // The slot is claimed here, before the caller gets it. Otherwise a second search
            // before the work starts would find the same idle slot.
            slot->ChangeState(InGameRestaurantSlot::State::Process);
            return slot;
        }
    }
    return nullptr;
}

bool InGameRestaurantStage::IsAvailableSlot(int slotGroup) const {
    const InGameRestaurantSlotGroup* machine = GetSlotGroup(slotGroup - 1);
    if (!machine) return false;
    const auto& slots = machine->GetSlots();
    // Only looks: no slot changes state, so a later FindEnableWorkSlotAndEnter can still come back
    // with null.
    return std::any_of(slots.begin(), slots.end(),
                       [](const Ref<InGameRestaurantSlot>& slot) { return slot && slot->isAvailable(); });
}

void InGameRestaurantStage::RefreshSlotProductTime(int slotGroup) const {
    const InGameRestaurantSlotGroup* machine = GetSlotGroup(slotGroup - 1);
    if (!machine) return;
    for (const Ref<InGameRestaurantSlot>& slot : machine->GetSlots()) {
        if (slot) slot->CalcProductionTime();
    }
}

void InGameRestaurantStage::UpdateSlotOpenStatus() const {
    for (const Ref<InGameRestaurantSlotGroup>& machine : SlotList) {
        if (machine) machine->SetOpenGuideStatus();
    }
}

void InGameRestaurantStage::OpenSlotUI(int slotGroup, Callback<> callback) {
    const InGameRestaurantSlotGroup* machine = GetSlotGroup(slotGroup - 1);
    if (!machine) return;
    // There is room for one waiting request, so asking for another machine before the offer has
    // come replaces the first.
    if (!openSlotUI) {
        // The offer has not come yet: it opens as soon as it does.
        pendingOpenSlot = {slotGroup, std::move(callback)};
        return;
    }
    GameRoot::UISystem().SetFloatingUITargetAniHide<InGameOpenSlot>(openSlotUI->Object().SiblingIndex());
    // A second tap on the same machine closes the offer.
    if (openSlotUI->Object().IsActive() && !openSlotUI->IsHiding()) return openSlotUI->Hide();
    // An offer that is still hiding does not count as open, so a tap at that moment gets here and
    // shows it again. One offer serves all the machines, so everything the last one left in it is
    // replaced before Show.
    SoundPlayer::PlaySound("toast");
    openSlotUI->SetPrice(machine->InstallPrice());
    openSlotUI->SetImage(machine->GetIcon().sprite);
    openSlotUI->SetText(slotGroup);
    openSlotUI->SetCallback(std::move(callback));
    openSlotUI->SetDir(machine->XPos);
    openSlotUI->Init(machine->UpgradeUItrans.Get());
    openSlotUI->Show();
}

// Desks

InGameRestaurantDesk* InGameRestaurantStage::GetFirstDesk() const {
    return DeskList.empty() ? nullptr : DeskList.front().Get();
}

std::vector<InGameRestaurantDesk*> InGameRestaurantStage::WalkInDesks() const {
    std::vector<InGameRestaurantDesk*> desks;
    // The main desks come before the extra ones, and the searches that take the first match
    // therefore prefer them. Empty links are dropped, so callers need no null check, but closed
    // desks stay in and callers must test IsOpend themselves.
    for (const auto* list : {&DeskList, &SubDeskList}) {
        for (const Ref<InGameRestaurantDesk>& desk : *list) {
            if (desk) desks.push_back(desk.Get());
        }
    }
    return desks;
}

// With 4 seat spots and a MaxCustomerCount of 2 this gives 2; with 1 spot and the same maximum it
// gives 1.
int InGameRestaurantStage::SeatsOf(const InGameRestaurantDesk& desk) {
    // A desk fills only its first seats; more seat spots than that bring no guests.
    return std::min(static_cast<int>(desk.CustomerTrans.size()), desk.MaxCustomerCount);
}

int InGameRestaurantStage::TotalSeat() const {
    int seats = 0;
    for (const Ref<InGameRestaurantDesk>& desk : DeskList) {
        if (desk) seats += SeatsOf(*desk);
    }
    // Main desks count whether open or not, extra ones by the saved number, from the front of the
    // list. The cap keeps the loop inside the list: a saved 5 with 3 extra desks counts 3.
    const int open =
        std::min(GameRoot::UserData().CurMode->StageData.OpenSubDesk, static_cast<int>(SubDeskList.size()));
    for (int i = 0; i < open; ++i) {
        if (SubDeskList[i]) seats += SeatsOf(*SubDeskList[i]);
    }
    return seats;
}

int InGameRestaurantStage::GetSubDeskSeat(int idx) const {
    // Extra desks count from 1 here. A number outside the list and an empty link both give 0
    // seats.
    if (idx < 1 || idx > static_cast<int>(SubDeskList.size()) || !SubDeskList[idx - 1]) return 0;
    return SubDeskList[idx - 1]->MaxCustomerCount;
}

InGameRestaurantDesk* InGameRestaurantStage::FindEmptyDeskAndEnter(ICustomer& customer) const {
    for (InGameRestaurantDesk* desk : WalkInDesks()) {
        if (!desk->IsOpend() || !desk->IsEmpty()) continue;
        // Seated in the same step as the search, so that the desk is taken before anyone else
        // asks.
        desk->EnterCustomer(customer);
        return desk;
    }
    return nullptr;
}

void InGameRestaurantStage::OpenDesk() {
    int guests = 1;
    for (const Ref<InGameRestaurantDesk>& desk : SubDeskList) {
        // Desks already waiting to open are passed over, so calls in quick succession each mark a
        // different desk.
        if (!desk || desk->IsOpend() || desk->isWaitOpend()) continue;
        desk->SetWaitOpend();
        guests = desk->MaxCustomerCount;
        break;
    }
    StageData& stage = GameRoot::UserData().CurMode->StageData;
    // The count of open extra desks never passes the desks that there are to open.
    if (stage.OpenSubDesk < static_cast<int>(SubDeskList.size())) stage.AddDesk();
    // Adds as many guests as the newly marked desk takes: 2 for a desk with a MaxCustomerCount of
    // 2.
    stage.AddGuest(guests);
    GameRoot::UserData().Save(false);
}

void InGameRestaurantStage::OpenGroup() {
    for (const Ref<CustomerGroup>& group : CustomerGroupList) {
        InGameRestaurantDesk* table = group ? group->Desk() : nullptr;
        // One table is dealt with per call, the first that is neither open nor waiting.
        if (!table || table->IsOpend() || table->isWaitOpend()) continue;
        if (table->HasOpenObjs()) {
            table->SetWaitOpend();
        } else {
            // A table without opening objects has nothing to wait for, so it opens at once. It
            // opens before its group enters, so that the guests come to an open table.
            table->SetOpend(true);
            group->EnterGroup();
        }
        break;
    }
    GameRoot::UserData().CurMode->StageData.AddGroup();
    GameRoot::UserData().Save(false);
}

// Counters and tips

InGameRestaurantPassSection* InGameRestaurantStage::FindFewSectionAndAddFood(const Config::FoodInfo& foodInfo,
                                                                             const SceneObject& staffTrans) const {
    std::vector<InGameRestaurantPassSection*> candidates;
    for (const Ref<InGameRestaurantPassSection>& section : PassSections) {
        // Counters that are switched off get no food. If none is left, the result is null and the
        // food has been added nowhere.
        if (section && section->Object().IsActiveInHierarchy()) candidates.push_back(section.Get());
    }
    if (candidates.empty()) return nullptr;
    const Vec2 from = staffTrans.Position();
    // Sorting by distance first settles ties in the next loop: only a strictly smaller stack
    // replaces the choice. With stacks of 2, 1 and 1 from near to far, the second counter gets the
    // food. Counters at equal distance keep their order in PassSections.
    std::stable_sort(candidates.begin(), candidates.end(), [from](const auto* a, const auto* b) {
        return Distance(a->Object().Position(), from) < Distance(b->Object().Position(), from);
    });
    InGameRestaurantPassSection* choice = candidates.front();
    for (InGameRestaurantPassSection* section : candidates) {
        if (section->FoodStackCount() < choice->FoodStackCount()) choice = section;
    }
    choice->AddFood(foodInfo);
    return choice;
}

InGameRestaurantPassSection* InGameRestaurantStage::FindSectionWithFood(int foodSlotIdx) const {
    for (const Ref<InGameRestaurantPassSection>& section : PassSections) {
        // Goes by the order of PassSections, not by distance.
        if (section && section->Object().IsActiveInHierarchy() && section->HaveFood(foodSlotIdx)) return section.Get();
    }
    return nullptr;
}

Tip* InGameRestaurantStage::FindActiveTip() const {
    // Stops at the first tip, main desks before extra ones. The tables of guest groups are not
    // searched here.
    for (InGameRestaurantDesk* desk : WalkInDesks()) {
        if (!desk->IsOpend()) continue;
        if (Tip* tip = desk->GetActiveTip()) return tip;
    }
    return nullptr;
}

std::vector<InGameRestaurantDesk*> InGameRestaurantStage::FindActiveTipDesks() const {
    std::vector<InGameRestaurantDesk*> desks;
    for (InGameRestaurantDesk* desk : WalkInDesks()) {
        if (desk->IsOpend() && desk->GetActiveTip()) desks.push_back(desk);
    }
    // The groups' tables do not come from WalkInDesks, so they are gone through separately and
    // follow the walk-in desks in the result.
    for (const Ref<CustomerGroup>& group : CustomerGroupList) {
        InGameRestaurantDesk* table = group ? group->Desk() : nullptr;
        if (table && table->IsOpend() && table->GetActiveTip()) desks.push_back(table);
    }
    return desks;
}
