/*
 * Runs the pass counter, the table, the front and the tip piles on their own, built from small
 * pieces of markup rather than a whole stage. A test initialises one of them, steps a few frames
 * so that its floating texts and piles can load, calls it in the order of play, and reads back the
 * money, the piles or the value text on show. Some calls are made before those frames on purpose,
 * to check that what they bring is kept until the widget arrives. Where a tip is drawn between two
 * piles, the tests set the chance to 100 or 0 so that the outcome is fixed.
 */
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "game/data/tables/Define.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/restaurant/FurnitureTest.h"
#include "game/restaurant/facilities/InGameRestaurantDesk.h"
#include "game/restaurant/facilities/InGameRestaurantFront.h"
#include "game/restaurant/facilities/InGameRestaurantPassSection.h"
#include "game/restaurant/facilities/LockBox.h"
#include "game/restaurant/facilities/Tip.h"
#include "game/restaurant/ui/InGameItemValue.h"
#include "game/save/records/OneTimeEventSaveData.h"

namespace {

constexpr std::string_view kCounter = R"(
<include src="Looks/PassCounter" share-ids="true" name="Counter">
  <with class="InGameRestaurantPassSection"/>
  <Object id="ChefTrans" pos="0 -1"/>
  <Object id="CashierTrans" pos="0 1"/>
</include>)";

/// A table whose two seats share one tip pile, and two more places for guests that it cannot serve.
constexpr std::string_view kDesk = R"(
<InGameRestaurantDesk name="Desk" CustomerTrans="seat" DeskTrans="serve" ValueEffectTrans="top" OpenObjs="stool"
                      BoxRoot="box">
  <SpriteRenderer id="stool" sprite="Atlas_Restaurant/Stool_Park" pos="-1 0"/>
  <Object id="seat" pos="-1 0"/><Object id="seat" pos="1 0"/><Object id="seat" pos="-1 1"/><Object id="seat" pos="1 1"/>
  <Object id="serve" pos="-1 -1"/><Object id="serve" pos="1 -1"/>
  <Object id="top" pos="0 0.4"/><Object id="top" pos="0 0.4"/>
  <BoxCollider id="box"/>
</InGameRestaurantDesk>)";

Config::FoodInfo Dish(int machine, long long value, bool critical = false) {
    return {machine, BigInt(value), critical};
}

class CountersTest : public FurnitureTest {
protected:
    // The steps come after Init because the value text that the tests read loads over some frames.
    InGameRestaurantPassSection& Counter() {
        auto& counter = *Instantiate(kCounter).Get<InGameRestaurantPassSection>();
        counter.Init(0);
        Step(3);
        return counter;
    }
    /// A table set up while a one-time event's cat day is on, with its piles loaded.
    InGameRestaurantDesk& DeskOnACatDay() {
        // The event is running in full before the table is created, so the table finds it in Init
        // and loads the event's pile during the steps below.
        catDay.idx = 1;
        catDay.need_item_idx = 201;
        OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
        // The event system keeps this address while `catDay` belongs to the fixture, so a test
        // that uses this helper sets CurEvent back to null at its end.
        events.CurEvent = &catDay;
        events.CurUserData = std::make_shared<OneTimeEventSaveData>();
        // The goods test reaches this goal by setting totalItemCount to 10 as well.
        events.totalNeedItemCount = 10;
        events.IsOpened = true;
        events.TipEvent = true;
        InGameRestaurantDesk& desk = *Instantiate(kDesk).Get<InGameRestaurantDesk>();
        desk.Init(0);
        Step(3);
        return desk;
    }
    // Takes the parents into account: an object that is on under a parent that is off counts as
    // hidden.
    static bool Shows(const SceneObject& object) { return object.IsActiveInHierarchy(); }
    // Gives the label of the active value text, or an empty string when none is up. Amounts come
    // out shortened: 2000 reads "@2a", while 10 reads "@10".
    static std::string ShownValue() {
        InGameItemValue* text = GameRoot::UISystem().GetActiveFloatingUI<InGameItemValue>();
        return text ? std::string(text->Object().GetInChildren<Label>()->Text()) : "";
    }

