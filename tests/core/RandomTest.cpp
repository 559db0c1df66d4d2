/*
 * Checks the bounds of random ranges and the weighted picker, which lays its items end to end on a
 * line and picks by position. Fixed positions make most checks exact; only the last test draws at
 * random.
 */
#include "core/Random.h"

#include <set>

#include "core/RandomPicker.h"
#include "support/Testing.h"

namespace {

RandomPicker<char> PickerOfABC() {
    RandomPicker<char> picker;
    // Only the first three entries count: a repeated item and weights of zero or less are ignored.
    // A reaches to 1, B to 3 and C to 4.
    for (const auto& [item, weight] : {std::pair('A', 1.f), {'B', 2}, {'C', 1}, {'A', 50}, {'X', 0}, {'Y', -1}}) {
        picker.Add(item, weight);
    }
    return picker;
}

TEST(Random, IntegerRangesLeaveOutTheirEnd) {
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw) seen.insert(Random::Range(-1, 2));
    EXPECT_EQ(seen, std::set({-1, 0, 1}));
    EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST(RandomPicker, ABoundaryBelongsToTheEarlierItem) {
    RandomPicker<char> picker = PickerOfABC();
    EXPECT_EQ(picker.ITEMCOUNT(), 3);
    std::string picks;
    for (const float position : {-2.f, 0.f, 1.f, 1.5f, 3.f, 3.5f, 4.f, 9.f}) picks += picker.GetRandomPick(position);
    EXPECT_EQ(picks, "AAABBCCC");
}

TEST(RandomPicker, ANewItemTakesThePlaceOfARemovedOne) {
    RandomPicker<char> picker = PickerOfABC();
    picker.Remove('B');
    EXPECT_EQ(picker.TOTAL(), 2);
    EXPECT_EQ(picker.GetRandomPick(1.5f), 'C');
    picker.Add('D', 1);
    EXPECT_EQ(picker.GetRandomPick(1.5f), 'D');
}

TEST(RandomPicker, DrawsByWeightUntilEmpty) {
    RandomPicker<char> picker = PickerOfABC();
    int heavy = 0;
    for (int draw = 0; draw < 2000; ++draw) heavy += picker.GetRandomPick() == 'B';
    // B has 2 of the total 4, so half of the draws; 80 is over three standard deviations.
    EXPECT_NEAR(heavy, 1000, 80);

    for (int draw = 0; draw < 3; ++draw) picker.Remove(picker.GetRandomPick());
    EXPECT_EQ(picker.ITEMCOUNT(), 0);
    EXPECT_EQ(picker.GetRandomPick(), '\0');
}

}  // namespace
