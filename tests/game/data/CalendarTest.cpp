#include "game/data/Calendar.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "game/data/Tables.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "support/EngineTest.h"

namespace {

using namespace Morvasta;

constexpr const char* kHeader =
    "@monday,@cycle_days,@day,@days,@idx,@idx_step,@start,@end,idx,name,start_date,end_date\n";

/// A sale table of no rows of its own, whose calendar a test writes.
class CalendarTest : public EngineTest {
protected:
    CalendarTest() { WriteContent("tables/SpecialSaleInfo.csv", "idx,name,start_date,end_date\n"); }

    struct Run {
        int idx;
        std::string start, end;
        bool operator==(const Run&) const = default;
    };
    friend std::ostream& operator<<(std::ostream& out, const Run& run) {
        return out << run.idx << " " << run.start << " " << run.end;
    }

    /// The sale rows that the tables make for a clock.
    std::vector<Run> RunsAt(DateTime now) {
        tables.emplace(Engine::Get().ContentDir(), now);
        const TableLookup::Rows rows = tables->GetTable<SpecialSaleInfo>().DataList();
        std::vector<Run> runs;
        for (const auto& row : std::span(static_cast<const SpecialSaleInfoData*>(rows.first), rows.count)) {
            runs.push_back({row.idx, row.start_date, row.end_date});
        }
        return runs;
    }

    std::optional<Tables> tables;
};

TEST_F(CalendarTest, ARunKeepsItsIdxFromDayToDayAndAFixedOneIsTheCurrentOrNext) {
    WriteContent("calendar/SpecialSaleInfo.csv", std::string(kHeader) +
                                                     "2026-01-05,28,4,4,1,0,start_date,end_date,0,special,,\n"
                                                     "2026-01-05,28,18,5,100,1,start_date,end_date,0,plain,,\n");
    const std::vector<Run> inside = RunsAt({2026, 3, 8, 12});
    // The special one runs now, from its Friday; it is listed among the others by its date.
    const auto special = std::ranges::find(inside, 1, &Run::idx);
    ASSERT_NE(special, inside.end());
    EXPECT_EQ(*special, (Run{1, "2026-03-06 00:00:00", "2026-03-10 00:00:00"}));
    EXPECT_TRUE(std::ranges::is_sorted(inside, {}, &Run::start));
    // The plain run of the same cycle is the third from the Monday: 100 + 2.
    EXPECT_NE(std::ranges::find(inside, Run{102, "2026-03-20 00:00:00", "2026-03-25 00:00:00"}), inside.end());

    // A day later, and after the special one has ended: the plain runs keep their numbers, the special one moves on.
    const std::vector<Run> after = RunsAt({2026, 3, 10, 0, 0, 1});
    EXPECT_EQ(*std::ranges::find(after, 1, &Run::idx), (Run{1, "2026-04-03 00:00:00", "2026-04-07 00:00:00"}));
    EXPECT_NE(std::ranges::find(after, Run{102, "2026-03-20 00:00:00", "2026-03-25 00:00:00"}), after.end());

    // The plain runs reach a year back and two ahead.
    const DateTime now{2026, 3, 8};
    const auto first = DateTime::ParseExact(after.front().end, DateTime::kSortable);
    const auto last = DateTime::ParseExact(after.back().start, DateTime::kSortable);
    EXPECT_GT(*first, now.AddDays(-Calendar::kDaysBefore));
    EXPECT_LT(first->AddDays(-28), now.AddDays(-Calendar::kDaysBefore));
    EXPECT_LE(*last, now.AddDays(Calendar::kDaysAfter + 1));
    EXPECT_GT(last->AddDays(28), now.AddDays(Calendar::kDaysAfter));
}

TEST_F(CalendarTest, TheTablesOwnRowsComeFirst) {
    WriteContent("tables/SpecialSaleInfo.csv",
                 "idx,name,start_date,end_date\n7,own,2030-01-01 00:00:00,2030-01-05 00:00:00\n");
    WriteContent("calendar/SpecialSaleInfo.csv",
                 std::string(kHeader) + "2026-01-05,7,0,2,1,0,start_date,end_date,0,weekly,,\n");
    const std::vector<Run> runs = RunsAt({2026, 3, 4});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].idx, 7);
    EXPECT_EQ(runs[1], (Run{1, "2026-03-09 00:00:00", "2026-03-11 00:00:00"}));
}

TEST_F(CalendarTest, UndatedRowsFollowTheirEventsIdxInTheColumnTheyName) {
    WriteContent("tables/OneTimeEventAttendance.csv", "event_idx,day,reward_count\n");
    WriteContent("calendar/OneTimeEventAttendance.csv",
                 "@monday,@cycle_days,@day,@days,@idx,@idx_step,@start,@end,@key,event_idx,day,reward_count\n"
                 "2026-01-05,42,0,10,1,2,,,event_idx,0,1,10\n"
                 "2026-01-05,42,0,10,1,2,,,event_idx,0,2,20\n"
                 "2026-01-05,42,21,10,2,2,,,event_idx,0,1,30\n");
    const Tables made(Engine::Get().ContentDir(), DateTime{2026, 3, 4});
    const auto reward = [&made](int event, int day) {
        const auto* row = made.GetTable<OneTimeEventAttendance>().GetData(PairKey{event, day});
        return row ? static_cast<const OneTimeEventAttendanceData*>(row)->reward_count : -1;
    };
    // 2026-03-04 is in the second cycle: its first event is 3, its second 4.
    EXPECT_EQ(reward(3, 2), 20);
    EXPECT_EQ(reward(4, 1), 30);
    EXPECT_EQ(reward(4, 2), -1);
    EXPECT_EQ(reward(1, 1), 10);
    // The pack lacks the table's other columns; the rows themselves are sound.
    EXPECT_FALSE(std::ranges::any_of(made.Problems(), [](const std::string& problem) {
        return problem.find("calendar/OneTimeEventAttendance.csv:") != std::string::npos;
    }));
}