    Morvasta::OneTimeEventData catDay;
};

// AddFood reserves a dish, ServeCompFood stands it on the counter and GetFood claims it. A
// reserved dish counts in FoodStackCount at once, but HaveFood and GetFood see it only after it
// has been served.
TEST_F(CountersTest, ADishGoesFromReservedToStandingToClaimedToGone) {
    InGameRestaurantPassSection& counter = Counter();
    counter.AddFood(Dish(1, 10));
    counter.AddFood(Dish(1, 20));
    counter.AddFood(Dish(2, 30));
    counter.ServeCompFood(2, 30);
    EXPECT_EQ(counter.FoodStackCount(), 3);
    EXPECT_FALSE(counter.HaveFood(1));
    EXPECT_TRUE(counter.HaveFood(2));

    // The claim takes the dish off the count, from 3 to 2, and the second claim for machine 2
    // finds nothing standing.
    const auto claimed = counter.GetFood(2);
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->itemValue, BigInt(30));
    EXPECT_EQ(counter.FoodStackCount(), 2);
    EXPECT_FALSE(counter.GetFood(2));

    // The second reservation of machine 1 is the one worth 20.
    counter.ServeCompFood(1, 20);
    EXPECT_EQ(counter.GetFood(1)->itemValue, BigInt(20));
    // The dish worth 10 is still just reserved, so machine 1 has nothing to hand over until the
    // next call serves it. Dishes of one machine are therefore told apart by value, not by the
    // order of their reservation.
    EXPECT_FALSE(counter.GetFood(1));
    counter.ServeCompFood(1, 10);
    EXPECT_EQ(counter.GetFood(1)->itemValue, BigInt(10));
}

// Both dishes stand on the counter and the later one, worth 2000 and critical, is on show.
// Claiming with GetFood leaves the display alone; fetching with GetCompFood changes it.
TEST_F(CountersTest, TheCounterShowsTheNewestDishUntilItIsFetched) {
    InGameRestaurantPassSection& counter = Counter();
    SceneObject& icon = *counter.Object().FindChild("FoodSprite");
    SceneObject& mark = *counter.Object().FindChild("CriticalObj");
    counter.AddFood(Dish(1, 10));
    counter.AddFood(Dish(2, 2000, true));
    counter.ServeCompFood(1, 10);
    counter.ServeCompFood(2, 2000);
    EXPECT_TRUE(Shows(icon));
    EXPECT_TRUE(Shows(mark));
    EXPECT_EQ(ShownValue(), "@2a");

    counter.GetFood(2);
    EXPECT_TRUE(Shows(mark));  // claimed, and still standing there
    // The fetch uncovers the older dish, which is worth 10 and not critical, so the mark goes off
    // and the text changes while the icon has a dish left to show.
    counter.GetCompFood(2, 2000);
    EXPECT_FALSE(Shows(mark));
    EXPECT_EQ(ShownValue(), "@10");

    counter.GetFood(1);
    counter.GetCompFood(1, 10);
    EXPECT_FALSE(Shows(icon));
    EXPECT_EQ(ShownValue(), "");
}

TEST_F(CountersTest, ATipPaysOnceWhenTappedAndKeepsTheSpecialLook) {
    auto& tip = *Instantiate(R"(<include src="InGame/Tip"/>)").Get<Tip>();
    Step(3);
    // A tip of 0 does not bring the pile up, and tapping the empty pile pays nothing: the money
    // stays at 5.
    tip.AddPrice(0, false, false);
    EXPECT_FALSE(tip.Object().IsActive());
    SetMoney(5);
    tip.OnClick();
    EXPECT_EQ(Money(), BigInt(5));

    // The special look comes from the first tip and has to survive the plain one after it. The
    // pile then holds 30 + 12 = 42, and the tap brings the money from 5 to 47.
    tip.AddPrice(30, false, true);
    tip.AddPrice(12, false, false);
    EXPECT_TRUE(tip.isActive());
    EXPECT_TRUE(tip.Object().FindChild("Rig/SpecialTipObj")->IsActive());
    EXPECT_FALSE(tip.Object().FindChild("Rig/TipObj")->IsActive());
    tip.OnClick();
    EXPECT_EQ(Money(), BigInt(47));
    EXPECT_FALSE(tip.isActive());
    EXPECT_FALSE(tip.Object().IsActive());
}

