#include "game/restaurant/FurnitureTest.h"
#include "game/restaurant/facilities/InGameRestaurantDesk.h"
#include "game/restaurant/facilities/InGameRestaurantFront.h"
#include "game/restaurant/facilities/InGameRestaurantPassSection.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/paths/InGamePath.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameOpenSlot.h"

namespace {

/// A drive-through diner of nine by seven cells: a counter seat, a two-seat table, a bench with two seats but a
/// cashier's spot for one, a seat and a table to buy, two pass counters, a machine on either side and the front for the
/// cars.
constexpr std::string_view kStage = R"(
<InGameRestaurantStage cameraMinXPadding="-5" cameraMaxXPadding="5" cameraMinYPadding="-6" cameraMaxYPadding="6">
  <InGameAstar id="Astar" ObstacleMap="
    .........
    .........
    .........
    .........
    .........
    .........
    ........."/>
  <Object id="EnterTrans" pos="-4 3"/>
  <Object id="ExitTrans" pos="4 3"/>
  <Object id="CarEnterTrans" pos="-4 -3"/>
  <Object id="CarExitTrans" pos="4 -3"/>
  <Object id="SpawnGroup"><Object pos="0 0"/></Object>
  <CounterDesk pos="-3 1"/>
  <TableDesk pos="0 1"/>
  <InGameRestaurantDesk id="DeskList" pos="2 3">
    <Object id="CustomerTrans"/><Object id="CustomerTrans" pos="1 0"/>
    <Object id="DeskTrans" pos="0 -1"/>
    <Object id="ValueEffectTrans"/>
    <BoxCollider id="BoxRoot" class="ClickCallback"/>
  </InGameRestaurantDesk>
  <CounterDesk pos="3 1" id="SubDeskList"/>
  <TableDesk pos="0 -1" id="SubDeskList"/>
  <PassCounter id="PassSections" pos="-3 -1"/>
  <PassCounter id="PassSections" pos="3 -1"/>
  <Machine pos="-4 2"/>
  <Machine pos="4 2" body="Blender" dish="Food_Coffee"/>
  <DriveFront pos="-2 -3" pickup="4 0" car="0 1" staff="0 -1"/>
</InGameRestaurantStage>)";

constexpr std::string_view kDriveDiner = "stage,region,type,customers,prefab_idx,machine_slot_max\n1,1,4,9 2 0,1,2\n";

class StageLayoutTest : public FurnitureTest {
protected:
    StageLayoutTest() {
        ReplaceTable<Morvasta::StageSet>(kDriveDiner);
        Stage().OpenSubDesk = 1;
        stage = Instantiate(kStage).Get<InGameRestaurantStage>();
        stage->Init({});
        Step(2);
    }

    Ref<InGameRestaurantStage> stage;
};

TEST_F(StageLayoutTest, SeatsAreThoseThatTheDesksFillAndBuyingCountsOnlyDesksThatThereAre) {
    // The counter seat, the table's two, the one of the bench that is served, and the first extra desk's one.
    EXPECT_EQ(stage->TotalSeat(), 5);
    EXPECT_EQ(stage->GetSubDeskSeat(1), 1);
    EXPECT_EQ(stage->GetSubDeskSeat(2), 2);
    EXPECT_EQ(stage->GetSubDeskSeat(3), 0);
    EXPECT_EQ(stage->GetSubDeskSeat(0), 0);

    const int guests = Stage().GuestCount;
    stage->OpenDesk();
    EXPECT_TRUE(stage->GetSubDeskList()[1]->isWaitOpend());
    EXPECT_EQ(Stage().OpenSubDesk, 2);
    EXPECT_EQ(Stage().GuestCount, guests + 2);
    // Nothing is left to buy: the count stays at the desks there are, and one more guest may come.
    stage->OpenDesk();
    EXPECT_EQ(Stage().OpenSubDesk, 2);
    EXPECT_EQ(Stage().GuestCount, guests + 3);
}

