#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

using cairo_t = struct _cairo;

/// The part of SVG that our art is drawn in, read and drawn on cairo: paths, rectangles, circles and ellipses;
/// groups, definitions and `use`; fills and strokes with their joins, caps, dashes and opacities; radial gradients,
/// tiled patterns and clip paths; transforms, class rules of a style sheet and the view box. What lies outside it is
/// reported, not skipped, so that a slip in the art is found when the content is checked.
namespace Svg {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

/// One step of an outline in absolute coordinates. Quadratic curves and arcs are given as cubic ones.
struct Step {
    enum class Kind : std::uint8_t { Move, Line, Curve, Close };

    Kind kind = Kind::Move;
    /// A move or a line has its end in the first; a curve has its two controls and then its end.
    std::array<Point, 3> points{};
};

/// Reads path data. Throws std::runtime_error on a mistake.
std::vector<Step> ParsePath(std::string_view data);

/// An affine map, laid out as cairo's: x' = xx x + xy y + x0, y' = yx x + yy y + y0.
struct Matrix {
    double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

    /// This map after `first`.
    Matrix After(const Matrix& first) const;
    Point Apply(Point point) const;
};

/// Reads a transform list. Throws std::runtime_error on a mistake.
Matrix ParseTransform(std::string_view text);

class Document {
public:
    /// Throws std::runtime_error saying what in the text cannot be drawn.
    explicit Document(std::string_view text);
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    /// Fits the view box into the rectangle from the origin to (width, height) of the context's user space.
    /// Throws std::runtime_error when a `use` leads back into itself.
    void Draw(cairo_t* context, double width, double height) const;

    struct Node;

private:
    std::unique_ptr<Node> root;
};

}  // namespace Svg
