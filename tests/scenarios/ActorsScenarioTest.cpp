/*
 * Plays the game through a scripted driver and checks how guests, cars, a tram party and staff
 * cats move, order, serve and leave. A test starts the game, waits until a stage is loaded, then
 * mixes player input sent as text through Play with direct calls on the live restaurant. StepUntil
 * steps the game until a condition holds, so the tests lean on the order of events rather than on
 * exact times. Values to be compared, such as money, serve counts or positions, have to be read
 * before the step that changes them. Guests and staff can leave play during a test, so checks that
 * outlast them hold a Ref or compare a bare address.
 */
#include <fmt/format.h>

#include "core/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Timers.h"
#include "engine/ui/Canvas.h"
#include "game/data/ConfigSprites.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/HudStageQuest.h"
#include "game/progression/BuffSystem.h"
#include "game/restaurant/customers/CarCustomer.h"
#include "game/restaurant/customers/Customer.h"
#include "game/restaurant/customers/CustomerGroup.h"
#include "game/restaurant/facilities/InGameRestaurantDesk.h"
#include "game/restaurant/facilities/InGameRestaurantFront.h"
#include "game/restaurant/facilities/InGameRestaurantPassSection.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/paths/InGamePath.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/restaurant/ui/InGameMarkers.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

// The static helpers go through the global game root and the current restaurant; the helpers that
// advance the game need the fixture's driver, which exists once the game is booted.
class ActorsScenarioTest : public GameTest {
protected:
    static IUserDataMode& Mode() { return *GameRoot::UserData().CurMode; }
    // Dereferences the current restaurant without a check, so a test calls it after WaitForStage.
    // StageLoaded makes its own null check because it also runs while there may be no restaurant
    // yet.
    static InGameRestaurant& Restaurant() { return *InGameRestaurant::Current(); }
    // The order of the three conditions matters: the restaurant pointer is tested before anything
    // is read through it, and the stage pointer comes last as a plain "is there one".
    static bool StageLoaded() {
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        return restaurant && restaurant->isLoad && restaurant->CurInGameStage;
    }
    // By GoogleTest's default a failed ASSERT leaves just this helper, and the calling test
    // carries on with its next line. The description of the screen then tells where the game was
    // stuck.
    void WaitForStage() { ASSERT_TRUE(driver->StepUntil(StageLoaded)) << driver->DescribeScreen(); }
    // Moves forward one stage at a time and never back: from stage 1, GoToStage(3) goes round the
    // loop twice. When the restaurant is already at the stage or beyond it, the loop is skipped,
    // but the tutorial is still cleared and the first customer still created.
    void GoToStage(int stage) {
        // A player this far has had the abilities' tutorial.
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Ability);
        while (Restaurant().StageIdx < stage) {
            // One step is taken before waiting because StageLoaded could still be true of the
            // stage being left, and the wait would then end at once.
            GameRoot::InGameSystem().NextGameStage(false);
            driver->Step();
            WaitForStage();
            // The new stage's guests wait until its opening popup is closed.
            Play("until PopupStageOpen\ntap okBtn");
        }
        // The entry popups let the held-back guests in; here nobody is there to close them.
        Restaurant().CurInGameStage->CreateFirstCustomer();
    }
    /// Installs a machine and opens its slots' boxes, as the player would with taps.
    void OpenMachine(int machine) {
        // Machines are counted from 1 here and slot groups from 0, so OpenMachine(1) works on
        // group 0. The slots have to be opened before their boxes can be, and the final wait looks
        // at the group's first slot alone.
        InGameRestaurantSlotGroup& group = *Restaurant().CurInGameStage->GetSlotGroup(machine - 1);
        group.Tutorial_OpenSlot();
        Play("wait 1");
        group.OpenAllBox();
        // Once unpacked, a slot may be taken at once by a cat that was waiting for work.
        ASSERT_TRUE(driver->StepUntil([&group] { return group.GetSlot(0)->isAvailable(); }));
    }
    // Returns a snapshot in the order of activeWaiter, skipping empty entries. The pointers are
    // plain ones, so they must not be used after the cat has been removed.
    static std::vector<IStaff*> Staff(Config::StaffType type) {
        std::vector<IStaff*> found;
        for (const Ref<IStaff>& staff : Restaurant().activeWaiter) {
            if (staff && staff->StaffType == type) found.push_back(staff.Get());
        }
        return found;
    }
    template <class T>
    static std::vector<T*> Active() {
        // dynamic_cast gives null for a guest of another kind as well as for a null pointer, so
        // both are left out. The result is a snapshot: call again after stepping to see who has
        // come or gone.
        std::vector<T*> found;
        for (const Ref<ICustomer>& customer : Restaurant().activecustomer) {
            if (auto* kind = dynamic_cast<T*>(customer.Get())) found.push_back(kind);
        }
        return found;
    }
};

