#pragma once

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/BigInt.h"
#include "core/DateTime.h"
#include "core/EnumNames.h"

/// One value to be written into a text: a number, a text, a time or an enumerator.
class FormatArg {
public:
    FormatArg(std::string text) : value(std::move(text)) {}
    FormatArg(std::string_view text) : value(std::string(text)) {}
    FormatArg(const char* text) : value(std::string(text)) {}
    FormatArg(char letter) : value(std::string(1, letter)) {}
    FormatArg(bool flag) : FormatArg(flag ? "True" : "False") {}
    FormatArg(std::integral auto number) : value(BigInt(number)) {}
    FormatArg(BigInt number) : value(std::move(number)) {}
    FormatArg(float number) : value(number) {}
    FormatArg(double number) : value(number) {}
    FormatArg(DateTime time) : value(time) {}
    FormatArg(NamedEnum auto enumerator) : value(EnumName(enumerator)) {}

    std::string ToString(std::string_view style) const;

private:
    std::variant<std::string, BigInt, float, double, DateTime> value;
};

/// A value in a style. For numbers: "D2" (at least two digits), "F1" (one decimal), "N0" (with thousands commas), "P2"
/// (per cent), or a picture such as "00", "#,###" or "0.##"; halves round away from zero. With no style, the shortest
/// text that reads back as the same number. For times, a `DateTime` pattern.
inline std::string ToText(const FormatArg& value, std::string_view style = {}) {
    return value.ToString(style);
}

/// Fills the places "{0}", "{1:N0}" and "{2,5}" (padded) of a pattern that is data, such as a translated text; "{{" and
/// "}}" are braces. A place that cannot be filled is logged as an error and left as it stands.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(pattern, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}