// The event's count goes up by one for a tip above 0, whatever its size: one tip of 0 and three of
// 5 give 3, not 4 or 15.
TEST_F(CountersTest, OnlyRealTipsCountTowardsTheEventGoods) {
    auto& tip = *Instantiate(R"(<include src="InGame/TipMilk"/>)").Get<Tip>();
    Step(3);
    tip.SetEventTip();
    tip.AddPrice(0, false, false);
    for (int i = 0; i < 3; ++i) tip.AddPrice(5, false, false);
    EXPECT_EQ(tip.EventTipCount(), 3);
}

TEST_F(CountersTest, ABoughtDeskWaitsInItsBoxUntilTapped) {
    auto& desk = *Instantiate(kDesk).Get<InGameRestaurantDesk>();
    desk.SetOpend(false);
    desk.Init(1);
    // The layout has four `seat` objects but two `serve` places, which gives four seats and two
    // customers.
    EXPECT_EQ(desk.MaxCustomerCount, 2);
    EXPECT_EQ(desk.MaxSeat, 4);
    desk.onClick();  // not for sale yet
    EXPECT_FALSE(desk.IsOpend());

    desk.SetWaitOpend();
    EXPECT_TRUE(StepUntil([&] { return desk.Object().FindDescendant("Box", Search::ActiveOnly) != nullptr; }, 2));
    EXPECT_FALSE(desk.Object().FindChild("stool")->IsActive());
    // The tap opens the table within the call: the stool shows and the collider stops taking taps.
    // The box may take some frames more to disappear, so it is waited for below.
    desk.onClick();
    EXPECT_TRUE(desk.IsOpend());
    EXPECT_TRUE(desk.Object().FindChild("stool")->IsActive());
    EXPECT_FALSE(desk.Object().FindChild("box")->Get<BoxCollider>()->IsEnabled());
    EXPECT_TRUE(StepUntil([&] { return desk.Object().FindDescendant("Box", Search::ActiveOnly) == nullptr; }, 3));
}

// The layout's two `top` places coincide, so seats 0 and 1 use the pile at index 0. The 7 that
// came before the pile had loaded is kept and joins the later 5, which makes 12.
TEST_F(CountersTest, SeatsThatShareAPlaceShareOneTipPile) {
    auto& desk = *Instantiate(kDesk).Get<InGameRestaurantDesk>();
    desk.Init(0);
    desk.AddTip(0, 7, false, false);       // before the pile has come
    desk.ShowValueEffect(1, 2000, false);  // and before the seat's value text
    Step(3);
    EXPECT_EQ(ShownValue(), "@2a");
    ASSERT_EQ(desk.Tips().size(), 1u);
    desk.AddTip(1, 5, true, false);
    EXPECT_EQ(desk.GetActiveTipIdx(), 0);
    EXPECT_EQ(desk.GetActiveTip()->Value(), BigInt(12));
}