// Follows one guest from its seat to its exit, and checks that a single serve pays exactly the
// slot's ObjectValue.
TEST_F(ActorsScenarioTest, AGuestOrdersIsServedPaysTheDishsValueAndMakesWayForTheNext) {
    Boot();
    WaitForStage();
    ASSERT_EQ(Active<Customer>().size(), 1u);
    Customer& guest = *Active<Customer>().front();
    IStaff& cat = *Restaurant().GetMainStaff();
    EXPECT_EQ(cat.StaffType, Config::StaffType::Cashier) << "the own cat serves on a diner";

    // A cashier sets off the moment the guest sits down.
    ASSERT_TRUE(driver->StepUntil([&guest] { return guest.IsState(ICustomer::State::WaitFood); }));
    // The state changes to WaitFood before the order exists, while the cashier is still on its
    // way, so the order needs a second wait.
    EXPECT_TRUE(guest.OrderFoodList.empty());
    ASSERT_TRUE(driver->StepUntil([&guest] { return !guest.OrderFoodList.empty(); }));
    EXPECT_EQ(guest.OrderFoodList.front().MenuIdx, 1);
    EXPECT_EQ(guest.OrderFoodList.front().RemainCount(), 1) << "one open slot: one unit";
    // The dish's value and the money are both read before the serve, so the later difference is
    // this one payment.
    const BigInt value = Restaurant().CurInGameStage->GetSlotGroup(0)->GetSlot(0)->ObjectValue;
    const BigInt before = Mode().Money.Value();

    // By the step in which the count reaches 1 the money is already paid and the guest already on
    // its way out, so the next two checks need no wait of their own.
    ASSERT_TRUE(driver->StepUntil([&cat] { return cat.ServeCount.Value() == 1; }));
    EXPECT_EQ(Mode().Money.Value() - before, value);
    EXPECT_TRUE(guest.IsState(ICustomer::State::Out));
    // The served guest stays in the active list while it walks out, so the count goes from 1 to 2
    // as the next one joins, and back to 1 once the first is gone.
    ASSERT_TRUE(driver->StepUntil([] { return Active<Customer>().size() == 2; })) << "the next guest comes at once";
    ASSERT_TRUE(driver->StepUntil([] { return Active<Customer>().size() == 1; }));
    // The guest now in front is the new one, and being off the parking spot shows that it has
    // really set out.
    EXPECT_NE(Active<Customer>().front()->Object().Position(), ICustomer::kParkingSpot);
}

TEST_F(ActorsScenarioTest, ChefsCookOnTheirMachineAndCashiersFetchFromThePassCounter) {
    Boot();
    WaitForStage();
    GoToStage(3);
    // The rest relies on a stage with both a pass counter and separate chefs and cashiers, so a
    // change in the stage's type stops the test here.
    ASSERT_EQ(Restaurant().StageType, Config::StageType::DriveDiner);
    OpenMachine(1);
    const std::vector<IStaff*> chefs = Staff(Config::StaffType::Chef);
    const std::vector<IStaff*> cashiers = Staff(Config::StaffType::Cashier);
    ASSERT_EQ(chefs.size(), 1u);
    ASSERT_EQ(cashiers.size(), 1u);
    InGameRestaurantPassSection& counter = *Restaurant().CurInGameStage->GetPassSectionList().front();

    // The chef hands its dishes to the counter, and the cashier serves them.
    ASSERT_TRUE(driver->StepUntil([&] { return chefs[0]->ServeCount.Value() >= 1; }, 120));
    // The counter empties when a cashier claims the dish, which comes before the dish is served.
    // The cashier's own count is therefore waited for separately below.
    EXPECT_TRUE(driver->StepUntil([&] { return counter.FoodStackCount() == 0; }, 30)) << "a cashier claims the dish";
    ASSERT_TRUE(driver->StepUntil([&] { return cashiers[0]->ServeCount.Value() >= 1; }, 60));
    EXPECT_GT(Mode().Money.Value(), BigInt(0));
    Play(Shot("actors_stage_03"));
}

