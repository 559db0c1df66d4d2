/*
 * Parses marked-up text and has Pango break it into lines, then copies out where each glyph and
 * inline sprite stands. The constructor sets the text, the font and the attributes on one Pango
 * layout; after that `Lay` can be called repeatedly, as it changes only the wrap width there.
 * Shaping is done at one fixed em, and the wanted font size survives only as the result's scale.
 * `BreakInsideWords` affects the calls of `Lay` that follow it, and nothing here turns it back.
 * Byte offsets into the plain text tie Pango's runs and lines to the parsed characters.
 */
#include "engine/text/TextShaper.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/AppScope.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextTime.h"

namespace {

using Character = RichText::Character;

constexpr float kEm = TextLayout::kShapingSize;
// In font sizes. Capitals, digits and ideographs all have their middle about this far above the baseline.
constexpr float kLetterMiddle = 0.37f;
constexpr float kSpriteHeight = 1.15f;
constexpr float kSpriteGap = 0.1f;
// A plain lower bound, so kana, Hangul syllables (from U+AC00) and most emoji (around U+1F300 and
// up) pass it as well as ideographs.
constexpr char32_t kFirstIdeograph = 0x2E80;

struct ShapingContext {
    ShapingContext() : pango(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
        // Hinting would tie the shapes to one size.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        // Advances rounded to whole pixels at the shaping size would be off once scaled to another
        // size.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(pango.get(), options);
        cairo_font_options_destroy(options);
        // Pango would otherwise round glyph positions to whole units, which shows as uneven gaps
        // after scaling.
        pango_context_set_round_glyph_positions(pango.get(), false);
    }

    GlibPointer<PangoContext> pango;
};

/// The fonts, language and size of each font that this app has had texts shaped in.
struct SizesAskedFor : std::set<std::pair<std::string, int>> {};

// A set, so asking again for the same families, language and size leaves the count as it was.
void AskFor(int pangoSize) {
    PerApp<SizesAskedFor>().emplace(Fonts::Families() + "|" + Fonts::LanguageTag(), pangoSize);
}

float FromPango(int length) {
    return static_cast<float>(length) / PANGO_SCALE;
}

// Truncates toward zero: 57.5 becomes 58880 at Pango's 1024 to the unit. The product must fit an
// int, which holds for lengths up to about two million.
int ToPango(float length) {
    return static_cast<int>(length * PANGO_SCALE);
}

// Pango measures from the line's origin on the baseline with y down, so ink above the baseline has
// a negative `y` and lands above the pen.
Rect FromPango(const PangoRectangle& rect, Vec2 pen) {
    const Vec2 corner = pen + Vec2{FromPango(rect.x), FromPango(rect.y)};
    return {corner, corner + Vec2{FromPango(rect.width), FromPango(rect.height)}};
}

bool IsHangul(const Character& character) {
    return g_unichar_get_script(character.code) == G_UNICODE_SCRIPT_HANGUL;
}

/// A letter of a word in katakana, with its long vowel mark, which belongs to no script of its own.
bool IsKatakana(const Character& character) {
    constexpr char32_t kProlongedSoundMark = 0x30FC;
    return character.code == kProlongedSoundMark || g_unichar_get_script(character.code) == G_UNICODE_SCRIPT_KATAKANA;
}

bool IsHiragana(const Character& character) {
    return character.code >= 0x3041 && character.code <= 0x309F;
}

bool IsKanji(const Character& character) {
    constexpr char32_t kRepeatMark = 0x3005;
    return (character.code >= 0x4E00 && character.code <= 0x9FFF) ||
           (character.code >= 0x3400 && character.code <= 0x4DBF) || character.code == kRepeatMark;
}

/// Whether Japanese reads `after` as part of the word of `before`: the kana after a word are its endings and its
/// particles, and the ideographs of a compound go together. A line breaks only between such phrases.
bool JoinsInJapanese(const Character& before, const Character& after) {
    // A hiragana letter followed by a kanji does not join, and that is where a line may break:
    // "東京へ行く" falls into "東京へ" and "行く". Punctuation and Latin letters join nothing here and are
    // left to Pango's own rules.
    if (IsHiragana(after)) return IsHiragana(before) || IsKanji(before) || IsKatakana(before);
    if (IsKatakana(after)) return IsKatakana(before);
    return IsKanji(after) && IsKanji(before);
}

/// Gives each stretch of characters for which `valueOf` is the same the attribute that `make` has for that value.
void MarkStretches(PangoAttrList* list, const RichText& text, auto valueOf, auto make) {
    const auto end = text.characters.end();
    for (auto first = text.characters.begin(); first != end;) {
        const auto last = std::find_if(first, end, [&](const Character& c) { return valueOf(c) != valueOf(*first); });
        // A null from `make` leaves the stretch with the layout's defaults. Start and end are byte
        // offsets, the end exclusive, and the list takes ownership of the attribute.
        if (PangoAttribute* attribute = make(valueOf(*first))) {
            attribute->start_index = first->offset;
            attribute->end_index = last == end ? text.plain.size() : last->offset;
            pango_attr_list_insert(list, attribute);
        }
        first = last;
    }
}

std::shared_ptr<cairo_scaled_font_t> FontOf(const PangoGlyphItem& run) {
    PangoFont* font = run.item->analysis.font;
    cairo_scaled_font_t* scaled = font ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr;
    if (!scaled) return nullptr;
    // Pango only lends the font, so a reference is taken here; it keeps the font alive in the
    // glyphs after the Pango layout is gone.
    return {cairo_scaled_font_reference(scaled), cairo_scaled_font_destroy};
}

bool IsEmojiFont(PangoFont* font) {
    PangoFontDescription* description = pango_font_describe(font);
    // The family name belongs to the description, so it must be compared before the description is
    // freed.
    const bool isEmoji = std::string_view(pango_font_description_get_family(description)).ends_with("Emoji");
    pango_font_description_free(description);
    return isEmoji;
}

float WidthOf(PangoLayoutLine* line) {
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    return FromPango(logical.width);
}

}  // namespace

