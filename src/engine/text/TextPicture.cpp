#include "engine/text/TextPicture.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "core/AppScope.h"
#include "engine/text/GlyphOutliner.h"
#include "engine/text/SharedWhileHeld.h"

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

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

/// A picture of coverage alone, a byte a pixel.
Surface CoverageSurface(int width, int height) {
    return {cairo_image_surface_create(CAIRO_FORMAT_A8, width, height), cairo_surface_destroy};
}

/// Rows are worked on in runs of this many pixels, written out so that the compiler does them side by side.
constexpr int kRun = 8;

/// Lowers each distance in `here` to that through the neighbour in `from` at `length` away.
void Relax(float* __restrict here, const float* __restrict from, float length, int count) {
    for (int x = 0; x < count; x += kRun) {
        for (int k = 0; k < kRun; ++k) here[x + k] = std::min(here[x + k], from[x + k] + length);
    }
}

/// The letters' coverage grown by the outline's width in pixels, as a round-joined stroke of their edges would draw
/// it, for a fraction of the stroke's cost. A pixel's coverage tells how far from its centre the edge passes; the
/// distance to the edge is carried to the pixels around in one pass forward and one back, each pixel taking the
/// nearest through its neighbours within two steps (a metric within 2 % of the true distance).
void Spread(cairo_surface_t* letters, cairo_surface_t* outline, float radius) {
    constexpr float kFull = 255;
    constexpr float kFar = 1e6f;
    constexpr int kPad = 2;
    struct Step {
        int dx, dy;
        float length;
    };
    // The neighbours in the rows before a pixel's; the pass back takes them mirrored.
    constexpr float kStraight = 0.9866f, kDiagonal = 1.4061f, kKnight = 2.2172f;
    constexpr std::array<Step, 7> kEarlier = {{{-1, -1, kDiagonal},
                                               {0, -1, kStraight},
                                               {1, -1, kDiagonal},
                                               {-2, -1, kKnight},
                                               {-1, -2, kKnight},
                                               {1, -2, kKnight},
                                               {2, -1, kKnight}}};

    cairo_surface_flush(letters);
    const int width = cairo_image_surface_get_width(letters);
    const int height = cairo_image_surface_get_height(letters);
    const int stride = cairo_image_surface_get_stride(letters);
    const unsigned char* in = cairo_image_surface_get_data(letters);
    unsigned char* out = cairo_image_surface_get_data(outline);

    // How far each pixel's centre lies outside the letters' edge, in rows of whole runs with a border that nothing
    // is near.
    const int runs = (width + kRun - 1) / kRun * kRun;
    const int across = runs + 2 * kPad;
    std::vector<float> distance(static_cast<std::size_t>(across) * (height + 2 * kPad), kFar);
    const auto row = [&](int y) { return distance.data() + static_cast<std::ptrdiff_t>(y + kPad) * across + kPad; };
    for (int y = 0; y < height; ++y) {
        float* to = row(y);
        for (int x = 0; x < width; ++x) {
            if (const unsigned char covered = in[y * stride + x]) to[x] = 0.5f - covered / kFull;
        }
    }
    for (int y = 0; y < height; ++y) {
        float* here = row(y);
        for (const Step& step : kEarlier) Relax(here, row(y + step.dy) + step.dx, step.length, runs);
        for (int x = 1; x < runs; ++x) here[x] = std::min(here[x], here[x - 1] + kStraight);
    }
    for (int y = height - 1; y >= 0; --y) {
        float* here = row(y);
        for (const Step& step : kEarlier) Relax(here, row(y - step.dy) - step.dx, step.length, runs);
        for (int x = runs - 2; x >= 0; --x) here[x] = std::min(here[x], here[x + 1] + kStraight);
    }
    for (int y = 0; y < height; ++y) {
        const float* from = row(y);
        unsigned char* to = out + y * stride;
        for (int x = 0; x < width; ++x) {
            to[x] = static_cast<unsigned char>(std::clamp(radius + 0.5f - from[x], 0.0f, 1.0f) * kFull + 0.5f);
        }
    }
    cairo_surface_mark_dirty(outline);
}

