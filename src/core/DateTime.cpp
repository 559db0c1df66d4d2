/*
 * Converts between tick counts and calendar fields, using the day arithmetic of std::chrono. A
 * date becomes ticks by way of the days since 1 January of the year 1, and the getters go back
 * through DayAt. Sums and differences end in the constructor that clamps, while the one that takes
 * calendar fields throws.
 */
#include "core/DateTime.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "core/Numbers.h"

namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;

constexpr std::int64_t TicksAt(chrono::sys_days day) {
    return (day - kFirstDay).count() * TimeSpan::kTicksPerDay;
}

constexpr std::int64_t kMaxTicks = TicksAt(chrono::year(kLastYear + 1) / 1 / 1) - 1;

// The division rounds towards zero, which finds the right day because a DateTime's ticks are never
// negative.
chrono::sys_days DayAt(std::int64_t ticks) {
    return kFirstDay + chrono::days(ticks / TimeSpan::kTicksPerDay);
}

bool Within(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

TimeSpan TimeSpan::FromUnits(double count, std::int64_t ticksPerUnit) {
    return TimeSpan(ToInt64(Round(count * static_cast<double>(ticksPerUnit))));
}

double TimeSpan::InUnits(std::int64_t ticksPerUnit) const {
    return static_cast<double>(ticks) / static_cast<double>(ticksPerUnit);
}

DateTime::DateTime(std::int64_t ticks) : ticks(Clamp(ticks, 0, kMaxTicks)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    // Without this check chrono would roll a surplus day over: 30 February 2023 would become 2
    // March.
    if (!Exists(year, month, day, hour, minute, second)) {
        throw std::out_of_range(fmt::format("No such time: {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
    }
    ticks = TicksAt(chrono::year(year) / month / day) + hour * TimeSpan::kTicksPerHour +
            minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond;
}

bool DateTime::Exists(int year, int month, int day, int hour, int minute, int second) {
    // The month is checked before DaysInMonth is asked about it, since a month 13 has no last day.
    return Within(year, 1, kLastYear) && Within(month, 1, 12) && Within(day, 1, DaysInMonth(year, month)) &&
           Within(hour, 0, 23) && Within(minute, 0, 59) && Within(second, 0, 59);
}

DateTime DateTime::MaxValue() {
    return DateTime(kMaxTicks);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // The bound is applied before the multiplication, which could otherwise overflow.
    constexpr std::int64_t kLongest = kMaxTicks / TimeSpan::kTicksPerSecond;
    return UnixEpoch() + TimeSpan(Clamp(seconds, -kLongest, kLongest) * TimeSpan::kTicksPerSecond);
}

int DateTime::DaysInMonth(int year, int month) {
    return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

int DateTime::Year() const {
    return static_cast<int>(chrono::year_month_day(DayAt(ticks)).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(DayAt(ticks)).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(DayAt(ticks)).day()));
}

int DateTime::DayOfWeek() const {
    return static_cast<int>(chrono::weekday(DayAt(ticks)).c_encoding());
}

DateTime DateTime::AddMonths(int months) const {
    // Counting months from zero lets a division split them again: January 2024 less one month is
    // 2024 * 12 + 0 - 1 = 24287, which gives year 2023 and month 11 + 1 = 12.
    const int sinceYearZero = Year() * 12 + Month() - 1 + months;
    const int year = sinceYearZero / 12;
    const int month = sinceYearZero % 12 + 1;
    if (!Within(year, 1, kLastYear)) return months < 0 ? MinValue() : MaxValue();
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

DateTime DateTime::operator+(TimeSpan span) const {
    // With both operands within kMaxTicks of zero, the sum fits in 64 bits before the constructor
    // clamps it.
    return DateTime(ticks + Clamp(span.Ticks(), -kMaxTicks, kMaxTicks));
}

DateTime DateTime::operator-(TimeSpan span) const {
    return DateTime(ticks - Clamp(span.Ticks(), -kMaxTicks, kMaxTicks));
}