TextShaper::TextShaper(std::string_view markedUp, const TextStyle& textStyle)
    : style(textStyle), text(RichText::Parse(markedUp, textStyle)) {
    PangoContext* context = PerApp<ShapingContext>().pango.get();
    pango_context_set_language(context, pango_language_from_string(Fonts::LanguageTag().c_str()));
    pango.reset(pango_layout_new(context));

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, Fonts::Families().c_str());
    pango_font_description_set_weight(font, PANGO_WEIGHT_ULTRABOLD);
    // An absolute size is not in points, so the screen's resolution does not enter into it.
    pango_font_description_set_absolute_size(font, ToPango(kEm));
    AskFor(ToPango(kEm));
    pango_layout_set_font_description(pango.get(), font);
    pango_font_description_free(font);

    pango_layout_set_text(pango.get(), text.plain.c_str(), static_cast<int>(text.plain.size()));
    ApplyAttributes(true);
}

// Both steps are needed: the wrap mode lets Pango break within a word that is too long, and the
// new attributes drop the marks that forbid breaks inside Korean and Japanese words.
void TextShaper::BreakInsideWords() {
    pango_layout_set_wrap(pango.get(), PANGO_WRAP_WORD_CHAR);
    ApplyAttributes(false);
}

// Builds the whole list anew and replaces the former one, so whatever must survive a second call
// has to be added here.
void TextShaper::ApplyAttributes(bool keepWordsWhole) {
    PangoAttrList* list = pango_attr_list_new();
    // A word broken across lines gets no hyphen, which would be a glyph that the text does not
    // have.
    pango_attr_list_insert(list, pango_attr_insert_hyphens_new(false));
    MarkStretches(
        list, text, [](const Character& c) { return c.scale; },
        [](float scale) {
            if (scale == 1) return static_cast<PangoAttribute*>(nullptr);
            AskFor(ToPango(kEm * scale));
            return pango_attr_size_new_absolute(ToPango(kEm * scale));
        });
    MarkStretches(
        list, text, [](const Character& c) { return c.code >= kFirstIdeograph; },
        [](bool ideograph) { return ideograph ? pango_attr_family_new(Fonts::IdeographFamilies().c_str()) : nullptr; });
    MarkStretches(
        list, text, [](const Character& c) { return c.isSprite ? c.scale : 0; },
        [&](float scale) {
            // Reserves only a width, the sprite's and a gap after it, with no height. A sprite of
            // 20 by 40 at scale 1 becomes 57.5 by 115 and takes 67.5 units of the line.
            const PangoRectangle room{0, 0, ToPango(SpriteSize(scale).x + kSpriteGap * kEm * scale), 0};
            return scale > 0 ? pango_attr_shape_new(&room, &room) : nullptr;
        });
    // By default Korean breaks between any two syllables, but it is read in words.
    MarkStretches(list, text, IsHangul,
                  [&](bool hangul) { return hangul && keepWordsWhole ? pango_attr_allow_breaks_new(false) : nullptr; });
    // Japanese breaks between any two letters too; a word in katakana, a name or a word from abroad, is read whole,
    // and in Japanese itself a line breaks between phrases, not inside a word: "すぐ" stays on one line. Stretches that
    // allow no breaks must not overlap, or one hides the other.
    if (keepWordsWhole && Fonts::LanguageTag() == "ja") {
        const auto& letters = text.characters;
        for (std::size_t first = 0; first < letters.size();) {
            std::size_t last = first;
            while (last + 1 < letters.size() && JoinsInJapanese(letters[last], letters[last + 1])) ++last;
            // A lone letter has no inside to protect. In "東京へ行く" the first stretch covers bytes 0
            // to 9 and the second 9 to 15, so they touch without overlapping.
            if (last > first) {
                PangoAttribute* attribute = pango_attr_allow_breaks_new(false);
                attribute->start_index = letters[first].offset;
                attribute->end_index = last + 1 < letters.size() ? letters[last + 1].offset : text.plain.size();
                pango_attr_list_insert(list, attribute);
            }
            first = last + 1;
        }
    } else {
        MarkStretches(list, text, IsKatakana, [&](bool katakana) {
            return katakana && keepWordsWhole ? pango_attr_allow_breaks_new(false) : nullptr;
        });
    }
    // The layout takes its own reference to the list, so the one held here is released.
    pango_layout_set_attributes(pango.get(), list);
    pango_attr_list_unref(list);
}

