/*
 * Trims, splits, parses and converts UTF-8 text. Trimming, splitting, replacing and changing case
 * work on bytes, while `Length` and `Left` go through `Decode` and count code points.
 * `TakeCharacter` does the decoding and turns each damaged byte into U+FFFD, which `Encode` writes
 * as three bytes. Damaged text therefore comes back longer, and `IsValidUtf8` relies on that.
 */
#include "core/Text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
/// The lowest character that needs each number of bytes.
constexpr char32_t kLowestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Text::Trim(text);
    // `from_chars` reads a minus but no plus, so one plus is dropped here. "+-5" keeps its plus
    // and is refused, where dropping it would give -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Refuses out-of-range numbers, leftovers as in "12px", and the "inf" and "nan" that
    // `from_chars` accepts for floating types.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool IsCharacter(char32_t code) {
    // The gap from 0xD800 to 0xDFFF holds the UTF-16 surrogates, which are not characters.
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// Takes one character off the front of a text that must not be empty. On damage just the lead byte
// is gone, so decoding resumes at the next byte and a loop over this still ends.
char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the length: 0xE2 is 11100010, so three bytes. A count of 1 marks a
    // continuation byte, which cannot lead.
    const std::size_t length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4 || text.size() < length - 1) return kReplacement;

    // For the bytes E2 82 AC the mask is 0x0F and leaves 2; adding six bits from each of the
    // others gives 0x82 and then 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (const char next : text.substr(0, length - 1)) {
        if ((next & 0xC0) != 0x80) return kReplacement;
        code = code << 6 | (next & 0x3F);
    }
    // A longer form than needed is damage too: C0 80 would decode to 0, which fits in one byte.
    if (code < kLowestOfLength[length] || !IsCharacter(code)) return kReplacement;
    text.remove_prefix(length - 1);
    return code;
}

std::string MoveLetters(std::string_view text, char fromA, char toA) {
    std::string result(text);
    for (char& c : result) {
        // Just the 26 ASCII letters move; the bytes of longer characters lie outside both ranges
        // and stay intact.
        if (c >= fromA && c <= fromA + ('z' - 'a')) c = static_cast<char>(c - fromA + toA);
    }
    return result;
}

}  // namespace

namespace Text {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string ToLower(std::string_view text) {
    return MoveLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text) {
    return MoveLetters(text, 'a', 'A');
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ToLower(a) == ToLower(b);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at 0 without end, so it leaves the text as it is. The search
    // goes on behind each match and does not look at inserted text: replacing "aa" by "b" in "aaa"
    // gives "ba".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
        result.append(text.substr(0, at)).append(to);
    }
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty
    // piece.
    for (std::size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1)) {
        pieces.emplace_back(text.substr(0, at));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    while (!(text = Trim(text)).empty()) {
        // After `Trim` the text starts with a non-space, so each word takes at least one byte and
        // the loop ends.
        words.emplace_back(text.begin(), std::ranges::find_if(text, IsSpace));
        text.remove_prefix(words.back().size());
    }
    return words;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string result;
    for (const std::string& piece : pieces) {
        // Tells the first piece by its address, since `result` may still be empty after an empty
        // first piece.
        if (&piece != pieces.data()) result += separator;
        result += piece;
    }
    return result;
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    if (word == "true" || word == "1") return true;
    if (word == "false" || word == "0") return false;
    return std::nullopt;
}

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += TakeCharacter(text);
    return characters;
}

std::string Encode(std::u32string_view characters) {
    constexpr int kLeadOfLength[] = {0, 0, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (char32_t code : characters) {
        if (!IsCharacter(code)) code = kReplacement;
        int length = 4;
        while (code < kLowestOfLength[length]) --length;
        // The lead byte carries the length mark and the top bits, the others six bits each: 0x20AC
        // needs three bytes and becomes E2 82 AC.
        text += static_cast<char>(kLeadOfLength[length] | code >> 6 * (length - 1));
        for (int rest = length - 2; rest >= 0; --rest) text += static_cast<char>(0x80 | (code >> 6 * rest & 0x3F));
    }
    return text;
}

bool IsValidUtf8(std::string_view text) {
    return Encode(Decode(text)) == text;
}

namespace {

/// Marks that take no room on the screen, so that a text which holds them reads as one which does not: the byte order
/// mark, the zero-width spaces and joiners, and the marks that turn the direction of the text.
bool IsInvisible(std::string_view character) {
    const std::u32string code = Decode(character);
    if (code.size() != 1) return false;
    const char32_t c = code.front();
    return c == 0xFEFF || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069);
}

}  // namespace

// Escapes control characters, invisible marks and damaged bytes as `\x` with two hex digits.
// `most` counts characters or lone damaged bytes, not the length of the output, and an ellipsis
// shows that something was left out.
std::string Printable(std::string_view text, int most) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string printable;
    std::size_t at = 0;
    for (int shown = 0; at < text.size() && shown < most; ++shown) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // A byte that cannot lead a character gets length 0 and falls through to the single-byte
        // escape.
        const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 0;
        const std::string_view character = text.substr(at, length);
        const bool isControl = length == 1 && (lead < ' ' || lead == 0x7f);
        if (length > 0 && character.size() == length && !isControl && IsValidUtf8(character) &&
            !IsInvisible(character)) {
            printable += character;
            at += length;
        } else if (length > 1 && character.size() == length && IsValidUtf8(character)) {
            // A valid but invisible character is escaped whole and counts once: a zero-width space
            // gives `\xe2\x80\x8b`.
            for (const char byte : character) {
                const auto part = static_cast<unsigned char>(byte);
                printable += {'\\', 'x', kDigits[part >> 4], kDigits[part & 15]};
            }
            at += length;
        } else {
            // Steps over one byte, so an intact character right behind a damaged byte is still
            // shown.
            printable += {'\\', 'x', kDigits[lead >> 4], kDigits[lead & 15]};
            ++at;
        }
    }
    if (at < text.size()) printable += "…";
    return printable;
}

int Length(std::string_view text) {
    return static_cast<int>(Decode(text).size());
}

std::string Left(std::string_view text, int count) {
    // A negative count gives an empty text, and one past the end gives all of it. Damaged bytes
    // come back as U+FFFD.
    return Encode(Decode(text).substr(0, std::max(count, 0)));
}

}  // namespace Text