/// What a text's picture shows besides its layout.
struct Look {
    const TextLayout* layout;
    Color color;
    Color outlineColor;
    float outlineWidth;
    float fontSize;
    int shownCharacters;

    bool operator==(const Look&) const = default;
};

struct LookHash {
    std::size_t operator()(const Look& look) const {
        std::size_t hash = std::hash<const TextLayout*>()(look.layout);
        for (const float part : {look.color.r, look.color.g, look.color.b, look.outlineColor.r, look.outlineColor.g,
                                 look.outlineColor.b, look.outlineColor.a, look.outlineWidth, look.fontSize}) {
            hash = hash * 31 + std::hash<float>()(part);
        }
        return hash * 31 + std::hash<int>()(look.shownCharacters);
    }
};

struct SharedPictures : SharedWhileHeld<Look, TextPicture, LookHash> {};

}  // namespace

std::shared_ptr<const TextPicture> TextPicture::Shared(const std::shared_ptr<const TextLayout>& laidOut,
                                                       const TextStyle& style, int shownCharacters) {
    // The picture holds its layout, so that no other can take the layout's address while the picture is kept.
    const Look look{laidOut.get(),      style.color.WithAlpha(1), style.outlineColor,
                    style.outlineWidth, style.fontSize,           shownCharacters};
    return PerApp<SharedPictures>().Get(
        look, [&] { return std::make_shared<const TextPicture>(laidOut, style, shownCharacters); });
}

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
    const Vec2 pixelsPerUnit{static_cast<float>(bitmap.width) / area.Width(),
                             static_cast<float>(bitmap.height) / area.Height()};
    bitmap.Paint([&](cairo_t* context) {
        const bool lettersDrawn = outlineWidth > 0 && PaintOutline(context, bitmap.width, bitmap.height, pixelsPerUnit);
        Place(context, pixelsPerUnit);
        // Paths, unlike the font's own rendering, keep a glyph's place between two pixels.
        GlyphOutliner outliner(context);
        for (const TextLayout::Glyph& glyph : layout->glyphs) {
            if (!IsShown(glyph) || (lettersDrawn && !glyph.isEmoji)) continue;
            UseColor(context, glyph.color.value_or(color));
            if (glyph.isEmoji) {
                const cairo_glyph_t placed = Select(context, glyph);
                cairo_show_glyphs(context, &placed, 1);
            } else {
                outliner.Trace(glyph);
                cairo_fill(context);
            }
        }
    });
}

void TextPicture::Place(cairo_t* context, Vec2 pixelsPerUnit) const {
    cairo_scale(context, pixelsPerUnit.x, pixelsPerUnit.y);
    cairo_translate(context, -area.min.x, -area.min.y);
    cairo_set_tolerance(context, kCurveTolerance);
}

bool TextPicture::PaintOutline(cairo_t* context, int width, int height, Vec2 pixelsPerUnit) const {
    // The letters' shape is made once, for the outline and for the letters themselves if they are of one colour.
    const Surface letters = CoverageSurface(width, height);
    std::optional<Color> ink;
    bool oneColor = true;
    {
        const Context tracing(cairo_create(letters.get()), cairo_destroy);
        Place(tracing.get(), pixelsPerUnit);
        GlyphOutliner outliner(tracing.get());
        for (const TextLayout::Glyph& glyph : layout->glyphs) {
            if (!IsShown(glyph) || glyph.isEmoji) continue;
            outliner.Trace(glyph);
            const Color own = glyph.color.value_or(color);
            oneColor = oneColor && own == ink.value_or(own);
            ink = own;
        }
        cairo_fill(tracing.get());
    }
    const Surface outline = CoverageSurface(width, height);
    Spread(letters.get(), outline.get(), outlineWidth * (pixelsPerUnit.x + pixelsPerUnit.y) / 2);
    UseColor(context, outlineColor);
    cairo_mask_surface(context, outline.get(), 0, 0);
    if (!oneColor || !ink) return false;
    UseColor(context, *ink);
    cairo_mask_surface(context, letters.get(), 0, 0);
    return true;
}
