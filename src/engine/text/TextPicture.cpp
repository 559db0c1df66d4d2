#include "engine/text/TextPicture.h"

#include <cairo.h>

namespace {

/// Keeps the smoothed edge of the letters inside the picture, in the units of the box.
constexpr float kMargin = 3;
/// How far, in pixels, a drawn curve may stray from the true one. Coarser than the default, and faster.
constexpr double kCurveTolerance = 0.2;

void UseColor(cairo_t* context, Color color) {
    cairo_set_source_rgba(context, color.r, color.g, color.b, color.a);
}

cairo_glyph_t Select(cairo_t* context, const TextLayout::Glyph& glyph) {
    cairo_set_scaled_font(context, glyph.font.get());
    return {glyph.index, glyph.baseline.x, glyph.baseline.y};
}

/// Paths, unlike the font's own rendering, keep a glyph's place between two pixels.
void Trace(cairo_t* context, const TextLayout::Glyph& glyph) {
    const cairo_glyph_t placed = Select(context, glyph);
    cairo_glyph_path(context, &placed, 1);
}

}  // namespace

TextPicture::TextPicture(std::shared_ptr<const TextLayout> laidOut, const TextStyle& style, int shownCharacters)
    : layout(std::move(laidOut)),
      area(AreaOf(*layout, style)),
      color(style.color.WithAlpha(1)),
      outlineColor(style.outlineColor),
      outlineWidth(style.outlineWidth / style.fontSize * TextLayout::kShapingSize),
      characterLimit(shownCharacters) {}

Rect TextPicture::AreaOf(const TextLayout& layout, const TextStyle& style) {
    const float margin = (style.outlineWidth + kMargin) / layout.scale;
    return {layout.ink.min - margin, layout.ink.max + margin};
}

bool TextPicture::IsShown(const TextLayout::Glyph& glyph) const {
    return glyph.character < characterLimit && glyph.color.value_or(color).a > 0;
}

void TextPicture::Rasterise(Bitmap& bitmap) const {
    bitmap.Paint([&](cairo_t* context) {
        cairo_scale(context, static_cast<double>(bitmap.width) / area.Width(),
                    static_cast<double>(bitmap.height) / area.Height());
        cairo_translate(context, -area.min.x, -area.min.y);
        cairo_set_tolerance(context, kCurveTolerance);

        if (outlineWidth > 0) {
            for (const TextLayout::Glyph& glyph : layout->glyphs) {
                if (IsShown(glyph) && !glyph.isEmoji) Trace(context, glyph);
            }
            UseColor(context, outlineColor);
            cairo_set_line_width(context, 2 * outlineWidth);
            cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(context);
        }
        for (const TextLayout::Glyph& glyph : layout->glyphs) {
            if (!IsShown(glyph)) continue;
            UseColor(context, glyph.color.value_or(color));
            if (glyph.isEmoji) {
                const cairo_glyph_t placed = Select(context, glyph);
                cairo_show_glyphs(context, &placed, 1);
            } else {
                Trace(context, glyph);
                cairo_fill(context);
            }
        }
    });
}
