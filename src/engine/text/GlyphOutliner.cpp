#include "engine/text/GlyphOutliner.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

// The drawing library takes a glyph's path from its outline loaded at the size shown, in FreeType's 1/64 pixel,
// each point moved to the glyph's place rounded to its own 1/256 pixel. What follows does the same arithmetic in the
// same order, so that each path, and so each picture, comes out the same to the bit.

namespace {

/// What the drawing library loads an outline for a path with, given the text's fonts' hinting, which is off.
constexpr FT_Int32 kLoadFlags =
    FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH | FT_LOAD_COLOR;
constexpr int kFixedFractionBits = 8;
constexpr double kFixedOne = 1 << kFixedFractionBits;

/// A length in the drawing library's fixed point, as it rounds a double into it.
std::int32_t FixedFrom(double length) {
    constexpr double kMagic = static_cast<double>(1LL << (52 - kFixedFractionBits)) * 1.5;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(length + kMagic)));
}

/// From FreeType's 1/64 to the drawing library's 1/256.
std::int32_t FixedFrom(FT_Pos length) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(length) << (kFixedFractionBits - 6));
}

/// A face of the game's own over the drawing library's bytes of a font, so that it can be sized and loaded from
/// while the library uses its own face for the same font on another thread.
struct OwnFace {
    std::mutex mutex;
    FT_Face face = nullptr;
    cairo_matrix_t scale{};
    bool scaled = false;
};

/// A matrix's scale along x and across it, as the drawing library takes a font's size from it.
std::pair<double, double> BasisScales(const cairo_matrix_t& matrix) {
    const double determinant = matrix.xx * matrix.yy - matrix.yx * matrix.xy;
    if (determinant == 0) return {0, 0};
    double x = 1;
    double y = 0;
    cairo_matrix_transform_distance(&matrix, &x, &y);
    const double major = std::hypot(x, y);
    return {major, major != 0 ? std::abs(determinant) / major : 0};
}

/// Sizes the face for the font matrix times the context's transformation, as the drawing library would its own.
bool Scale(OwnFace& own, const cairo_matrix_t& scale) {
    if (own.scaled && scale.xx == own.scale.xx && scale.yx == own.scale.yx && scale.xy == own.scale.xy &&
        scale.yy == own.scale.yy) {
        return true;
    }
    if (!std::isfinite(scale.xx * scale.yy - scale.yx * scale.xy)) return false;
    auto [xScale, yScale] = BasisScales(scale);
    // FreeType takes no size below a point; the shape takes the rest.
    xScale = xScale < 1 ? 1 : xScale;
    yScale = yScale < 1 ? 1 : yScale;
    cairo_matrix_t shape = scale;
    cairo_matrix_scale(&shape, 1 / xScale, 1 / yScale);
    const auto fixed = [](double value) { return static_cast<FT_Fixed>(value * 65536.0); };
    FT_Matrix transform{fixed(shape.xx), -fixed(shape.xy), -fixed(shape.yx), fixed(shape.yy)};
    FT_Set_Transform(own.face, &transform, nullptr);
    own.scaled = FT_Set_Char_Size(own.face, static_cast<FT_F26Dot6>(xScale * 64.0 + .5),
                                  static_cast<FT_F26Dot6>(yScale * 64.0 + .5), 0, 0) == 0;
    own.scale = scale;
    return own.scaled;
}

/// The game's faces, one for each of the drawing library's that can be traced as it traces them, for as long as the
/// game runs: a few fonts.
class OwnFaces {
public:
    static OwnFaces& Get() {
        // Never destroyed: pictures may be drawn on other threads until the very end.
        static auto* const faces = new OwnFaces;
        return *faces;
    }

    /// Null when the library takes this font's paths in a way not done here.
    OwnFace* Of(cairo_scaled_font_t* font) {
        cairo_font_face_t* key = cairo_scaled_font_get_font_face(font);
        const std::lock_guard lock(mutex);
        const auto [found, isNew] = faces.try_emplace(key);
        if (isNew) {
            cairo_font_face_reference(key);
            found->second = Open(font);
        }
        return found->second.get();
    }

private:
    OwnFaces() {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }

    std::unique_ptr<OwnFace> Open(cairo_scaled_font_t* font) const {
        if (!library || cairo_scaled_font_get_type(font) != CAIRO_FONT_TYPE_FT ||
            cairo_ft_font_face_get_synthesize(cairo_scaled_font_get_font_face(font)) != 0) {
            return nullptr;
        }
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_scaled_font_get_font_options(font, options);
        const bool unhinted = cairo_font_options_get_hint_style(options) == CAIRO_HINT_STYLE_NONE;
        cairo_font_options_destroy(options);
        if (!unhinted) return nullptr;

        const FT_Face shared = cairo_ft_scaled_font_lock_face(font);
        if (!shared) return nullptr;
        auto own = std::make_unique<OwnFace>();
        // The library's face maps the font's file; held here, it is not let go while the game's face reads it.
        const FT_Stream stream = shared->stream;
        if (stream && stream->base && !stream->read && !FT_HAS_MULTIPLE_MASTERS(shared) &&
            FT_New_Memory_Face(library, stream->base, static_cast<FT_Long>(stream->size), shared->face_index,
                               &own->face) == 0) {
            FT_Reference_Face(shared);
        } else {
            own.reset();
        }
        cairo_ft_scaled_font_unlock_face(font);
        return own;
    }

