#include "engine/text/TextLayout.h"

#include "core/AppScope.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextTime.h"
#include "engine/ui/Label.h"
#include "support/EngineTest.h"

namespace {

using TextLayoutTest = EngineTest;

/// As a label styles its text: it shrinks to half its size at most, and takes a second line below the least size.
const TextStyle kLabelStyle{.fontSize = 44, .minFontSize = 22, .leastFontSize = Label::kLeastFontSize};

TextBlock Block(std::string_view text, const TextStyle& style) {
    TextBlock block;
    block.SetText(text);
    block.SetStyle(style);
    return block;
}

/// What is drawn of a layout: each glyph and its place, and the scale they are drawn at.
std::vector<float> LooksOf(const TextLayout& layout) {
    std::vector<float> looks{layout.scale, layout.Size().x, layout.Size().y};
    for (const TextLayout::Glyph& glyph : layout.glyphs) {
        looks.insert(looks.end(), {static_cast<float>(glyph.index), glyph.baseline.x, glyph.baseline.y});
    }
    for (const TextLayout::InlineSprite& sprite : layout.sprites) looks.insert(looks.end(), {sprite.area.min.x});
    return looks;
}

// A popup's first frame measures dozens of labels and then fits each to its box: the box takes the lines that the
// measure shaped, scaled, unless it needs lines of its own.
TEST_F(TextLayoutTest, ATextMeasuredAndThenFittedToItsBoxIsShapedOnce) {
    struct Case {
        const char* text;
        TextStyle style;
        /// The box's width as a share of the text's preferred width, and its height.
        float widthShare;
        float height;
    };
    TextStyle wrapping = kLabelStyle;
    wrapping.wrap = true;
    const Case cases[] = {
        {"Fluffy batter", kLabelStyle, 0.8f, 60},
        {"Quiet paws", kLabelStyle, 3, 60},
        {"Pancake profit x3, tea brews faster", wrapping, 1, 400},
        {"고양이 식당", {.fontSize = 80, .minFontSize = 40, .leastFontSize = Label::kLeastFontSize}, 0.6f, 90},
    };
    for (const auto& [text, style, widthShare, height] : cases) {
        const TextBlock block = Block(text, style);
        const int before = TextsShapedSoFar();
        const Vec2 preferred = block.PreferredSize(style.wrap ? 300 : TextBlock::kUnbounded);
        EXPECT_EQ(TextsShapedSoFar(), before + 1) << text;
        const Vec2 box{style.wrap ? 300 : preferred.x * widthShare, height};
        const Vec2 fitted = block.FittedSize(box);
        EXPECT_EQ(TextsShapedSoFar(), before + 1) << text << " in " << box.x;
        EXPECT_LE(fitted.x, box.x + 1) << text;
    }

    // A box too narrow for its line at the least size takes two lines, which are shaped anew.
    const TextBlock twoLines = Block("Fluffy batter", kLabelStyle);
    const int before = TextsShapedSoFar();
    EXPECT_EQ(twoLines.LineStarts({twoLines.PreferredSize().x * 0.6f, 120}), std::vector({0, 7}));
    EXPECT_GT(TextsShapedSoFar(), before);

    // In another language the same text is shaped again, with that language's fonts.
    Fonts::UseLanguage("ja");
    const int inJapanese = TextsShapedSoFar();
    const TextBlock inJapan = Block("Fluffy batter", kLabelStyle);
    inJapan.FittedSize({inJapan.PreferredSize().x * 0.8f, 60});
    EXPECT_EQ(TextsShapedSoFar(), inJapanese + 1);
}

// Lines shaped for one look of a text serve no other: each pair differs in one thing that the shaper reads.
TEST_F(TextLayoutTest, LinesShapedForOneLookOfATextAreNotLentToAnother) {
    WriteContent("sprites/a.xml", R"(<sprites atlas="A">
        <sprite name="coin" viewBox="0 0 8 8"><path d="M0 0h8v8H0z" fill="#FFFF00"/></sprite>
        <sprite name="wide" viewBox="0 0 24 8"><path d="M0 0h24v8H0z" fill="#FFFF00"/></sprite></sprites>)");
    const Sprite coin = SpriteLibrary::Get().Find("coin");
    const Sprite wide = SpriteLibrary::Get().Find("wide");
    struct Case {
        const char* what;
        const char* text;
        TextStyle first;
        TextStyle then;
        Vec2 box;
    };
    const Case cases[] = {
        {"alignment", "ab\nabcdef", {.align = TextAlign::Left}, {.align = TextAlign::Right}, {}},
        {"line spacing", "ab\nabcdef", {.lineSpacing = 1}, {.lineSpacing = 1.6f}, {}},
        {"markup", "<size=88>W</size>W", {.markup = true}, {.markup = false}, {}},
        {"inline sprite", "@ 12", {.inlineSprite = coin}, {.inlineSprite = wide}, {}},
        // Shrunk to 30, the first is laid at the size that the second is styled at; its tag is of another share.
        {"font size under a size tag",
         "<size=60>W</size> W",
         {.fontSize = 60, .minFontSize = 30, .wrap = true},
         {.fontSize = 30, .wrap = true},
         {400, 10}},
    };
    for (const auto& [what, text, first, then, box] : cases) {
        TextLayout::Fit(text, first, box);
        const std::vector<float> shown = LooksOf(*TextLayout::Fit(text, then, box));
        std::vector<float> alone;
        {
            const AppScope fresh;
            alone = LooksOf(*TextLayout::Fit(text, then, box));
        }
        EXPECT_EQ(shown, alone) << what;
    }
}

}  // namespace
