/*
 * Follows a machine from locked to installed, through unpacking its slots, cooking and regrowing,
 * to buying levels on its panel. The save's slot data is the shared state: a test sets it up,
 * creates the machine from it, then changes money or levels and looks at how the slots and the
 * panel respond. Slots pass from Closed to WaitOpen when delivered and to Idle when tapped, and
 * work moves them on from there. Boxes, progress bars and panels load later than the machine,
 * which is why many checks come after some steps.
 */
#include "engine/animation/Animator.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/data/tables/Define.h"
#include "game/frame/MvUtility.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/StageMachineExtention.h"
#include "game/restaurant/FurnitureTest.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/facilities/LockBox.h"
#include "game/restaurant/ui/InGameProgress.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/ui/widgets/ButtonPressed.h"

namespace {

using State = InGameRestaurantSlot::State;

/// A machine as a stage lays it out, with three slots in a row.
constexpr std::string_view kMachine = R"(
<Object name="Stage">
  <InGameRestaurantSlotGroup name="Machine" Icon="icon" LockObj="lock" UnlockObj="unlock" Slots="slot"
                             UpgradeUItrans="ui" UpgradeEffecttrans="fx">
    <SpriteRenderer id="lock" sprite="Atlas_Restaurant/Slot_Lock">
      <SpriteRenderer id="icon" sprite="Atlas_UI_Food/Food_Pancakes"/>
    </SpriteRenderer>
    <Object id="unlock"/>
    <Object id="ui" pos="0 0.9"/>
    <Object id="fx"/>
    <InGameRestaurantSlot id="slot" name="Slot0" Trans="work" SlotAni="look" OpenObject="look">
      <with class="BoxCollider"/>
      <include src="Looks/Machine" id="look"/>
      <Object id="work" pos="0 1"/>
    </InGameRestaurantSlot>
    <InGameRestaurantSlot id="slot" name="Slot1" pos="1 0" Trans="work" SlotAni="look" OpenObject="look">
      <with class="BoxCollider"/>
      <include src="Looks/Machine" id="look"/>
      <Object id="work" pos="0 1"/>
    </InGameRestaurantSlot>
    <InGameRestaurantSlot id="slot" name="Slot2" pos="2 0" Trans="work" SlotAni="look" OpenObject="look">
      <with class="BoxCollider"/>
      <include src="Looks/Machine" id="look"/>
      <Object id="work" pos="0 1"/>
    </InGameRestaurantSlot>
  </InGameRestaurantSlotGroup>
</Object>)";

class MachineTest : public FurnitureTest {
protected:
    // Init reads the save, so slots that should be open from the start must be opened there before
    // this call. The steps let the boxes and the panel arrive.
    InGameRestaurantSlotGroup& Machine(int number) {
        SceneObject& stage = Instantiate(kMachine);
        auto& machine = *stage.GetInChildren<InGameRestaurantSlotGroup>();
        machine.Init(number, 0);
        Step(3);
        return machine;
    }
    static State StateOf(const InGameRestaurantSlotGroup& machine, int slot) {
        return machine.GetSlot(slot)->CurState();
    }
    // The box loads later than its slot, so a reference that is still empty counts as not shown.
    static bool BoxShown(const InGameRestaurantSlotGroup& machine, int slot) {
        const Ref<LockBox>& box = machine.GetSlot(slot)->BoxObj;
        return box && box->Object().IsActive();
    }
};

TEST_F(MachineTest, LevelsOpenSlotsByTheDesignRowsOfTheMode) {
    struct Case {
        GameType mode;
        int level;
        int slots;
    };
    Morvasta::Define::SetValue("event_machine_slot_add_lv1", 5);
    // In the main mode the second, third and fourth slots come at levels 10, 25 and 75, and level
    // 9 still has one. In an event the value set above brings the second slot at level 5, so level
    // 9 has two there.
    for (const Case& c : {Case{GameType::Main, 9, 1}, Case{GameType::Main, 10, 2}, Case{GameType::Main, 25, 3},
                          Case{GameType::Main, 75, 4}, Case{GameType::Event, 5, 2}, Case{GameType::Event, 9, 2}}) {
        RootState::Get().CurGameType = c.mode;
        EXPECT_EQ(ProjectUtility::GetOpendSlotCount(c.level), c.slots) << c.level;
    }
}

