#include "game/events/SpecialEventSystem.h"

#include <gtest/gtest.h>

#include "game/events/FestivalSystem.h"
#include "support/SaveTest.h"

namespace {

using Type = Config::E_SPECIAL_EVENT;

/// Festival 1 keeps the table's dates and exchanges for three days; festival 2 runs seven days from the player's
/// first sight and overlaps the first.
class SpecialEventSystemTest : public SaveTest {
protected:
    SpecialEventSystemTest() {
        WriteTable("SpecialEvent_Info",
                   "event_type,idx,start_date,end_date,duration_sec,minigame_idx,exchange_period\n"
                   "1,1,2026-03-01 00:00:00,2026-03-11 00:00:00,-1,0,3\n"
                   "1,2,2026-03-09 00:00:00,2026-03-12 00:00:00,604800,0,0\n");
    }

    static SpecialEventSystem& Events() { return GameRoot::SpecialEventSystem(); }
    static FestivalSystem& Festival() { return GameRoot::FestivalSystem(); }
    static void At(const char* when) { SetNow(*DateTime::Parse(when)); }
    static void Tick(const char* when) {
        At(when);
        Events().UpdateOneSeconds();
        Festival().UpdateOneSeconds();
    }
};

TEST_F(SpecialEventSystemTest, EachFestivalRunsInThePlayersWindowAndTheFirstOpenHoldsTheType) {
    At("2026-03-04 12:00:00");
    Events().Init();
    int added = 0;
    Events().ActiveEvents.added.Add(Events(), [&added](int, int) { ++added; });
    struct Moment {
        const char* at;
        int active, exchange;
    };
    const Moment moments[] = {
        {"2026-03-05 12:00:00", 1, 0},
        // The second opens under the first, which holds the festival until it ends.
        {"2026-03-10 12:00:00", 1, 0},
        // The first ends and hands over within one tick, as it comes first; its goods exchange for three days.
        {"2026-03-11 00:00:00", 2, 1},
        {"2026-03-13 23:59:59", 2, 1},
        // Seven days from its first sight, past its table end.
        {"2026-03-17 11:59:59", 2, 0},
        {"2026-03-17 12:00:01", 0, 0},
    };
    for (const Moment& moment : moments) {
        Tick(moment.at);
        EXPECT_EQ(Events().GetActiveEventIdx(Type::FESTIVAL), moment.active) << moment.at;
        EXPECT_EQ(Events().GetExchangeEventIdx(Type::FESTIVAL), moment.exchange) << moment.at;
    }
    EXPECT_EQ(added, 1);  // festival 2's entry; festival 1's came with Init
    EXPECT_EQ(Events().GetEventEndDate(Type::FESTIVAL, 2), *DateTime::Parse("2026-03-17 12:00:00"));
    EXPECT_EQ(Events().GetEventRemainTime(Type::FESTIVAL, 2), 0);
    EXPECT_EQ(Events().GetEventExchangeDate(Type::FESTIVAL, 1), *DateTime::Parse("2026-03-14 00:00:00"));
    EXPECT_EQ(Events().GetEventExchangeDate(Type::FESTIVAL, 2), Events().GetEventEndDate(Type::FESTIVAL, 2));
    EXPECT_EQ(User().SpecialEventDatas.size(), 2u);
}

TEST_F(SpecialEventSystemTest, ADurationsEndGuessedBeforeTheFirstSightGivesWayToThePlayersOwn) {
    At("2026-03-05 12:00:00");
    Events().Init();
    EXPECT_EQ(Events().GetEventEndDate(Type::FESTIVAL, 2), *DateTime::Parse("2026-03-16 00:00:00"));
    Tick("2026-03-10 06:00:00");
    EXPECT_EQ(Events().GetEventEndDate(Type::FESTIVAL, 2), *DateTime::Parse("2026-03-17 06:00:00"));
    EXPECT_EQ(Events().GetEventStartDate(1, 2), *DateTime::Parse("2026-03-10 06:00:00"));
}

TEST_F(SpecialEventSystemTest, APlayerWhoNeverSawAFestivalGetsNoExchangeNorRecord) {
    At("2026-03-12 12:00:00");
    Events().Init();
    EXPECT_EQ(Events().GetExchangeEventIdx(Type::FESTIVAL), 0);
    EXPECT_EQ(Events().GetActiveEventIdx(Type::FESTIVAL), 0);
    EXPECT_TRUE(User().SpecialEventDatas.empty());
    EXPECT_FALSE(Festival().IsOpen());
}

TEST_F(SpecialEventSystemTest, TheFestivalsAttendanceCountsEachDailyResetSinceTheFirstDay) {
    At("2026-03-05 08:59:00");
    Events().Init();
    Festival().Init();
    const auto record = Festival().GetUserData(1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->AttendanceCount, 1);
    Tick("2026-03-05 09:00:00");
    EXPECT_EQ(record->AttendanceCount, 2);
    Tick("2026-03-08 10:00:00");
    EXPECT_EQ(record->AttendanceCount, 5);

    // Started again, a record is a fresh one.
    record->SetAttendance_Basic(1);
    Festival().CreateFestivalData(1);
    const auto fresh = Festival().GetUserData(1);
    ASSERT_NE(fresh, record);
    EXPECT_EQ(fresh->AttendanceReward_Basic.Count(), 0);
    EXPECT_EQ(fresh->AttendanceCount, 1);
    EXPECT_EQ(User().FestivalDatas.size(), 1u);
}

TEST_F(SpecialEventSystemTest, AReloadedRecordReplacesTheEndGuessedBeforeIt) {
    At("2026-03-05 12:00:00");
    Events().Init();
    EXPECT_EQ(Events().GetEventEndDate(Type::FESTIVAL, 2), *DateTime::Parse("2026-03-16 00:00:00"));
    // The player saw festival 2 on another device; the reloaded save brings that record.
    auto record = std::make_shared<SpecialEventSaveData>();
    record->Idx = 2;
    record->EventType = static_cast<int>(Type::FESTIVAL);
    record->StartDate = *DateTime::Parse("2026-03-09 08:00:00");
    User().SpecialEventDatas.push_back(record);
    Events().Init();
    EXPECT_EQ(Events().GetEventEndDate(Type::FESTIVAL, 2), *DateTime::Parse("2026-03-16 08:00:00"));
}

}  // namespace