    std::mutex mutex;
    FT_Library library = nullptr;
    std::unordered_map<cairo_font_face_t*, std::unique_ptr<OwnFace>> faces;
};

/// Adds an outline's contours to the path in the drawing library's fixed point, each closed, with the glyph's place
/// added to each point as the library adds it to its glyph's path.
struct Tracing {
    cairo_t* context;
    std::int32_t x, y;
    std::int32_t currentX = 0, currentY = 0;
    bool started = false;

    void Add(std::int32_t pointX, std::int32_t pointY, bool isMove) {
        const double atX = (pointX + x) / kFixedOne;
        const double atY = (pointY + y) / kFixedOne;
        isMove ? cairo_move_to(context, atX, atY) : cairo_line_to(context, atX, atY);
        currentX = pointX;
        currentY = pointY;
    }

    void Curve(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3) {
        cairo_curve_to(context, (x1 + x) / kFixedOne, (y1 + y) / kFixedOne, (x2 + x) / kFixedOne, (y2 + y) / kFixedOne,
                       (x3 + x) / kFixedOne, (y3 + y) / kFixedOne);
        currentX = x3;
        currentY = y3;
    }

    static Tracing& Of(void* closure) { return *static_cast<Tracing*>(closure); }

    static int MoveTo(const FT_Vector* to, void* closure) {
        Tracing& tracing = Of(closure);
        if (tracing.started) cairo_close_path(tracing.context);
        tracing.started = true;
        tracing.Add(FixedFrom(to->x), FixedFrom(to->y), true);
        return 0;
    }

    static int LineTo(const FT_Vector* to, void* closure) {
        Of(closure).Add(FixedFrom(to->x), FixedFrom(to->y), false);
        return 0;
    }

    /// A quadratic curve as the cubic that the library makes of it, from the glyph's own points.
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* closure) {
        Tracing& tracing = Of(closure);
        const std::int32_t x0 = tracing.currentX, y0 = tracing.currentY;
        const std::int32_t cx = FixedFrom(control->x), cy = FixedFrom(control->y);
        const std::int32_t x3 = FixedFrom(to->x), y3 = FixedFrom(to->y);
        const auto third = [](std::int32_t from, std::int32_t towards) {
            return static_cast<std::int32_t>(from + 2.0 / 3.0 * (towards - from));
        };
        tracing.Curve(third(x0, cx), third(y0, cy), third(x3, cx), third(y3, cy), x3, y3);
        return 0;
    }

    static int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* closure) {
        Of(closure).Curve(FixedFrom(control1->x), FixedFrom(control1->y), FixedFrom(control2->x),
                          FixedFrom(control2->y), FixedFrom(to->x), FixedFrom(to->y));
        return 0;
    }
};

/// Traces the glyph loaded in the face at the device point, or does nothing and gives false.
bool TraceLoaded(cairo_t* context, FT_Face face, double deviceX, double deviceY) {
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || FT_Outline_Check(&slot->outline) != 0) return false;
    // A font's y goes up, a picture's down.
    const FT_Matrix flip{0x10000, 0, 0, -0x10000};
    FT_Outline_Transform(&slot->outline, &flip);
    static constexpr FT_Outline_Funcs kFuncs{
        Tracing::MoveTo, Tracing::LineTo, Tracing::ConicTo, Tracing::CubicTo, 0, 0};
    Tracing tracing{context, FixedFrom(deviceX), FixedFrom(deviceY)};
    cairo_save(context);
    cairo_identity_matrix(context);
    const bool traced = FT_Outline_Decompose(&slot->outline, &kFuncs, &tracing) == 0;
    if (traced && tracing.started) cairo_close_path(context);
    cairo_restore(context);
    return traced;
}

}  // namespace

GlyphOutliner::GlyphOutliner(cairo_t* context) : context(context) {}

void GlyphOutliner::Trace(const TextLayout::Glyph& glyph) {
    cairo_scaled_font_t* font = glyph.font.get();
    if (OwnFace* own = OwnFaces::Get().Of(font)) {
        cairo_matrix_t fontMatrix;
        cairo_matrix_t transformation;
        cairo_matrix_t scale;
        cairo_scaled_font_get_font_matrix(font, &fontMatrix);
        cairo_get_matrix(context, &transformation);
        transformation.x0 = transformation.y0 = 0;
        cairo_matrix_multiply(&scale, &fontMatrix, &transformation);
        double x = glyph.baseline.x;
        double y = glyph.baseline.y;
        cairo_user_to_device(context, &x, &y);
        const std::lock_guard lock(own->mutex);
        if (Scale(*own, scale) && FT_Load_Glyph(own->face, glyph.index, kLoadFlags) == 0 &&
            TraceLoaded(context, own->face, x, y)) {
            return;
        }
    }
    cairo_set_scaled_font(context, font);
    const cairo_glyph_t placed{glyph.index, glyph.baseline.x, glyph.baseline.y};
    cairo_glyph_path(context, &placed, 1);
}
