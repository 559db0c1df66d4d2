/*
 * Turns template text into typed values and splits lists. Each `ParseField` overload returns false
 * when the text does not fit its type, and the number, vector and list forms build on
 * `ParseNumber` and `SplitAtAny`.
 */
#include "engine/scene/Fields.h"

#include <algorithm>
#include <charconv>

#include "engine/scene/Styles.h"

namespace {

constexpr std::string_view kSpaces = " \t\r\n";

// Items are trimmed and blank ones dropped: "1 2; ;3" split at ";" gives "1 2" and "3". They are
// views into `text`, which must outlive them.
std::vector<std::string_view> SplitAtAny(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> items;
    while (!text.empty()) {
        std::string_view item = text.substr(0, text.find_first_of(separators));
        // The extra one skips the separator; the last item has none, hence the limit.
        text.remove_prefix(std::min(item.size() + 1, text.size()));
        item.remove_prefix(std::min(item.find_first_not_of(kSpaces), item.size()));
        if (!item.empty()) items.push_back(item.substr(0, item.find_last_not_of(kSpaces) + 1));
    }
    return items;
}

template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12px" fails, though `value` is already 12 by then.
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

bool ParseField(std::string_view text, bool& value) {
    value = text == "true";
    return value || text == "false";
}

bool ParseField(std::string_view text, int& value) {
    return ParseNumber(text, value);
}

bool ParseField(std::string_view text, float& value) {
    return ParseNumber(text, value);
}

bool ParseField(std::string_view text, double& value) {
    return ParseNumber(text, value);
}

bool ParseField(std::string_view text, std::string& value) {
    value = text;
    return true;
}

bool ParseField(std::string_view text, Vec2& value) {
    const std::vector<std::string_view> numbers = SplitAtAny(text, kSpaces);
    if (numbers.empty() || numbers.size() > 2) return false;
    // With a single number, front and back are the same item, so "3" gives (3, 3).
    return ParseNumber(numbers.front(), value.x) && ParseNumber(numbers.back(), value.y);
}

bool ParseField(std::string_view text, Color& value) {
    const std::optional<Color> color = Styles::Get().FindColor(text);
    if (color) value = *color;
    return color.has_value();
}

bool ParseField(std::string_view text, std::vector<Vec2>& values) {
    values.clear();
    // Stops at the first bad item, which stays in `values` along with those before it. Empty text
    // gives an empty list and succeeds.
    return std::ranges::all_of(SplitAtAny(text, ";"),
                               [&values](std::string_view item) { return ParseField(item, values.emplace_back()); });
}

std::vector<std::string_view> SplitFieldList(std::string_view text) {
    // One semicolon makes spaces part of the items: "a b" is two items, "a b; c" is "a b" and "c".
    return SplitAtAny(text, text.find(';') == std::string_view::npos ? kSpaces : ";");
}

const Field* Fields::Find(std::string_view name) const {
    const auto found = std::ranges::find(list, name, &Field::name);
    return found == list.end() ? nullptr : &*found;
}
