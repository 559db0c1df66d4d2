/*
 * Writes times as text and reads them back, both by patterns that Tokens cuts into runs of one
 * letter and literal text. ToString formats the tokens one after another. For reading, a Reader
 * eats the text from the front, token by token, and gathers the fields; nothing is checked as a
 * whole until Result, which also refuses text that is left over. Parse tries a fixed list of
 * patterns in order, and ParseExact takes just one.
 */
#include <fmt/core.h>

#include <algorithm>
#include <ostream>
#include <span>
#include <vector>

#include "core/DateTime.h"
#include "core/Text.h"

namespace {

using Names = std::span<const std::string_view>;

constexpr std::string_view kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
constexpr std::string_view kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::string_view kHalvesOfDay[] = {"AM", "PM"};
// Both the length of a short name and the run length from which M and d mean names instead of
// numbers.
constexpr std::size_t kShortName = 3;
// A tick is a ten-millionth of a second, so seven decimals read as a whole number are a count of
// ticks.
constexpr std::size_t kFractionDigits = 7;
constexpr int kLastTwoDigitYear = 2049;

/// A run of one pattern letter, or (with no letter) text that stands for itself.
struct Token {
    char letter;
    std::string_view text;
};

// "yyyy-MM" becomes a run of four y, the text "-" and a run of two M. The tokens are views into
// the pattern, which must outlive them.
std::vector<Token> Tokens(std::string_view pattern) {
    std::vector<Token> tokens;
    while (!pattern.empty()) {
        const char first = pattern.front();
        std::size_t length = std::min(pattern.find_first_not_of(first), pattern.size());
        if (first == '\'') {
            // Without a closing quote the text runs to the end of the pattern, and the minimum
            // below keeps the two quotes from being counted past it.
            tokens.push_back({0, pattern.substr(1, pattern.find('\'', 1) - 1)});
            length = std::min(tokens.back().text.size() + 2, pattern.size());
        } else {
            tokens.push_back(
                {Text::Contains("yMdHhmsft", pattern.substr(0, 1)) ? first : '\0', pattern.substr(0, length)});
        }
        pattern.remove_prefix(length);
    }
    return tokens;
}

std::string Write(DateTime time, Token token) {
    const std::size_t width = token.text.size();
    const auto number = [width](int value) { return fmt::format("{:0{}}", value, width); };
    const auto name = [width](std::string_view full) {
        return std::string(width == kShortName ? full.substr(0, kShortName) : full);
    };
    switch (token.letter) {
        case 'y': return number(width <= 2 ? time.Year() % 100 : time.Year());
        case 'M': return width < kShortName ? number(time.Month()) : name(kMonths[time.Month() - 1]);
        case 'd': return width < kShortName ? number(time.Day()) : name(kWeekdays[time.DayOfWeek()]);
        case 'H': return number(time.Hour());
        // Hours 0 and 12 both give 12, and 13 gives (13 + 11) % 12 + 1 = 1.
        case 'h': return number((time.Hour() + 11) % 12 + 1);
        case 'm': return number(time.Minute());
        case 's': return number(time.Second());
        // The fraction is cut, not rounded: 1239999 ticks written with fff give 123.
        case 'f': return fmt::format("{:07}", time.Ticks() % TimeSpan::kTicksPerSecond).substr(0, width);
        case 't': return std::string(kHalvesOfDay[time.Hour() / 12]);
        default: return std::string(token.text);
    }
}

/// Collects the parts of a time from a text, token by token.
class Reader {
public:
    explicit Reader(std::string_view text) : rest(text) {}

    // Stops at the first token that does not fit, with the text before it already eaten and its
    // fields set.
    bool Read(std::string_view pattern) {
        return std::ranges::all_of(Tokens(pattern), [this](Token token) { return Read(token); });
    }

    /// Reads the first of the patterns that fits here.
    bool ReadAny(std::initializer_list<std::string_view> patterns) {
        for (const std::string_view pattern : patterns) {
            // The attempt runs on a copy, so a pattern that fails halfway leaves this reader as it
            // was.
            Reader attempt = *this;
            if (!attempt.Read(pattern)) continue;
            *this = attempt;
            return true;
        }
        return false;
    }

    void ReadOptionalFraction() {
        // The digit is looked for before the point is eaten, so a point with no digit after it
        // stays in the text and makes Result fail.
        if (rest.size() > 1 && Text::IsDigit(rest[1]) && Skip(".")) ReadFraction(1, rest.size());
    }

    bool ReadOptionalZone() {
        // GMT is quoted because its M would otherwise be taken for a month.
        if (ReadAny({"Z", "' GMT'", "' UTC'"})) return true;
        Skip(" ");
        const int sign = Skip("+") ? 1 : Skip("-") ? -1 : 0;
        // No zone at all is fine; the one failure is a sign without an hour after it.
        if (sign == 0) return true;
        int hours = 0;
        int minutes = 0;
        if (!ReadNumber(hours, 1, 2)) return false;
        Skip(":");
        // The minutes may be missing, so the result is ignored: "+05:30" and "+0530" give 330
        // minutes, "+05" gives 300.
        ReadNumber(minutes, 2, 2);
        offset = TimeSpan::FromMinutes(sign * (hours * 60 + minutes));
        return true;
    }

