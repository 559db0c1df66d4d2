#include "engine/text/TextLayout.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/AppScope.h"
#include "engine/text/Fonts.h"
#include "engine/text/SharedWhileHeld.h"
#include "engine/text/TextShaper.h"
#include "engine/text/TextTime.h"

namespace {

thread_local std::chrono::steady_clock::duration spentLaying{};
thread_local int textsShaped = 0;

constexpr float kNoLimit = std::numeric_limits<float>::infinity();
/// A box made to a text's preferred size must hold that text, whatever the rounding.
constexpr float kFitTolerance = 0.5f;
constexpr int kShrinkSearchSteps = 5;

/// Whether a line may go on to a second: between words, or between the characters of a script written without
/// spaces (Chinese and Japanese, from U+2E80 on, whose UTF-8 leads with 0xE2 0xBA or more).
bool Breakable(const std::string& text) {
    if (text.find(' ') != std::string::npos) return true;
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if ((lead == 0xE2 && next >= 0xBA) || (lead >= 0xE3 && lead <= 0xE9)) return true;
    }
    return false;
}

/// Keeps the layouts in use and forgets the rest: what is not asked for between two turnovers, each `generation`
/// layouts apart, is dropped.
template <std::size_t generation>
class LayoutCache {
public:
    std::shared_ptr<const TextLayout>& operator[](const std::string& key) {
        if (recent.size() >= generation) older = std::exchange(recent, {});
        const auto [slot, isNew] = recent.try_emplace(key);
        if (const auto kept = isNew ? older.find(key) : older.end(); kept != older.end()) slot->second = kept->second;
        return slot->second;
    }

private:
    std::unordered_map<std::string, std::shared_ptr<const TextLayout>> recent, older;
};

/// Texts fitted to their boxes.
struct FittedLayouts : LayoutCache<512> {};
/// The same, for as long as anything holds them, so that labels of the same text and look share one layout, and
/// with it one picture, however long ago the first of them was laid out.
struct HeldLayouts : SharedWhileHeld<std::string, TextLayout> {};
/// Texts broken into lines at a size and a width, before any fitting. They are wanted again soon or not at all: a
/// label is measured and then fitted in the same frame.
struct LaidLines : LayoutCache<256> {};

/// Lays a text out through the lines laid lately, and shapes it only when they do not have them. A label is measured
/// at its full size and then fitted to its box, which mostly takes the very same lines, only scaled: shaping is most
/// of the work, and a popup's first frame has dozens of labels.
class Shaping {
public:
    Shaping(const std::string& text, const TextStyle& style)
        : text(text),
          style(style),
          // What the shaper reads of the style: the rest only fits what it gives.
          key(fmt::format("{} {} {} {} {} {} {} {}|{}", Fonts::Revision(), style.fontSize, style.lineSpacing,
                          static_cast<int>(style.align), style.markup, static_cast<bool>(style.inlineSprite),
                          style.inlineSprite.Size().x, style.inlineSprite.Size().y, text)) {}

    /// As `TextShaper::Lay`.
    TextLayout Lay(float fontSize, float wrapWidth) {
        std::shared_ptr<const TextLayout>& laid =
            PerApp<LaidLines>()[fmt::format("{} {} {} {}", fontSize, wrapWidth, insideWords, key)];
        if (!laid) {
            laid = std::make_shared<const TextLayout>(Shaper().Lay(fontSize, wrapWidth));
            ++textsShaped;
        }
        return *laid;
    }
    /// As `TextShaper::BreakInsideWords`.
    void BreakInsideWords() {
        insideWords = true;
        if (shaper) shaper->BreakInsideWords();
    }

private:
    TextShaper& Shaper() {
        if (!shaper) {
            shaper.emplace(text, style);
            if (insideWords) shaper->BreakInsideWords();
        }
        return *shaper;
    }

    const std::string& text;
    const TextStyle& style;
    std::string key;
    bool insideWords = false;
    std::optional<TextShaper> shaper;
};

bool Shrinks(const TextStyle& style) {
    return style.minFontSize > 0 && style.minFontSize < style.fontSize;
}

/// The limits that matter to this style, so that boxes which would give the same layout share it.
Vec2 RoomIn(Vec2 box, const TextStyle& style) {
    const bool widthMatters = box.x > 0 && (style.wrap || Shrinks(style));
    const bool heightMatters = box.y > 0 && Shrinks(style);
    return {widthMatters ? std::max(box.x - 2 * style.outlineWidth, 1.0f) + kFitTolerance : kNoLimit,
            heightMatters ? box.y + kFitTolerance : kNoLimit};
}

/// By how much a layout could grow within the room; below 1 when it does not fit.
float Slack(const TextLayout& layout, Vec2 room) {
    return std::min(room.x / layout.Size().x, room.y / (layout.Size().y - layout.Leading()));
}

