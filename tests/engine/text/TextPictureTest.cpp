#include "engine/text/TextPicture.h"

#include <cairo.h>
#include <fmt/core.h>

#include <cmath>
#include <thread>

#include "engine/text/TextLayout.h"
#include "support/EngineTest.h"

namespace {

using TextPictureTest = EngineTest;

/// The outline as a stroke of the letters' edges draws it, round at every corner, with the letters over it.
Bitmap StrokedOutline(const TextLayout& layout, const TextStyle& style, Vec2 pixels) {
    const Rect area = TextPicture::AreaOf(layout, style);
    Bitmap bitmap(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    bitmap.Paint([&](cairo_t* context) {
        cairo_scale(context, bitmap.width / area.Width(), bitmap.height / area.Height());
        cairo_translate(context, -area.min.x, -area.min.y);
        cairo_set_tolerance(context, 0.2);
        const auto trace = [&] {
            for (const TextLayout::Glyph& glyph : layout.glyphs) {
                cairo_set_scaled_font(context, glyph.font.get());
                const cairo_glyph_t placed{glyph.index, glyph.baseline.x, glyph.baseline.y};
                cairo_glyph_path(context, &placed, 1);
            }
        };
        trace();
        const Color outline = style.outlineColor;
        cairo_set_source_rgba(context, outline.r, outline.g, outline.b, outline.a);
        cairo_set_line_width(context, 2 * style.outlineWidth / style.fontSize * TextLayout::kShapingSize);
        cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(context);
        cairo_set_source_rgba(context, style.color.r, style.color.g, style.color.b, 1);
        for (const TextLayout::Glyph& glyph : layout.glyphs) {
            cairo_set_scaled_font(context, glyph.font.get());
            const cairo_glyph_t placed{glyph.index, glyph.baseline.x, glyph.baseline.y};
            cairo_glyph_path(context, &placed, 1);
            cairo_fill(context);
        }
    });
    return bitmap;
}

/// Per channel, from 0 to 255: the root of the mean squared difference, and by how much more `a` covers on average.
std::pair<double, double> Difference(const Bitmap& a, const Bitmap& b) {
    double squares = 0;
    double covered = 0;
    for (std::size_t at = 0; at < a.pixels.size(); ++at) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int difference = static_cast<int>(a.pixels[at] >> shift & 0xFF) - (b.pixels[at] >> shift & 0xFF);
            squares += difference * difference;
            if (shift == 24) covered += difference;
        }
    }
    return {std::sqrt(squares / (4.0 * a.pixels.size())), covered / a.pixels.size()};
}

// The outline is grown from the letters' coverage rather than stroked: it must look as the stroke did, at the sizes
// that the interface shows it, thin and thick, over round letters and sharp ones, in any script.
TEST_F(TextPictureTest, AnOutlineCoversWhatARoundStrokeOfItsWidthWould) {
    struct Case {
        const char* text;
        float fontSize;
        float outline;
        /// Pixels to a unit of the box.
        float scale;
    };
    const Case cases[] = {
        {"Upgrade 12,345", 46, 6, 0.5f},
        {"Upgrade 12,345", 46, 6, 1},
        {"x10 ★ WAVE!", 96, 10, 0.5f},
        {"고양이식당 Lv.5", 64, 7, 1},
        {"@1.5K", 50, 7, 0.5f},
        {"ねこ食堂", 150, 14, 0.5f},
        {"i,.;'|", 34, 5, 1},
    };
    for (const Case& test : cases) {
        const TextStyle style{.fontSize = test.fontSize,
                              .color = {1, 0.9f, 0.2f, 1},
                              .outlineWidth = test.outline,
                              .outlineColor = {0.2f, 0.1f, 0.3f, 1}};
        const auto layout = TextLayout::Fit(test.text, style, {});
        const Vec2 size = TextPicture::AreaOf(*layout, style).Size() * layout->scale * test.scale;
        const Vec2 pixels{std::ceil(size.x), std::ceil(size.y)};
        Bitmap grown(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
        TextPicture(layout, style, 1 << 30).Rasterise(grown);
        const auto [rms, thicker] = Difference(grown, StrokedOutline(*layout, style, pixels));
        // A quarter of a pixel too thin or too thick doubles the difference.
        EXPECT_LT(rms, 7.5) << test.text << " at " << test.scale;
        EXPECT_LT(std::abs(thicker), 1.5) << test.text << " at " << test.scale;
    }
}

// The textures make a text's picture beside the frame while the frame lays out other texts: each picture comes out as
// it does made alone, in letters, emoji and outlines, whichever fonts the frame opens meanwhile.
TEST_F(TextPictureTest, PicturesMadeOnOtherThreadsWhileTextsAreLaidOutAreThoseMadeAlone) {
    const TextStyle outlined{.fontSize = 46, .outlineWidth = 6, .outlineColor = {0.2f, 0.1f, 0.3f, 1}};
    const TextStyle plain{.fontSize = 34};
    std::vector<TextPicture> pictures;
    for (const auto& [text, style] : {std::pair{"Upgrade 12,345", outlined}, std::pair{"고양이식당 Lv.5", plain},
                                      std::pair{"ねこ食堂 \U0001FA99 x2", outlined}}) {
        pictures.emplace_back(TextLayout::Fit(text, style, {}), style, 1 << 30);
    }
    const auto make = [&](std::size_t index) {
        Bitmap bitmap(180, 40);
        pictures[index].Rasterise(bitmap);
        return bitmap.pixels;
    };
    std::vector<std::vector<std::uint32_t>> alone;
    for (std::size_t index = 0; index < pictures.size(); ++index) alone.push_back(make(index));

    constexpr int kRounds = 20;
    std::vector<std::vector<bool>> same(2, std::vector<bool>(kRounds * pictures.size()));
    std::vector<std::thread> threads;
    for (std::size_t thread = 0; thread < 2; ++thread) {
        threads.emplace_back([&, thread] {
            for (std::size_t round = 0; round < kRounds * pictures.size(); ++round)
                same[thread][round] = make(round % pictures.size()) == alone[round % pictures.size()];
        });
    }
    for (int size = 20; size < 60; ++size) {
        TextLayout::Fit(fmt::format("<size={}>Treats {}</size> 고양이 ねこ \U0001F9C7", size + 7, size),
                        {.fontSize = 1.0f * size}, {});
    }
    for (std::thread& thread : threads) thread.join();
    for (const std::vector<bool>& made : same) EXPECT_EQ(std::ranges::count(made, false), 0);
}

}  // namespace