TEST_F(CountersTest, EveryCarTipGoesToTheEventPileWhenTheEventSaysSo) {
    auto& front = *Instantiate(R"(
<InGameRestaurantFront ValueEffectTrans="tip" OrderTrans="order" ReceiveTrans="receive" StaffTrans="staff"
                       ReceiveStaffTrans="hand">
  <Object id="tip" pos="4 0.45"/><Object id="order" pos="0 1"/><Object id="receive" pos="4 1"/>
  <Object id="staff" pos="0 -1"/><Object id="hand" pos="4 -1"/>
</InGameRestaurantFront>)")
                       .Get<InGameRestaurantFront>();
    front.Init();
    front.ShowValueEffect(2000);  // before its value text has come
    Step(3);
    EXPECT_EQ(ShownValue(), "@2a");
    front.AddTip(3, false, false);
    // The event's pile starts to load here, so it needs steps of its own before a tip can land on
    // it.
    front.SetTipEvent(true);
    Step(3);
    ASSERT_TRUE(front.EventTipPile);
    // At 100 the tip of 4 goes to the event's pile; at 0 the tip of 5 joins the earlier 3 on the
    // ordinary pile, which makes 8.
    Morvasta::Define::SetValue("event_cat_day_tip_time", 100);
    front.AddTip(4, false, false);
    Morvasta::Define::SetValue("event_cat_day_tip_time", 0);
    front.AddTip(5, false, false);
    EXPECT_EQ(front.EventTipPile->Value(), BigInt(4));
    EXPECT_EQ(front.GetActiveTip()->Value(), BigInt(8));
}

TEST_F(CountersTest, EventPilesPayTheEventsGoodsPerTipUntilTheEventWantsNoMore) {
    OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    InGameRestaurantDesk& desk = DeskOnACatDay();
    ASSERT_EQ(desk.EventTips().size(), 1u);
    Tip& pile = *desk.EventTips()[0];
    EXPECT_EQ(pile.Object().Name(), "TipEvent");

    Morvasta::Define::SetValue("event_cat_day_tip_time", 100);
    // Goods are paid by the number of tips and not by their price: three tips at 2 goods each give
    // 6. The tap also sets the pile's count back to 0.
    Morvasta::Define::SetValue("event_cat_day_tip_value", 2);
    for (int tip = 0; tip < 3; ++tip) desk.AddTip(0, 5, false, false);
    EXPECT_EQ(pile.EventTipCount(), 3);
    pile.OnClick();
    EXPECT_EQ(GameRoot::UserData().GetItemData(201)->ItemCount(), 6);
    EXPECT_EQ(pile.EventTipCount(), 0);

    // With every item the event can use collected, a tip on an event pile hides it, and it pays no goods.
    events.CurUserData->totalItemCount = 10;
    desk.AddTip(0, 5, false, false);
    EXPECT_FALSE(pile.Object().IsActive());
    pile.OnClick();
    EXPECT_EQ(GameRoot::UserData().GetItemData(201)->ItemCount(), 6);

    // The flag turning off while the event is still open keeps the piles; once it has closed they go.
    events.TipEvent = false;
    EXPECT_EQ(desk.EventTips().size(), 1u);
    // The flag is already off at this point, so it is raised and dropped again to give the table a
    // change to react to while the event is closed.
    events.IsOpened = false;
    events.TipEvent = true;
    events.TipEvent = false;
    EXPECT_TRUE(desk.EventTips().empty());
    events.CurEvent = nullptr;
}

// On a cat day a tip drawn for the event's pile goes to the table's own pile where the event's is missing (its load
// came back empty, or it is still on the way): it is never lost.
TEST_F(CountersTest, ACatDayTipWhoseEventPileIsMissingLandsOnTheTablesOwnPile) {
    OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    InGameRestaurantDesk& desk = DeskOnACatDay();
    ASSERT_EQ(desk.EventTips().size(), 1u);
    // Destroying the object empties the reference but keeps its entry in the list, so the table
    // still has one event pile by count and none to put a tip on.
    desk.EventTips()[0]->Object().Destroy();
    Step(1);
    ASSERT_FALSE(desk.EventTips()[0]);

    Morvasta::Define::SetValue("event_cat_day_tip_time", 100);
    desk.AddTip(0, 5, false, false);
    ASSERT_TRUE(desk.GetActiveTip());
    EXPECT_EQ(desk.GetActiveTip()->Value(), BigInt(5));
    events.CurEvent = nullptr;
}

}  // namespace
