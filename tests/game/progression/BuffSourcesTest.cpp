/*
 * Checks which entries the buff list gets from the boost, costumes, rapid cats and pets, and that
 * the list follows these sources after it is built. The fixture writes one small table per source;
 * tests put records into the user data before or after Start, whose last step, Create, builds the
 * list. Entries are then counted by source, and queries confirm that the table values arrived.
 */
#include "game/progression/AbilitySystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/ProgressionTest.h"
#include "game/shop/InAppPurchaseManager.h"

namespace {

using BuffType = BuffSystem::BuffType;
using BuffTarget = BuffSystem::BuffTarget;

class BuffSourcesTest : public ProgressionTest {
protected:
    // Most values differ between rows, so a query result points back to the row it came from. The
    // two pet skills differ only in their skill type, which alone decides whether they count.
    BuffSourcesTest() {
        WriteTable("RapidCat", "idx,ability_type,ability_value\n1,502,10\n2,503,20\n3,504,5\n4,505,7\n5,501,50\n");
        WriteTable("CostumeInfo",
                   "idx,parts,special_ability1_type,special_ability1_value,special_ability2_type,"
                   "special_ability2_value,special_ability3_type,special_ability3_value,special_ability4_type,"
                   "special_ability4_value\n"
                   "10,1,402,20,403,5,305,3,101,0\n20,2,401,10,403,4,305,2,204,9\n");
        WriteTable("PetInfo", "idx,skill_idx\n7,70\n8,80\n");
        WriteTable("PetSkill", "idx,skill_type,buff_type,buff_value,buff_tatget\n70,1,401,15,4\n80,2,401,15,4\n");
        Enter(GameType::Main);
        SetNow(kStart);
    }
    static ::BuffSystem& Buffs() { return GameRoot::BuffSystem(); }
    // Counts entries by where they come from, whatever their type, target or index.
    static int CountOf(int source) {
        return static_cast<int>(
            std::ranges::count_if(Buffs().BuffList(), [source](const auto& b) { return b->BuffIdx == source; }));
    }
    static void Start() {
        GameRoot::AbilitySystem().Init();
        GameRoot::BoostSystem().Init();
        Buffs().Create();
    }
};

TEST_F(BuffSourcesTest, TheBoostEntryStandsForARunningBoostOrTheBoughtDouble) {
    Start();
    EXPECT_EQ(CountOf(BuffSystem::Boost), 0);
    User().BuyInappIds.Add(Morvasta::InAppPurchaseManager::MultiRevenue_productID);
    GameRoot::BoostSystem().UpdateMultiRevenue();
    GameRoot::BoostSystem().UpdateBoostValue();
    // The purchase alone is enough for the entry, worth 2. The ad then raises the tip value to 4
    // through this same entry, so the count stays at one.
    ASSERT_EQ(CountOf(BuffSystem::Boost), 1);
    EXPECT_FLOAT_EQ(Buffs().GetValueForTip(), 2);
    GameRoot::BoostSystem().AddEndTime(0);
    EXPECT_FLOAT_EQ(Buffs().GetValueForTip(), 4);
    EXPECT_EQ(CountOf(BuffSystem::Boost), 1);
}

TEST_F(BuffSourcesTest, CostumesAddTheSpecialAbilitiesOfTheirGrade) {
    // The grade decides how many of the four abilities count: grade 3 yields one entry, grade 11
    // all four. Wearing both gives 1 + 4 = 5, and taking off the first leaves 4.
    User().CostumeData.Add(std::make_shared<CostumeData>(CostumeData{.Idx = 1, .CostumeIdx = 10, .CostumeGrade = 3}));
    User().CostumeData.Add(std::make_shared<CostumeData>(CostumeData{.Idx = 2, .CostumeIdx = 20, .CostumeGrade = 11}));
    User().EquipCostumes.Add(1);
    Start();
    EXPECT_EQ(CountOf(BuffSystem::Costume), 1);
    User().EquipCostumes.Add(2);
    EXPECT_EQ(CountOf(BuffSystem::Costume), 5);
    // The 9 is the fourth ability of costume 20, so the high grade really reached the last column.
    EXPECT_FLOAT_EQ(Buffs().GetBuffValue(BuffType::TipCritical, BuffTarget::None), 9);
    User().EquipCostumes.Remove(1);
    EXPECT_EQ(CountOf(BuffSystem::Costume), 4);
    EXPECT_FLOAT_EQ(Buffs().GetValueForStaffSpeed(Config::StaffType::Chef, true, false), 0);
}

TEST_F(BuffSourcesTest, RapidCatsTakeOneRowEachAndASpecialOneTakesFive) {
    auto& staffs = User().userEventData->EventStaffs;
    for (int i = 0; i < 3; ++i) staffs.Add(std::make_shared<EventStaffData>());
    Start();
    EXPECT_EQ(CountOf(BuffSystem::RapidCat), 3);
    auto special = std::make_shared<EventStaffData>();
    special->IsSpecialRapid = true;
    staffs.Add(special);
    // Three plain cats and the special one make five entries, not eight: each of the five table
    // rows is in the list once.
    EXPECT_EQ(CountOf(BuffSystem::RapidCat), 5);
    // The row with 50 percent gives 1 + 0.5, since a query by source starts from one.
    EXPECT_FLOAT_EQ(Buffs().GetBuffValue(BuffSystem::RapidCat, BuffType::RapidDoubleObjectValue, BuffTarget::RapidCat),
                    1.5f);
}

TEST_F(BuffSourcesTest, OnlyPassivePetSkillsAndNoHelperCountAtOnce) {
    User().PetData.Add(std::make_shared<PetData>(7, 0, 1));
    User().PetData.Add(std::make_shared<PetData>(8, 0, 1));
    User().EquipPets.Add(7);
    User().EquipPets.Add(8);
    int helperEnds = 0;
    // Registered before Start because building the list without a helper already reports the
    // helper's end, once.
    Buffs().helperEndCB.Add(GameRoot::Lifetime(), [&helperEnds] { ++helperEnds; });
    Start();
    EXPECT_EQ(CountOf(BuffSystem::Pet), 1);
    // Pet 7 leads to skill 70, of type 1, whose 15 percent make 1.15. Pet 8 leads to skill 80, of
    // type 2, and adds no entry.
    EXPECT_FLOAT_EQ(Buffs().GetValueForStaffProductionTime(Config::StaffType::Chef, true, false), 1.15f);
    EXPECT_EQ(helperEnds, 1);
    User().EquipPets.Remove(7);
    EXPECT_EQ(CountOf(BuffSystem::Pet), 0);
    // The customer speed entry is there even though the user owns no ability, and removing a pet
    // leaves it alone.
    EXPECT_EQ(CountOf(BuffSystem::AbilityCustomerSpeed), 1);
}

TEST_F(BuffSourcesTest, TheAdventureHoldsOnlyCostumesAndTheBoost) {
    User().PetData.Add(std::make_shared<PetData>(7, 0, 1));
    User().EquipPets.Add(7);
    User().userEventData->EventStaffs.Add(std::make_shared<EventStaffData>());
    Enter(GameType::DailyAdventure);
    Start();
    // The equipped pet and the cat are both present in the user data, yet neither enters the list
    // in this mode.
    EXPECT_TRUE(Buffs().BuffList().IsEmpty());
    // A later mode change starts over, and nothing of the old run lingers.
    Enter(GameType::Main);
    // Create can run again on a used system: it reads the sources anew for the current mode,
    // giving one entry for the pet and one for the cat.
    Buffs().Create();
    EXPECT_EQ(CountOf(BuffSystem::Pet), 1);
    EXPECT_EQ(CountOf(BuffSystem::RapidCat), 1);
}

}  // namespace
