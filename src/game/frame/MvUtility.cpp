/*
 * Formats money, durations and sizes as text, and helps with screen positions, random picks,
 * colours and clock values. The money texts share MoneyText and differ in the number of decimals;
 * the time texts hand one another the cases they do not format themselves. Conversions between
 * Unix and local time go by the device's own offset.
 */
#include "game/frame/MvUtility.h"

#include <charconv>
#include <cmath>
#include <numeric>

#include "core/Format.h"
#include "core/Random.h"
#include "core/Text.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace Morvasta::MvUtility {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

constexpr std::string_view NumberChar = "abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kDigitsPerUnit = 3;

/// The letters for 1000 to the given power. Past "ZZ" there are none, and the exponent is written instead.
std::string MoneyUnit(std::size_t power) {
    // Powers start at 1, as MoneyText deals with 0 itself: 1 is "a", 26 "z", 27 "aa" and 702 "zz".
    // Each further run of 676 pairs turns one more letter into a capital, so 703 is "Aa" and 1379
    // "AA"; 2055 is past the end and gives "e6165".
    constexpr std::size_t kLetters = NumberChar.size();
    constexpr std::size_t kPairs = kLetters * kLetters;
    if (power <= kLetters) return {NumberChar[power - 1]};

    const std::size_t index = power - kLetters - 1;
    const std::size_t capitals = index / kPairs;
    const std::string pair{NumberChar[index % kPairs / kLetters], NumberChar[index % kLetters]};
    if (capitals > pair.size()) return "e" + std::to_string(power * kDigitsPerUnit);
    return Text::ToUpper(pair.substr(0, capitals)) + pair.substr(capitals);
}

std::string MoneyText(const BigInt& amount, std::size_t maxDecimals) {
    if (amount.Sign() < 0) return "-" + MoneyText(-amount, maxDecimals);
    const std::string digits = amount.ToString();
    // 1234567 has seven digits, so the power is 2, one digit leads, and two decimals give "1.23b".
    // Digits are cut, not rounded: 1999 becomes "1.99a".
    const std::size_t power = (digits.size() - 1) / kDigitsPerUnit;
    if (power == 0) return digits;

    const std::size_t lead = digits.size() - power * kDigitsPerUnit;
    std::string decimals = digits.substr(lead, maxDecimals);
    while (decimals.ends_with('0')) decimals.pop_back();
    return digits.substr(0, lead) + (decimals.empty() ? "" : ".") + decimals + MoneyUnit(power);
}

}  // namespace

std::string CalculateMoneyToString(const BigInt& amount) {
    return MoneyText(amount, 2);
}

std::string CalculateMoneyToShortString(const BigInt& amount) {
    return MoneyText(amount, 1);
}

// Uses a single unit when the time is a whole number of it: 7200 gives "2H" and 0 gives "0M".
// Other times fall through, so 5400 becomes "1H 30M".
std::string GetTimeStringFormattingShort(int seconds) {
    if (seconds >= kDay && seconds % kDay == 0) return Format("{0}D", seconds / kDay);
    if (seconds >= kHour && seconds < kDay && seconds % kHour == 0) return Format("{0}H", seconds / kHour);
    if (seconds < kHour && seconds % kMinute == 0) return Format("{0}M", seconds % kHour / kMinute);
    return GetTimeStringFormattingTwoDigit(seconds);
}

std::string GetTimeStringFormattingTwoDigit(int seconds) {
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    if (seconds >= kDay) return Format("{0}D {1}H", span.Days(), span.Hours());
    if (seconds >= kHour) return Format("{0}H {1}M", span.Hours(), span.Minutes());
    return Format("{0}M {1}S", span.Minutes(), span.Seconds());
}

std::string GetTimeStringFormattingLong(int seconds) {
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    if (seconds >= kDay)
        return Format("{0}D {1}H {2}M {3}S", span.Days(), span.Hours(), span.Minutes(), span.Seconds());
    if (seconds >= kHour) return Format("{0}H {1}M {2}S", span.Hours(), span.Minutes(), span.Seconds());
    // Below a minute the zero minutes are left out: 45 gives "45S", where the two-digit form would
    // give "0M 45S".
    return seconds >= kMinute ? GetTimeStringFormattingTwoDigit(seconds) : GetTimeStringFormattingBoost(seconds);
}

