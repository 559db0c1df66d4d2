#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextStyle.h"

class DrawList;
class TextLayout;

/// A text with a style. Setting either is cheap: it is shaped only when measured, and rasterised only when drawn.
/// Characters are counted in code points, without the markup.
class TextBlock {
public:
    static constexpr int kAllCharacters = -1;
    static constexpr float kUnbounded = 0;

    const std::string& Text() const { return text; }
    void SetText(std::string_view value);
    const TextStyle& Style() const { return style; }
    void SetStyle(const TextStyle& value);
    /// Hides the characters from `count` on without moving the others.
    void SetVisibleCharacters(int count);
    int VisibleCharacters() const { return visibleCharacters; }

    /// The text as it is read, without its markup.
    std::string PlainText() const;
    int CharacterCount() const;

    /// The room that the text takes at its full font size, wrapped at `width` if its style wraps.
    Vec2 PreferredSize(float width = kUnbounded) const;
    /// The room that the text takes in a box, after wrapping and shrinking. More than the box when it overflows.
    Vec2 FittedSize(Vec2 box) const;
    /// The index of each line's first character.
    std::vector<int> LineStarts(Vec2 box) const;

    /// Fading, here or by the alpha of the style's colour, does not rasterise the text again.
    void Draw(DrawList& list, const Affine& toWorld, const Rect& box, float alpha = 1) const;

private:
    const std::shared_ptr<const TextLayout>& Fitted(Vec2 box) const;

    std::string text;
    TextStyle style;
    int visibleCharacters = kAllCharacters;

    mutable std::shared_ptr<const TextLayout> fitted;
    mutable Vec2 fittedBox{0, 0};
    mutable int fittedFontRevision = 0;
    /// The last preferred size asked for, kept until the text, the style, the width or the fonts change: widgets
    /// that lay themselves out by their text ask every frame.
    struct Preferred {
        float width = 0;
        int fontRevision = 0;
        Vec2 size{0, 0};
    };
    mutable std::optional<Preferred> preferred;
    mutable std::shared_ptr<const TextLayout> lettersLayout;
    mutable Sprite letters;
};
