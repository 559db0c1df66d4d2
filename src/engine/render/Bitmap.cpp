/*
 * Keeps a picture as premultiplied pixels and wraps them in cairo surfaces, so drawing on it,
 * painting it elsewhere and saving it all work on the same memory without a copy. Reading a colour
 * and exporting straight pixels undo the premultiplying through `Straightened`.
 */
#include "engine/render/Bitmap.h"

#include <cairo.h>
#include <fmt/core.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

constexpr std::uint32_t kOpaque = 0xFF;
constexpr std::uint32_t kColorBits = 0xFFFFFF;

struct Channels {
    std::uint32_t a, r, g, b;

    static Channels Of(std::uint32_t pixel) {
        return {pixel >> 24, pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF};
    }
    std::uint32_t Packed() const { return a << 24 | r << 16 | g << 8 | b; }
};

// Divides the alpha back out of the colour: with alpha 128, a stored red of 64 becomes 64 * 255 /
// 128 = 127. Clear pixels would divide by zero, and opaque ones would not change.
std::uint32_t Straightened(std::uint32_t pixel) {
    const auto [a, r, g, b] = Channels::Of(pixel);
    if (a == 0 || a == kOpaque) return pixel;
    // Without the cap, a channel larger than its alpha would pass 255 and spill into the next
    // channel in `Packed`.
    const auto divide = [alpha = a](std::uint32_t channel) { return std::min(channel * kOpaque / alpha, kOpaque); };
    return Channels{a, divide(r), divide(g), divide(b)}.Packed();
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The surface borrows the pixels, so it must go before the bitmap does.
Surface SurfaceOver(const Bitmap& bitmap) {
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.pixels.data()));
    return {
        cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.Pitch()),
        cairo_surface_destroy};
}

}  // namespace

Bitmap::Bitmap(int columns, int rows)
    : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows) {}

Color Bitmap::At(Vec2 point) const {
    const int column = std::clamp(static_cast<int>(point.x), 0, width - 1);
    // Points count up from the bottom and rows down from the top: with a height of 10, y = 0 reads
    // row 9.
    const int row = height - 1 - std::clamp(static_cast<int>(point.y), 0, height - 1);
    const std::uint32_t pixel = Straightened(pixels[row * width + column]);
    return Color::Hex(pixel, static_cast<float>(Channels::Of(pixel).a) / kOpaque);
}

void Bitmap::Paint(const std::function<void(cairo_t*)>& paint) {
    const Surface surface = SurfaceOver(*this);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
    paint(context.get());
    // Cairo may hold drawing back until a flush.
    cairo_surface_flush(surface.get());
}

void Bitmap::PaintInto(cairo_t* context) const {
    const Surface surface = SurfaceOver(*this);
    cairo_save(context);
    cairo_set_source_surface(context, surface.get(), 0, 0);
    cairo_paint(context);
    cairo_restore(context);
}

void Bitmap::TurnGrey() {
    for (std::uint32_t& pixel : pixels) {
        const auto [a, r, g, b] = Channels::Of(pixel);
        // The weights add up to 100, so the grey is at most the largest channel, and premultiplied
        // pixels stay valid.
        const std::uint32_t luma = (30 * r + 59 * g + 11 * b) / 100;
        pixel = Channels{a, luma, luma, luma}.Packed();
    }
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
    const cairo_status_t status = cairo_surface_write_to_png(SurfaceOver(*this).get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), cairo_status_to_string(status)));
    }
}

std::vector<std::uint32_t> Bitmap::StraightPixels() const {
    std::vector<std::uint32_t> straight(pixels.size());
    std::ranges::transform(pixels, straight.begin(), Straightened);
    const int count = static_cast<int>(pixels.size());
    for (int index = 0; index < count; ++index) {
        if (pixels[index] != 0) continue;
        for (const int neighbour : {index - 1, index + 1, index - width, index + width}) {
            if (neighbour < 0 || neighbour >= count || pixels[neighbour] == 0) continue;
            // Only the colour is taken, so the pixel stays clear.
            straight[index] = straight[neighbour] & kColorBits;
            break;
        }
    }
    return straight;
}
