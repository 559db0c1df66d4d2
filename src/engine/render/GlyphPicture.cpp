#include "engine/render/GlyphPicture.h"

#include <fmt/core.h>
#include <hb-ot.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "core/Geometry.h"
#include "engine/render/GlibPointer.h"
#include "engine/text/Fonts.h"

namespace {

// The font holds one set of bitmaps. They are taken at their own size and scaled here, which filters better.
constexpr int kEmojiCell = 128;

constexpr double kOutlineWidth = 6;
constexpr int kOutlineStamps = 16;
constexpr Color kInk = Color::Hex(0x4A2C20);

/// The glyph shrinks to make room, and its silhouette is stamped in a ring behind it. Stamping is most of the cost of
/// an outlined glyph, so it is done at the size shown (up to the font's own) and on whole pixels.
Bitmap Outlined(const Bitmap& glyph, int width, int height) {
    Bitmap result(std::min(width, kEmojiCell), std::min(height, kEmojiCell));
    const double scaleX = static_cast<double>(result.width) / kEmojiCell;
    const double scaleY = static_cast<double>(result.height) / kEmojiCell;
    Bitmap shrunk(result.width, result.height);
    shrunk.Paint([&](cairo_t* context) {
        const double shrink = 1 - 2 * kOutlineWidth / kEmojiCell;
        cairo_scale(context, scaleX, scaleY);
        cairo_translate(context, kOutlineWidth, kOutlineWidth);
        cairo_scale(context, shrink, shrink);
        glyph.PaintInto(context);
    });

    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> silhouette(
        cairo_image_surface_create(CAIRO_FORMAT_A8, result.width, result.height), cairo_surface_destroy);
    {
        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(silhouette.get()), cairo_destroy);
        shrunk.PaintInto(context.get());
    }
    result.Paint([&](cairo_t* context) {
        cairo_set_source_rgb(context, kInk.r, kInk.g, kInk.b);
        for (int stamp = 0; stamp < kOutlineStamps; ++stamp) {
            const double angle = 2 * std::numbers::pi * stamp / kOutlineStamps;
            cairo_mask_surface(context, silhouette.get(), std::round(kOutlineWidth * scaleX * std::cos(angle)),
                               std::round(kOutlineWidth * scaleY * std::sin(angle)));
        }
        shrunk.PaintInto(context);
    });
    return result;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

/// The font's own picture of the one glyph that the layout shapes to, or null when it shapes to more or has none.
/// Drawn as text, the picture would stay in the text library's glyph cache for as long as the game runs.
Surface ColourPictureOf(PangoLayout* layout) {
    Surface none(nullptr, cairo_surface_destroy);
    const PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    if (pango_layout_get_line_count(layout) != 1 || !line->runs || line->runs->next) return none;
    const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
    if (run->glyphs->num_glyphs != 1) return none;
    const std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> png(
        hb_ot_color_glyph_reference_png(pango_font_get_hb_font(run->item->analysis.font), run->glyphs->glyphs[0].glyph),
        hb_blob_destroy);
    struct Reading {
        const char* data;
        unsigned int left;
    } reading{};
    reading.data = hb_blob_get_data(png.get(), &reading.left);
    if (reading.left == 0) return none;
    const auto read = [](void* closure, unsigned char* into, unsigned int length) {
        auto& from = *static_cast<Reading*>(closure);
        if (length > from.left) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(into, from.data, length);
        from.data += length;
        from.left -= length;
        return CAIRO_STATUS_SUCCESS;
    };
    Surface picture(cairo_image_surface_create_from_png_stream(read, &reading), cairo_surface_destroy);
    return cairo_surface_status(picture.get()) == CAIRO_STATUS_SUCCESS ? std::move(picture) : std::move(none);
}

}  // namespace

void GlyphPicture::Rasterise(Bitmap& bitmap) const {
    Bitmap native(kEmojiCell, kEmojiCell);
    native.Paint([&](cairo_t* context) {
        const GlibPointer<PangoLayout> layout(pango_cairo_create_layout(context));
        PangoFontDescription* font = pango_font_description_from_string(Fonts::EmojiFont().c_str());
        pango_layout_set_font_description(layout.get(), font);
        pango_font_description_free(font);
        pango_layout_set_text(layout.get(), glyph.c_str(), -1);
        if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0) {
            throw std::runtime_error(fmt::format("{}: no installed font has the glyph {}", origin, glyph));
        }
        PangoRectangle ink;
        pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
        // The font's pictures are of its one size, so one drawn where the text would have put it looks the same.
        if (const Surface picture = ColourPictureOf(layout.get());
            picture && cairo_image_surface_get_width(picture.get()) == ink.width &&
            cairo_image_surface_get_height(picture.get()) == ink.height) {
            cairo_set_source_surface(context, picture.get(), (kEmojiCell - ink.width) / 2,
                                     (kEmojiCell - ink.height) / 2);
            cairo_paint(context);
            return;
        }
        cairo_move_to(context, (kEmojiCell - ink.width) / 2 - ink.x, (kEmojiCell - ink.height) / 2 - ink.y);
        pango_cairo_show_layout(context, layout.get());
    });
    if (isOutlined) native = Outlined(native, bitmap.width, bitmap.height);
    bitmap.Paint([&](cairo_t* context) {
        cairo_scale(context, static_cast<double>(bitmap.width) / native.width,
                    static_cast<double>(bitmap.height) / native.height);
        native.PaintInto(context);
    });
}
