/*
 * Plays the opening stages by scripted taps and checks that machines, desks, tips, a treat and the
 * featured dish marker change the game as the taps ask. Each test boots and waits for the stage
 * first, since Stage() and Mode() dereference live pointers without a check. Play runs
 * newline-separated steps while game time passes, and the C++ code between scripts reads the
 * model. Amounts to compare are therefore sampled just before the tap that should change them.
 */
#include "engine/animation/Animator.h"
#include "game/frame/GameRoot.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/customers/Customer.h"
#include "game/restaurant/facilities/InGameRestaurantDesk.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/restaurant/staff/TreatControlComponent.h"
#include "game/restaurant/ui/InGameGuides.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

using SlotState = InGameRestaurantSlot::State;

class FurnitureScenarioTest : public GameTest {
protected:
    static IUserDataMode& Mode() { return *GameRoot::UserData().CurMode; }
    static InGameRestaurantStage& Stage() { return *InGameRestaurant::Current()->CurInGameStage; }
    // The order of the checks matters: a missing restaurant answers false before its members are
    // read, and Stage() may be called once this is true.
    static bool StageLoaded() {
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        return restaurant && restaurant->isLoad && restaurant->CurInGameStage;
    }
    // Must stay void, because ASSERT macros return without a value.
    void WaitForStage() { ASSERT_TRUE(driver->StepUntil(StageLoaded)) << driver->DescribeScreen(); }
    void GoToSecondStage() {
        Boot();
        WaitForStage();
        GameRoot::InGameSystem().NextGameStage(false);
        // Lets the request for the next stage take effect; without this frame StageLoaded could
        // still be answered by the stage being left.
        driver->Step();
        WaitForStage();
        Play("until PopupStageOpen\ntap okBtn");
    }
};

TEST_F(FurnitureScenarioTest, ThePlayerBuysTheLockedMachineAndUnpacksItByTaps) {
    GoToSecondStage();
    InGameRestaurantSlotGroup& machine = *Stage().GetSlotGroup(0);
    ASSERT_EQ(machine.OpenSlotCount, 0);
    // The first guest sees to it that the first machine can be bought.
    ASSERT_TRUE(driver->StepUntil([&machine] { return machine.LockObj.front()->IsActive(); }, 30));
    Play(Shot("furniture_board") + "\ntap LockObj\nwait 0.5\n" + Shot("furniture_offer"));
    // Price and money are both taken before the purchase. The check for exactly before - price
    // holds while nothing else pays or charges during the one-second wait.
    const BigInt price = machine.InstallPrice();
    ASSERT_GE(Mode().Money.Value(), price);
    const BigInt before = Mode().Money.Value();

    Play("tap InGameOpenSlot/buy\nwait 1\n" + Shot("furniture_box"));
    EXPECT_EQ(Mode().Money.Value(), before - price);
    EXPECT_EQ(machine.GetSlot(0)->CurState(), SlotState::WaitOpen);

    // The first wait catches the unpacking for the screenshot; the further two seconds let it
    // finish before the slot is expected to be available.
    Play("tap Slots\nwait 0.3\n" + Shot("furniture_unpack") + "\nwait 2");
    EXPECT_TRUE(machine.GetSlot(0)->isAvailable());
    EXPECT_TRUE(machine.upgradeUI) << "an installed machine has its panel";
}

TEST_F(FurnitureScenarioTest, HoldingTheUpgradeButtonBuysLevelsUntilTheMoneyIsShort) {
    Boot();
    WaitForStage();
    InGameRestaurantSlotGroup& machine = *Stage().GetSlotGroup(0);
    Mode().Money = BigInt(60);
    Play("tap Slots\nwait 0.5\n" + Shot("furniture_panel") + "\nhold InGameUpgradeUI/buy 4\nwait 0.5");
    const int level = Mode().StageData.FindSlot(1)->Level();
    EXPECT_GT(level, 3);
    // Shows that money ended the buying, not the four seconds: 12 left against a price of 15
    // passes, while 15 left would fail because one more level could be paid.
    EXPECT_LT(Mode().Money.Value(), machine.upgradeUI->UpgradePrice);
    Play(Shot("furniture_panel_held"));
}