TEST_F(ActorsScenarioTest, CarsQueueAtTheDriveThroughOrderAndDriveOff) {
    Boot();
    WaitForStage();
    GoToStage(3);
    OpenMachine(1);
    ASSERT_EQ(Active<CarCustomer>().size(), 1u);
    CarCustomer& car = *Active<CarCustomer>().front();
    ASSERT_TRUE(driver->StepUntil([&car] { return car.IsState(ICustomer::State::ProcessOrder); }, 60));
    // Exact equality is meant: a car taking its order stands on the order point itself, not just
    // near it.
    EXPECT_EQ(car.Object().Position(), Restaurant().CurInGameStage->GetFront()->OrderTrans->Position());
    // Reaching the window and having the order are two moments, so the size of the order is
    // checked after this second wait.
    ASSERT_TRUE(driver->StepUntil([&car] { return car.bGetOrder(); }, 30));
    EXPECT_LE(car.OrderFoodList.size(), 4u);
    // The new stage's greeting goes with the back key.
    Play("back\nwait 1\n" + Shot("actors_car_order"));
    ASSERT_TRUE(driver->StepUntil([&car] { return car.IsState(ICustomer::State::Out); }, 120));
    // The leaving car is still in the list when its successor is added, hence 2 here and 1 after
    // the next wait.
    EXPECT_EQ(Active<CarCustomer>().size(), 2u) << "a new car comes as the served one leaves";
    ASSERT_TRUE(driver->StepUntil([] { return Active<CarCustomer>().size() == 1; }, 60));
}

TEST_F(ActorsScenarioTest, TheFirstDriveThroughShowsItsCarsClearOfTheHud) {
    for (const int height : {1280, 1680}) {
        SCOPED_TRACE(fmt::format("720 by {}", height));
        // Each height gets its own data folder, so the second pass does not start from the stage
        // that the first one reached. The options must be set before Boot for the game to start
        // with them.
        TempFolder fresh;
        options.app.dataDir = fresh.Path();
        options.height = height;
        Boot();
        WaitForStage();
        GoToStage(3);
        Play("wait 3");
        const Camera& camera = *Restaurant().MainCamera();
        const InGameRestaurantStage& stage = *Restaurant().CurInGameStage;
        HUDTotal& hud = *GameRoot::UISystem().GetUI<HUDTotal>();
        const HudStageQuest* quest = hud.Object().GetInChildren<HudStageQuest>();
        ASSERT_NE(quest, nullptr);
        ASSERT_TRUE(quest->Object().IsActiveInHierarchy());
        // In screen pixels from the bottom: the car at the order window, from its wheels to the top of its order.
        const Vec2 window = stage.GetFront()->OrderTrans->Position();
        // The offsets are world units around the order point, 0.6 down to the wheels and 2.5 up to
        // the top of the order. Turning them into screen points makes them comparable with the
        // HUD's rectangles at either height.
        const float wheels = camera.WorldToScreenPoint(window - Vec2{0, 0.6f}).y;
        const float carOrder = camera.WorldToScreenPoint(window + Vec2{0, 2.5f}).y;
        // Screen y grows upwards, so the wheels must lie above the quest panel's top edge, and the
        // order must lie below the lower edge of the top area.
        EXPECT_GT(wheels, Canvas::ScreenRect(quest->Object()).max.y);
        EXPECT_LT(carOrder, Canvas::ScreenRect(*hud.Object().FindDescendant("Area_Top")).min.y);
        Play(Shot(fmt::format("actors_drive_through_{}", height)));
        // The game is shut down while its data folder still exists, since the folder object goes
        // out of scope at the end of this pass. The references taken above are of no use after
        // this.
        driver.reset();
    }
}

TEST_F(ActorsScenarioTest, TheQueueSpacesCarsBeforeAndAfterTheOrderWindow) {
    Boot();
    WaitForStage();
    GoToStage(3);
    // The stage already has one car, so two more make the three waited for below.
    Restaurant().CreateCars(2);
    ASSERT_TRUE(driver->StepUntil([] { return Active<CarCustomer>().size() == 3; }));
    Play("wait 0.1");
    const std::vector<CarCustomer*> cars = Active<CarCustomer>();
    // A place in the queue is a time along the path, and the path's full duration stands for the
    // order window at its end.
    const float lane = cars[0]->Path()->TotalDuration();
    // The first car drives to the window; the others stop one gap and two gaps behind it, or wait out of sight.
    EXPECT_EQ(cars[0]->TargetTime, lane);
    // A target is never below 0, the start of the path. With a lane of 3 and a gap of 2, say, the
    // three targets would be 3, 1 and 0, because 3 - 4 is cut off at 0.
    EXPECT_EQ(cars[1]->TargetTime, std::max(0.0f, lane - CarCustomer::kEnterQueueGap));
    EXPECT_EQ(cars[2]->TargetTime, std::max(0.0f, lane - 2 * CarCustomer::kEnterQueueGap));
}

