#pragma once

#include <cstdint>
#include <vector>

struct Bitmap;

/// Whole pixels, from `left` and `top` up to but not including `right` and `bottom`, with y down.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsEmpty() const { return right <= left || bottom <= top; }
    PixelRect Intersection(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

/// Where a picture's pixels are wholly opaque: on each row, its longest run of them.
class OpaqueRuns {
public:
    OpaqueRuns() = default;
    explicit OpaqueRuns(const Bitmap& bitmap);

    /// Whether every pixel of the rectangle is opaque. Nothing outside the picture is.
    bool Covers(const PixelRect& rect) const;

private:
    struct Run {
        std::int32_t from;
        std::int32_t to;
    };
    int width = 0;
    std::vector<Run> rows;
};

/// The pixels of a picture being painted that opaque shapes hide, gathered from the front shape to the back: a shape
/// whose every pixel is hidden need not be painted.
class Cover {
public:
    /// Hides nothing, on an output of that size.
    void Reset(int width, int height);
    /// The shape paints every pixel of the rectangle opaque.
    void Add(PixelRect rect);
    /// Whether a shape that touches at most these pixels is wholly hidden.
    bool Hides(PixelRect rect) const;
    bool IsEmpty() const { return empty; }

private:
    struct Span {
        int from;
        int to;
    };
    PixelRect output;
    /// Each row's hidden spans, apart and in order.
    std::vector<std::vector<Span>> rows;
    bool empty = true;
};
