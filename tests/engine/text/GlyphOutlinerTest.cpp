#include "engine/text/GlyphOutliner.h"

#include <cairo.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/text/Fonts.h"
#include "support/EngineTest.h"

namespace {

using GlyphOutlinerTest = EngineTest;

constexpr int kWidth = 640;
constexpr int kHeight = 200;

struct Traced {
    /// In pixels: the drawing library's fixed point, exactly.
    std::vector<double> path;
    std::vector<unsigned char> coverage;
};

/// The text's letters traced under the transformation and filled, by the outliner or by the library's own paths.
Traced TraceOf(const TextLayout& layout, const cairo_matrix_t& transformation, bool outlined) {
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> owned(cairo_create(surface.get()), cairo_destroy);
    cairo_t* context = owned.get();
    cairo_set_matrix(context, &transformation);
    cairo_set_tolerance(context, 0.2);
    GlyphOutliner outliner(context);
    for (const TextLayout::Glyph& glyph : layout.glyphs) {
        if (outlined) {
            outliner.Trace(glyph);
        } else {
            cairo_set_scaled_font(context, glyph.font.get());
            const cairo_glyph_t placed{glyph.index, glyph.baseline.x, glyph.baseline.y};
            cairo_glyph_path(context, &placed, 1);
        }
    }
    Traced traced;
    cairo_save(context);
    cairo_identity_matrix(context);
    cairo_path_t* path = cairo_copy_path(context);
    for (int at = 0; at < path->num_data; at += path->data[at].header.length) {
        traced.path.push_back(path->data[at].header.type);
        for (int point = 1; point < path->data[at].header.length; ++point) {
            traced.path.push_back(path->data[at + point].point.x);
            traced.path.push_back(path->data[at + point].point.y);
        }
    }
    cairo_path_destroy(path);
    cairo_restore(context);
    cairo_fill(context);
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    traced.coverage.assign(data, data + cairo_image_surface_get_stride(surface.get()) * kHeight);
    return traced;
}

cairo_matrix_t Transformation(double scaleX, double scaleY, double x, double y) {
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, scaleX, 0, 0, scaleY, x, y);
    return matrix;
}

// A label's letters are traced from the font's outlines at the size shown, point for point as the drawing library
// traces them: in each of the game's fonts and in an installed one of quadratic curves, at sizes that are not whole
// pixels, stretched, below a pixel and large, between pixels.
TEST_F(GlyphOutlinerTest, TracesEachGlyphAsTheDrawingLibraryWould) {
    ASSERT_TRUE(Fonts::HasOwnFonts());
    const struct {
        const char* families;
        const char* language;
        const char* text;
    } texts[] = {
        {nullptr, "en", "Starter basket, $1.99 & ẞ!"}, {nullptr, "ja", "いろは日本語 ネコ食堂"},
        {nullptr, "ko", "한국어 고양이식당 Lv.5"},     {nullptr, "zh-tw", "繁體中文 貓咪咖啡"},
        {"DejaVu Sans", "en", "Quick @&% glyphs"},
    };
    const cairo_matrix_t transformations[] = {
        Transformation(0.21, 0.21, 3, 120),        Transformation(0.2137, 0.2291, 4.37, 121.618),
        Transformation(0.9, 0.9, -20.5, 140.25),   Transformation(0.004, 0.006, 10, 100),
        Transformation(0.083, 0.083, 0.5, 60.125),
    };
    for (const auto& [families, language, text] : texts) {
        families ? Fonts::Use(families, language) : Fonts::UseLanguage(language);
        const auto layout = TextLayout::Fit(text, {}, {});
        ASSERT_FALSE(layout->glyphs.empty()) << text;
        for (const cairo_matrix_t& transformation : transformations) {
            const Traced own = TraceOf(*layout, transformation, true);
            const Traced library = TraceOf(*layout, transformation, false);
            ASSERT_FALSE(library.path.empty()) << text;
            EXPECT_EQ(own.path, library.path) << text << " at " << transformation.xx;
            EXPECT_EQ(own.coverage, library.coverage) << text << " at " << transformation.xx;
        }
    }
}

// Pictures are made on two threads while the frame shapes texts in the same fonts, and the drawing library traces
// other sizes of them meanwhile: each trace comes out as it does made alone.
TEST_F(GlyphOutlinerTest, TracesOnOtherThreadsAreThoseMadeAlone) {
    Fonts::UseLanguage("ja");
    const auto layout = TextLayout::Fit("ネコ食堂 Upgrade 12,345", {}, {});
    const std::vector<cairo_matrix_t> transformations = {Transformation(0.2, 0.2, 2, 100),
                                                         Transformation(0.31, 0.29, 1.5, 110)};
    std::vector<Traced> alone;
    for (std::size_t index = 0; index < transformations.size(); ++index) {
        alone.push_back(TraceOf(*layout, transformations[index], index == 0));
    }

    constexpr int kRounds = 30;
    std::vector<int> wrong(transformations.size());
    std::vector<std::thread> threads;
    for (std::size_t index = 0; index < transformations.size(); ++index) {
        threads.emplace_back([&, index] {
            for (int round = 0; round < kRounds; ++round) {
                wrong[index] += TraceOf(*layout, transformations[index], index == 0).coverage != alone[index].coverage;
            }
        });
    }
    for (int round = 0; round < kRounds; ++round) {
        TextLayout::Fit("ネコ食堂 " + std::to_string(round * 7919), {.fontSize = 30.0f + round}, {});
    }
    for (std::thread& thread : threads) thread.join();
    for (const int count : wrong) EXPECT_EQ(count, 0);
}

}  // namespace