TextLayout TextShaper::Lay(float fontSize, float wrapWidth) {
    constexpr float kWidestLine = 1e6f;
    TextLayout layout;
    layout.scale = fontSize / kEm;
    // The limit is converted to shaping units: 200 at font size 40 is a scale of 0.4 and so a
    // width of 500. An infinite limit, or one from `kWidestLine` on, turns wrapping off with -1
    // and never reaches `ToPango`, where it could overflow.
    const float width = wrapWidth / layout.scale;
    pango_layout_set_width(pango.get(), width < kWidestLine ? ToPango(width) : -1);

    // A first pass finds the widest line, which the alignment of every line depends on. The lines
    // still belong to the Pango layout, so it must not change until they are placed.
    std::vector<PangoLayoutLine*> lines;
    std::size_t glyphCount = 0;
    for (GSList* node = pango_layout_get_lines_readonly(pango.get()); node; node = node->next) {
        lines.push_back(static_cast<PangoLayoutLine*>(node->data));
        layout.shapedSize.x = std::max(layout.shapedSize.x, WidthOf(lines.back()));
        for (GSList* run = lines.back()->runs; run; run = run->next) {
            glyphCount += static_cast<PangoGlyphItem*>(run->data)->glyphs->num_glyphs;
        }
    }
    std::vector<TextLayout::Glyph> glyphs;
    glyphs.reserve(glyphCount);

    // Relies on the numeric values of `TextAlign`: `Right` gives 1 and moves a line by all its
    // spare width, half that value by half of it, and 0 by none.
    const float alignment = static_cast<float>(style.align) / static_cast<float>(TextAlign::Right);
    float top = 0;
    for (PangoLayoutLine* line : lines) {
        const float em = kEm * LargestScaleIn(*line);
        // The baseline is set so that the middle of the letters falls on the middle of the line's
        // height; taking `kLetterMiddle` off again below gives that middle back.
        const Vec2 pen{(layout.shapedSize.x - WidthOf(line)) * alignment, top + em * (kLineHeight / 2 + kLetterMiddle)};
        PlaceLine(*line, pen, glyphs, layout);
        layout.lineStarts.push_back(CharacterAt(line->start_index));
        layout.lineMiddles.push_back({pen.x, pen.x + WidthOf(line), pen.y - em * kLetterMiddle, em});
        // Overwritten by each line, so the height ends with the last line itself and the extra
        // line spacing counts only between lines.
        layout.shapedSize.y = top + em * kLineHeight;
        top += em * kLineHeight * style.lineSpacing;

        PangoRectangle ink;
        pango_layout_line_get_extents(line, &ink, nullptr);
        const Rect lineInk = FromPango(ink, pen);
        if (!lineInk.IsEmpty()) layout.ink = layout.ink.IsEmpty() ? lineInk : layout.ink.Union(lineInk);
    }
    layout.glyphs = TextLayout::Glyphs(std::move(glyphs));
    return layout;
}