std::string GetTimeStringFormattingBoost(int seconds) {
    return Format("{0}S", seconds % kMinute);
}

std::string FormatSize(std::int64_t bytes) {
    constexpr const char* suffixes[] = {"Bytes", "KB", "MB", "GB", "TB", "PB"};
    constexpr double kStep = 1024;
    double value = static_cast<double>(bytes);
    std::size_t unit = 0;
    // Moves up a unit from just over half a step, so 512 stays in bytes while 600 is shown as
    // 0.6KB.
    for (; value > kStep / 2 && unit + 1 < std::size(suffixes); ++unit) value /= kStep;
    return Format("{0:n1}{1}", value, suffixes[unit]);
}

void SetActiveCheck(SceneObject* object, bool active) {
    if (object && object->IsActive() != active) object->SetActive(active);
}

void SetActiveCheck(const Component* component, bool active) {
    if (component) SetActiveCheck(&component->Object(), active);
}

Vec2 worldToUISpace(Vec2 worldPosition) {
    const Camera* camera = Camera::Main();
    return camera ? camera->WorldToScreenPoint(worldPosition) : worldPosition;
}

Vec2 worldToLocalUISpace(const SceneObject& rect, Vec2 worldPosition) {
    return rect.ToLocal(worldToUISpace(worldPosition));
}

std::vector<int> GetRandListExceptDuplication(int min, int max, int count) {
    // Both ends count: 3 to 5 gives the candidates 3, 4 and 5. A max below min leaves none, and
    // the result is empty.
    std::vector<int> candidates(max < min ? 0 : max - min + 1);
    std::iota(candidates.begin(), candidates.end(), min);
    return GetRandListExceptDuplication(std::move(candidates), count);
}

std::vector<int> GetRandListExceptDuplication(std::vector<int> candidates, int count) {
    Random::Shuffle(candidates);
    // A count above the number of candidates gives them all, a negative one gives none.
    candidates.resize(std::clamp(count, 0, static_cast<int>(candidates.size())));
    return candidates;
}

Color ConvertColorHexToRGB(std::string_view code, Color unreadable) {
    if (code.starts_with('#')) code.remove_prefix(1);
    std::string digits;
    // Short codes have each digit doubled, so F80 becomes FF8800, and then FF8800FF with full
    // alpha.
    for (const char digit : code) digits.append(code.size() <= 4 ? 2 : 1, digit);
    if (digits.size() == 6) digits += "FF";

    std::uint32_t rgba = 0;
    const char* end = digits.data() + digits.size();
    // Rejects wrong lengths and, by checking where parsing stopped, characters that are not hex
    // digits.
    if (digits.size() != 8 || std::from_chars(digits.data(), end, rgba, 16).ptr != end) return unreadable;
    return Color::Hex(rgba >> 8, static_cast<float>(rgba & 0xFF) / 255);
}

int BitArrayToInt(const std::vector<bool>& bits) {
    if (bits.size() > 32) return 0;
    std::uint32_t value = 0;
    // The first element is the lowest bit: true, false, true gives 5. A set 32nd element makes the
    // result negative.
    for (std::size_t bit = 0; bit < bits.size(); ++bit) value |= std::uint32_t{bits[bit]} << bit;
    return static_cast<int>(value);
}

std::int64_t GetUUID() {
    const std::int64_t ticks = Time::DeviceUtcNow().TimeOfDay().Ticks();
    return (ticks - ticks % TimeSpan::kTicksPerMillisecond) * 10 + Random::Range(0, 10);
}

DateTime ConvertFromUnixTimestamp(double seconds, bool local) {
    return DateTime::UnixEpoch().AddSeconds(seconds) + (local ? Time::DeviceUtcOffset() : TimeSpan());
}

double ConvertToUnixTimestamp(DateTime time) {
    // Expects local time, and so undoes the offset that ConvertFromUnixTimestamp adds when local
    // is true. Fractions of a second are dropped towards the earlier second.
    return std::floor((time - Time::DeviceUtcOffset() - DateTime::UnixEpoch()).TotalSeconds());
}

}  // namespace Morvasta::MvUtility
