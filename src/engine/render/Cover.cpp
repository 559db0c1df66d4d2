/*
 * Works out, row by row, which pixels opaque shapes hide. `OpaqueRuns` keeps one run for each row
 * of a picture, so it may overlook opaque pixels but does not claim clear ones. `Cover` merges
 * rectangles into spans for each output row and looks up whether another rectangle lies within
 * them; until `Reset` gives it an output, it keeps nothing.
 */
#include "engine/render/Cover.h"

#include <algorithm>

#include "engine/render/Bitmap.h"

namespace {

constexpr std::uint32_t kAlphaShift = 24;
constexpr std::uint32_t kOpaque = 0xFF;

}  // namespace

PixelRect PixelRect::Intersection(const PixelRect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

OpaqueRuns::OpaqueRuns(const Bitmap& bitmap) : width(bitmap.width) {
    rows.reserve(bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        const std::uint32_t* row = bitmap.pixels.data() + static_cast<std::ptrdiff_t>(y) * bitmap.width;
        Run longest{0, 0};
        for (int x = 0; x < bitmap.width;) {
            if (row[x] >> kAlphaShift != kOpaque) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < bitmap.width && row[x] >> kAlphaShift == kOpaque) ++x;
            // Of equal runs the first stays. A row with no opaque pixel keeps {0, 0}, which covers
            // nothing.
            if (x - from > longest.to - longest.from) longest = {from, x};
        }
        rows.push_back(longest);
    }
}

bool OpaqueRuns::Covers(const PixelRect& rect) const {
    if (rect.IsEmpty() || rect.left < 0 || rect.top < 0 || rect.right > width ||
        rect.bottom > static_cast<int>(rows.size()))
        return false;
    return std::all_of(rows.begin() + rect.top, rows.begin() + rect.bottom,
                       [&](const Run& run) { return run.from <= rect.left && run.to >= rect.right; });
}

void Cover::Reset(int width, int height) {
    output = {0, 0, std::max(width, 0), std::max(height, 0)};
    rows.resize(output.bottom);
    // Clearing the rows one by one keeps their memory for the next frame.
    for (std::vector<Span>& row : rows) row.clear();
    empty = true;
}

void Cover::Add(PixelRect rect) {
    rect = rect.Intersection(output);
    if (rect.IsEmpty()) return;
    empty = false;
    for (int y = rect.top; y < rect.bottom; ++y) {
        std::vector<Span>& row = rows[y];
        // The spans that the new one touches or meets merge with it into one.
        const auto first = std::ranges::lower_bound(row, rect.left, {}, &Span::to);
        auto last = first;
        Span merged{rect.left, rect.right};
        // With spans 2 to 5 and 8 to 10, adding 5 to 8 meets both and leaves one, 2 to 10. `Hides`
        // relies on spans never touching.
        for (; last != row.end() && last->from <= rect.right; ++last) {
            merged = {std::min(merged.from, last->from), std::max(merged.to, last->to)};
        }
        if (first == last) {
            row.insert(first, merged);
        } else {
            *first = merged;
            row.erase(first + 1, last);
        }
    }
}

bool Cover::Hides(PixelRect rect) const {
    if (empty) return false;
    rect = rect.Intersection(output);
    // Nothing of it would land on the output.
    if (rect.IsEmpty()) return true;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const std::vector<Span>& row = rows[y];
        // The first span that ends past the left pixel is the only one that can hold it, so one
        // lookup a row is enough.
        const auto span = std::ranges::lower_bound(row, rect.left + 1, {}, &Span::to);
        if (span == row.end() || span->from > rect.left || span->to < rect.right) return false;
    }
    return true;
}
