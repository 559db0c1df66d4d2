#include "engine/text/TextBlock.h"

#include <set>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"
#include "support/EngineTest.h"

namespace {

using TextBlockTest = EngineTest;

const Rect kBox{{0, 0}, {300, 100}};

TextBlock Block(std::string_view text, const TextStyle& style = {}) {
    TextBlock block;
    block.SetText(text);
    block.SetStyle(style);
    return block;
}

Bitmap ShotOf(const TextBlock& block) {
    DrawList list(kBox.Size());
    block.Draw(list, {}, kBox);
    return Renderer::Capture(list);
}

/// The bounds of the pixels that have exactly this colour.
Rect AreaIn(const TextBlock& block, Color color) {
    const Bitmap shot = ShotOf(block);
    Rect area;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const Rect pixel{Vec2(x, y), Vec2(x + 1, y + 1)};
            if (shot.At(pixel.min) == color) area = area.IsEmpty() ? pixel : area.Union(pixel);
        }
    }
    return area;
}

TEST_F(TextBlockTest, ShowsSixLanguagesCentredAndWithEveryGlyph) {
    const std::pair<const char*, const char*> cases[] = {{"en", "Kitchen"},     {"ko", "고양이식당"},
                                                         {"ja", "ねこ食堂"},    {"es", "¡Añadir!"},
                                                         {"zh-cn", "猫咪餐厅"}, {"zh-tw", "貓咪餐廳"}};
    for (const auto& [language, text] : cases) {
        Fonts::UseLanguage(language);
        const TextBlock block = Block(text);
        EXPECT_EQ(std::ssize(TextLayout::Fit(text, {}, {})->glyphs), block.CharacterCount()) << language;
        const Rect ink = AreaIn(block, Color::White());
        EXPECT_LT(Distance(ink.Center(), kBox.Center()), 6) << language;
        EXPECT_NEAR(ink.Width(), block.PreferredSize().x, 12) << language;
    }
}

TEST_F(TextBlockTest, ATextOnScreenTakesTheShapesOfANewLanguage) {
    const TextBlock block = Block("骨直");
    std::set<std::vector<std::uint32_t>> looks;
    for (const char* language : {"ja", "zh-cn", "zh-tw"}) {
        Fonts::UseLanguage(language);
        looks.insert(ShotOf(block).pixels);
    }
    EXPECT_EQ(looks.size(), 3u);
}

TEST_F(TextBlockTest, ReadsOnlyWellFormedMarkupAndOnlyWhenAsked) {
    const std::pair<const char*, const char*> cases[] = {
        {"<size=20><color=#3E3E3D>a</color></size>b", "ab"},
        {"<color=red>1</color>/2</color>", "1/2"},
        {"1 < 2 & <b>3</b> <color=#12>", "1 < 2 & <b>3</b> <color=#12>"},
        {"<size=>x<size=-1><", "<size=>x<size=-1><"},
        {"bad\xFF", "bad\uFFFD"},
    };
    for (const auto& [text, plain] : cases) EXPECT_EQ(Block(text).PlainText(), plain);
    EXPECT_EQ(Block("<color=red>a", {.markup = false}).PlainText(), "<color=red>a");
    EXPECT_NEAR(Block("<size=88>MM").PreferredSize().x, 2 * Block("MM").PreferredSize().x, 1);

    const TextBlock coloured =
        Block("H<color=#FF0000>H</color>", {.outlineWidth = 4, .outlineColor = Color::Hex(0xFF)});
    EXPECT_LT(AreaIn(coloured, Color::White()).max.x, AreaIn(coloured, Color::Hex(0xFF0000)).min.x);
    EXPECT_NEAR(AreaIn(coloured, Color::Hex(0xFF)).Height(), AreaIn(coloured, Color::White()).Height() + 8, 1);
}