/// While the queue on to the pickup window is full, a car that has ordered stays at the order window, and the cars
/// coming in stop behind it as behind one still ordering, rather than drive up onto it and order there too.
TEST_F(ActorsScenarioTest, CarsQueueBehindACarThatHasOrderedAndWaitsAtTheWindow) {
    // The drive-through of the plain player's stage 10, whose lane fills up: its kitchen is slower than its cars.
    BootOnStage(10, 540, 960);
    // Less than the 1.4 units that the queue keeps between the car at the order window and the next.
    constexpr float kOnOneAnother = 1.0f;
    const Camera& camera = *Restaurant().MainCamera();
    // Built from two opposite screen corners. Which of them has the smaller coordinate is left
    // open here, so the test below orders them with min and max.
    const Rect view{camera.ScreenToWorldPoint({0, 0}), camera.ScreenToWorldPoint(Screen::Size())};
    int held = 0;
    // Samples the queue every half second for up to 60 seconds of play, and stops at the first
    // failure so that one overlap is not reported again at every later sample.
    for (int step = 0; step < 120 && !HasFailure(); ++step) {
        Play("wait 0.5");
        // The cars in sight: those waiting for room in the lane stand far off.
        std::vector<const CarCustomer*> lane;
        // The list is fetched anew for each sample because cars come and go. Only x is compared
        // with the view, so a car above or below it still counts as in sight.
        for (const CarCustomer* car : Active<CarCustomer>()) {
            const Vec2 at = car->Object().Position();
            if (at.x >= std::min(view.min.x, view.max.x) && at.x <= std::max(view.min.x, view.max.x))
                lane.push_back(car);
        }
        // Counts samples, not cars: one car held for two seconds adds 4.
        for (const CarCustomer* car : lane) held += car->HeldAtOrderWindow() ? 1 : 0;
        for (std::size_t i = 0; i < lane.size(); ++i) {
            // Starting at i + 1 looks at each pair once and never compares a car with itself.
            // Three cars give the pairs 0-1, 0-2 and 1-2.
            for (std::size_t j = i + 1; j < lane.size(); ++j) {
                const Vec2 a = lane[i]->Object().Position();
                const Vec2 b = lane[j]->Object().Position();
                EXPECT_GE(Distance(a, b), kOnOneAnother) << "at " << step * 0.5f << " s a car at " << a.x << "," << a.y
                                                         << " stands on another at " << b.x << "," << b.y;
            }
        }
    }
    Play(Shot("queue_held_at_the_window"));
    // Without this the spacing checks could pass in a run where no car was ever held, which is the
    // very case the test is about.
    EXPECT_GT(held, 0) << "no car waited at the order window with its order";
}

TEST_F(ActorsScenarioTest, NoWorkIsHandedOutOnceTheStageIsStopped) {
    Boot();
    WaitForStage();
    Customer& guest = *Active<Customer>().front();
    // Set before the guest sits down, so that its call for a cashier already meets a stopped
    // stage. The guest itself still walks in and reaches WaitOrder.
    Restaurant().isStopped = true;
    ASSERT_TRUE(driver->StepUntil([&guest] { return guest.IsState(ICustomer::State::WaitOrder); }));
    // That nothing happens cannot be waited for as an event, so a long stretch of play has to pass
    // before the checks.
    Play("wait 20");
    EXPECT_TRUE(Restaurant().GetMainStaff()->isWait());
    EXPECT_TRUE(guest.OrderFoodList.empty());
}

}  // namespace

