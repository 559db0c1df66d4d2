#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Helpers for UTF-8 strings. Case and white space are those of ASCII, whatever the machine's locale.
namespace Text {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Keeps empty pieces, so an empty text gives one.
std::vector<std::string> Split(std::string_view text, char separator);
/// The runs between white space.
std::vector<std::string> Words(std::string_view text);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

// The whole text must be the number, but for white space around it.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case, "1" or "0".
std::optional<bool> ParseBool(std::string_view text);

/// A byte that is not part of a well-formed character becomes U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);
bool IsValidUtf8(std::string_view text);
/// Fit for a terminal or a log line: a control character, a mark that takes no room (a byte order mark, a zero-width
/// space) or a byte that is no character becomes "\xNN" for each of its bytes, and what
/// is past `most` characters becomes "…".
std::string Printable(std::string_view text, int most);
/// Counted in code points, as is `Left`.
int Length(std::string_view text);
std::string Left(std::string_view text, int count);

}  // namespace Text