TEST_F(TextBlockTest, WrapsBetweenWordsAndShrinksOnlyAsFarAsItMay) {
    EXPECT_EQ(Block("Fluffy <color=red>batter</color>\nx3", {.wrap = true}).LineStarts({200, 0}),
              std::vector({0, 7, 14}));
    EXPECT_EQ(Block("고양이 식당에서", {.wrap = true}).LineStarts({260, 0}), std::vector({0, 4}));
    EXPECT_LE(Block("Unbreakableword", {.wrap = true}).FittedSize({100, 0}).x, 101);

    for (const bool wrap : {false, true}) {
        const TextBlock block = Block("A rather long line to squeeze into a box", {.minFontSize = 10, .wrap = wrap});
        const Vec2 size = block.FittedSize(kBox.Size());
        EXPECT_TRUE(size.x > 220 && size.x <= 301 && size.y <= 101) << size.x << " " << size.y;
        EXPECT_EQ(block.FittedSize(block.PreferredSize()), block.PreferredSize());
    }
    const TextBlock limited = Block("Too long for its box", {.minFontSize = 22});
    EXPECT_NEAR(limited.FittedSize({10, 100}).x, limited.PreferredSize().x / 2, 1);

    // Japanese breaks between any two letters, but a word in katakana is read whole.
    Fonts::UseLanguage("ja");
    EXPECT_EQ(Block("新しいスタータークローゼット", {.wrap = true}).LineStarts({560, 0}), std::vector({0, 3}));
    // And a line breaks between phrases: never inside "すぐ" or "すべて", nor between "報" and "酬".
    struct Phrased {
        const char* text;
        std::set<int> starts;
    };
    const Phrased phrased[] = {
        {"バナーも途中広告もなく、広告の報酬がすぐにもらえます。", {0, 4, 12, 15}},
        {"リスのヘーゼルは、ミッションをすべてクリアしたお店に来てくれるよ。", {0, 3, 9, 18, 24, 26}},
    };
    for (const Phrased& text : phrased) {
        for (const float width : {700.0f, 560.0f, 440.0f}) {
            for (const int start : Block(text.text, {.fontSize = 34, .wrap = true}).LineStarts({width, 0})) {
                EXPECT_TRUE(text.starts.contains(start)) << start << " at " << width << " in " << text.text;
            }
        }
    }
    // Unless keeping it whole would shrink it past the least size: then it takes a second line after all.
    const TextBlock name =
        Block("スタータークローゼット", {.fontSize = 54, .minFontSize = 27, .leastFontSize = 32, .wrap = true});
    EXPECT_GT(name.LineStarts({300, 200}).size(), 1u);
}

// A block measured every frame keeps its size, and measures again when what it is measured from changes.
TEST_F(TextBlockTest, APreferredSizeFollowsItsTextItsStyleAndItsWidth) {
    TextBlock block = Block("MM wide words", {.wrap = true});
    const Vec2 unbounded = block.PreferredSize();
    EXPECT_EQ(block.PreferredSize(), unbounded);
    const Vec2 narrow = block.PreferredSize(unbounded.x / 2);
    EXPECT_GT(narrow.y, unbounded.y * 1.5f) << "wrapped at the new width";
    EXPECT_EQ(block.PreferredSize(), unbounded);

    block.SetText("MM wide words MM wide words");
    EXPECT_NEAR(block.PreferredSize().x, 2 * unbounded.x, unbounded.x / 4);
    block.SetText("MM wide words");
    block.SetStyle({.fontSize = block.Style().fontSize * 2, .wrap = true});
    EXPECT_NEAR(block.PreferredSize().x, 2 * unbounded.x, unbounded.x / 4);
    block.SetStyle({.outlineWidth = 10, .wrap = true});
    EXPECT_NEAR(block.PreferredSize().x, unbounded.x + 20, 1);
    block.SetText("");
    EXPECT_EQ(block.PreferredSize(), Vec2(0, 0));
}

TEST_F(TextBlockTest, RevealsInPlaceAndPutsASpriteForTheMark) {
    WriteContent("sprites/a.xml", R"(<sprites atlas="A">
        <sprite name="coin" viewBox="0 0 8 8"><path d="M0 0h8v8H0z" fill="#FFFF00"/></sprite></sprites>)");
    TextBlock block = Block("@HHH", {.inlineSprite = SpriteLibrary::Get().Find("coin")});
    const Rect whole = AreaIn(block, Color::White());
    EXPECT_NEAR(AreaIn(block, Color::Hex(0xFFFF00)).max.x, whole.min.x - 8, 6);

    block.SetVisibleCharacters(2);
    EXPECT_EQ(AreaIn(block, Color::White()).min, whole.min);
    EXPECT_LT(AreaIn(block, Color::White()).Width(), whole.Width() / 2);
    block.SetVisibleCharacters(0);
    EXPECT_TRUE(AreaIn(block, Color::Hex(0xFFFF00)).IsEmpty());
}

