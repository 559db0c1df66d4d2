/*
 * Checks two lookups for unique customers: the ability a level gives, read from a table row, and
 * the tile path, worked out from the index.
 */
#include <utility>

#include "game/guests/UniqueCustomers.h"
#include "game/progression/ProgressionTest.h"

namespace {

class UniqueCustomersTest : public ProgressionTest {
protected:
    UniqueCustomersTest() {
        // The four pairs belong to levels 1 to 4. The row's max_level of 2 does not limit the
        // lookup, as levels 3 and 4 still return their pairs.
        WriteTable("Customer_Info",
                   "idx,name,order,ability_type,ability_value,ability_type_2,ability_value_2,ability_type_3,"
                   "ability_value_3,ability_type_4,ability_value_4,max_level\n"
                   "8992001,n,1,1,150,1,120,3,0,4,50,2\n");
    }
};

TEST_F(UniqueCustomersTest, EachLevelGivesItsOwnPairAndOtherLevelsNothing) {
    const struct {
        // Level 3 keeps its type with a value of 0, unlike levels outside 1 to 4, which give 0 for
        // both.
        int level;
        std::pair<int, int> ability;
    } cases[] = {{0, {0, 0}}, {1, {1, 150}}, {2, {1, 120}}, {3, {3, 0}}, {4, {4, 50}}, {5, {0, 0}}, {-1, {0, 0}}};
    for (const auto& c : cases) {
        EXPECT_EQ(ProjectUtility::GetUniqueCustomerAbility(8992001, c.level), c.ability) << c.level;
    }
    EXPECT_EQ(ProjectUtility::GetUniqueCustomerAbility(1234, 1), std::pair(0, 0));
}

TEST_F(UniqueCustomersTest, TilesGoBySeasonOrByTheRangeOfTheIndex) {
    const struct {
        int idx;
        const char* tile;
    } cases[] = {{10001, "10000"},     {9001, "9000"},       {1, "9991001"},      {7991003, "8992001"},
                 {9991000, "8992001"}, {9992001, "9991001"}, {9991001, "9991001"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ProjectUtility::GetUniqueCustomerTileNum(c.idx), std::string("UI/Tile/Tile_EventEnter_") + c.tile);
    }
}

}  // namespace