TextLayout FitUnwrapped(Shaping& shaper, const TextStyle& style, Vec2 room) {
    TextLayout layout = shaper.Lay(style.fontSize, kNoLimit);
    if (Shrinks(style)) layout.scale *= std::clamp(Slack(layout, room), style.minFontSize / style.fontSize, 1.0f);
    return layout;
}

/// Whether the text holds words that are kept whole though their language may break inside them: Korean, and
/// Japanese in katakana.
bool HasWordsKeptWhole(const std::string& text) {
    constexpr unsigned char kThreeByteLead = 0xE0;
    for (std::size_t at = 0; at + 2 < text.size(); ++at) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if ((lead & 0xF0) != kThreeByteLead) continue;
        const char32_t code =
            static_cast<char32_t>(((lead & 0x0F) << 12) | ((static_cast<unsigned char>(text[at + 1]) & 0x3F) << 6) |
                                  (static_cast<unsigned char>(text[at + 2]) & 0x3F));
        if ((code >= 0x30A0 && code <= 0x30FF) || (code >= 0xAC00 && code <= 0xD7A3)) return true;
        at += 2;
    }
    return false;
}

TextLayout FitWrapped(const std::string& text, Shaping& shaper, const TextStyle& style, Vec2 room) {
    TextLayout best = shaper.Lay(style.fontSize, room.x);
    if (Slack(best, room) >= 1) return best;

    float fitting = Shrinks(style) ? style.minFontSize : style.fontSize;
    if (Shrinks(style)) best = shaper.Lay(fitting, room.x);
    // A word kept whole that fits its line only below the least size is broken after all, as its language allows.
    const float least = std::min(style.leastFontSize, style.fontSize);
    const bool wordTooLongAtLeast =
        least > fitting && HasWordsKeptWhole(text) && shaper.Lay(least, room.x).Size().x > room.x;
    if (best.Size().x > room.x || wordTooLongAtLeast) {
        shaper.BreakInsideWords();
        best = shaper.Lay(fitting, room.x);
    }
    if (!Shrinks(style) || Slack(best, room) < 1) return best;

    float tooLarge = style.fontSize;
    for (int step = 0; step < kShrinkSearchSteps; ++step) {
        const float size = (fitting + tooLarge) / 2;
        TextLayout attempt = shaper.Lay(size, room.x);
        if (Slack(attempt, room) < 1) {
            tooLarge = size;
        } else {
            fitting = size;
            best = std::move(attempt);
        }
    }
    return best;
}

/// A line keeps to its least size where it can: it takes a second line rather than shrink past it.
TextLayout FitOnOneLineOrTwo(const std::string& text, Shaping& shaper, const TextStyle& style, Vec2 room) {
    if (!Shrinks(style) || style.leastFontSize <= style.minFontSize) return FitUnwrapped(shaper, style, room);
    TextStyle least = style;
    least.minFontSize = std::min(style.leastFontSize, style.fontSize);
    TextLayout line = FitUnwrapped(shaper, least, room);
    if (Slack(line, room) >= 1) return line;
    if (room.y < kNoLimit && Breakable(text)) {
        least.wrap = true;
        Shaping wrapping(text, least);
        TextLayout lines = wrapping.Lay(least.minFontSize, room.x);
        if (Slack(lines, room) >= 1) return FitWrapped(text, wrapping, least, room);
    }
    return FitUnwrapped(shaper, style, room);
}

}  // namespace

double SecondsSpentLayingText() {
    return std::chrono::duration<double>(spentLaying).count();
}

int TextsShapedSoFar() {
    return textsShaped;
}

std::shared_ptr<const TextLayout> TextLayout::Fit(const std::string& text, const TextStyle& style, Vec2 box) {
    const Vec2 room = RoomIn(box, style);
    const Vec2 spriteSize = style.inlineSprite.Size();
    const std::string key =
        fmt::format("{} {} {} {} {} {} {} {} {} {} {} {}|{}", Fonts::Revision(), style.fontSize, style.minFontSize,
                    style.leastFontSize, style.lineSpacing, static_cast<int>(style.align), style.wrap, style.markup,
                    spriteSize.x, spriteSize.y, room.x, room.y, text);
    auto& layout = PerApp<FittedLayouts>()[key];
    if (!layout) {
        layout = PerApp<HeldLayouts>().Get(key, [&] {
            const auto start = std::chrono::steady_clock::now();
            Shaping shaper(text, style);
            auto made = std::make_shared<const TextLayout>(style.wrap ? FitWrapped(text, shaper, style, room)
                                                                      : FitOnOneLineOrTwo(text, shaper, style, room));
            spentLaying += std::chrono::steady_clock::now() - start;
            return made;
        });
    }
    return layout;
}

const std::shared_ptr<const std::vector<TextLayout::Glyph>>& TextLayout::Glyphs::Empty() {
    static const auto empty = std::make_shared<const std::vector<Glyph>>();
    return empty;
}

float TextLayout::Leading() const {
    return (TextShaper::kLineHeight - 1) * kShapingSize * scale;
}