TEST_F(CalendarTest, ARowMadeOnceFollowsTheCurrentOrNextRunOfItsEventUnderThatRunsIdx) {
    WriteContent("tables/StaffSkin.csv", "idx,name,unlock_type,unlock_value,start_date,end_date\n");
    WriteContent("calendar/StaffSkin.csv",
                 "@monday,@cycle_days,@day,@days,@idx,@idx_step,@start,@end,@key,@once,idx,name,unlock_type,"
                 "unlock_value,start_date,end_date\n"
                 "2026-01-05,42,0,10,1,2,start_date,end_date,unlock_value,1,40,skin,4,0,,\n");
    const auto skin = [](const Tables& made) {
        return static_cast<const StaffSkinData*>(made.GetTable<StaffSkin>().GetData(40));
    };
    // In the second cycle's run (event 3), then after it, the next one (event 5): one row each time, the skin's own
    // idx.
    for (const auto& [now, event, start] : {std::tuple{DateTime{2026, 2, 20}, 3, "2026-02-16 00:00:00"},
                                            std::tuple{DateTime{2026, 2, 27}, 5, "2026-03-30 00:00:00"}}) {
        const Tables made(Engine::Get().ContentDir(), now);
        ASSERT_TRUE(skin(made));
        EXPECT_EQ(made.GetTable<StaffSkin>().DataList().count, 1u);
        EXPECT_EQ(skin(made)->unlock_value, event);
        EXPECT_EQ(skin(made)->start_date, start);
    }
}

TEST_F(CalendarTest, AMistakeInASheetIsReportedWithItsLine) {
    struct Case {
        const char* row;
        const char* problem;
    };
    const Case cases[] = {
        {"2026-01-06,28,0,4,1,0,start_date,end_date,0,a,,", "is not a Monday"},
        {"2026-01-05,28,26,4,1,0,start_date,end_date,0,a,,", "longer than what is left of its cycle"},
        {"2026-01-05,0,0,4,1,0,start_date,end_date,0,a,,", "@cycle_days must be"},
        {"2026-01-05,28,0,4,1,0,begin,end_date,0,a,,", "must be the table's"},
        {"2026-01-05,28,0,4,1,0,start_date,,0,a,,", "both named or both left empty"},
    };
    for (const Case& c : cases) {
        WriteContent("calendar/SpecialSaleInfo.csv", std::string(kHeader) + c.row + "\n");
        const Tables made(Engine::Get().ContentDir(), DateTime{2026, 3, 4});
        // The pack lacks the other tables and columns; only the problem of the row counts here.
        std::vector<std::string> found;
        std::ranges::copy_if(made.Problems(), std::back_inserter(found), [](const std::string& problem) {
            return problem.find("calendar/SpecialSaleInfo.csv:2:") != std::string::npos;
        });
        ASSERT_EQ(found.size(), 1u) << c.row << "\n" << testing::PrintToString(found);
        EXPECT_THAT(found[0], testing::HasSubstr(c.problem));
    }
}

/// Whether the tables are made for `clock` within a few seconds, in a process of their own: around a clock near the
/// end of time, the cycles could run on until memory is gone.
bool MadeInTime(const std::filesystem::path& content, DateTime clock) {
    const pid_t child = fork();
    if (child == 0) {
        const Tables made(content, clock);
        _exit(0);
    }
    int status = 0;
    for (auto waited = std::chrono::milliseconds(0); waited < std::chrono::seconds(10);
         waited += std::chrono::milliseconds(50)) {
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return false;
}

TEST_F(CalendarTest, AClockPastWhatTheCalendarCanCountIsNamed) {
    WriteContent("calendar/SpecialSaleInfo.csv",
                 std::string(kHeader) + "2026-01-05,28,18,5,100,1,start_date,end_date,0,plain,,\n");
    const struct {
        DateTime clock;
        bool counted;
    } cases[] = {
        {Calendar::LastClock(), true},
        {Calendar::LastClock().AddSeconds(1), false},
        {{9998, 6, 1}, false},
        {DateTime::MaxValue(), false},
    };
    for (const auto& [clock, counted] : cases) {
        SCOPED_TRACE(clock.ToString());
        ASSERT_TRUE(MadeInTime(Engine::Get().ContentDir(), clock));
        const Tables made(Engine::Get().ContentDir(), clock, "The time page's date");
        const bool named = std::ranges::any_of(made.Problems(), [&](const std::string& problem) {
            return problem.starts_with("The time page's date says " + clock.ToString() + ", which is later than");
        });
        EXPECT_EQ(named, !counted) << testing::PrintToString(made.Problems());
        EXPECT_EQ(made.GetTable<SpecialSaleInfo>().DataList().count > 0, counted);
    }
}

}  // namespace