TEST_F(MachineTest, InstallingChargesThePriceAndATapUnpacksTheSlot) {
    InGameRestaurantSlotGroup& machine = Machine(1);
    EXPECT_EQ(StateOf(machine, 0), State::Closed);
    EXPECT_FALSE(BoxShown(machine, 0));

    // One short of the price of 50: nothing is charged and no slot opens.
    SetMoney(49);
    machine.Install();
    EXPECT_EQ(machine.OpenSlotCount, 0);
    EXPECT_EQ(Money(), BigInt(49));

    // Exactly the price is enough. The slot is then paid for and stored in the save, but waits in
    // its box until it is tapped.
    SetMoney(50);
    machine.Install();
    EXPECT_EQ(Money(), BigInt(0));
    EXPECT_EQ(Stage().FindSlot(1)->SlotCount(), 1);
    EXPECT_EQ(StateOf(machine, 0), State::WaitOpen);
    EXPECT_TRUE(BoxShown(machine, 0));
    EXPECT_TRUE(machine.GetSlot(0)->Object().Get<BoxCollider>()->IsEnabled());

    // The slot is ready as soon as it is tapped, while the box takes a moment to leave. The second
    // slot was not bought and stays closed.
    machine.GetSlot(0)->ClickSlot();
    EXPECT_EQ(StateOf(machine, 0), State::Idle);
    EXPECT_TRUE(StepUntil([&] { return !BoxShown(machine, 0); }, 3));
    EXPECT_EQ(StateOf(machine, 1), State::Closed);
}

TEST_F(MachineTest, ABoxThatArrivesAfterTheSlotWasDeliveredStillShows) {
    SceneObject& stage = Instantiate(kMachine);
    auto& machine = *stage.GetInChildren<InGameRestaurantSlotGroup>();
    // `Machine` is not used here because its steps would let the box load before the slot is
    // delivered.
    machine.Init(1, 0);
    machine.AddSlot();  // before the box has come
    EXPECT_EQ(StateOf(machine, 0), State::WaitOpen);
    EXPECT_TRUE(StepUntil([&] { return BoxShown(machine, 0); }, 2));
}

TEST_F(MachineTest, ALevelOpensOneSlotAtATimeWithinTheStageLimit) {
    Stage().FindSlot(1)->OpenSlot(1);
    InGameRestaurantSlotGroup& machine = Machine(1);
    // The layout has three slots, but the limit is 2, so the third must stay closed whatever the
    // level earns.
    ASSERT_EQ(machine.MaxSlot, 2);
    EXPECT_EQ(StateOf(machine, 0), State::Idle);

    Stage().FindSlot(1)->IncreaseLevel(75);  // earns four slots at once
    EXPECT_EQ(machine.OpenSlotCount, 2);
    EXPECT_EQ(StateOf(machine, 1), State::WaitOpen);
    // The level still earns more slots than are open, and the limit holds again.
    Stage().FindSlot(1)->IncreaseLevel(76);
    EXPECT_EQ(machine.OpenSlotCount, 2);
    EXPECT_EQ(StateOf(machine, 2), State::Closed);
}

TEST_F(MachineTest, TappingOneWaitingSlotUnpacksEveryWaitingSlot) {
    InGameRestaurantSlotGroup& machine = Machine(1);
    machine.AddSlot();
    machine.AddSlot();
    // Slot 0 is not touched: the tap on slot 1 unpacks both.
    machine.GetSlot(1)->ClickSlot();
    EXPECT_EQ(StateOf(machine, 0), State::Idle);
    EXPECT_EQ(StateOf(machine, 1), State::Idle);
}

TEST_F(MachineTest, AOneAtATimeSlotIsFreeAgainAsSoonAsTheDishIsDone) {
    Stage().FindSlot(1)->OpenSlot(1);
    InGameRestaurantSlot& slot = *Machine(1).GetSlot(0);
    EXPECT_FLOAT_EQ(slot.ProductionTime, 3);
    slot.ReservtionWork();
    slot.StartWork();
    EXPECT_EQ(slot.CurState(), State::Process);
    // This kind of machine has no regrowing phase, so the slot goes straight back to Idle and no
    // progress bar is ever asked for.
    slot.EndWork();
    EXPECT_EQ(slot.CurState(), State::Idle);
    EXPECT_EQ(GameRoot::UISystem().GetFloatingUI<InGameProgress>(), nullptr);
}

