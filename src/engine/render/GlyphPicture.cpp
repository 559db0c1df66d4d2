#include "engine/render/GlyphPicture.h"

#include <fmt/core.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "core/Geometry.h"
#include "engine/render/GlibPointer.h"

namespace {

// The font holds one set of bitmaps. They are taken at their own size and scaled here, which filters better.
constexpr const char* kEmojiFont = "Noto Color Emoji 109px";
constexpr int kEmojiCell = 128;

constexpr double kOutlineWidth = 6;
constexpr int kOutlineStamps = 16;
constexpr Color kInk = Color::Hex(0x4A2C20);

/// The glyph shrinks to make room, and its silhouette is stamped in a ring behind it.
Bitmap Outlined(const Bitmap& glyph) {
    Bitmap result(kEmojiCell, kEmojiCell);
    result.Paint([&](cairo_t* context) {
        const double shrink = 1 - 2 * kOutlineWidth / kEmojiCell;
        cairo_translate(context, kOutlineWidth, kOutlineWidth);
        cairo_push_group(context);
        cairo_scale(context, shrink, shrink);
        glyph.PaintInto(context);
        cairo_pattern_t* shrunk = cairo_pop_group(context);

        cairo_set_source_rgb(context, kInk.r, kInk.g, kInk.b);
        for (int stamp = 0; stamp < kOutlineStamps; ++stamp) {
            const double angle = 2 * std::numbers::pi * stamp / kOutlineStamps;
            cairo_save(context);
            cairo_translate(context, kOutlineWidth * std::cos(angle), kOutlineWidth * std::sin(angle));
            cairo_mask(context, shrunk);
            cairo_restore(context);
        }
        cairo_set_source(context, shrunk);
        cairo_paint(context);
        cairo_pattern_destroy(shrunk);
    });
    return result;
}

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
    if (isOutlined) native = Outlined(native);
    bitmap.Paint([&](cairo_t* context) {
        cairo_scale(context, static_cast<double>(bitmap.width) / kEmojiCell,
                    static_cast<double>(bitmap.height) / kEmojiCell);
        native.PaintInto(context);
    });
}
