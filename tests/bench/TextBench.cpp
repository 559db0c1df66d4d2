/*
 * Times the drawing of one label into a bitmap, at several outline widths and scales. Layout and
 * picture are made once before the loop, so the timed part is the bitmap's allocation and the
 * rasterising.
 */
#include <benchmark/benchmark.h>

#include "core/AppScope.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextPicture.h"

// A popup's first frame rasterises the text of each of its labels: with outlines, most of the interface's.
namespace {

void RasteriseText(benchmark::State& runs) {
    const AppScope app;
    const float outline = static_cast<float>(runs.range(0));
    // The argument is in percent, as benchmark arguments are whole numbers: 50 means half size.
    const float scale = static_cast<float>(runs.range(1)) / 100;
    const TextStyle style{.fontSize = 46, .outlineWidth = outline};
    const auto layout = TextLayout::Fit("Upgrade 12,345", style, {});
    const TextPicture picture(layout, style, 1 << 30);
    const Rect area = TextPicture::AreaOf(*layout, style);
    const Vec2 pixels = area.Size() * layout->scale * scale;
    for (auto _ : runs) {
        // Adding 1 before the cut to int keeps a partly covered last pixel: 120.4 gives 121.
        Bitmap bitmap(static_cast<int>(pixels.x + 1), static_cast<int>(pixels.y + 1));
        picture.Rasterise(bitmap);
        benchmark::DoNotOptimize(bitmap.pixels.data());
    }
}
BENCHMARK(RasteriseText)
    ->Args({0, 50})
    ->Args({6, 50})
    ->Args({0, 100})
    ->Args({6, 100})
    ->Args({10, 100})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