TEST_F(MachineTest, ARegrowingSlotWorksForTheFixedTimeAndRegrowsForItsOwn) {
    Stage().FindSlot(2)->OpenSlot(1);
    InGameRestaurantSlot& slot = *Machine(2).GetSlot(0);
    // For a regrowing machine the row's manufacture_time of 3 becomes the time to regrow, and the
    // work itself takes the fixed time from the design values.
    EXPECT_FLOAT_EQ(slot.ProductionTime, static_cast<float>(Morvasta::Define::Value("machine_work_time")));
    EXPECT_FLOAT_EQ(slot.GrowTime, 3);

    slot.ReservtionWork();
    slot.EndWork();
    EXPECT_EQ(slot.CurState(), State::Grow);
    InGameProgress* bar = GameRoot::UISystem().GetFloatingUI<InGameProgress>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->Object().IsActive());
    // 2.9 seconds are just short of the 3 it needs, and 0.2 more take it past them. The bar is
    // then switched off but not destroyed, so the pointer still holds.
    Wait(2.9);
    EXPECT_EQ(slot.CurState(), State::Grow);
    Wait(0.2);
    EXPECT_EQ(slot.CurState(), State::Idle);
    EXPECT_FALSE(bar->Object().IsActive());
}

TEST_F(MachineTest, TheFirstMachineIsOfferedOnlyOnceThereIsMoney) {
    InGameRestaurantSlotGroup& machine = Machine(1);
    EXPECT_FALSE(machine.LockObj.front()->IsActive());
    // A single coin is enough to bring up the offer, although the machine costs 50. The status is
    // worked out again by the call below.
    SetMoney(1);
    machine.SetOpenGuideStatus();
    EXPECT_TRUE(machine.LockObj.front()->IsActive());
}

TEST_F(MachineTest, AnInstalledMachineTogglesItsUpgradePanel) {
    Stage().FindSlot(1)->OpenSlot(1);
    InGameRestaurantSlotGroup& machine = Machine(1);
    ASSERT_TRUE(machine.upgradeUI);
    EXPECT_FALSE(machine.isOnUpgradeUI());
    machine.ClickSlot();
    EXPECT_TRUE(machine.isOnUpgradeUI());
    // Opening takes effect within the call, but closing may take some frames and is waited for.
    machine.ClickSlot();
    EXPECT_TRUE(StepUntil([&] { return !machine.isOnUpgradeUI(); }, 1));
}

}  // namespace

