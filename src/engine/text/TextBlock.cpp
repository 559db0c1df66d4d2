/*
 * Lays out, measures and draws one styled text, repeating the costly steps only when their input
 * changes. `FittedSize`, `LineStarts` and `Draw` share the layout that `Fitted` keeps for the last
 * box and font revision; `PreferredSize` keeps a size of its own, and `Draw` a picture of the
 * letters. The setters drop what they make stale, and const methods fill these caches.
 */
#include "engine/text/TextBlock.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/text/Fonts.h"
#include "engine/text/RichText.h"
#include "engine/text/TextPicture.h"

namespace {

Vec2 WithOutline(Vec2 size, const TextStyle& style) {
    return {size.x + 2 * style.outlineWidth, size.y};
}

/// The top-left corner of a text of some size within its box.
Vec2 AlignedCorner(Vec2 size, const Rect& box, const TextStyle& style) {
    // Shares of the spare room, 1 at `Right` and `Bottom`. In a box 100 wide, a text 60 wide with
    // an outline of 2 has 36 to spare: at `Right` it runs from 38 to 98, leaving 2 for the
    // outline.
    const float across = static_cast<float>(style.align) / static_cast<float>(TextAlign::Right);
    const float down = static_cast<float>(style.verticalAlign) / static_cast<float>(TextVerticalAlign::Bottom);
    const Vec2 spare = box.Size() - WithOutline(size, style);
    return {box.min.x + style.outlineWidth + spare.x * across, box.max.y - spare.y * down};
}

/// A bound on where a text may reach that needs no shaping: no character is wider or taller than a few font sizes.
Rect FarthestReach(const std::string& text, const TextStyle& style, const Rect& box) {
    constexpr float kLargestCharacter = 2;
    const float step = style.fontSize * kLargestCharacter;
    const float length = static_cast<float>(text.size()) * step;
    // A size tag may make a line taller, so any '<' gives up the one-line bound.
    const bool isOneLine = !style.wrap && text.find_first_of("\n<") == text.npos;
    const Vec2 reach{length, isOneLine ? step : length};
    return {box.min - reach, box.max + reach};
}

}  // namespace

void TextBlock::SetText(std::string_view value) {
    if (text == value) return;
    text = value;
    // `lettersLayout` can stay: `Draw` compares it with the new layout, and holding the old one
    // keeps its address from being reused.
    fitted.reset();
    preferred.reset();
}

void TextBlock::SetStyle(const TextStyle& value) {
    // Alpha is taken over before the comparison, so a fade alone drops no cache; `Draw` applies it
    // as a tint.
    style.color.a = value.color.a;
    if (style == value) return;
    style = value;
    fitted.reset();
    preferred.reset();
    lettersLayout.reset();
}

void TextBlock::SetVisibleCharacters(int count) {
    if (std::exchange(visibleCharacters, count) != count) lettersLayout.reset();
}

std::string TextBlock::PlainText() const {
    return RichText::Parse(text, style).plain;
}

int TextBlock::CharacterCount() const {
    return static_cast<int>(RichText::Parse(text, style).characters.size());
}

Vec2 TextBlock::PreferredSize(float width) const {
    if (text.empty()) return {0, 0};
    const int fontRevision = Fonts::Revision();
    if (preferred && preferred->width == width && preferred->fontRevision == fontRevision) return preferred->size;
    TextStyle unshrunk = style;
    unshrunk.minFontSize = 0;
    preferred = {width, fontRevision, WithOutline(TextLayout::Fit(text, unshrunk, {width, kUnbounded})->Size(), style)};
    return preferred->size;
}

Vec2 TextBlock::FittedSize(Vec2 box) const {
    if (text.empty()) return {0, 0};
    const TextLayout& layout = *Fitted(box);
    const Vec2 size = WithOutline(layout.Size(), style);
    // With a height of 50 and a leading of 6, boxes 40, 47 and 100 high give 44, 47 and 50. A
    // negative leading would cross the clamp's bounds, which `std::clamp` does not allow.
    return {size.x, std::clamp(box.y, size.y - layout.Leading(), size.y)};
}

std::vector<int> TextBlock::LineStarts(Vec2 box) const {
    return Fitted(box)->lineStarts;
}

void TextBlock::Draw(DrawList& list, const Affine& toWorld, const Rect& box, float alpha) const {
    const Tint fade{Color::White().WithAlpha(style.color.a * alpha)};
    // Tested before `Fitted`, so that a text out of sight or fully faded costs no layout here.
    if (text.empty() || fade.color.a <= 0 || !list.IsVisible(toWorld, FarthestReach(text, style, box))) return;

    const std::shared_ptr<const TextLayout>& layout = Fitted(box.Size());
    const int shown = visibleCharacters < 0 ? std::numeric_limits<int>::max() : visibleCharacters;
    if (lettersLayout != layout) {
        lettersLayout = layout;
        letters = Sprite({.picture = TextPicture::Shared(layout, style, shown)});
    }

    // Layout y goes down and the box's goes up: at scale 0.5 and corner (10, 90), the layout's
    // (20, 40) lands on (20, 70).
    const Affine toBox{{layout->scale, 0}, {0, -layout->scale}, AlignedCorner(layout->Size(), box, style)};
    if (!layout->glyphs.empty())
        list.AddSprite(letters, toWorld, toBox.Apply(TextPicture::AreaOf(*layout, style)), fade);
    for (const auto& [area, character] : layout->sprites) {
        if (character < shown) list.AddSprite(style.inlineSprite, toWorld, toBox.Apply(area), fade);
    }
    if (!style.strike) return;
    constexpr float kStrikeThickness = 0.09f;
    // A little past the letters at each end, so that it reads as struck and not as a dash.
    constexpr float kStrikeOverhang = 0.06f;
    const Color ink = style.color.WithAlpha(style.color.a * alpha);
    for (const TextLayout::Middle& line : layout->lineMiddles) {
        // The overhang would otherwise draw a short dash on an empty line.
        if (line.right <= line.left) continue;
        const float half = line.em * kStrikeThickness / 2;
        const float over = line.em * kStrikeOverhang;
        list.AddSolid(toWorld, toBox.Apply(Rect{{line.left - over, line.y - half}, {line.right + over, line.y + half}}),
                      ink);
    }
}

// Text and style are not compared here, since their setters reset `fitted`. The reference is to
// the member itself, so a later call with another box changes what it refers to.
const std::shared_ptr<const TextLayout>& TextBlock::Fitted(Vec2 box) const {
    if (!fitted || fittedBox != box || fittedFontRevision != Fonts::Revision()) {
        fitted = TextLayout::Fit(text, style, box);
        fittedBox = box;
        fittedFontRevision = Fonts::Revision();
    }
    return fitted;
}
