#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

/// A length of time, in ticks of 100 nanoseconds.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks(ticks) {}
    static TimeSpan FromDays(double days) { return FromUnits(days, kTicksPerDay); }
    static TimeSpan FromHours(double hours) { return FromUnits(hours, kTicksPerHour); }
    static TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, kTicksPerMinute); }
    static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, kTicksPerSecond); }
    static TimeSpan FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, kTicksPerMillisecond); }

    constexpr std::int64_t Ticks() const { return ticks; }

    // The parts of "days, hours:minutes:seconds"; none is positive in a negative span.
    int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    int Hours() const { return static_cast<int>(ticks % kTicksPerDay / kTicksPerHour); }
    int Minutes() const { return static_cast<int>(ticks % kTicksPerHour / kTicksPerMinute); }
    int Seconds() const { return static_cast<int>(ticks % kTicksPerMinute / kTicksPerSecond); }
    int Milliseconds() const { return static_cast<int>(ticks % kTicksPerSecond / kTicksPerMillisecond); }

    // The whole span in one unit.
    double TotalDays() const { return InUnits(kTicksPerDay); }
    double TotalHours() const { return InUnits(kTicksPerHour); }
    double TotalMinutes() const { return InUnits(kTicksPerMinute); }
    double TotalSeconds() const { return InUnits(kTicksPerSecond); }
    double TotalMilliseconds() const { return InUnits(kTicksPerMillisecond); }

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    auto operator<=>(const TimeSpan&) const = default;

private:
    static TimeSpan FromUnits(double count, std::int64_t ticksPerUnit);
    double InUnits(std::int64_t ticksPerUnit) const;

    std::int64_t ticks = 0;
};

/// A calendar time without a zone, in ticks since the start of the year 1. The default is that start, which stands for
/// "never". Arithmetic stops at the ends of the years 1 to 9999.
class DateTime {
public:
    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks);
    /// Throws for a date or a time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static constexpr DateTime MinValue() { return {}; }
    static DateTime MaxValue();
    static DateTime UnixEpoch() { return {1970, 1, 1}; }
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static int DaysInMonth(int year, int month);
    static bool Exists(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    std::int64_t Ticks() const { return ticks; }
    std::int64_t ToUnixSeconds() const { return (*this - UnixEpoch()).Ticks() / TimeSpan::kTicksPerSecond; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    /// Sunday is 0 and Saturday 6.
    int DayOfWeek() const;
    int DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }
    /// The midnight that began this day.
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::kTicksPerDay); }

    /// A day that the new month lacks becomes its last.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(12 * years); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    auto operator<=>(const DateTime&) const = default;

    // A pattern is made of yyyy yy MMMM MMM MM M dddd ddd dd d HH H hh h mm m ss s fff tt, of 'quoted text' and of
    // other characters, which stand for themselves. Names are English.
    static constexpr std::string_view kSortable = "yyyy-MM-dd HH:mm:ss";
    static constexpr std::string_view kEnUs = "M/d/yyyy h:mm:ss tt";
    static constexpr std::string_view kHttp = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";
    std::string ToString(std::string_view pattern = kSortable) const;
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);
    /// Reads the usual en-US ways to write a date: year or month first, a month's name, with or without a time or
    /// AM and PM. A time that names its offset is converted to UTC.
    static std::optional<DateTime> Parse(std::string_view text);

    friend std::ostream& operator<<(std::ostream& out, DateTime time);

private:
    std::int64_t ticks = 0;
};