    std::optional<DateTime> Result() const {
        const bool morningPastNoon = halfOfDay == 1 && hour > 12;
        // 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 3 + 12 = 15.
        const int fullHour = halfOfDay == 0 ? hour : hour % 12 + 12 * (halfOfDay - 1);
        // The hour is checked as it was written, because the remainder above would turn 25 PM into
        // a valid 13. The constructor below throws, so bad fields must be caught here.
        if (!rest.empty() || morningPastNoon || !DateTime::Exists(year, month, day, hour, minute, second)) return {};
        const DateTime time(year, month, day, fullHour, minute, second);
        if (weekday != 0 && weekday != time.DayOfWeek() + 1) return {};
        // An offset says how far the written time is ahead of UTC, so 12:00+02:00 becomes 10:00.
        // The weekday was compared before this, with the date as written.
        return time + fraction - offset;
    }

private:
    bool Read(Token token) {
        const std::size_t width = token.text.size();
        switch (token.letter) {
            case 'y': return ReadYear(width);
            // The width is the least number of digits: M takes one or two, MM needs both.
            case 'M': return width < kShortName ? ReadNumber(month, width, 2) : ReadName(month, kMonths, width);
            case 'd': return width < kShortName ? ReadNumber(day, width, 2) : ReadName(weekday, kWeekdays, width);
            case 'H': return ReadNumber(hour, width, 2);
            // A 12-hour clock counts as morning until tt says otherwise, so 12:30 read with "h:mm"
            // alone is half past midnight. The maximum keeps a PM that was read before the hour.
            case 'h': halfOfDay = std::max(halfOfDay, 1); return ReadNumber(hour, width, 2) && hour <= 12;
            case 'm': return ReadNumber(minute, width, 2);
            case 's': return ReadNumber(second, width, 2);
            case 'f': return ReadFraction(width, width);
            case 't': return ReadName(halfOfDay, kHalvesOfDay, width);
            default: return Skip(token.text);
        }
    }

    bool Skip(std::string_view text) {
        if (!Text::EqualsIgnoringCase(rest.substr(0, text.size()), text)) return false;
        rest.remove_prefix(text.size());
        return true;
    }

    std::string_view TakeDigits(std::size_t most) {
        const std::string_view digits = rest.substr(0, std::min(rest.find_first_not_of("0123456789"), most));
        rest.remove_prefix(digits.size());
        return digits;
    }

    // Eats the digits and overwrites the part even when there are too few of them.
    bool ReadNumber(int& part, std::size_t fewest, std::size_t most) {
        const std::string_view digits = TakeDigits(most);
        part = Text::ParseInt(digits).value_or(0);
        return digits.size() >= fewest;
    }

    bool ReadYear(std::size_t width) {
        // Takes exactly the width in digits, so yyyy refuses "24" and leaves it for a later
        // pattern with yy.
        if (!ReadNumber(year, width, width)) return false;
        // 49 becomes 2049 and 50 becomes 1950.
        if (width <= 2) year += year + 2000 <= kLastTwoDigitYear ? 2000 : 1900;
        return true;
    }

    bool ReadFraction(std::size_t fewest, std::size_t most) {
        std::string digits(TakeDigits(most));
        if (digits.size() < fewest) return false;
        // Padding on the right gives the digits their place value: "5" becomes 5000000 ticks, half
        // a second. Digits after the seventh are dropped.
        digits.resize(kFractionDigits, '0');
        fraction = TimeSpan(*Text::ParseInt(digits));
        return true;
    }

    bool ReadName(int& part, Names names, std::size_t width) {
        const auto found = std::ranges::find_if(
            names, [&](std::string_view name) { return Skip(width == kShortName ? name.substr(0, width) : name); });
        part = static_cast<int>(found - names.begin()) + 1;
        return found != names.end();
    }

    std::string_view rest;
    // Fields that the pattern lacks keep these values, so "yyyy-MM" gives the first of the month
    // at midnight.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    /// Counted from 1; 0 when the text does not say.
    int weekday = 0, halfOfDay = 0;
    TimeSpan fraction;
    TimeSpan offset;
};

}  // namespace

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    for (const Token token : Tokens(pattern)) text += Write(*this, token);
    return text;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    Reader reader(text);
    return reader.Read(pattern) ? reader.Result() : std::nullopt;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // Single spaces are all that the patterns below have to allow for. The reader keeps a view of
    // this string, which must live as long as it does.
    const std::string spaced = Text::Join(Text::Words(Text::Replace(text, ",", " ")), " ");
    Reader reader(spaced);
    reader.ReadAny({"dddd ", "ddd "});
    // M/d/yyyy stands before M/d/yy, which would take the 20 of 2024 as the year and leave 24
    // over.
    if (!reader.ReadAny({"yyyy-M-d", "yyyy/M/d", "yyyy.M.d", "M/d/yyyy", "M-d-yyyy", "M.d.yyyy", "M/d/yy",
                         "MMMM d yyyy", "MMM d yyyy", "d MMMM yyyy", "d MMM yyyy"})) {
        return std::nullopt;
    }
    // The longer forms come first, since " H:m" would also fit a time with seconds and leave them
    // unread.
    if (reader.ReadAny({" H:m:s", " H:m", "TH:m:s", "TH:m", " H tt"})) {
        reader.ReadOptionalFraction();
        reader.ReadAny({" tt", "tt"});
        if (!reader.ReadOptionalZone()) return std::nullopt;
    }
    return reader.Result();
}

std::ostream& operator<<(std::ostream& out, DateTime time) {
    return out << time.ToString("yyyy-MM-dd HH:mm:ss.fff");
}
