/*
 * Fills the numbered places of a pattern with values. `FormatList` copies plain text and hands
 * what stands between braces to `Fill`, which splits it into index, width and style, asks
 * `FormatArg::ToString` for the text and pads it. `ToString` picks the `Write` overload for the
 * held type. A number with a style first becomes plain decimal text; `Styled` then turns the style
 * into a `Layout` and rounds that text with `BigInt`, so that no binary fraction takes part in the
 * rounding.
 */
#include "core/Format.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/Log.h"
#include "core/Text.h"

namespace {

/// How a style lays a number out.
struct Layout {
    // Zeros are put in front up to this many digits; with 0, as in "#.#", 0.5 is written as ".5".
    std::size_t wholeDigits = 1;
    std::size_t fewestDecimals = 0;
    std::size_t mostDecimals = 0;
    bool grouped = false;
    bool percent = false;
    std::string_view prefix;
    std::string_view suffix;
};

// Needs at least one character, since `substr(1)` throws on an empty style; the `Write` overloads
// check for that first. Nothing means that the style is to be read as a picture.
std::optional<Layout> StandardLayout(std::string_view style) {
    constexpr std::size_t kLongestStyle = 3;
    const std::optional<int> count = Text::ParseInt(style.substr(1));
    if (style.size() > kLongestStyle || (style.size() > 1 && count.value_or(-1) < 0)) return std::nullopt;

    const std::size_t decimals = count.value_or(2);
    Layout layout{.fewestDecimals = decimals, .mostDecimals = decimals};
    switch (Text::ToUpper(style).front()) {
        case 'D': return Layout{.wholeDigits = static_cast<std::size_t>(std::max(count.value_or(1), 1))};
        case 'F': return layout;
        case 'N': layout.grouped = true; return layout;
        case 'P':
            layout.grouped = layout.percent = true;
            layout.suffix = "%";
            return layout;
        default: return std::nullopt;
    }
}

Layout PictureLayout(std::string_view style) {
    const std::size_t begin = std::min(style.find_first_of("#0."), style.size());
    const std::size_t end = std::min(style.find_first_not_of("#0.,", begin), style.size());
    const std::string_view picture = style.substr(begin, end - begin);
    const std::string_view whole = picture.substr(0, picture.find('.'));
    const std::string_view decimals = picture.substr(std::min(whole.size() + 1, picture.size()));
    return {.wholeDigits = static_cast<std::size_t>(std::ranges::count(whole, '0')),
            .fewestDecimals = decimals.find_last_of('0') + 1,
            .mostDecimals = decimals.size(),
            .grouped = Text::Contains(whole, ","),
            .percent = Text::Contains(style, "%"),
            .prefix = style.substr(0, begin),
            .suffix = style.substr(end)};
}

/// The size of a plain decimal text times ten to the given power, rounded to a whole number.
BigInt Scaled(std::string_view plain, std::size_t power) {
    // One digit more than wanted is kept, so that adding 5 and dropping the last digit rounds
    // halves up in size: "12.345" to the power 2 is 12345, then 12350, then 1235. A minus sign
    // counts in `point` and in `digits` alike, so the cut stays right.
    const std::size_t point = std::min(plain.find('.'), plain.size());
    std::string digits = Text::Replace(plain, ".", "");
    digits.resize(point + power + 1, '0');
    return (BigInt::Parse(digits)->Abs() + 5) / 10;
}

std::string Styled(std::string_view plain, std::string_view style) {
    const Layout layout = StandardLayout(style).value_or(PictureLayout(style));
    const BigInt scaled = Scaled(plain, layout.mostDecimals + (layout.percent ? 2 : 0));
    // Zero starts with no digits at all, so "#,###" writes nothing for it, while "F2" pads it to
    // "000" and gives "0.00".
    std::string digits = scaled.IsZero() ? "" : scaled.ToString();
    // The `max` keeps the unsigned subtraction from wrapping, and leaves at least `mostDecimals`
    // digits for the split below.
    digits.insert(0, std::max(layout.wholeDigits + layout.mostDecimals, digits.size()) - digits.size(), '0');

    std::string whole = digits.substr(0, digits.size() - layout.mostDecimals);
    std::string decimals = digits.substr(whole.size());
    while (decimals.size() > layout.fewestDecimals && decimals.back() == '0') decimals.pop_back();
    // Goes from right to left, so that a comma never shifts the places still to come. `at` is
    // signed because it can drop below zero.
    for (auto at = std::ssize(whole) - 3; layout.grouped && at > 0; at -= 3) whole.insert(at, ",");

    // Decided after rounding: -0.4 as "F0" is "0", not "-0".
    const bool negative = plain.starts_with('-') && !scaled.IsZero();
    return fmt::format("{}{}{}{}{}{}", negative ? "-" : "", layout.prefix, whole, decimals.empty() ? "" : ".", decimals,
                       layout.suffix);
}

std::string Write(const std::string& text, std::string_view) {
    return text;
}

std::string Write(DateTime time, std::string_view style) {
    return time.ToString(style.empty() ? DateTime::kEnUs : style);
}

std::string Write(const BigInt& number, std::string_view style) {
    return style.empty() ? number.ToString() : Styled(number.ToString(), style);
}

std::string Write(std::floating_point auto number, std::string_view style) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
    if (number == 0) number = 0;  // Never "-0".

