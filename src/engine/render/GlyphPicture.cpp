#include "engine/render/GlyphPicture.h"

#include <fmt/core.h>
#include <pango/pangocairo.h>

#include <stdexcept>

#include "engine/render/GlibPointer.h"

namespace {

// The font holds one set of bitmaps. They are taken at their own size and scaled here, which filters better.
constexpr const char* kEmojiFont = "Noto Color Emoji 109px";
constexpr int kEmojiCell = 128;

}  // namespace

void GlyphPicture::Rasterise(Bitmap& bitmap) const {
    Bitmap native(kEmojiCell, kEmojiCell);
    native.Paint([&](cairo_t* context) {
        const GlibPointer<PangoLayout> layout(pango_cairo_create_layout(context));
        PangoFontDescription* font = pango_font_description_from_string(kEmojiFont);
        pango_layout_set_font_description(layout.get(), font);
        pango_font_description_free(font);
        pango_layout_set_text(layout.get(), glyph.c_str(), -1);
        if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0) {
            throw std::runtime_error(fmt::format("{}: no installed font has the glyph {}", origin, glyph));
        }
        PangoRectangle ink;
        pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
        cairo_move_to(context, (kEmojiCell - ink.width) / 2 - ink.x, (kEmojiCell - ink.height) / 2 - ink.y);
        pango_cairo_show_layout(context, layout.get());
    });
    bitmap.Paint([&](cairo_t* context) {
        cairo_scale(context, static_cast<double>(bitmap.width) / kEmojiCell,
                    static_cast<double>(bitmap.height) / kEmojiCell);
        native.PaintInto(context);
    });
}
