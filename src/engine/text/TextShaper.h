#pragma once

#include <string_view>

#include "engine/render/GlibPointer.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

using PangoLayout = struct _PangoLayout;
using PangoLayoutLine = struct _PangoLayoutLine;

/// Chooses fonts and glyphs for one text and breaks it into lines. The lines are spaced by the font size alone, so a
/// label keeps its shape whichever font a language falls back on.
class TextShaper {
public:
    /// In font sizes.
    static constexpr float kLineHeight = 1.25f;

    TextShaper(std::string_view markedUp, const TextStyle& textStyle);

    /// `wrapWidth` is in the units of the font size, and may be infinite.
    TextLayout Lay(float fontSize, float wrapWidth);
    /// The last resort for a word that is wider than its box.
    void BreakInsideWords();

private:
    void ApplyAttributes(bool keepWordsWhole);
    int CharacterAt(int offset) const;
    float LargestScaleIn(const PangoLayoutLine& line) const;
    Vec2 SpriteSize(float scale) const;
    /// Adds the line's glyphs, and its sprites to the layout.
    void PlaceLine(const PangoLayoutLine& line, Vec2 pen, std::vector<TextLayout::Glyph>& glyphs,
                   TextLayout& layout) const;

    TextStyle style;
    RichText text;
    GlibPointer<PangoLayout> pango;
};