TEST_F(TextBlockTest, AStruckTextCrossesEachLineThroughTheMiddleOfItsLetters) {
    // The bands of letter colour down a column of the box.
    const auto bandsDown = [](const TextBlock& block, float x) {
        const Bitmap shot = ShotOf(block);
        std::vector<float> bands;
        bool inBand = false;
        for (int y = 0; y < shot.height; ++y) {
            const bool lit = shot.At(Vec2(x, y)) == Color::White();
            if (lit && !inBand) bands.push_back(static_cast<float>(y));
            inBand = lit;
        }
        return bands;
    };
    const TextStyle plain{.fontSize = 30, .align = TextAlign::Left};
    TextStyle struck = plain;
    struck.strike = true;
    // Down the gap between the two words of a line.
    const Rect letters = AreaIn(Block("HH      HH", struck), Color::White());
    const float gap = letters.Center().x;
    EXPECT_TRUE(bandsDown(Block("HH      HH", plain), gap).empty());
    const std::vector<float> one = bandsDown(Block("HH      HH", struck), gap);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0], letters.Center().y, 4) << "through the letters, not under them";
    EXPECT_EQ(bandsDown(Block("HH      HH\nHH      HH", struck), gap).size(), 2u);
    // A short line is struck only as far as its own letters go.
    EXPECT_EQ(bandsDown(Block("HH      HH\nH", struck), gap).size(), 1u);
}

}  // namespace

// Labels of the same text and look draw one picture, and so one texture: a HUD and a popup's list repeat their counters
// and their buttons' words. What the picture is drawn from changing makes a new one, and the old is let go with the
// last block that drew it.
TEST_F(TextBlockTest, BlocksOfTheSameTextAndLookShareOnePictureUntilWhatItShowsChanges) {
    const auto pictureOf = [](const TextBlock& block, const Rect& box = kBox) {
        DrawList list(box.Size());
        block.Draw(list, {}, box);
        return list.Commands().at(0).picture;
    };
    const TextStyle button{.fontSize = 40, .color = Color::White(), .outlineWidth = 6, .wrap = true};
    TextStyle red = button;
    red.color = {1, 0, 0, 1};
    TextStyle faded = button;
    faded.color.a = 0.5f;

    TextBlock first = Block("13D 23H", button);
    const TextBlock second = Block("13D 23H", button);
    const std::weak_ptr<const Picture> shared = pictureOf(first);
    EXPECT_EQ(pictureOf(second), shared.lock());
    EXPECT_EQ(pictureOf(Block("13D 23H", faded)), shared.lock()) << "fading is a tint over the same picture";
    for (const TextBlock& other : {Block("13D 22H", button), Block("13D 23H", red), Block("13D 23H", {.fontSize = 40})})
        EXPECT_NE(pictureOf(other), shared.lock()) << other.Text();
    TextBlock revealed = Block("13D 23H", button);
    revealed.SetVisibleCharacters(3);
    EXPECT_NE(pictureOf(revealed), shared.lock());
    EXPECT_NE(pictureOf(first, {{0, 0}, {90, 200}}), shared.lock()) << "wrapped in a narrower box";

    // Made long ago, and long out of the recent layouts, a text is still the one that a new block takes.
    for (int other = 0; other < 1200; ++other) TextLayout::Fit(std::to_string(other), button, {});
    EXPECT_EQ(pictureOf(Block("13D 23H", button)), shared.lock());

    // A new language lays the text out anew, in its own fonts.
    Fonts::UseLanguage("ko");
    const auto korean = pictureOf(second);
    EXPECT_TRUE(shared.expired()) << "the last block that drew the old picture has let it go";
    EXPECT_EQ(pictureOf(first), korean);
}