namespace {

TEST_F(ActorsScenarioTest, ACatThatComesInItsBoxStartsWorkOnceTapped) {
    Boot();
    WaitForStage();
    // Filled in by the callback below, which holds a reference to this local. It stays null until
    // the cat has been made, so every condition tests it first.
    IStaff* boxed = nullptr;
    Restaurant().CreateStaff(1, 1, -1, false, true, false,
                             {GameRoot::Lifetime(), [&boxed](IStaff& made) { boxed = &made; }});
    // The cat and its box are waited for together, as the callback can hand over the cat before
    // its box is there.
    ASSERT_TRUE(driver->StepUntil([&boxed] { return boxed && boxed->BoxObj; }));
    EXPECT_TRUE(boxed->isClosed());
    EXPECT_FALSE(boxed->isWait()) << "a cat in its box takes no work";
    Play("wait 1\n" + Shot("actors_boxed") + "\ntap StaffCashier#2\nwait 0.3\n" + Shot("actors_opening"));
    ASSERT_TRUE(driver->StepUntil([boxed] { return !boxed->isClosed(); }));
    EXPECT_EQ(boxed->CurState(), IStaff::State::Idle);
    // The new cat takes its share of the work.
    ASSERT_TRUE(driver->StepUntil([boxed] { return !boxed->isWait(); }, 60));
    // Play returns the text that the screen command prints. The two seconds give an offer time to
    // show up before its absence is checked.
    EXPECT_FALSE(Text::Contains(Play("wait 2\nscreen"), "OpenSlotADBtn")) << "only a cat hired by an ad offers another";
}

// The counterpart of the test above: CreateAdsStaff takes an additional pair for the worker, and
// opening this cat's box does bring the offer.
TEST_F(ActorsScenarioTest, ACatHiredByAnAdComesInItsOwnBoxAndOnceOpenedTheHudOffersAnother) {
    Boot();
    WaitForStage();
    IStaff* boxed = nullptr;
    const std::pair<int, int> worker{1, 5};
    Restaurant().CreateAdsStaff(1, 1, -1, false, true, false,
                                {GameRoot::Lifetime(), [&boxed](IStaff& made) { boxed = &made; }}, worker);
    ASSERT_TRUE(driver->StepUntil([&boxed] { return boxed && boxed->BoxObj; }));
    EXPECT_EQ(boxed->BoxObj->Name(), "Character_Box01");
    // While the box is still shut there must be no offer, so the one found later is due to the
    // opening.
    EXPECT_FALSE(Text::Contains(Play("wait 1\nscreen"), "OpenSlotADBtn"));
    Play("tap StaffCashier#2");
    ASSERT_TRUE(driver->StepUntil([boxed] { return !boxed->isClosed(); }));
    // The icon flies from the cat to the HUD first, and the offer slides in as it lands.
    EXPECT_TRUE(Text::Contains(Play("wait 3\nscreen"), "HUDTotal/OpenSlotADBtn"));
    // The offer is for the upgrade's kind of cat: watching its ad hires one more cashier.
    const int cashiers = Mode().StageData.FindStaff(1)->StaffCount;
    Play("tap HUDTotal/OpenSlotADBtn\nuntil collectBtn 20\ntap collectBtn\nwait 1");
    // The count was read after the first ad's cat was opened, so the one extra comes from the ad
    // just watched.
    EXPECT_EQ(Mode().StageData.FindStaff(1)->StaffCount, cashiers + 1);
}

}  // namespace

namespace {

TEST_F(ActorsScenarioTest, AGuestForWhomNoSeatIsLeftGoesBackUnseen) {
    Boot();
    WaitForStage();
    // Five more guests are asked for on top of the one already there, whether or not seats are
    // left for them.
    for (int i = 0; i < 5; ++i) Restaurant().CreateCustomer(0);
    Play("wait 2");
    const std::vector<Customer*> guests = Active<Customer>();
    // The number in play is bounded by the seats rather than fixed. The loop below then checks
    // that each one left in play really holds a desk.
    EXPECT_LE(static_cast<int>(guests.size()), Restaurant().CurInGameStage->TotalSeat());
    for (const Customer* guest : guests) EXPECT_NE(guest->CurDesk(), nullptr) << "every guest in play has a seat";
}

TEST_F(ActorsScenarioTest, ACatThatWalkedToAFreeSpotLooksForWorkOnArrival) {
    Boot();
    WaitForStage();
    Customer& guest = *Active<Customer>().front();
    IStaff& cat = *Restaurant().GetMainStaff();
    // The guest sits down while nobody may be sent, so its own call for a cashier goes unanswered.
    Restaurant().isStopped = true;
    ASSERT_TRUE(driver->StepUntil([&guest] { return guest.IsState(ICustomer::State::WaitOrder); }));
    // The walk begins while the stage is still stopped, and the stop is lifted straight after.
    // Nothing here calls ActionNextStaff, so it is the cat's arrival that has to find the waiting
    // guest.
    cat.MoveEmptyPos(cat.Object().Position() + Vec2{1, 0});
    Restaurant().isStopped = false;
    ASSERT_TRUE(driver->StepUntil([&guest] { return guest.IsState(ICustomer::State::WaitFood); }, 10));
}

TEST_F(ActorsScenarioTest, ACatThatGoesLeavesTheAdTimers) {
    Boot();
    WaitForStage();
    IStaff& cat = *Restaurant().GetMainStaff();
    // Must be a reference: a copy of the list would never show the removal.
    auto& timed = GameRoot::AdsContentsList();
    timed.push_back(&cat);
    Restaurant().RemoveStaff(cat);
    Play("wait 0.1");
    // The address is compared but not followed, because the cat has been removed by now.
    EXPECT_EQ(std::count(timed.begin(), timed.end(), &cat), 0);
}

}  // namespace

