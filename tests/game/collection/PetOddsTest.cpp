/*
 * Checks how a part of a total is written as a percentage with one decimal.
 */
#include <gtest/gtest.h>

#include "game/collection/ui/PetPopups.h"

namespace {

TEST(PetOddsTest, ASharesTenthsOfAPercentRoundHalvesToEven) {
    struct Case {
        int part, total;
        const char* shown;
    };
    // 1 of 16 is 6.25 and 3 of 16 is 18.75, both exact ties, which go to the even tenth: 6.2 and
    // 18.8. A total of 0 gives 0.0% instead of a division.
    for (const Case& c : {Case{1, 16, "6.2%"}, Case{3, 16, "18.8%"}, Case{16, 16, "100.0%"}, Case{0, 16, "0.0%"},
                          Case{1, 3, "33.3%"}, Case{5, 0, "0.0%"}}) {
        EXPECT_EQ(PopupPetPercentageInfo::Share(c.part, c.total), c.shown) << c.part << " of " << c.total;
    }
}

}  // namespace
