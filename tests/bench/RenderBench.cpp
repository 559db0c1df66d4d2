#include <benchmark/benchmark.h>

#include "engine/render/GlyphPicture.h"

// Art is turned into textures within a frame, the first time that it shows at a size: a popup full of icons must not
// hold up its frame.
namespace {

void RasteriseEmoji(benchmark::State& runs) {
    const bool outlined = runs.range() != 0;
    int glyph = 0;
    for (auto _ : runs) {
        // A new picture each time, as a new icon on the screen is; the same one again at another size is cheaper.
        const char* const dishes[] = {"🍔", "🍕", "🍣", "🍩", "🥞", "🍜"};
        const GlyphPicture picture(dishes[glyph++ % std::size(dishes)], "bench", outlined);
        Bitmap bitmap(65, 65);
        picture.Rasterise(bitmap);
        benchmark::DoNotOptimize(bitmap.pixels.data());
    }
}
BENCHMARK(RasteriseEmoji)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