namespace {

TEST_F(ActorsScenarioTest, ATramBringsAPartyWaitsForTheLastRiderAndComesBackWithTheSame) {
    Boot();
    WaitForStage();
    GoToStage(6);
    // All machines are opened so that the stage can cook whatever the riders order; the tram does
    // not leave before its party is done.
    for (int machine = 1; machine <= static_cast<int>(Restaurant().CurInGameStage->GetSlotList().size()); ++machine) {
        OpenMachine(machine);
    }
    ASSERT_FALSE(Restaurant().CurInGameStage->GetGroupList().empty());
    CustomerGroup& tram = *Restaurant().CurInGameStage->GetCustomerGroup(0);
    tram.Desk()->SetOpend(true);
    tram.EnterGroup();
    ASSERT_TRUE(driver->StepUntil([&tram] { return static_cast<int>(tram.Riders().size()) == tram.CustomerCount(); }));
    // A copy, not a reference, because the tram's own list is compared with it after the round
    // trip.
    const std::vector<Ref<Customer>> riders = tram.Riders();
    for (const Ref<Customer>& rider : riders) EXPECT_TRUE(rider->IsState(ICustomer::State::WaitEnter));
    EXPECT_TRUE(Active<Customer>().size() < riders.size() + 4) << "riders are not served while they ride";

    ASSERT_TRUE(driver->StepUntil([&tram] { return tram.CurState() == CustomerGroup::State::Wait; }, 30));
    Play("back\nwait 3\n" + Shot("actors_tram"));
    // The limit is far longer than the others because the whole party has to be served before the
    // tram goes.
    ASSERT_TRUE(driver->StepUntil([&tram] { return tram.CurState() == CustomerGroup::State::Exit; }, 600));
    for (const Ref<Customer>& rider : riders) EXPECT_TRUE(rider->isWaitOut());
    ASSERT_TRUE(driver->StepUntil([&tram] { return tram.CurState() == CustomerGroup::State::Enter; }, 60));
    // Compares element by element, so the same guests must be aboard in the same order.
    EXPECT_EQ(tram.Riders(), riders) << "the same party comes back";
}

}  // namespace

