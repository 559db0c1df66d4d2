#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/Geometry.h"

using cairo_t = struct _cairo;

/// Pixels in memory: premultiplied ARGB, the top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    /// Starts transparent.
    Bitmap(int columns, int rows);

    int Pitch() const { return width * static_cast<int>(sizeof(std::uint32_t)); }
    /// The pixel at a point counted from the bottom-left, as screen points are.
    Color At(Vec2 point) const;

    /// Lends a drawing context whose y runs down.
    void Paint(const std::function<void(cairo_t*)>& paint);
    /// Paints this bitmap into a context, with its top-left corner at the origin.
    void PaintInto(cairo_t* context) const;
    void TurnGrey();
    /// Throws when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;

    /// The pixels with straight alpha. Clear ones take a neighbour's colour, or filtering would darken the edges.
    std::vector<std::uint32_t> StraightPixels() const;
};
