/*
 * Keeps a text, or a key translated into one, and passes it with its style to a TextBlock that
 * measures and draws it. SetText, SetPlainText and Translate all end in Show, which reports a
 * changed preference only when something differs. Block hands over style and text afresh on each
 * call, so measuring and drawing work from the same current settings.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "core/AppScope.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIHooks.h"

REGISTER_COMPONENT(Label);

namespace {

/// The style as a label hands it to its text, one for all labels, kept from one label to the next.
struct ShownStyle {
    TextStyle style;
};

template <class Side>
Side SideAt(float fraction, Side low, Side middle, Side high) {
    // Only exactly 0 and 1 name a side; 0.25 already counts as the middle.
    if (fraction == 0) return low;
    return fraction == 1 ? high : middle;
}

}  // namespace

void Label::RefreshAll() {
    for (Label* label : Scene::Get().FindAll<Label>(Search::IncludeInactive)) {
        label->Translate();
        // Show skips a text that stays the same, but a new font can still change its size, so each
        // label reports here as well.
        label->PreferenceChanged();
    }
}

void Label::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Value("text", text);
    fields.Value("key", key);
    fields.Value("font-size", style.fontSize);
    fields.Value("shrink", shrink);
    fields.Value("line-spacing", style.lineSpacing);
    fields.Value("outline", style.outlineWidth);
    fields.Value("outline-color", style.outlineColor);
    fields.Value("outlined", outlined);
    fields.Value("align", align);
    fields.Value("wrap", style.wrap);
    fields.Value("plain", alwaysPlain);
    fields.Value("inline-sprite", style.inlineSprite);
    fields.Value("strike", style.strike);
}

void Label::SetText(std::string_view value) {
    // Shown before the key is cleared, since the value may be a view of that very key.
    Show(value, false);
    key.clear();
}

void Label::SetPlainText(std::string_view value) {
    Show(value, true);
    key.clear();
}

void Label::SetKey(std::string_view value) {
    key = value;
    Translate();
}

void Label::SetFontSize(float value) {
    style.fontSize = value;
    PreferenceChanged();
}

void Label::SetInlineSprite(Sprite value) {
    style.inlineSprite = std::move(value);
    PreferenceChanged();
}

const TextBlock& Label::Block() const {
    // A sprite's handle that is the same is not copied again: measuring a label every frame costs no reference count.
    TextStyle& shown = PerApp<ShownStyle>().style;
    // The scratch style is shared by all labels, so it is overwritten whole before this label's
    // adjustments.
    shown = style;
    shown.color = color;
    shown.minFontSize = style.fontSize * shrink;
    shown.leastFontSize = kLeastFontSize;
    shown.markup = !plain && !alwaysPlain;
    if (!outlined) shown.outlineWidth = 0;
    shown.align = SideAt(align.x, TextAlign::Left, TextAlign::Center, TextAlign::Right);
    shown.verticalAlign = SideAt(align.y, TextVerticalAlign::Bottom, TextVerticalAlign::Middle, TextVerticalAlign::Top);
    block.SetStyle(shown);
    block.SetText(text);
    return block;
}

float Label::PreferredWidth() const {
    return std::ceil(Block().PreferredSize().x);
}

float Label::PreferredHeight(float width) const {
    return std::ceil(Block().PreferredSize(style.wrap ? width : TextBlock::kUnbounded).y);
}

void Label::Draw(DrawList& list, const Affine& toWorld, const Inherited& inherited) const {
    if (!text.empty()) Block().Draw(list, toWorld, Object().LocalRect(), inherited.alpha);
}

void Label::Show(std::string_view value, bool asPlainText) {
    // The flag counts too: the same characters look different once they are read as markup.
    if (text == value && plain == asPlainText) return;
    text = value;
    plain = asPlainText;
    PreferenceChanged();
}

void Label::Translate() {
    if (key.empty()) return;
    const auto& translate = UIHooks::Get().translate;
    // Without a translator the key itself is shown.
    Show(translate ? translate(key) : key, false);
}