namespace {

// A pooled guest keeps its address while its life ends and starts again. The plain reference tree
// follows the address, whereas a Ref follows one life, and the test sets the two against each
// other.
TEST_F(ActorsScenarioTest, AGuestBackFromThePoolIsANewGuestToWhoeverHeldTheOneBefore) {
    Boot();
    WaitForStage();
    Customer& tree = *Active<Customer>().front();
    const Ref<Customer> held = tree;
    const Ref<SceneObject> heldObject = tree.Object();
    int ticks = 0;
    // The timer is owned by the guest, so it has to end with this life and must not start again
    // when the same object is reused.
    Timers::Every(0.5, {&tree, [&ticks] { ++ticks; }});
    ASSERT_TRUE(driver->StepUntil([&tree] { return tree.IsState(ICustomer::State::Out); }, 60));
    EXPECT_TRUE(held) << "it is the same guest until it has left";
    // Going Out does not yet empty the Ref; that happens later, when the guest has left play and
    // gone back to the pool.
    ASSERT_TRUE(driver->StepUntil([&held] { return !held; }, 60));
    EXPECT_FALSE(heldObject);
    const int ticksWhileThere = ticks;
    EXPECT_GT(ticksWhileThere, 0);

    // Looks for the same address among the active guests, which is how the reuse is recognised.
    const auto backInPlay = [&tree] { return std::ranges::count(Active<Customer>(), &tree) == 1; };
    ASSERT_TRUE(driver->StepUntil(backInPlay, 120)) << "the pool hands the tree out again";
    const Ref<Customer> next = tree;
    EXPECT_TRUE(next);
    EXPECT_FALSE(held);
    // Both Refs were made from the same object, yet they differ, because the old one stays empty
    // through the new life.
    EXPECT_NE(next, held);
    IStaff& cat = *Restaurant().GetMainStaff();
    const int served = cat.ServeCount.Value();
    // The Ref is tested before use, since the guest could be gone again by a later step.
    ASSERT_TRUE(driver->StepUntil([&] { return next && next->IsState(ICustomer::State::Out); }, 60));
    EXPECT_EQ(cat.ServeCount.Value(), served + 1) << "the new guest is served as any other";
    EXPECT_EQ(ticks, ticksWhileThere) << "what the guest before owned went with it";
}

TEST_F(ActorsScenarioTest, AGuestBackFromThePoolWatchesTheBuffsOnlyOnce) {
    Boot();
    WaitForStage();
    const auto& buffs = GameRoot::BuffSystem().BuffList();
    IStaff& cat = *Restaurant().GetMainStaff();
    ASSERT_TRUE(driver->StepUntil([&cat] { return cat.ServeCount.Value() >= 1; }, 60));
    Play("wait 5");
    // The number of listeners on the list's added event, taken after a pause for the first guest's
    // departure to settle. A reused guest that subscribed again without letting go would raise it
    // with every return.
    const int watching = buffs.added.Count();
    ASSERT_TRUE(driver->StepUntil([&cat] { return cat.ServeCount.Value() >= 6; }, 300));
    EXPECT_EQ(buffs.added.Count(), watching);
}

}  // namespace

namespace {

TEST_F(ActorsScenarioTest, TheOwnCatGoesToAGuestBeforeANearerCashier) {
    Boot();
    WaitForStage();
    Customer& guest = *Active<Customer>().front();
    IStaff& own = *Restaurant().GetMainStaff();
    // Stopping the stage keeps both cats idle until they are in place; otherwise the own cat could
    // take the guest before the other one exists.
    Restaurant().isStopped = true;
    IStaff* other = nullptr;
    Restaurant().CreateStaff(1, 1, -1, false, false, false,
                             {GameRoot::Lifetime(), [&other](IStaff& made) { other = &made; }});
    ASSERT_TRUE(driver->StepUntil([&] { return other && guest.IsState(ICustomer::State::WaitOrder); }));
    // The second cashier is put right on the order point, so a choice by distance alone would pick
    // it. SetCurPos then brings its recorded position in line with the moved object.
    other->Object().SetPosition(guest.GetOrderTrans().Position());
    other->SetCurPos();
    Restaurant().isStopped = false;
    // Hands out the work at once, so both cats are checked without stepping the game in between.
    Restaurant().ActionNextStaff();
    EXPECT_FALSE(own.isWait());
    EXPECT_TRUE(other->isWait());
}

}  // namespace

namespace {

TEST_F(ActorsScenarioTest, ACatsOwnBarsGoWithItButALentCostumesCountdownStays) {
    Boot();
    WaitForStage();
    IStaff& own = *Restaurant().GetMainStaff();
    const DateTime end = TimeSystem::GetCurTime().AddSeconds(60);
    // The end time is set in the callback, because the bar has to be loaded before it can show any
    // progress.
    own.LoadRapidProgress(true, {GameRoot::Lifetime(), [&own, end] { own.SetProgressEndTime(60, end); }});
    own.LoadHelperUI(true);
    own.LoadExpireCostumeProgress(Config::GetCommonImg("icon_coin"), 60, end);
    Play("wait 1\n" + Shot("actors_bars"));
    // Accepts a null widget as not shown, so a bar that was never loaded fails the assertion
    // instead of crashing.
    const auto shown = [](auto* widget) { return widget && widget->Object().IsActiveInHierarchy(); };
    InGameRapidProgress* bar = GameRoot::UISystem().GetFloatingUI<InGameRapidProgress>();
    InGameHelperUI* badge = GameRoot::UISystem().GetFloatingUI<InGameHelperUI>();
    InGameExpireCostumeProgress* lent = GameRoot::UISystem().GetFloatingUI<InGameExpireCostumeProgress>();
    ASSERT_TRUE(shown(bar));
    ASSERT_TRUE(shown(badge));
    ASSERT_TRUE(shown(lent));
    // The Refs are taken while the widgets are alive. After the cat's removal the plain pointers
    // may no longer be followed, but a Ref can still be asked whether its widget exists.
    const Ref<InGameRapidProgress> barRef = bar;
    const Ref<InGameHelperUI> badgeRef = badge;
    const Ref<InGameExpireCostumeProgress> lentRef = lent;
    Restaurant().RemoveStaff(own);
    Play("wait 0.1");
    EXPECT_FALSE(barRef);
    EXPECT_FALSE(badgeRef);
    EXPECT_TRUE(lentRef);
}

}  // namespace

