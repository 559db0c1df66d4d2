/*
 * Checks the calendar type's counting, its arithmetic at the calendar's ends, and its text forms.
 * `ParseExact` holds a text strictly to one pattern, while `Parse` accepts many usual forms; both
 * return nothing for what they refuse.
 */
#include "core/DateTime.h"

#include "support/Testing.h"

namespace {

TEST(DateTime, CountsTicksFromTheYearOne) {
    EXPECT_EQ(DateTime(1, 1, 1), DateTime());
    // A tick is 100 nanoseconds: 719,162 days of 86,400 seconds, times 10,000,000.
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3'155'378'975'999'999'999);
    // Days of the week count from Sunday as 0, so this Thursday is 4.
    EXPECT_EQ(DateTime(2024, 2, 29).DayOfWeek(), 4);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_THROW(DateTime(2025, 2, 29), std::out_of_range);
}

TEST(DateTime, ArithmeticStaysInsideTheCalendar) {
    // A day that the new month lacks becomes its last one: 31 January goes to 29 February, and the
    // hour stays.
    EXPECT_EQ(DateTime(2024, 1, 31, 9).AddMonths(1), DateTime(2024, 2, 29, 9));
    EXPECT_EQ(DateTime(2024, 1, 1).AddMonths(-1), DateTime(2023, 12, 1));
    // Going past either end stops there and doesn't throw, unlike building an impossible date.
    EXPECT_EQ(DateTime().AddDays(-1), DateTime());
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(1e30), DateTime::MaxValue());

    const TimeSpan span = DateTime(2024, 1, 1) - DateTime(2024, 1, 2, 3, 4, 5);
    // Each part of a negative span carries the sign, so that they add up: -1 day, -3 hours, -4
    // minutes, -5 seconds.
    EXPECT_EQ(std::tuple(span.Days(), span.Hours(), span.Minutes(), span.Seconds()), std::tuple(-1, -3, -4, -5));
}

TEST(DateTime, PatternsWriteAndReadBack) {
    const DateTime time(2026, 3, 8, 0, 5, 9);
    const std::pair<std::string_view, const char*> cases[] = {{DateTime::kSortable, "2026-03-08 00:05:09"},
                                                              {DateTime::kEnUs, "3/8/2026 12:05:09 AM"},
                                                              {DateTime::kHttp, "Sun, 08 Mar 2026 00:05:09 GMT"},
                                                              {"dd.M.yyyy HH.mm.ss", "08.3.2026 00.05.09"},
                                                              {"yyMMddHHmmss.fff", "260308000509.000"}};
    for (const auto& [pattern, text] : cases) {
        EXPECT_EQ(time.ToString(pattern), text);
        EXPECT_EQ(DateTime::ParseExact(text, pattern), time) << text;
    }
    // The pattern wants two digits for month and day.
    EXPECT_FALSE(DateTime::ParseExact("2026-3-8 00:05:09", DateTime::kSortable));
    // The weekday is checked against the date, which was a Sunday.
    EXPECT_FALSE(DateTime::ParseExact("Mon, 08 Mar 2026 00:05:09 GMT", DateTime::kHttp));
}

TEST(DateTime, ReadsTheUsualEnUsForms) {
    for (const char* text :
         {"2026-03-08 15:00:00", " 2026/3/8  15:00 ", "3/8/2026 3:00:00 PM", "03/08/26 3:00pm", "March 8, 2026 3 PM",
          "Sun, 08 Mar 2026 15:00:00 GMT", "2026-03-08T15:00:00.000Z", "2026-03-09T00:00:00+09:00"}) {
        // An offset is turned into UTC: midnight on the 9th at +09:00 is 15:00 on the 8th.
        EXPECT_EQ(DateTime::Parse(text), DateTime(2026, 3, 8, 15)) << text;
    }
    EXPECT_EQ(DateTime::Parse("2026.03.08"), DateTime(2026, 3, 8));
    // Slashed dates put the month first, so 13/1/2026 has no reading. Hours end at 23, and one
    // above 12 can't go with AM.
    for (const char* text :
         {"", "-1", "soon", "13/1/2026", "2026-02-30", "2026-03-08 24:00", "2026-03-08 15:00 AM", "2026-03-08 x"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

}  // namespace
