/*
 * Checks the buff list itself: how entries are added, refreshed, queried, timed out and removed.
 * Tests add entries directly through AddBuff, so values can be traced from the call to the query
 * without any source table. An entry is told apart by type, source, target and index, and its last
 * two arguments give its seconds and whether they are play time or wall-clock time. Queries
 * combine the matching entries in different ways, some adding, some multiplying and one taking the
 * newest.
 */
#include "game/progression/BuffSystem.h"
#include "game/progression/ProgressionTest.h"

namespace {

using BuffType = BuffSystem::BuffType;
using BuffTarget = BuffSystem::BuffTarget;

class BuffSystemTest : public ProgressionTest {
protected:
    static ::BuffSystem& Buffs() { return GameRoot::BuffSystem(); }
    // Zero seconds makes an entry that does not run out, so these tests need no clock.
    static void AddEndless(BuffType type, int source, float value, BuffTarget target, int index = -1) {
        Buffs().AddBuff(type, source, value, target, index, 0, false);
    }
};

TEST_F(BuffSystemTest, AnEntryIsAddedOnceAndARefreshMovesOnlyItsEnd) {
    // The second call matches the first in all but the value, so it adds nothing and the value
    // stays at 0.5.
    AddEndless(BuffType::StaffObjectValue, BuffSystem::Costume, 0.5f, BuffTarget::AllStaff, 3);
    AddEndless(BuffType::StaffObjectValue, BuffSystem::Costume, 0.9f, BuffTarget::AllStaff, 3);
    ASSERT_EQ(Buffs().BuffList().Count(), 1);
    EXPECT_FLOAT_EQ(Buffs().BuffList()[0]->Value, 0.5f);

    Buffs().AddBuff(BuffType::Boost, BuffSystem::Treat, 2, BuffTarget::SlotGroupAll, 202, 60, true);
    SetClock(10);
    // Refreshed at second 10 with 30 more, the end moves to second 40. The remaining play time of
    // 60 and the value of 2 stay as first given.
    Buffs().AddBuff(BuffType::Boost, BuffSystem::Treat, 5, BuffTarget::SlotGroupAll, 202, 30, true);
    const auto& treat = Buffs().BuffList()[1];
    EXPECT_EQ(treat->EndTime, kStart.AddSeconds(40));
    EXPECT_EQ(treat->RemainTime.Value(), 60);
    EXPECT_FLOAT_EQ(treat->Value, 2);
}

TEST_F(BuffSystemTest, PercentTypesAreDividedAndMovedToTheirOwnTarget) {
    // A move speed of 20 is stored as 0.2 and aimed at all staff, although the call named the
    // player's own staff. The critical ratio keeps both its number and its target, and so does a
    // type the system does not know.
    AddEndless(BuffType::AllStaffMoveSpeed, BuffSystem::Costume, 20, BuffTarget::MyStaff, 7);
    AddEndless(BuffType::MyStaffCriticalRatio, BuffSystem::Costume, 20, BuffTarget::MyStaff, 7);
    AddEndless(static_cast<BuffType>(777), BuffSystem::Pet, 20, BuffTarget::Pet, 7);
    const auto& list = Buffs().BuffList();
    EXPECT_FLOAT_EQ(list[0]->Value, 0.2f);
    EXPECT_EQ(list[0]->TargetType, BuffTarget::AllStaff);
    EXPECT_FLOAT_EQ(list[1]->Value, 20);
    EXPECT_EQ(list[1]->TargetType, BuffTarget::MyStaff);
    EXPECT_FLOAT_EQ(list[2]->Value, 20);
    EXPECT_EQ(list[2]->TargetType, BuffTarget::Pet);
}

TEST_F(BuffSystemTest, QueriesFoldTheirEntries) {
    // With no entries the result depends on the query: those that give a plain sum return 0, those
    // used as a factor return 1.
    EXPECT_FLOAT_EQ(Buffs().GetBuffValue(BuffType::DoubleStaffObjectValue, BuffTarget::AllStaff), 0);
    EXPECT_FLOAT_EQ(Buffs().GetBuffValue(BuffSystem::Costume, BuffType::DoubleStaffObjectValue, BuffTarget::AllStaff),
                    1);
    EXPECT_FLOAT_EQ(Buffs().GetValueByBuffType(BuffType::Boost, 0, true), 0);
    EXPECT_FLOAT_EQ(Buffs().GetValueForAllStaff(false, false), 1);

    AddEndless(BuffType::TotalValueMultifly, BuffSystem::Badge, 0.5f, BuffTarget::SlotGroupAll);
    AddEndless(BuffType::TotalValueMultifly, BuffSystem::Helper, 0.2f, BuffTarget::SlotGroupAll);
    AddEndless(BuffType::Boost, BuffSystem::Boost, 2, BuffTarget::SlotGroupAll);
    AddEndless(BuffType::Boost, BuffSystem::Treat, 1.5f, BuffTarget::SlotGroupAll, 3);
    AddEndless(BuffType::StaffObjectValue, BuffSystem::Costume, 0.5f, BuffTarget::AllStaff, 1);
    AddEndless(BuffType::StaffObjectValue, BuffSystem::Costume, 0.3f, BuffTarget::AllStaff, 2);
    // The newest revenue multiplier wins; it does not add up.
    EXPECT_FLOAT_EQ(Buffs().GetBuffValue(BuffType::TotalValueMultifly, BuffTarget::SlotGroupAll), 1.2f);
    // Boosts multiply: 2 x 1.5 = 3. The tip value takes only the entry of the boost source and
    // leaves the treat out, hence 2.
    EXPECT_FLOAT_EQ(Buffs().GetValue(BuffType::Boost, BuffTarget::SlotGroupAll), 3);
    EXPECT_FLOAT_EQ(Buffs().GetValueForTip(), 2);
    EXPECT_FLOAT_EQ(Buffs().GetValueByBuffType(BuffType::Boost, 0, true), 3);
    // The newest revenue multiplier, 1 + 0.2, times the summed staff values, 1 + 0.5 + 0.3.
    EXPECT_FLOAT_EQ(Buffs().GetValueForAllStaff(false, false), 1.2f * 1.8f);
    // The treat carries index 3 but targets all slot groups, so slot 1 gets it too; the revenue
    // multiplier is not part of this value.
    EXPECT_FLOAT_EQ(Buffs().GetValueForSlotIdx(1), 3);

    AddEndless(BuffType::StageUpgradePrice, BuffSystem::Helper, 10, BuffTarget::None, 5);
    EXPECT_EQ(Buffs().GetStageUpgradeValueType(), (std::array{false, true, false}));
}

TEST_F(BuffSystemTest, SpeedQueriesAddTheSourcesOfTheirStaff) {
    AddEndless(BuffType::CasierMoveSpeed, BuffSystem::Costume, 10, BuffTarget::Cashier, 1);
    AddEndless(BuffType::AllStaffMoveSpeed, BuffSystem::Pet, 20, BuffTarget::AllStaff, 2);
    AddEndless(BuffType::MyStaffMoveSpeed, BuffSystem::Costume, 30, BuffTarget::MyStaff, 1);
    AddEndless(BuffType::MyStaffProductSpeed, BuffSystem::Pet, 40, BuffTarget::MyStaff, 2);
    // The cashier gets its own 0.1, the 0.2 for all staff and the 0.3 for the player's own staff.
    // The chef asked for with the first flag off gets only the 0.2.
    EXPECT_FLOAT_EQ(Buffs().GetValueForStaffSpeed(Config::StaffType::Cashier, true, false), 0.6f);
    EXPECT_FLOAT_EQ(Buffs().GetValueForStaffSpeed(Config::StaffType::Chef, false, true), 0.2f);
    // Production time is a factor starting at one, so 40 percent gives 1.4, and without the first
    // flag it stays at 1.
    EXPECT_FLOAT_EQ(Buffs().GetValueForStaffProductionTime(Config::StaffType::Chef, true, false), 1.4f);
    EXPECT_FLOAT_EQ(Buffs().GetValueForStaffProductionTime(Config::StaffType::Chef, false, false), 1);
}

TEST_F(BuffSystemTest, TimedEntriesEndAtTheFirstTickPastTheirTime) {
    // The last argument picks the clock: the treat counts its seconds down tick by tick, while the
    // pet's entry compares the time with its end.
    Buffs().AddBuff(BuffType::Boost, BuffSystem::Treat, 2, BuffTarget::SlotGroupAll, 1, 3, true);
    Buffs().AddBuff(BuffType::Boost, BuffSystem::Pet, 3, BuffTarget::SlotGroupAll, 2, 5, false);
    Tick(3);
    // After three ticks the treat has no seconds left but is still listed; it goes at the next
    // tick.
    EXPECT_EQ(Buffs().BuffList().Count(), 2);
    Tick(1);  // the play-time entry of 3 s goes at the fourth tick
    ASSERT_EQ(Buffs().BuffList().Count(), 1);
    Tick(1);  // the wall-clock one still counts at its end time
    // Only the pet's 3 is left; with the treat still in the list the product would be 6.
    EXPECT_FLOAT_EQ(Buffs().GetValue(BuffType::Boost, BuffTarget::SlotGroupAll), 3);
    Tick(1);
    EXPECT_TRUE(Buffs().BuffList().IsEmpty());
}

TEST_F(BuffSystemTest, PlayTimeStandsStillOutsideTheRestaurant) {
    Buffs().AddBuff(BuffType::Boost, BuffSystem::Treat, 2, BuffTarget::SlotGroupAll, 1, 3, true);
    Enter(GameType::DailyAdventure);
    // Ten ticks would be more than enough to end the three seconds, but the adventure does not
    // count as play time.
    Tick(10);
    EXPECT_EQ(Buffs().BuffList()[0]->RemainTime.Value(), 3);
    // The event mode does count, so the fourth tick here removes the entry just as in the main
    // mode.
    Enter(GameType::Event);
    Tick(4);
    EXPECT_TRUE(Buffs().BuffList().IsEmpty());
}

TEST_F(BuffSystemTest, RemovalsMatchSourceAndIndex) {
    AddEndless(BuffType::StaffObjectValue, BuffSystem::Pet, 1, BuffTarget::AllStaff, 4);
    AddEndless(BuffType::ProductSpeed, BuffSystem::Pet, 1, BuffTarget::SlotGroup, 4);
    AddEndless(BuffType::ProductSpeed, BuffSystem::Pet, 1, BuffTarget::SlotGroup, 5);
    // Two entries share this source and index, and this call takes out just one of them, so
    // HasBuff still finds the other.
    Buffs().RemoveBuff(BuffSystem::Pet, 4);
    EXPECT_EQ(Buffs().BuffList().Count(), 2);
    EXPECT_TRUE(Buffs().HasBuff(BuffSystem::Pet, 4));
    Buffs().RemoveBuffFind(BuffSystem::Pet, 4);
    EXPECT_FALSE(Buffs().HasBuff(BuffSystem::Pet, 4));
    // The entry with index 5 has the same source but is left untouched by both removals.
    EXPECT_TRUE(Buffs().HasBuff(BuffType::ProductSpeed, BuffTarget::SlotGroup));
}

}  // namespace