namespace {

class UpgradePanelTest : public MachineTest {
protected:
    UpgradePanelTest() {
        // The base constructor has already put in the small machine table, so the prices are
        // worked out from its rows. This must come before the panel or `PriceAt` looks them up.
        Morvasta::StageMachineExtention::CalculateUpgradeTable(1);
        Stage().FindSlot(1)->OpenSlot(1);
    }
    InGameUpgradeUI& Panel() {
        InGameRestaurantSlotGroup& machine = Machine(1);
        machine.ClickSlot();
        Step(2);
        return *machine.upgradeUI;
    }
    static std::string TextOf(const InGameUpgradeUI& panel, std::string_view id) {
        return panel.Object().FindDescendant(id)->Get<Label>()->Text();
    }
    // The price to leave the given level: PriceAt(1) buys level 2.
    static BigInt PriceAt(int level) { return Morvasta::StageMachineExtention::GetUpgradeData(1, level)->UpgradePrice; }
};

TEST_F(UpgradePanelTest, HoldingTheButtonBuysLevelsUntilTheMoneyRunsShort) {
    const BigInt enough = PriceAt(1) + PriceAt(2) + PriceAt(3);
    SetMoney(0);
    InGameUpgradeUI& panel = Panel();
    auto& button = *panel.Object().GetInChildren<ButtonPressed>();
    EXPECT_FALSE(button.Interactable());
    // Enough for three levels and one short of a fourth. The button comes on without the panel
    // being opened again.
    GameRoot::UserData().CurMode->Money = enough + PriceAt(4) - 1;
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(TextOf(panel, "price"), Morvasta::MvUtility::CalculateMoneyToString(PriceAt(1)));

    button.OnPointerDown({});
    // Long enough for the held button to buy repeatedly. The run has to end because of the price
    // and not because of the release: three buys lead to level 4 and leave PriceAt(4) - 1.
    Wait(3);
    button.OnPointerUp({});
    EXPECT_EQ(Stage().FindSlot(1)->Level(), 4);
    EXPECT_EQ(Money(), PriceAt(4) - 1);
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(TextOf(panel, "level"), "Lv.4");
}

TEST_F(UpgradePanelTest, TheTopLevelShowsMaxWhateverTheMoney) {
    InGameUpgradeUI& panel = Panel();
    // Goes straight to the top level. The money set next is plenty, so the button can be off only
    // because there is no level left to buy.
    Stage().FindSlot(1)->IncreaseLevel(Morvasta::StageMachineExtention::MaxLevel());
    SetMoney(1000000000);
    EXPECT_EQ(TextOf(panel, "price"), "MAX");
    EXPECT_EQ(TextOf(panel, "level"), "MAX");
    EXPECT_FALSE(panel.Object().GetInChildren<ButtonPressed>()->Interactable());
    // No level-up is left to pay the stage's level-up gems.
    EXPECT_FALSE(panel.Object().FindDescendant("bonus")->IsActiveInHierarchy());
}

TEST_F(UpgradePanelTest, ThePanelKeepsToTheScreenWhereverTheCameraLeavesItsMachine) {
    Screen::Resize(1080, 1920);
    // Half the view is 4.5 cells wide: the machine at 0 stands by the left edge, in the middle, by the right.
    SceneObject& camera = Instantiate(R"(<Camera orthographic-size="8"/>)");
    InGameUpgradeUI& panel = Panel();
    const SceneObject& box = *panel.Object().FindDescendant("panel");
    const SceneObject& arrow = *panel.Object().FindDescendant("arrow");
    // The view is 1080 pixels for 9 cells, or 120 a cell. With the camera at 3.5 the machine
    // stands at 540 - 420 = 120 pixels from the left, too close for a panel centred on it if that
    // is wider than 240.
    for (const float x : {3.5f, 0.0f, -3.5f}) {
        camera.SetPosition({x, 0});
        Step();
        const Rect shown = Canvas::ScreenRect(box);
        EXPECT_GE(shown.min.x, 0) << x;
        EXPECT_LE(shown.max.x, 1080) << x;
        // The box may shift to stay on the screen, but the arrow has to keep pointing at the
        // machine.
        EXPECT_NEAR(Canvas::ScreenRect(arrow).Center().x, Camera::Main()->WorldToScreenPoint({0, 0}).x, 2) << x;
    }
}

TEST_F(UpgradePanelTest, ASlotUpgradeDiscountTakesWholePercentsOff) {
    Stage().FindSlot(2)->OpenSlot(1);
    InGameRestaurantSlotGroup& machine = Machine(2);
    ASSERT_TRUE(machine.upgradeUI);
    InGameUpgradeUI& panel = *machine.upgradeUI;
    ASSERT_EQ(Morvasta::StageMachineExtention::GetUpgradeData(2, 1)->UpgradePrice, BigInt(1000));
    struct Case {
        float percent;
        long long price;
    };
    // The fraction of a percent is dropped: 15.5 counts as 15, which takes 150 off 1000 and leaves
    // 850.
    for (const Case& c : {Case{10, 900}, Case{15.5f, 850}, Case{0, 1000}}) {
        // Takes off the discount of the case before, so that they do not add up. The last case
        // adds none and has to bring back the full price.
        GameRoot::BuffSystem().RemoveBuffFind(BuffSystem::Treat, -1);
        if (c.percent > 0) {
            GameRoot::BuffSystem().AddBuff(BuffSystem::BuffType::DecreaseSlotUpgradePrice, BuffSystem::Treat, c.percent,
                                           BuffSystem::BuffTarget::SlotGroupAll, -1, 0, false);
        }
        // The panel has not been opened by a tap, yet its price and text follow the change of
        // buffs.
        EXPECT_EQ(panel.UpgradePrice, BigInt(c.price)) << c.percent;
        EXPECT_EQ(TextOf(panel, "price"), Morvasta::MvUtility::CalculateMoneyToString(BigInt(c.price)));
    }
}

}  // namespace