    // The shortest digits are the ones a designer typed, so 0.35 rounds as 0.35 and not as 0.3499999.
    char buffer[400];
    // Fixed notation, because `Scaled` cannot read an exponent. The buffer has room for the 309
    // digits of the largest double and for the long run of zeros in the smallest.
    const std::string plain(buffer, std::to_chars(buffer, std::end(buffer), number, std::chars_format::fixed).ptr);
    return style.empty() ? plain : Styled(plain, style);
}

/// The text for what stands between a pair of braces.
std::optional<std::string> Fill(std::string_view place, std::span<const FormatArg> args) {
    const std::string_view head = place.substr(0, place.find(':'));
    // Only the first colon splits, so a style may hold colons and commas of its own.
    const std::string_view style = place.substr(std::min(head.size() + 1, place.size()));
    const std::vector<std::string> numbers = Text::Split(head, ',');
    const std::optional<int> index = Text::ParseInt(numbers[0]);
    // A missing width is 0, but one that is no number makes the whole place unfillable.
    const std::optional<int> width = numbers.size() > 1 ? Text::ParseInt(numbers[1]) : 0;
    if (!index || !width || *index < 0 || *index >= std::ssize(args)) return std::nullopt;

    const std::string text = args[*index].ToString(style);
    // A positive width pads on the left, a negative one on the right. A text longer than the width
    // is kept whole.
    const std::string padding(std::max(std::abs(*width) - Text::Length(text), 0), ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatArg::ToString(std::string_view style) const {
    return std::visit([style](const auto& held) { return Write(held, style); }, value);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string result;
    for (std::string_view rest = pattern; !rest.empty();) {
        // Doubled braces are looked for first, so "{{0}}" gives "{0}" and no value. A single "}"
        // is copied as it is.
        const bool doubledBrace = rest.starts_with("{{") || rest.starts_with("}}");
        if (doubledBrace || rest.front() != '{') {
            result += rest.front();
            rest.remove_prefix(doubledBrace ? 2 : 1);
            continue;
        }
        const std::size_t close = rest.find('}');
        // An unclosed brace takes the rest of the pattern with it. Filled text goes straight to
        // `result`, so braces inside a value are never filled in turn.
        const std::string_view place = close == rest.npos ? rest : rest.substr(0, close + 1);
        const std::optional<std::string> text =
            close == rest.npos ? std::nullopt : Fill(rest.substr(1, close - 1), args);
        if (!text) Log::Error(fmt::format("Cannot fill {} in \"{}\" from {} values", place, pattern, args.size()));
        result += text.value_or(std::string(place));
        rest.remove_prefix(place.size());
    }
    return result;
}
