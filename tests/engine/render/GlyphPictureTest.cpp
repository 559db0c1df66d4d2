/*
 * Checks GlyphPicture's emoji pixel for pixel against the same glyphs drawn by Pango, and that
 * drawing them leaves little on the heap. The order of steps matters: the warm-up loads the font,
 * the measured loop draws through GlyphPicture alone, and the references for those glyphs come
 * last, because drawing them as text would fill the very cache being measured.
 */
#include "engine/render/GlyphPicture.h"

#include <malloc.h>
#include <pango/pangocairo.h>

#include "engine/render/Bitmap.h"
#include "engine/render/GlibPointer.h"
#include "support/EngineTest.h"

namespace {

using GlyphPictureTest = EngineTest;

constexpr int kCell = 128;
constexpr const char* kDishes[] = {"🍈", "🍉", "🍊",    "🍋",    "🍍", "🍎",    "🍑",    "🍒",    "🍓", "🍔",
                                   "🍕", "🍗", "🌭", "🌮", "🌽", "🥐", "🥞", "🧁", "🍩", "🍪"};

/// The glyph as the text library draws it, centred in the cell as the emoji's picture is.
Bitmap AsText(const char* glyph) {
    Bitmap bitmap(kCell, kCell);
    bitmap.Paint([&](cairo_t* context) {
        const GlibPointer<PangoLayout> layout(pango_cairo_create_layout(context));
        PangoFontDescription* font = pango_font_description_from_string("Noto Color Emoji 109px");
        pango_layout_set_font_description(layout.get(), font);
        pango_font_description_free(font);
        pango_layout_set_text(layout.get(), glyph, -1);
        PangoRectangle ink;
        pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
        // The ink may start away from the layout's origin, so its offset is taken off again: ink
        // 100 wide at x 4 puts the origin at 14 - 4 = 10 and leaves 14 pixels on either side.
        cairo_move_to(context, (kCell - ink.width) / 2 - ink.x, (kCell - ink.height) / 2 - ink.y);
        pango_cairo_show_layout(context, layout.get());
    });
    return bitmap;
}

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

std::size_t BytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer brings its own allocator, whose blocks mallinfo2 does not count.
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST_F(GlyphPictureTest, AnEmojiLooksAsTheTextLibraryDrawsItAndNoCopyOfItStaysBehind) {
    // The first draws load the font.
    for (const char* glyph : {"🥚", "👩‍🍳"}) {
        Bitmap bitmap(kCell, kCell);
        GlyphPicture(glyph, "test", false).Rasterise(bitmap);
        EXPECT_EQ(bitmap.pixels, AsText(glyph).pixels) << glyph;
    }
    const std::size_t before = BytesInUse();
    for (const char* glyph : kDishes) {
        Bitmap bitmap(kCell, kCell);
        GlyphPicture(glyph, "test", false).Rasterise(bitmap);
    }
    // Drawn as text, each would keep its 64 KB picture in the text library's cache.
    constexpr std::size_t kLeftBehind = 256 << 10;
    // Twenty copies of 128 * 128 * 4 bytes would come to 1280 KB, five times this limit.
    EXPECT_LT(BytesInUse() - before, kLeftBehind);
    for (const char* glyph : kDishes) {
        Bitmap bitmap(kCell, kCell);
        GlyphPicture(glyph, "test", false).Rasterise(bitmap);
        EXPECT_EQ(bitmap.pixels, AsText(glyph).pixels) << glyph;
    }
}

}  // namespace
