/*
 * Splits marked-up text into plain UTF-8 and a look for each code point. `RichText::Parse` walks a
 * repaired copy of the input once: at each step `OpenTags` either takes in a whole tag, or takes
 * nothing and the next code point is recorded with the innermost open scale and colour. A tag
 * whose value `ParseTagColor` or `ParseTagScale` refuses stays in the text.
 */
#include "engine/text/RichText.h"

#include <glib.h>

#include <charconv>
#include <memory>

namespace {

constexpr char32_t kSpriteMark = '@';

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr NamedColor kNamedColors[] = {
    {"black", Color::Black()},        {"white", Color::White()},      {"red", Color::Hex(0xFF0000)},
    {"green", Color::Hex(0x00A000)},  {"blue", Color::Hex(0x0000FF)}, {"yellow", Color::Hex(0xFFEB04)},
    {"orange", Color::Hex(0xFF8000)},
};

// Takes a name from the table, in lower case only, or hex digits after '#'. "#FF800080" is
// 0xFF8000 with alpha 128/255, about 0.5. The length checks also refuse a lone '#' and numbers too
// big for 32 bits.
std::optional<Color> ParseTagColor(std::string_view value) {
    for (const auto& [name, color] : kNamedColors) {
        if (name == value) return color;
    }
    std::uint32_t bits = 0;
    if (!value.starts_with('#') || std::from_chars(value.begin() + 1, value.end(), bits, 16).ptr != value.end()) {
        return std::nullopt;
    }
    if (value.size() == std::string_view("#RRGGBB").size()) return Color::Hex(bits);
    if (value.size() == std::string_view("#RRGGBBAA").size()) return Color::Hex(bits >> 8, float(bits & 0xFF) / 255);
    return std::nullopt;
}

// Gives a factor on `fontSize`: "50%" is 0.5, and "36" at font size 24 is 1.5. An empty value
// leaves `number` at 0, which the range check refuses, as it does negatives and NaN.
std::optional<float> ParseTagScale(std::string_view value, float fontSize) {
    constexpr float kLargestScale = 20;
    const bool isPercent = value.ends_with('%');
    if (isPercent) value.remove_suffix(1);
    float number = 0;
    if (std::from_chars(value.begin(), value.end(), number).ptr != value.end()) return std::nullopt;
    const float scale = number / (isPercent ? 100 : fontSize);
    return scale > 0 && scale <= kLargestScale ? std::optional(scale) : std::nullopt;
}

/// The tags that are open at a point of the text.
class OpenTags {
public:
    explicit OpenTags(float baseSize) : fontSize(baseSize) {}

    /// Takes in the tag that `rest` starts with and gives its length, or 0 when it starts with none.
    std::size_t Read(std::string_view rest) {
        const std::size_t end = rest.starts_with('<') ? rest.find('>') : rest.npos;
        return end != rest.npos && Apply(rest.substr(1, end - 1)) ? end + 1 : 0;
    }

    // Only the innermost tag counts, relative to the base size: 50% within 50% is 0.5, not 0.25.
    float Scale() const { return scales.empty() ? 1 : scales.back(); }
    std::optional<Color> CurrentColor() const { return colors.empty() ? std::nullopt : std::optional(colors.back()); }

private:
    bool Apply(std::string_view tag) {
        const std::string_view value = tag.substr(tag.find('=') + 1);
        if (tag.starts_with("color=")) return Open(colors, ParseTagColor(value));
        if (tag.starts_with("size=")) return Open(scales, ParseTagScale(value, fontSize));
        if (tag == "/color") return Close(colors);
        return tag == "/size" && Close(scales);
    }

    template <class T>
    static bool Open(std::vector<T>& stack, std::optional<T> value) {
        if (value) stack.push_back(*value);
        return value.has_value();
    }

    // True even with nothing open, so a stray closing tag is taken out of the text too.
    template <class T>
    static bool Close(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
        return true;
    }

    float fontSize;
    std::vector<Color> colors;
    std::vector<float> scales;
};

}  // namespace

RichText RichText::Parse(std::string_view text, const TextStyle& style) {
    RichText rich;
    if (text.empty()) return rich;
    const std::unique_ptr<char, decltype(&g_free)> valid(g_utf8_make_valid(text.data(), std::ssize(text)), g_free);
    OpenTags tags(style.fontSize);
    for (std::string_view rest = valid.get(); !rest.empty();) {
        std::size_t length = style.markup ? tags.Read(rest) : 0;
        if (length == 0) {
            length = g_utf8_next_char(rest.data()) - rest.data();
            const char32_t code = g_utf8_get_char(rest.data());
            // The offset counts the bytes of `plain` before this character joins it: in
            // "<size=50%>é</size>b" the é is at 0 and the b at 2.
            rich.characters.push_back({.code = code,
                                       .offset = static_cast<int>(rich.plain.size()),
                                       .scale = tags.Scale(),
                                       .color = tags.CurrentColor(),
                                       .isSprite = style.markup && style.inlineSprite && code == kSpriteMark});
            rich.plain += rest.substr(0, length);
        }
        rest.remove_prefix(length);
    }
    return rich;
}