// `pen` is a copy that starts at the line's left end on the baseline and moves right by each
// glyph's advance, drawn or not.
void TextShaper::PlaceLine(const PangoLayoutLine& line, Vec2 pen, std::vector<TextLayout::Glyph>& glyphs,
                           TextLayout& layout) const {
    for (GSList* node = line.runs; node; node = node->next) {
        const PangoGlyphItem& run = *static_cast<PangoGlyphItem*>(node->data);
        const auto font = FontOf(run);
        const bool isEmoji = font && IsEmojiFont(run.item->analysis.font);
        for (int index = 0; index < run.glyphs->num_glyphs; ++index) {
            const PangoGlyphInfo& glyph = run.glyphs->glyphs[index];
            // Clusters are counted in bytes from the start of their run, hence the run's own
            // offset. Glyphs of one cluster, such as a letter and its accent, all get the same
            // character.
            const int position = CharacterAt(run.item->offset + run.glyphs->log_clusters[index]);
            const Character& character = text.characters.at(position);
            if (character.isSprite) {
                const Vec2 size = SpriteSize(character.scale);
                const Vec2 middle = pen + Vec2{size.x / 2, -kLetterMiddle * kEm * character.scale};
                // The sprite starts at the pen, so the gap reserved with it is left on its right.
                layout.sprites.push_back({Rect::Around(middle, size), position});
            } else if (font && glyph.glyph != PANGO_GLYPH_EMPTY && !(glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG)) {
                // Empty glyphs and characters that no font has are left out, but their advance
                // still counts below.
                const Vec2 offset{FromPango(glyph.geometry.x_offset), FromPango(glyph.geometry.y_offset)};
                glyphs.push_back({font, glyph.glyph, pen + offset, position, character.color, isEmoji});
            }
            pen.x += FromPango(glyph.geometry.width);
        }
    }
}

// Needs the characters in ascending order of offset. With offsets 0, 3 and 6, byte 3 gives
// character 1, and byte 9, past the last start, gives 3, the number of characters.
int TextShaper::CharacterAt(int offset) const {
    return static_cast<int>(std::ranges::lower_bound(text.characters, offset, {}, &Character::offset) -
                            text.characters.begin());
}

float TextShaper::LargestScaleIn(const PangoLayoutLine& line) const {
    const int first = CharacterAt(line.start_index);
    const auto characters =
        std::span(text.characters).subspan(first, CharacterAt(line.start_index + line.length) - first);
    // An empty line has no character to measure and takes the height of ordinary text.
    return characters.empty() ? 1 : std::ranges::max(characters, {}, &Character::scale).scale;
}

Vec2 TextShaper::SpriteSize(float scale) const {
    const Vec2 native = style.inlineSprite.Size();
    // Scales to a fixed height and keeps the proportions; a sprite without height is returned as
    // it is, which avoids dividing by zero.
    return native.y > 0 ? native * (kSpriteHeight * kEm * scale / native.y) : native;
}

int FontSizesAskedForSoFar() {
    return static_cast<int>(PerApp<SizesAskedFor>().size());
}
