/*
 * Checks rules that actors in the restaurant follow: how large a tip is, which driving state a car
 * takes from its heading, and which dish a customer orders. The tip and car rules are plain
 * functions of their arguments. The choice of dish also depends on the hit rate held by the main
 * food system, so that test sets the rate before it draws.
 */
#include "game/frame/GameRoot.h"
#include "game/progression/MainFoodSystem.h"
#include "game/restaurant/customers/CarCustomer.h"
#include "game/restaurant/customers/Customer.h"
#include "support/EngineTest.h"

#include <set>

namespace {

using ActorRulesTest = EngineTest;

TEST(TipTest, QuickDishesTipMoreAndEachFactorTruncatesInTurn) {
    struct Case {
        const char* what;
        int price;
        float production;
        int tipPercent;
        float buff;
        std::vector<int> unique;
        std::optional<int> critical;
        int expected;
    };
    // The floor case in numbers: 1 / (90 + 10) x 100 is 1 percent, 1 x 1 x 1 / 100 truncates to 0
    // and is raised to 1, and a later factor of 0.5 cuts it to 0 again. A buff of 0 leaves the tip
    // as it is.
    const Case cases[] = {
        // 1 / (2 + 10) × 100 = 8.33, so 8 percent of the tip ability's share.
        {"plain", 1000, 2, 50, 0, {}, std::nullopt, 1000 * 50 * 8 / 100},
        {"a slow dish", 1000, 40, 50, 0, {}, std::nullopt, 1000 * 50 * 2 / 100},
        {"the floor of 1 comes first", 1, 90, 1, 0, {}, std::nullopt, 1},
        {"a factor below 100 percent can then take it to 0", 1, 90, 1, 0.5f, {}, std::nullopt, 0},
        {"the tip buff", 1000, 2, 50, 1.5f, {}, std::nullopt, 4000 * 150 / 100},
        // With no cooking time, 10 percent.
        {"two unique levels multiply twice", 100, 0, 100, 0, {150, 120}, std::nullopt, 1000 * 150 / 100 * 120 / 100},
        {"critical", 100, 0, 100, 0, {}, 300, 3000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            ProjectUtility::CalculateTip(BigInt(c.price), c.production, c.tipPercent, c.buff, c.unique, c.critical),
            BigInt(c.expected))
            << c.what;
    }
}

TEST(CarTest, ItsLookFollowsItsExactHeading) {
    struct Case {
        float angle;
        const char* current;
        const char* expected;
    };
    // The state matters as well as the angle: -2 turns a car in Right to TurnRight but not one in
    // Top. A heading of -90.05 still counts as -90, while -95 is already a turn.
    const Case cases[] = {
        {0, "Top", "Right"},
        {180, "Right", "Left"},
        {179, "TurnRightBottom", "Left"},
        {-2, "Right", "TurnRight"},
        {-2, "Top", ""},
        {-90, "TurnRight", "Top"},
        {-90.05f, "Right", "Top"},
        {-95, "Top", "TurnRightBottom"},
        {-95, "TurnRight", "TurnRightBottom"},
        {-95, "Right", ""},
        {-45, "TurnRight", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CarCustomer::DrivingState(c.angle, c.current), c.expected) << c.angle << " from " << c.current;
    }
}

TEST_F(ActorRulesTest, TheFeaturedDishIsOrderedWhenItMustBeEvenIfTheLimitLeftItOut) {
    GameRoot::MainFoodSystem().hit_menu_rate = 0;
    // Without a featured dish every candidate may come up.
    std::set<int> seen;
    // Enough draws that missing one of three dishes by chance is practically ruled out.
    for (int i = 0; i < 200; ++i) {
        // A fresh list each time, since ChooseMenu can append to the one it is given. It returns
        // an index into that list, not a dish.
        std::vector<int> menus{1, 2, 3};
        seen.insert(menus[Customer::ChooseMenu(menus, 0)]);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // With one candidate the featured dish is always ordered, appended when the limit dropped it.
    std::vector<int> one{2};
    // This holds at a rate of 0: the rate matters when there are several candidates.
    EXPECT_EQ(one[Customer::ChooseMenu(one, 3)], 3);
    EXPECT_EQ(one, (std::vector<int>{2, 3}));
    // Below the hit rate it is never drawn among several.
    for (int i = 0; i < 100; ++i) {
        std::vector<int> menus{1, 2, 3};
        EXPECT_NE(menus[Customer::ChooseMenu(menus, 2)], 2);
    }
    // At 100 the featured dish wins each draw, so one is enough.
    GameRoot::MainFoodSystem().hit_menu_rate = 100;
    std::vector<int> menus{1, 2, 3};
    EXPECT_EQ(menus[Customer::ChooseMenu(menus, 2)], 2);
}

}  // namespace
