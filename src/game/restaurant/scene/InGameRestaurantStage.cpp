#include "game/restaurant/scene/InGameRestaurantStage.h"

#include "game/restaurant/scene/InGameRestaurant.h"

REGISTER_COMPONENT(InGameRestaurantStage);

void InGameRestaurantStage::Describe(Fields& fields) {
    // TODO(paths): fields.Link("Astar", Astar).
    fields.Link("SpawnGroup", SpawnGroup);
    fields.OptionalLink("CashierSpawnGroup", CashierSpawnGroup);
    fields.OptionalLink("EventStaffTrans", EventStaffTrans);
    fields.OptionalLink("SellerTrans", SellerTrans);
    fields.OptionalLink("MannequinTrans", MannequinTrans);
    fields.OptionalLink("EnterTrans", EnterTrans);
    fields.OptionalLink("ExitTrans", ExitTrans);
    fields.OptionalLink("CarEnterTrans", CarEnterTrans);
    fields.OptionalLink("CarExitTrans", CarExitTrans);
    // TODO(facilities): fields.Links for SlotList, DeskList, SubDeskList, PassSections; OptionalLink DriveFront.
    // TODO(customers): fields.Links("CustomerGroupList", CustomerGroupList).
    fields.Value("cameraMinXPadding", cameraMinXPadding);
    fields.Value("cameraMaxXPadding", cameraMaxXPadding);
    fields.Value("cameraMinYPadding", cameraMinYPadding);
    fields.Value("cameraMaxYPadding", cameraMaxYPadding);
}

// Spots

SceneObject& InGameRestaurantStage::GetSpawnTrans(int index) const {
    const SceneObject& group = *SpawnGroup;
    return index >= 0 && index < group.ChildCount() ? group.Child(index) : group.Child(0);
}

SceneObject& InGameRestaurantStage::GetCashierSpawnTrans(int index) const {
    const SceneObject& group = *CashierSpawnGroup;
    return index >= 0 && index < group.ChildCount() ? group.Child(index) : group.Child(0);
}

SceneObject& InGameRestaurantStage::GetSpawnTransform(Config::StaffType staffType) const {
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    const bool diner = restaurant && restaurant->StageType == Config::StageType::Diner;
    if (diner || staffType != Config::StaffType::Cashier || !CashierSpawnGroup) return *SpawnGroup;
    return *CashierSpawnGroup;
}