TEST_F(FurnitureScenarioTest, TheFeaturedDishMarkerComesBackWhenADishIsChosen) {
    Boot();
    WaitForStage();
    // Captured by reference, so the wait that finds the marker also leaves the pointer here for
    // the checks below.
    InGameMarcketingUI* marker = nullptr;
    ASSERT_TRUE(driver->StepUntil([&marker] {
        marker = GameRoot::UISystem().GetFloatingUI<InGameMarcketingUI>();
        return marker != nullptr;
    }));
    EXPECT_EQ(marker->Object().LocalScale(), Vec2(0, 0)) << "no dish chosen yet";
    Mode().MainFoodData.SelectFoodProperty = 1;
    Play("wait 1\n" + Shot("furniture_featured"));
    // Compares the scale exactly, so the wait above has to outlast the pop-up animation.
    EXPECT_EQ(marker->Object().LocalScale(), Vec2(1, 1)) << "its pop-up ends at full size";
    EXPECT_TRUE(marker->Object().IsActive());
    EXPECT_EQ(marker->Followed(), Stage().GetSlotGroup(0)->UpgradeEffecttrans.Get());
}

TEST_F(FurnitureScenarioTest, TheTreatsPropellerSpinsOnACatAtWork) {
    Boot();
    WaitForStage();
    IStaff& cat = *InGameRestaurant::Current()->GetMainStaff();
    ASSERT_TRUE(
        driver->StepUntil([&cat] { return cat.CharacterObj && cat.CharacterObj->Get<TreatControlComponent>(); }));
    GameRoot::TreatSystem().UseTreat(TreatSystem::UnitiedTreatIdx, false, false);
    const Animator& hat = *cat.CharacterObj->FindDescendant("Treat101")->Get<Animator>();
    // Taking an order is work too, but only cooking spins the hat.
    const auto cooking = [&cat] { return cat.CurState() == IStaff::State::Process && !cat.isCustomerProcess(); };
    ASSERT_TRUE(driver->StepUntil(cooking, 30));
    Play("wait 0.2\n" + Shot("furniture_treat"));
    EXPECT_TRUE(hat.IsInState("Show"));
    // Reuses the cooking condition, negated, so that the hat is checked in a real pause and not
    // after a guessed time.
    ASSERT_TRUE(driver->StepUntil([&cooking] { return !cooking(); }, 30));
    Play("wait 0.1");
    EXPECT_TRUE(hat.IsInState("Init")) << "still while the cat walks or waits";
}

TEST_F(FurnitureScenarioTest, ABoughtDeskWaitsInItsBoxAndATapLetsItsGuestIn) {
    Boot();
    WaitForStage();
    InGameRestaurantDesk& desk = *Stage().GetSubDeskList().front();
    ASSERT_FALSE(desk.IsOpend());
    // Counts guests of the Normal type and skips empty references, so a visitor of another type
    // cannot pass for the new seat's guest.
    const auto guests = [] {
        int count = 0;
        for (const Ref<ICustomer>& customer : InGameRestaurant::Current()->activecustomer) {
            if (customer && customer->CustomerType == ICustomer::Type::Normal) ++count;
        }
        return count;
    };
    Stage().OpenDesk();
    ASSERT_TRUE(desk.isWaitOpend());
    Play("wait 1\n" + Shot("furniture_desk_box"));
    // Counted after the box has stood for a second and before it is tapped, so earlier arrivals
    // are not credited to the desk.
    const int before = guests();
    // The stage's first desks take no taps once open; the third box is the one for sale.
    Play("tap BoxRoot#3\nwait 0.3\n" + Shot("furniture_desk_open"));
    EXPECT_TRUE(desk.IsOpend());
    EXPECT_TRUE(driver->StepUntil([&] { return guests() > before; }, 5)) << "the new seat's guest comes";
}

TEST_F(FurnitureScenarioTest, ATipLeftOnTheCounterPaysWhenTapped) {
    Boot();
    WaitForStage();
    InGameRestaurantDesk& desk = *Stage().GetDeskList().front();
    ASSERT_TRUE(driver->StepUntil([&desk] { return !desk.Tips().empty(); }));
    desk.AddTip(0, BigInt(25), false, false);
    // Sampled after the tip is added: if adding it paid at once, the difference below would be 0
    // instead of 25.
    const BigInt before = Mode().Money.Value();
    Play("wait 0.5\n" + Shot("furniture_tip") + "\ntap Tip\nwait 0.3\n" + Shot("furniture_tip_taken"));
    EXPECT_EQ(Mode().Money.Value() - before, BigInt(25));
    EXPECT_EQ(desk.GetActiveTip(), nullptr);
}

}  // namespace