namespace {

TEST_F(ActorsScenarioTest, AGuestWhoseSeatHasNoPathStillSitsEatsAndGoes) {
    Boot();
    WaitForStage();
    // The loop runs over pointers to the stage's two desk lists, so the paths are cleared on the
    // real desks and not on copies.
    for (const auto* desks :
         {&Restaurant().CurInGameStage->GetDeskList(), &Restaurant().CurInGameStage->GetSubDeskList()}) {
        for (const Ref<InGameRestaurantDesk>& desk : *desks) {
            desk->EnterPath.clear();
            desk->ExitPath.clear();
        }
    }
    IStaff& cat = *Restaurant().GetMainStaff();
    // Three serves are asked for, as the first guest may have set out before its paths were
    // cleared. The later ones also show that seats become free again.
    ASSERT_TRUE(driver->StepUntil([&cat] { return cat.ServeCount.Value() >= 3; }, 120));
}

}  // namespace

namespace {

TEST_F(ActorsScenarioTest, APausedRestaurantHoldsStillAndGoesOnWhereItStopped) {
    Boot();
    WaitForStage();
    Customer& guest = *Active<Customer>().front();
    ASSERT_TRUE(driver->StepUntil([&guest] { return guest.Object().Position() != ICustomer::kParkingSpot; }));
    Play("wait 0.2");
    // Makes sure the pause catches the guest in mid-walk. A seated guest would hold still anyway
    // and prove nothing.
    ASSERT_TRUE(guest.IsState(ICustomer::State::Enter)) << "the guest is still on its way in";
    Restaurant().SetAllPause(true);
    const Vec2 stoppedAt = guest.Object().Position();
    Play("wait 3");
    // Exact equality over three seconds: a paused guest may not creep even a little.
    EXPECT_EQ(guest.Object().Position(), stoppedAt);
    Restaurant().SetAllPause(false);
    ASSERT_TRUE(driver->StepUntil([&guest] { return !guest.IsState(ICustomer::State::Enter); }));
}

}  // namespace

namespace {

TEST_F(ActorsScenarioTest, TwoIdleCatsOnOneSpotPartAndTheFirstWalksToAFreeOne) {
    Boot();
    WaitForStage();
    GoToStage(4);
    // No machine is open, so the chefs stay idle.
    IStaff* second = nullptr;
    Restaurant().CreateStaff(2, 1, -1, false, false, false,
                             {GameRoot::Lifetime(), [&second](IStaff& made) { second = &made; }});
    ASSERT_TRUE(driver->StepUntil([&second] { return second != nullptr; }));
    IStaff& first = *Staff(Config::StaffType::Chef).front();
    // The second chef is put on the first one's spot, and SetCurPos makes its recorded position
    // say so too, since the spots are compared through CurPos below.
    second->Object().SetPosition(first.Object().Position());
    second->SetCurPos();
    Restaurant().ActionNextStaff();
    // The cat that gives way is not waiting while it walks, so both being idle again means that
    // the move is over.
    ASSERT_TRUE(driver->StepUntil([&] { return first.isWait() && second->isWait(); }));
    EXPECT_FALSE(IsSameSpot(first.CurPos, second->CurPos));
    EXPECT_TRUE(IsSameSpot(second->CurPos, second->Object().Position())) << "the later one keeps its spot";
    // The recorded spot must match where the cat really stands, so it has arrived and not merely
    // been given a new target.
    EXPECT_TRUE(IsSameSpot(first.CurPos, first.Object().Position()));
}

}  // namespace
