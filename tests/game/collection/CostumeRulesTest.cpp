/*
 * Checks the upgrade curve of costumes, the total buff of the worn ones and the colour key of a
 * grade. The curve is built from the CostumeUpgrade table in a step of its own, so each change of
 * the table is followed by CalculateUpgradeTable before anything is looked up. The buff tests then
 * dress the save with costumes whose values come from that curve.
 */
#include <memory>

#include "game/collection/CostumeRules.h"
#include "support/SaveTest.h"

namespace {

using Morvasta::CostumeUpgradeExtention;

class CostumeRulesTest : public SaveTest {
protected:
    CostumeRulesTest() {
        WriteTable("CostumeUpgrade",
                   "grade,max_level,value,value_add,upgrade_cost,upgrade_cost_add\n"
                   "3,3,100,10,50,5\n"
                   "10,5,500,0,10,0\n"
                   "11,5,500,0,10,0\n");
        CostumeUpgradeExtention::CalculateUpgradeTable();
    }
    /// Owns and wears a costume.
    static void Wear(int id, int grade, int level) {
        // The worn list holds the costume's own Idx, not its CostumeIdx, so two costumes of the
        // same kind can be worn side by side.
        auto costume = std::make_shared<CostumeData>();
        costume->Idx = id;
        costume->CostumeIdx = 1;
        costume->CostumeGrade = grade;
        costume->CostumeLevel = level;
        User().CostumeData.Add(costume);
        User().EquipCostumes.Add(id);
    }
};

TEST_F(CostumeRulesTest, TheCurveGrowsByLevelAndStopsAtTheGradesLast) {
    // From the row of grade 3, level 3 gives 100 + 2 * 10 = 120 for 50 + 2 * 5 = 60. Level 5 is
    // past max_level 3 and gets the entry of level 3, while level 0 below gets none.
    const struct { int level, buff, price; } cases[] = {{1, 100, 50}, {2, 110, 55}, {3, 120, 60}, {5, 120, 60}};
    for (const auto& [level, buff, price] : cases) {
        const auto entry = CostumeUpgradeExtention::GetUpgradeData(3, level);
        ASSERT_TRUE(entry) << level;
        EXPECT_EQ(entry->BuffValue, buff) << level;
        EXPECT_EQ(entry->UpgradePrice, price) << level;
    }
    EXPECT_FALSE(CostumeUpgradeExtention::GetUpgradeData(3, 0));
    EXPECT_FALSE(CostumeUpgradeExtention::GetUpgradeData(4, 1)) << "a grade without a row";

    // Built again from a changed table, nothing of the old one stays.
    WriteTable("CostumeUpgrade", "grade,max_level,value,value_add,upgrade_cost,upgrade_cost_add\n4,1,7,0,1,0\n");
    CostumeUpgradeExtention::CalculateUpgradeTable();
    EXPECT_FALSE(CostumeUpgradeExtention::GetUpgradeData(3, 1));
    EXPECT_EQ(CostumeUpgradeExtention::GetUpgradeData(4, 1)->BuffValue, 7);
}

TEST_F(CostumeRulesTest, TheTopGradeCountsTwiceAndALostCostumeNotAtAll) {
    // Grade 11 has value 500 and no growth, so 1000 is that value twice.
    Wear(1, 11, 1);
    EXPECT_EQ(ProjectUtility::GetCostumeBuffValue(true), 1000);
    // Grade 10 counts once, 1000 + 500; id 99 has no costume behind it and adds nothing.
    Wear(2, 10, 1);
    User().EquipCostumes.Add(99);  // worn, but no longer owned
    EXPECT_EQ(ProjectUtility::GetCostumeBuffValue(true), 1500);
    // With false the pets' total joins the sum: 1500 + 30.
    User().petTotalValueProperty = 30;
    EXPECT_EQ(ProjectUtility::GetCostumeBuffValue(false), 1530);
}

TEST_F(CostumeRulesTest, AGradesColourIsThatOfItsNamedGrade) {
    // A grade between two named ones takes the colour of its family, so 5 and 6 share one key, as
    // do 11 and 12.
    const std::pair<int, const char*> cases[] = {
        {0, "CostumeBg_Common"},    {3, "CostumeBg_Rare"},       {5, "CostumeBg_Epic"},    {6, "CostumeBg_Epic"},
        {8, "CostumeBg_Legendary"}, {10, "CostumeBg_Legendary"}, {11, "CostumeBg_Mystic"}, {12, "CostumeBg_Mystic"}};
    for (const auto& [grade, key] : cases) EXPECT_EQ(ProjectUtility::GetCostumeGradeColor(grade), key) << grade;
}

}  // namespace
