#include "engine/text/Fonts.h"

#include <cairo-ft.h>
#include <pango/pangocairo.h>
#include FT_CID_H

#include <array>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/Csv.h"
#include "engine/render/GlibPointer.h"
#include "engine/text/TextLayout.h"
#include "support/EngineTest.h"

namespace {

using FontsTest = EngineTest;
namespace fs = std::filesystem;

/// The content's text columns, by the language they are in.
const std::map<std::string, std::string> kColumns = {{"en", "en"}, {"ko", "ko"},    {"ja", "ja"},
                                                     {"es", "es"}, {"cn", "zh-cn"}, {"tw", "zh-tw"}};

/// The installed fonts the game's own are cut from, in the game's lists.
std::string InstalledFamilies(std::string_view language) {
    const std::map<std::string_view, std::string_view> faces = {{"ko", "KR"}, {"zh-cn", "SC"}, {"zh-tw", "TC"}};
    const auto face = faces.find(language);
    return "M PLUS 2,Noto Sans CJK " + std::string(face == faces.end() ? "JP" : face->second);
}

/// What each installed family is called in the game's own fonts.
std::string OwnFamilyOf(std::string family) {
    if (family == "M PLUS 2") return "Vriskorn Sans";
    if (family.starts_with("Noto Sans CJK")) return "Vriskorn Sans" + family.substr(std::string("Noto Sans").size());
    return "";
}

std::string Read(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

/// Every text of the content in one language, each once.
std::set<std::string> TextsIn(const fs::path& content, const std::string& column) {
    std::set<std::string> texts;
    for (const auto& entry : fs::directory_iterator(content / "texts")) {
        const std::vector<Csv::Row> rows = Csv::Parse(Read(entry.path()), entry.path().string());
        const auto& header = rows.at(0).cells;
        const auto at = std::ranges::find(header, column) - header.begin();
        for (std::size_t row = 1; row < rows.size(); ++row) {
            if (at < std::ssize(rows[row].cells) && !rows[row].cells[at].empty()) texts.insert(rows[row].cells[at]);
        }
    }
    return texts;
}

struct Drawn {
    std::string family;
    /// The glyph's name or character id in the font it was cut from, which a cut font keeps whatever number it gives
    /// the glyph.
    std::string glyph;
    Vec2 baseline;
    bool operator==(const Drawn&) const = default;
};

std::string FamilyOf(cairo_scaled_font_t* font) {
    const FT_Face face = cairo_ft_scaled_font_lock_face(font);
    std::string family = face && face->family_name ? face->family_name : "";
    cairo_ft_scaled_font_unlock_face(font);
    return family;
}

std::string NameOf(cairo_scaled_font_t* font, unsigned index) {
    const FT_Face face = cairo_ft_scaled_font_lock_face(font);
    FT_UInt id = 0;
    std::array<char, 64> name{};
    std::string glyph = std::to_string(index);
    if (FT_Get_CID_From_Glyph_Index(face, index, &id) == 0) {
        glyph = "cid" + std::to_string(id);
    } else if (FT_HAS_GLYPH_NAMES(face) && FT_Get_Glyph_Name(face, index, name.data(), name.size()) == 0) {
        glyph = name.data();
    }
    cairo_ft_scaled_font_unlock_face(font);
    return glyph;
}

std::vector<Drawn> GlyphsOf(const std::string& text) {
    std::vector<Drawn> drawn;
    for (const TextLayout::Glyph& glyph : TextLayout::Fit(text, {}, {})->glyphs) {
        drawn.push_back({FamilyOf(glyph.font.get()), NameOf(glyph.font.get(), glyph.index), glyph.baseline});
    }
    return drawn;
}

/// Each run of an emoji picture's layout, by the family that draws it.
std::vector<std::string> EmojiFamiliesOf(const std::string& glyph) {
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
    const GlibPointer<PangoLayout> layout(pango_cairo_create_layout(context.get()));
    PangoFontDescription* font = pango_font_description_from_string(Fonts::EmojiFont().c_str());
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_layout_set_text(layout.get(), glyph.c_str(), -1);
    std::vector<std::string> families;
    for (GSList* run = pango_layout_get_line_readonly(layout.get(), 0)->runs; run; run = run->next) {
        PangoFont* used = static_cast<PangoGlyphItem*>(run->data)->item->analysis.font;
        families.push_back(FamilyOf(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(used))));
    }
    return families;
}

// Each text is drawn from the game's own fonts, every glyph from the one cut from the installed font that drew it
// before, the same glyph in the same place: a letter they lack, a list in the wrong order, or layout tables that a cut
// font's glyph numbers broke, shows here.
TEST_F(FontsTest, EveryTextOfTheContentIsDrawnAsBeforeFromTheGamesOwnFonts) {
    ASSERT_TRUE(Fonts::HasOwnFonts()) << "the build has not made the game's fonts";
    for (const auto& [column, language] : kColumns) {
        const std::set<std::string> texts = TextsIn(engine->ContentDir(), column);
        ASSERT_GT(texts.size(), 100u) << column;
        int wrong = 0;
        for (const std::string& text : texts) {
            Fonts::UseLanguage(language);
            const std::vector<Drawn> own = GlyphsOf(text);
            Fonts::Use(InstalledFamilies(language), language);
            std::vector<Drawn> installed = GlyphsOf(text);
            for (Drawn& glyph : installed) {
                const std::string own = OwnFamilyOf(glyph.family);
                // Glyphs of an installed font that the game's lack are those of the same font on both sides.
                if (!own.empty()) glyph.family = own;
            }
            if (own != installed && ++wrong <= 5) {
                ADD_FAILURE() << language << ": \"" << text << "\" is not drawn as before from the game's fonts";
            }
        }
        EXPECT_EQ(wrong, 0) << language;
    }
}

TEST_F(FontsTest, EveryEmojiThatArtNamesIsTheGamesOwn) {
    ASSERT_TRUE(Fonts::HasOwnFonts());
    const std::regex named("glyph=\"([^\"]+)\"");
    std::set<std::string> glyphs;
    for (const auto& entry : fs::recursive_directory_iterator(engine->ContentDir())) {
        if (entry.path().extension() != ".xml") continue;
        const std::string text = Read(entry.path());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), named); match != std::sregex_iterator();
             ++match) {
            glyphs.insert((*match)[1]);
        }
    }
    ASSERT_GT(glyphs.size(), 100u);
    for (const std::string& glyph : glyphs) {
        EXPECT_EQ(EmojiFamiliesOf(glyph), std::vector<std::string>{"Vriskorn Emoji"}) << glyph;
    }
    // One that no art names still draws, from the installed font; so does a typed one, even where the game's font has
    // some of its parts.
    EXPECT_EQ(EmojiFamiliesOf("🦄"), std::vector<std::string>{"Noto Color Emoji"});
    const std::vector<Drawn> typed = GlyphsOf("👩‍🍳");
    ASSERT_FALSE(typed.empty());
    for (const Drawn& glyph : typed) EXPECT_EQ(glyph.family, "Noto Color Emoji");
}

// What a player types may lie outside the game's fonts: the installed font that has it draws it.
TEST_F(FontsTest, ALetterOutsideTheGamesFontsIsDrawnByTheInstalledOne) {
    ASSERT_TRUE(Fonts::HasOwnFonts());
    const struct {
        const char* language;
        const char* text;
        const char* family;
    } cases[] = {
        {"en", "ẞ", "M PLUS 2"},
        {"ja", "鬱", "M PLUS 2"},
        {"ko", "Ж", "Noto Sans CJK KR"},
        {"zh-tw", "麤", "Noto Sans CJK TC"},
    };
    for (const auto& [language, text, family] : cases) {
        Fonts::UseLanguage(language);
        const std::vector<Drawn> glyphs = GlyphsOf(std::string("A") + text);
        ASSERT_EQ(glyphs.size(), 2u) << text;
        EXPECT_EQ(glyphs[0].family, "Vriskorn Sans") << text;
        EXPECT_EQ(glyphs[1].family, family) << text;
    }
}

}  // namespace