TEST_F(StageLayoutTest, EveryDeskAndTheFrontGetTheirPathsFromTheGrid) {
    for (const auto* list : {&stage->GetDeskList(), &stage->GetSubDeskList()}) {
        for (const Ref<InGameRestaurantDesk>& desk : *list) {
            for (int seat = 0; seat < static_cast<int>(desk->CustomerTrans.size()); ++seat) {
                ASSERT_NE(desk->GetEnterPath(seat), nullptr) << desk->DeskIndex << " seat " << seat;
                ASSERT_NE(desk->GetExitPath(seat), nullptr);
            }
        }
    }
    // The drive-through diner's front is set up too, so that its cars have a road.
    const InGameRestaurantFront& front = *stage->GetFront();
    ASSERT_TRUE(front.EnterPath && front.ExitPath);
    EXPECT_GT(front.EnterPath->TotalDuration(), 0);
    EXPECT_EQ(stage->GetDeskList()[1]->DeskIndex, 1);
    EXPECT_EQ(stage->GetSubDeskList()[0]->DeskIndex, 3);
}

TEST_F(StageLayoutTest, MachinesKnowTheirSideAndAMachinePastTheListIsNone) {
    EXPECT_EQ(stage->GetSlotGroup(0)->XPos, -1);
    EXPECT_EQ(stage->GetSlotGroup(1)->XPos, 1);
    EXPECT_EQ(stage->GetSlotGroup(1)->SlotGroupIdx, 2);
    EXPECT_EQ(stage->GetSlotGroup(-1), nullptr);
    EXPECT_EQ(stage->GetSlotGroup(2), nullptr);
    EXPECT_FALSE(stage->IsAvailableSlot(1)) << "no slot is open yet";
    EXPECT_EQ(stage->FindEnableWorkSlotAndEnter(3), nullptr);
}

TEST_F(StageLayoutTest, ADishGoesToTheEmptiestPassCounterAndATieToTheNearer) {
    const auto& counters = stage->GetPassSectionList();
    SceneObject& nearRight = Instantiate(R"(<Object pos="2 -1"/>)");
    const Config::FoodInfo dish{.itemIdx = 1, .itemValue = BigInt(10)};
    EXPECT_EQ(stage->FindFewSectionAndAddFood(dish, nearRight), counters[1].Get());
    // The right one holds a place now: the left one is emptier, though farther.
    EXPECT_EQ(stage->FindFewSectionAndAddFood(dish, nearRight), counters[0].Get());
    EXPECT_EQ(stage->FindFewSectionAndAddFood(dish, nearRight), counters[1].Get());
    counters[1]->Object().SetActive(false);
    EXPECT_EQ(stage->FindFewSectionAndAddFood(dish, nearRight), counters[0].Get())
        << "a counter switched off is skipped";
}

TEST_F(StageLayoutTest, ATapOnAMachineBeforeItsOfferHasComeOpensItOnArrival) {
    ASSERT_TRUE(stage->openSlotUI) << "the offer loads with the stage";
    EXPECT_FALSE(stage->openSlotUI->Object().IsActive());
    int bought = 0;
    stage->OpenSlotUI(1, {stage, [&bought] { ++bought; }});
    Step();
    EXPECT_TRUE(stage->openSlotUI->Object().IsActive());
    stage->OpenSlotUI(1, {stage, [&bought] { ++bought; }});
    Wait(1);
    EXPECT_FALSE(stage->openSlotUI->Object().IsActive()) << "a second tap closes it";

    InGameRestaurantStage& late = *Instantiate(kStage).Get<InGameRestaurantStage>();
    late.Init({});
    late.OpenSlotUI(2, {stage, [&bought] { ++bought; }});
    EXPECT_FALSE(late.openSlotUI);
    Step(2);
    ASSERT_TRUE(late.openSlotUI);
    EXPECT_TRUE(late.openSlotUI->Object().IsActive());
}

}  // namespace
