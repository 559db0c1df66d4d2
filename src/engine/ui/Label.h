#pragma once

#include <string>
#include <vector>

#include "engine/text/TextBlock.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

/// A text in a rectangle. It shrinks rather than overflow, and with a key it follows the player's language.
class Label : public Graphic {
public:
    /// Interface text shrinks to fit, but not below this size while it can take a second line instead: smaller than
    /// this it is hard to read on a phone.
    static constexpr float kLeastFontSize = 32;

    /// Translates every keyed label again and measures all anew; for a change of language or font.
    static void RefreshAll();

    void Describe(Fields& fields) override;

    const std::string& Text() const { return text; }
    /// Replaces the key too, if there was one.
    void SetText(std::string_view value);
    /// For what a player or a server wrote: it is never read as markup.
    void SetPlainText(std::string_view value);
    const std::string& Key() const { return key; }
    void SetKey(std::string_view value);

    float FontSize() const { return style.fontSize; }
    void SetFontSize(float value);
    void SetAlignment(Alignment value) { align = value; }
    void SetOutlineColor(Color value) { style.outlineColor = value; }
    /// Switches the outline of the layout's width on or off, for a text whose look follows a state.
    void SetOutlined(bool value) { outlined = value; }
    bool Outlined() const { return outlined && style.outlineWidth > 0; }
    /// Shown in place of each "@".
    void SetInlineSprite(Sprite value);
    /// Hides the characters from `count` on without moving the others; `TextBlock::kAllCharacters` shows all.
    void SetVisibleCharacters(int count) { block.SetVisibleCharacters(count); }

    /// The index of each line's first character, at the label's present size.
    std::vector<int> LineStarts() const { return Block().LineStarts(Object().Size()); }
    /// The text as it will be drawn, for measuring and counting.
    const TextBlock& Block() const;

    float PreferredWidth() const override;
    float PreferredHeight(float width) const override;
    void Draw(DrawList& list, const Affine& toWorld, const Inherited& inherited) const override;

protected:
    void OnCreate() override { Translate(); }

private:
    void Show(std::string_view value, bool asPlainText);
    void Translate();

    std::string text;
    std::string key;
    TextStyle style;
    Alignment align;
    /// The share of the font size that it may shrink to.
    float shrink = 0.5f;
    bool alwaysPlain = false;
    bool outlined = true;
    bool plain = false;
    mutable TextBlock block;
};
