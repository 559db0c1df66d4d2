/*
 * Turns the text of an SVG drawing into a tree of nodes and paints that tree with cairo. `Reader`
 * parses the XML, gathers the style sheets, builds the nodes, links them and checks their
 * references, in that order; `Painter` then walks the finished tree and passes the inherited style
 * down. Painting looks up references without testing them, so it depends on that check having
 * passed. What lies outside the supported part of SVG is refused with an exception rather than
 * skipped, and a few such mistakes, like a reference that leads back into itself, come to light
 * only while drawing.
 */
#include "engine/render/SvgDocument.h"

#include <cairo.h>
#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace Svg {

namespace {

// The message says only what is wrong; callers further up catch it and put the place in front. A
// rectangle with a width of -1 ends as `<rect id="a">: width: "-1" is negative`. Being
// `[[noreturn]]`, it may stand where a function would otherwise have to return a value.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> problem, Args&&... args) {
    throw std::runtime_error(fmt::format(problem, std::forward<Args>(args)...));
}

bool IsSpace(char letter) {
    return letter == ' ' || letter == '\t' || letter == '\n' || letter == '\r';
}
bool IsDigit(char letter) {
    return letter >= '0' && letter <= '9';
}

// The result is a view into the same characters, so it lives no longer than they do.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

/// Reads the numbers, flags and words of attribute values, where commas and spaces both separate.
class Scanner {
public:
    // Keeps only a view: the source must outlive the scanner and the words taken from it.
    explicit Scanner(std::string_view source) : text(source) {}

    bool AtEnd() {
        SkipSpace();
        return at == text.size();
    }
    // Gives '\0' at the end, so callers can compare the letter without testing for the end first.
    char Peek() {
        SkipSpace();
        return at < text.size() ? text[at] : '\0';
    }
    // Does not test for the end or skip spaces, so it may only follow a `Peek` that found a
    // letter.
    char Take() { return text[at++]; }
    bool TakeIf(char letter) {
        if (Peek() != letter) return false;
        ++at;
        return true;
    }

    /// A number as SVG writes them: "1e-3", ".5" and "-.5.5" (two numbers) among them.
    double Number() {
        SkipSpace();
        const std::size_t start = at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        const std::size_t digits = Digits();
        // The comma operator steps over the point before the digits behind it are counted. Either
        // count may be zero but not both, so "5." and ".5" pass and a lone "." does not.
        const std::size_t fraction = at < text.size() && text[at] == '.' ? (++at, Digits()) : 0;
        if (digits + fraction == 0) Fail("expected a number at \"{}\"", Rest(start));
        // An "e" belongs to the number only when digits follow it. In "2em" the number is 2 and
        // the scanner stays at "em", for the caller to refuse.
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            std::size_t exponent = at + 1;
            if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+')) ++exponent;
            if (exponent < text.size() && IsDigit(text[exponent])) {
                at = exponent;
                Digits();
            }
        }
        // `std::from_chars` does not accept a leading plus, so it is left out of what is parsed.
        const std::size_t from = text[start] == '+' ? start + 1 : start;
        double number = 0;
        const auto [end, error] = std::from_chars(text.data() + from, text.data() + at, number);
        // A number too large for a double, such as "1e999", is refused here, so what the callers
        // get is finite.
        if (error != std::errc() || end != text.data() + at || !std::isfinite(number)) {
            Fail("\"{}\" is not a number", text.substr(start, at - start));
        }
        // At most one comma is passed over. In "1,,2" the second comma is where the next number
        // should start, and that fails.
        SkipSeparator();
        return number;
    }

    /// An arc's flag, which needs no separator after it.
    bool Flag() {
        // Takes exactly one letter, so "0110" in an arc reads as the flags 0 and 1 and then the
        // number 10.
        const char letter = Peek();
        if (letter != '0' && letter != '1') Fail("expected a flag of 0 or 1 at \"{}\"", Rest(at));
        ++at;
        SkipSeparator();
        return letter == '1';
    }

    // Empty when no letter comes next; the caller has to notice. It stops at the first character
    // that is not a letter, so "skewX(3)" gives "skewX".
    std::string_view Word() {
        SkipSpace();
        const std::size_t start = at;
        while (at < text.size() && (std::isalpha(static_cast<unsigned char>(text[at])) != 0)) ++at;
        return text.substr(start, at - start);
    }

    // A short excerpt for messages. `from` may equal the size, which gives an empty text, but must
    // not pass it, or `substr` throws.
    std::string_view Rest(std::size_t from) const { return text.substr(from, 12); }
    std::string_view Rest() const { return Rest(at); }

private:
    void SkipSpace() {
        while (at < text.size() && IsSpace(text[at])) ++at;
    }
    void SkipSeparator() {
        SkipSpace();
        if (at < text.size() && text[at] == ',') ++at;
    }
    // Returns how many digits it passed, so that `Number` can tell a number from a lone sign or
    // point.
    std::size_t Digits() {
        const std::size_t start = at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        return at - start;
    }

    std::string_view text;
    std::size_t at = 0;
};

Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point operator*(double scale, Point a) {
    return {scale * a.x, scale * a.y};
}

// Collects an outline in absolute coordinates and reduces it to moves, lines, cubic curves and
// closes, so the painting code needs to know nothing else. Each method leaves `current` at the end
// of what it added, and the next one continues from there.
class PathBuilder {
public:
    // A move also opens a new subpath, so it sets the point to which `Close` returns.
    void Move(Point to) { Add(Step::Kind::Move, {to}), start = current = to; }
    void Line(Point to) { Add(Step::Kind::Line, {to}), current = to; }
    void Curve(Point first, Point second, Point to) {
        Add(Step::Kind::Curve, {first, second, to});
        current = to;
    }
    void Quadratic(Point control, Point to) {
        // The cubic curve of the same form has its control points two thirds of the way from each
        // end to the quadratic one. From 0 to 6 with the control at 3, they lie at 2 and 4.
        Curve(current + 2.0 / 3 * (control - current), to + 2.0 / 3 * (control - to), to);
    }
    // The current point goes back to the start of the subpath, so a relative command after a close
    // is measured from there.
    void Close() { Add(Step::Kind::Close, {}), current = start; }

    /// An elliptical arc from the current point, in at most quarter turns.
    void Arc(Point radii, double degrees, bool large, bool sweep, Point to) {
        const Point from = current;
        // Without this the half chord would be zero and `across` below would divide zero by zero.
        if (from == to) return;
        double rx = std::abs(radii.x);
        double ry = std::abs(radii.y);
        // With a radius of zero there is no ellipse, and SVG asks for a straight line.
        if (rx == 0 || ry == 0) return Line(to);
        const double angle = degrees * std::numbers::pi / 180;
        const double cosine = std::cos(angle);
        const double sine = std::sin(angle);
        const Point half = 0.5 * (from - to);
        // The half chord in the ellipse's own axes, with the middle of the chord as origin: the
        // arc runs from `turned` to `-turned`.
        const Point turned{cosine * half.x + sine * half.y, -sine * half.x + cosine * half.y};
        const double excess = turned.x * turned.x / (rx * rx) + turned.y * turned.y / (ry * ry);
        // Radii too short to span the chord are enlarged together until they just do. From (0, 0)
        // to (10, 0) with both radii 3, the excess is 25/9, and both become 5.
        if (excess > 1) rx *= std::sqrt(excess), ry *= std::sqrt(excess);
        const double across = rx * rx * turned.y * turned.y + ry * ry * turned.x * turned.x;
        // Two ellipses pass through both ends, and the sign of the factor chooses between their
        // centres. The maximum with 0 matters when the radii only just reach: rounding could leave
        // a tiny negative number, whose root is not a number.
        double factor = std::sqrt(std::max(0.0, (rx * rx * ry * ry - across) / across));
        if (large == sweep) factor = -factor;
        const Point centreTurned{factor * rx * turned.y / ry, -factor * ry * turned.x / rx};
        const Point middle = 0.5 * (from + to);
        const Point centre{cosine * centreTurned.x - sine * centreTurned.y + middle.x,
                           sine * centreTurned.x + cosine * centreTurned.y + middle.y};
        // The angles are measured on the unit circle that the ellipse is a stretched form of,
        // hence the divisions by the radii.
        const double first = std::atan2((turned.y - centreTurned.y) / ry, (turned.x - centreTurned.x) / rx);
        const double last = std::atan2((-turned.y - centreTurned.y) / ry, (-turned.x - centreTurned.x) / rx);
        // The difference may point the wrong way round, and one full turn sets it right. From 170
        // to -170 degrees it is -340, which becomes 20 when sweeping and stays -340 when not.
        double sweepAngle = last - first;
        if (sweep && sweepAngle < 0) sweepAngle += 2 * std::numbers::pi;
        if (!sweep && sweepAngle > 0) sweepAngle -= 2 * std::numbers::pi;

        // The small allowance keeps a quarter turn in one piece when rounding makes it slightly
        // more than a quarter. A half turn gives two pieces.
        const int pieces = static_cast<int>(std::ceil(std::abs(sweepAngle) / (std::numbers::pi / 2 + 0.001)));
        const double piece = sweepAngle / pieces;
        // The length of a control handle on the unit circle; for a quarter turn it is about
        // 0.5523, the constant in `EllipseOutline`. It is negative when the piece is, which turns
        // the handles along with the arc.
        const double handle = 4.0 / 3 * std::tan(piece / 4);
        // Takes a point of the unit circle to the ellipse: stretched by the radii, turned by the
        // angle, then moved to the centre.
        const auto onEllipse = [&](double x, double y) {
            return Point{centre.x + rx * cosine * x - ry * sine * y, centre.y + rx * sine * x + ry * cosine * y};
        };
        for (int index = 0; index < pieces; ++index) {
            const double start = first + index * piece;
            const double end = start + piece;
            // The last piece ends at exactly the point asked for, so rounding leaves no gap before
            // the next step and `current` does not drift.
            const Point endPoint = index + 1 == pieces ? to : onEllipse(std::cos(end), std::sin(end));
            // Each control point lies on the tangent at its end of the piece: forward from the
            // start, backward from the end.
            Curve(onEllipse(std::cos(start) - handle * std::sin(start), std::sin(start) + handle * std::cos(start)),
                  onEllipse(std::cos(end) + handle * std::sin(end), std::sin(end) - handle * std::cos(end)), endPoint);
        }
    }

    Point Current() const { return current; }
    // Hands over the steps by moving them out, so the builder is done with after this.
    std::vector<Step> Finish() { return std::move(steps); }

private:
    void Add(Step::Kind kind, std::array<Point, 3> points) { steps.push_back({kind, points}); }

    std::vector<Step> steps;
    Point current;
    Point start;
};

Point PairOf(Scanner& in) {
    // The horizontal coordinate stands first in the text, so it has to be read first.
    const double x = in.Number();
    return {x, in.Number()};
}

// Mirrors through a point: (1, 2) around (3, 3) gives (5, 4).
Point Reflected(Point control, Point around) {
    return around + (around - control);
}

}  // namespace

// Reads one command with its numbers on each pass. A command letter may be left out when it
// repeats, so `command` outlives the pass. Data with nothing in it is allowed and gives no steps.
std::vector<Step> ParsePath(std::string_view data) {
    Scanner in(data);
    PathBuilder path;
    char command = '\0';
    // The last control point of a cubic or a quadratic curve, which the smooth ones mirror.
    std::optional<Point> cubicControl, quadraticControl;
    while (!in.AtEnd()) {
        // Numbers without a letter belong to the command before them: "L1 1 2 2" draws two lines.
        // A close takes no numbers, so nothing may repeat it; without that test the loop would
        // never move past the number.
        if (std::isalpha(static_cast<unsigned char>(in.Peek())) != 0) {
            command = in.Take();
        } else if (command == '\0' || command == 'z' || command == 'Z') {
            Fail("expected a path command at \"{}\"", in.Rest());
        }
        const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
        // With a base of zero for absolute commands, `base + PairOf(in)` serves both forms.
        const Point base = relative ? path.Current() : Point{};
        // These stay empty unless the command sets them, so a control point is remembered for just
        // the one command after it.
        std::optional<Point> nextCubic, nextQuadratic;
        switch (std::toupper(static_cast<unsigned char>(command))) {
            case 'M':
                // The rewritten command below keeps the case: "M1 1 l1 0" and "m1 1 1 0" both end
                // one unit to the right of where they moved.
                path.Move(base + PairOf(in));
                // Pairs after the first are lines.
                command = relative ? 'l' : 'L';
                break;
            case 'Z': path.Close(); break;
            case 'L': path.Line(base + PairOf(in)); break;
            case 'H': path.Line({(relative ? base.x : 0) + in.Number(), path.Current().y}); break;
            case 'V': path.Line({path.Current().x, (relative ? base.y : 0) + in.Number()}); break;
            case 'C': {
                // The order in which function arguments are evaluated is not fixed, so no more
                // than one pair is read inside the call. Reading all three there could swap the
                // points.
                const Point first = base + PairOf(in);
                const Point second = base + PairOf(in);
                path.Curve(first, second, base + PairOf(in));
                nextCubic = second;
                break;
            }
            case 'S': {
                // Without a cubic curve just before, there is nothing to mirror and the first
                // control point is the current point.
                const Point first = cubicControl ? Reflected(*cubicControl, path.Current()) : path.Current();
                const Point second = base + PairOf(in);
                path.Curve(first, second, base + PairOf(in));
                nextCubic = second;
                break;
            }
            case 'Q': {
                const Point control = base + PairOf(in);
                path.Quadratic(control, base + PairOf(in));
                nextQuadratic = control;
                break;
            }
            case 'T': {
                // After anything but a quadratic curve the control is the current point, which
                // makes this one a straight line. It is still remembered, so a further "T" mirrors
                // it in turn.
                const Point control = quadraticControl ? Reflected(*quadraticControl, path.Current()) : path.Current();
                path.Quadratic(control, base + PairOf(in));
                nextQuadratic = control;
                break;
            }
            case 'A': {
                // The radii are lengths and the angle is a turn, so neither has the base added;
                // only the end point does.
                const Point radii = PairOf(in);
                const double angle = in.Number();
                const bool large = in.Flag();
                const bool sweep = in.Flag();
                path.Arc(radii, angle, large, sweep, base + PairOf(in));
                break;
            }
            default: Fail("there is no path command '{}'", command);
        }
        cubicControl = nextCubic;
        quadraticControl = nextQuadratic;
    }
    std::vector<Step> steps = path.Finish();
    // Looking at the front is enough, since whatever follows a move has a current point to start
    // from.
    if (!steps.empty() && steps.front().kind != Step::Kind::Move) Fail("path data starts with a move");
    return steps;
}

// The combined matrix applies `first` and then this one. A translation by 10 after a scaling by 2
// takes 1 to 12, not 22.
Matrix Matrix::After(const Matrix& first) const {
    return {xx * first.xx + xy * first.yx, yx * first.xx + yy * first.yx,      xx * first.xy + xy * first.yy,
            yx * first.xy + yy * first.yy, xx * first.x0 + xy * first.y0 + x0, yx * first.x0 + yy * first.y0 + y0};
}

Point Matrix::Apply(Point point) const {
    return {xx * point.x + xy * point.y + x0, yx * point.x + yy * point.y + y0};
}

// The transforms combine from left to right, and the rightmost is the first to reach a point, as
// in SVG. Empty text gives the default matrix, which has to be the identity: the cases below set
// only the fields they change.
Matrix ParseTransform(std::string_view text) {
    Scanner in(text);
    Matrix whole;
    while (!in.AtEnd()) {
        const std::string_view name = in.Word();
        // `TakeIf` passes over spaces, so "rotate (45)" reads as well as "rotate(45)".
        if (!in.TakeIf('(')) Fail("expected a transform at \"{}\"", in.Rest());
        std::vector<double> numbers;
        while (!in.TakeIf(')')) {
            // Tested before each number, so an unclosed list is reported as such and not as a
            // missing number.
            if (in.AtEnd()) Fail("\"{}\" lacks its ')'", name);
            numbers.push_back(in.Number());
        }
        const std::size_t count = numbers.size();
        // Has to run before the numbers are indexed; an empty list, as in "scale()", is refused
        // here too.
        const auto takes = [&](std::initializer_list<std::size_t> counts) {
            if (std::ranges::find(counts, count) == counts.end()) Fail("{} cannot take {} numbers", name, count);
        };
        Matrix step;
        if (name == "matrix") {
            takes({6});
            // The six numbers come in the order of the fields: xx, yx, xy, yy, x0, y0.
            step = {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]};
        } else if (name == "translate") {
            takes({1, 2});
            step.x0 = numbers[0];
            // A single number moves only sideways, while for a scaling a single number counts for
            // both directions.
            step.y0 = count == 2 ? numbers[1] : 0;
        } else if (name == "scale") {
            takes({1, 2});
            step.xx = numbers[0];
            step.yy = count == 2 ? numbers[1] : numbers[0];
        } else if (name == "rotate") {
            takes({1, 3});
            const double angle = numbers[0] * std::numbers::pi / 180;
            const Matrix turn{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
            step = turn;
            if (count == 3) {
                // Turning about a point moves that point to the origin, turns, and moves it back.
                // With "rotate(90 10 0)", (20, 0) goes to (10, 0), then (0, 10), then (10, 10).
                const Matrix there{1, 0, 0, 1, numbers[1], numbers[2]};
                const Matrix back{1, 0, 0, 1, -numbers[1], -numbers[2]};
                step = there.After(turn.After(back));
            }
        } else if (name == "skewX") {
            takes({1});
            step.xy = std::tan(numbers[0] * std::numbers::pi / 180);
        } else if (name == "skewY") {
            takes({1});
            step.yx = std::tan(numbers[0] * std::numbers::pi / 180);
        } else {
            Fail("there is no transform \"{}\"", name);
        }
        whole = whole.After(step);
        // A comma between two transforms is optional.
        if (in.Peek() == ',') in.Take();
    }
    return whole;
}

namespace {

enum class Kind : std::uint8_t {
    Svg,
    Group,
    Defs,
    Use,
    Path,
    Rect,
    Circle,
    Ellipse,
    Style,
    Gradient,
    Stop,
    Pattern,
    Clip
};

// Channels from 0 to 1, as cairo takes them; the default is black.
struct Color {
    double red = 0, green = 0, blue = 0;
};

struct Paint {
    enum class Type : std::uint8_t { None, Color, Server };

    // Says which of the other members counts: the colour for `Color`, the id for `Server`, neither
    // for `None`.
    Type type = Type::None;
    Color color;
    /// The id of a gradient or a pattern.
    std::string server;
};

/// What an element says of the properties that its children inherit; what it leaves unsaid comes from its parent.
struct Inherited {
    std::optional<Paint> fill, stroke;
    std::optional<double> fillOpacity, strokeOpacity, strokeWidth, miterLimit, dashOffset;
    std::optional<cairo_line_join_t> join;
    std::optional<cairo_line_cap_t> cap;
    std::optional<cairo_fill_rule_t> fillRule, clipRule;
    // An empty list is not the same as none given: it comes from "none" and switches off the
    // dashes of the parent.
    std::optional<std::vector<double>> dashes;
};

/// The same, known for certain.
struct Style {
    // The defaults are those of SVG: a black fill, no stroke and a miter limit of 4, where cairo's
    // own would be 10.
    Paint fill{.type = Paint::Type::Color};
    Paint stroke;
    double fillOpacity = 1, strokeOpacity = 1, strokeWidth = 1, miterLimit = 4, dashOffset = 0;
    cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
    cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
    cairo_fill_rule_t fillRule = CAIRO_FILL_RULE_WINDING, clipRule = CAIRO_FILL_RULE_WINDING;
    std::vector<double> dashes;

    // Works on a copy, so what one element says reaches its children but not its siblings.
    Style With(const Inherited& own) const {
        Style style = *this;
        const auto take = [](auto& into, const auto& from) {
            if (from) into = *from;
        };
        take(style.fill, own.fill), take(style.stroke, own.stroke);
        take(style.fillOpacity, own.fillOpacity), take(style.strokeOpacity, own.strokeOpacity);
        take(style.strokeWidth, own.strokeWidth), take(style.miterLimit, own.miterLimit);
        take(style.dashOffset, own.dashOffset), take(style.join, own.join), take(style.cap, own.cap);
        take(style.fillRule, own.fillRule), take(style.clipRule, own.clipRule), take(style.dashes, own.dashes);
        return style;
    }
};

double Clamped(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// The text has to be one number and nothing else, so a unit as in "5px" is a mistake.
double NumberOf(std::string_view text) {
    Scanner in(text);
    const double number = in.Number();
    if (!in.AtEnd()) Fail("\"{}\" is not a number", text);
    return number;
}

double LengthOf(std::string_view text) {
    const double length = NumberOf(text);
    if (length < 0) Fail("\"{}\" is negative", text);
    return length;
}

/// A number or a percentage, as a fraction where it is one.
double FractionOf(std::string_view text) {
    text = Trimmed(text);
    // The sign is cut off before the number is read: "25%" and "0.25" both give 0.25, while "25"
    // stays 25.
    return text.ends_with('%') ? NumberOf(text.substr(0, text.size() - 1)) / 100 : NumberOf(text);
}

/// The opacity of a paint, as a byte of the colour holds it: read as a single float and rounded to 255ths, which is
/// how the art has always been drawn.
double PaintOpacityOf(std::string_view text) {
    // "0.5" becomes 127.5, rounds to 128 and comes back as 128/255, about 0.502.
    return std::round(static_cast<double>(static_cast<float>(Clamped(NumberOf(text)))) * 255) / 255;
}

int HexDigit(char letter) {
    if (IsDigit(letter)) return letter - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

Color ColorOf(std::string_view text) {
    text = Trimmed(text);
    // Only the hexadecimal forms are read; names such as "red" end here. The sizes count the '#'.
    if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7) ||
        !std::ranges::all_of(text.substr(1), [](char letter) { return HexDigit(letter) >= 0; })) {
        Fail("\"{}\" is not a colour of the form #RGB or #RRGGBB", text);
    }
    const auto channel = [&](int index) {
        // A short colour doubles each digit, which is a multiplication by 17: the 8 in "#f80"
        // gives 136, or 88 in hexadecimal.
        const int value = text.size() == 4 ? HexDigit(text[1 + index]) * 17
                                           : HexDigit(text[1 + 2 * index]) * 16 + HexDigit(text[2 + 2 * index]);
        return value / 255.0;
    };
    return {channel(0), channel(1), channel(2)};
}

/// The id in "url(#id)", or nothing when the text is not a reference.
std::optional<std::string> ReferenceOf(std::string_view text) {
    text = Trimmed(text);
    if (!text.starts_with("url(")) return std::nullopt;
    const std::size_t close = text.find(')');
    // Without a ')' the length must not be computed from `npos`; the whole remainder is taken and
    // the next test refuses it.
    const std::string_view inside = Trimmed(text.substr(4, close == text.npos ? text.npos : close - 4));
    // The bracket has to be the last character, and a bare '#' names nothing.
    if (close != text.size() - 1 || !inside.starts_with('#') || inside.size() < 2) {
        Fail("\"{}\" is not of the form url(#id)", text);
    }
    return std::string(inside.substr(1));
}

Paint PaintOf(std::string_view text) {
    if (Trimmed(text) == "none") return {};
    // `ReferenceOf` gives nothing only when the text does not start with "url(". A malformed
    // reference therefore fails with its own message and is not tried as a colour.
    if (std::optional<std::string> server = ReferenceOf(text)) return {.type = Paint::Type::Server, .server = *server};
    return {.type = Paint::Type::Color, .color = ColorOf(text)};
}

// The type cannot be deduced from nested braces, so callers have to spell it out.
template <class T>
T KeywordOf(std::string_view text, std::initializer_list<std::pair<std::string_view, T>> words) {
    for (const auto& [word, value] : words) {
        if (Trimmed(text) == word) return value;
    }
    Fail("\"{}\" is not a value it can take", text);
}

std::vector<double> DashesOf(std::string_view text) {
    if (Trimmed(text) == "none") return {};
    Scanner in(text);
    std::vector<double> dashes;
    while (!in.AtEnd()) {
        dashes.push_back(in.Number());
        if (dashes.back() < 0) Fail("a dash cannot be negative");
    }
    // Dashes that are all zero mean a solid line, and cairo would put the whole context into an
    // error state over them. An empty list is what stands for solid.
    if (std::ranges::all_of(dashes, [](double dash) { return dash == 0; })) dashes.clear();
    return dashes;
}

/// What one element says of itself and its children, from its attributes and the style sheet.
struct Presentation {
    Inherited inherited;
    // From here on the values are the element's own and are not handed to its children. The
    // opacity of a group fades it once as a whole; inherited, it would fade each child again.
    double opacity = 1;
    // Empty when the element is not clipped.
    std::string clipPath;
    Color stopColor;
    double stopOpacity = 1;

    /// False when the name is not a property.
    bool Set(std::string_view name, std::string_view value) {
        // A later call overwrites an earlier one, so the order of calls decides which source wins.
        Inherited& own = inherited;
        if (name == "fill") {
            own.fill = PaintOf(value);
        } else if (name == "stroke") {
            own.stroke = PaintOf(value);
        } else if (name == "fill-opacity") {
            own.fillOpacity = PaintOpacityOf(value);
        } else if (name == "stroke-opacity") {
            own.strokeOpacity = PaintOpacityOf(value);
        } else if (name == "opacity") {
            opacity = Clamped(NumberOf(value));
        } else if (name == "stroke-width") {
            own.strokeWidth = LengthOf(value);
        } else if (name == "stroke-miterlimit") {
            // A limit below 1 is raised to 1 rather than refused.
            own.miterLimit = std::max(1.0, NumberOf(value));
        } else if (name == "stroke-dashoffset") {
            own.dashOffset = NumberOf(value);
        } else if (name == "stroke-dasharray") {
            own.dashes = DashesOf(value);
        } else if (name == "stroke-linejoin") {
            own.join = KeywordOf<cairo_line_join_t>(
                value,
                {{"miter", CAIRO_LINE_JOIN_MITER}, {"round", CAIRO_LINE_JOIN_ROUND}, {"bevel", CAIRO_LINE_JOIN_BEVEL}});
        } else if (name == "stroke-linecap") {
            own.cap = KeywordOf<cairo_line_cap_t>(
                value,
                {{"butt", CAIRO_LINE_CAP_BUTT}, {"round", CAIRO_LINE_CAP_ROUND}, {"square", CAIRO_LINE_CAP_SQUARE}});
        } else if (name == "fill-rule" || name == "clip-rule") {
            (name == "fill-rule" ? own.fillRule : own.clipRule) = KeywordOf<cairo_fill_rule_t>(
                value, {{"nonzero", CAIRO_FILL_RULE_WINDING}, {"evenodd", CAIRO_FILL_RULE_EVEN_ODD}});
        } else if (name == "clip-path") {
            // "none" gives an empty id, which also clears a clip set by an earlier call. Text that
            // is neither "none" nor a reference gives nothing at all, and that is the mistake.
            const std::optional<std::string> id = Trimmed(value) == "none" ? std::string() : ReferenceOf(value);
            if (!id) Fail("\"{}\" is not of the form url(#id)", value);
            clipPath = *id;
        } else if (name == "stop-color") {
            stopColor = ColorOf(value);
        } else if (name == "stop-opacity") {
            stopOpacity = PaintOpacityOf(value);
        } else {
            // The caller words the message, since it knows whether the name came from an attribute
            // or a style sheet.
            return false;
        }
        return true;
    }
};

/// One rule of a style sheet: a selector of an element's name, its class or both.
struct Rule {
    std::string name;
    std::string className;
    std::vector<std::pair<std::string, std::string>> declarations;

    // A class outweighs a name: "rect.a" has 11, ".a" has 10 and "rect" has 1.
    int Specificity() const { return (className.empty() ? 0 : 10) + (name.empty() ? 0 : 1); }
};

// Leaves out '#', '>', '*', '.' and spaces, so a selector that uses an id or describes a
// descendant is refused.
bool IsNameLetter(char letter) {
    return std::isalnum(static_cast<unsigned char>(letter)) != 0 || letter == '-' || letter == '_';
}

// Adds to the rules already there, so several sheets count as one in the order they stand.
void ReadStyleSheet(std::string_view text, std::vector<Rule>& rules) {
    std::string sheet(text);
    // Comments go first, so braces and semicolons inside them cannot mislead what follows. The
    // search resumes at the same place because the text behind has closed up.
    for (std::size_t open = sheet.find("/*"); open != sheet.npos; open = sheet.find("/*", open)) {
        const std::size_t close = sheet.find("*/", open + 2);
        if (close == sheet.npos) Fail("a comment of the style sheet is not closed");
        sheet.erase(open, close + 2 - open);
    }
    std::string_view rest = sheet;
    while (!Trimmed(rest).empty()) {
        const std::size_t open = rest.find('{');
        const std::size_t close = rest.find('}');
        if (open == rest.npos || close == rest.npos || close < open)
            Fail("the style sheet has no rule at \"{}\"", rest);
        std::vector<std::pair<std::string, std::string>> declarations;
        std::string_view body = rest.substr(open + 1, close - open - 1);
        while (!Trimmed(body).empty()) {
            // The last declaration may lack its semicolon; then the end of the body serves. The
            // same limit keeps `remove_prefix` within the text.
            const std::size_t end = std::min(body.find(';'), body.size());
            const std::string_view declaration = Trimmed(body.substr(0, end));
            body.remove_prefix(std::min(end + 1, body.size()));
            // Stray semicolons leave nothing between them and are passed over.
            if (declaration.empty()) continue;
            const std::size_t colon = declaration.find(':');
            // A '!' is refused because "!important" would need an order of precedence that is not
            // kept here.
            if (colon == declaration.npos || declaration.find('!') != declaration.npos) {
                Fail("\"{}\" is not a declaration of the form name: value", declaration);
            }
            declarations.emplace_back(Trimmed(declaration.substr(0, colon)), Trimmed(declaration.substr(colon + 1)));
        }
        std::string_view selectors = rest.substr(0, open);
        // Each selector of a list becomes a rule with its own copy of the declarations, so "rect,
        // .a" can weigh differently for the two.
        while (!selectors.empty()) {
            const std::size_t comma = std::min(selectors.find(','), selectors.size());
            const std::string_view selector = Trimmed(selectors.substr(0, comma));
            selectors.remove_prefix(std::min(comma + 1, selectors.size()));
            const std::size_t dot = selector.find('.');
            // Without a dot this takes the whole selector. With two, as in "rect.a.b", the class
            // would be "a.b", and the test below refuses the dot.
            const std::string_view name = selector.substr(0, dot);
            const std::string_view className = dot == selector.npos ? "" : selector.substr(dot + 1);
            if (selector.empty() || !std::ranges::all_of(name, IsNameLetter) ||
                !std::ranges::all_of(className, IsNameLetter) || (dot != selector.npos && className.empty())) {
                Fail("the selector \"{}\" is not a name, a class or a name with a class", selector);
            }
            rules.push_back({std::string(name), std::string(className), declarations});
        }
        rest.remove_prefix(close + 1);
    }
}

// Compares whole words: "big" is not found in "bigger small".
bool HasClass(std::string_view classes, std::string_view wanted) {
    for (std::size_t at = 0; at < classes.size();) {
        while (at < classes.size() && IsSpace(classes[at])) ++at;
        const std::size_t start = at;
        while (at < classes.size() && !IsSpace(classes[at])) ++at;
        if (at > start && classes.substr(start, at - start) == wanted) return true;
    }
    return false;
}

bool IsShape(Kind kind) {
    return kind == Kind::Path || kind == Kind::Rect || kind == Kind::Circle || kind == Kind::Ellipse;
}

// Drives the reading of attributes. What is neither listed for the element nor handled for all of
// them is tried as a property, and refused if it is not one.
struct ElementKind {
    std::string_view name;
    Kind kind;
    /// The attributes of its own, besides id, class, transform and the properties.
    std::initializer_list<std::string_view> attributes;
    // Whether it may carry `transform`. A gradient has its own `gradientTransform` instead, listed
    // among its attributes.
    bool transformed = false;
};

const ElementKind kElements[] = {
    {"svg", Kind::Svg, {"viewBox", "xmlns", "xmlns:xlink", "version"}},
    {"g", Kind::Group, {}, true},
    {"defs", Kind::Defs, {}},
    {"use", Kind::Use, {"href", "xlink:href", "x", "y"}, true},
    {"path", Kind::Path, {"d"}, true},
    {"rect", Kind::Rect, {"x", "y", "width", "height", "rx", "ry"}, true},
    {"circle", Kind::Circle, {"cx", "cy", "r"}, true},
    {"ellipse", Kind::Ellipse, {"cx", "cy", "rx", "ry"}, true},
    {"style", Kind::Style, {"type"}},
    {"radialGradient", Kind::Gradient, {"cx", "cy", "r", "fx", "fy", "gradientUnits", "gradientTransform"}},
    {"stop", Kind::Stop, {"offset"}},
    {"pattern", Kind::Pattern, {"x", "y", "width", "height", "patternUnits"}},
    {"clipPath", Kind::Clip, {"clipPathUnits"}},
};

}  // namespace

// One type serves all elements; what a kind does not use keeps its default. After linking,
// `parent` and `ids` hold addresses of nodes in this tree, so no node may move and no list of
// children may change from then on.
struct Document::Node {
    Kind kind = Kind::Group;
    std::string name;
    std::string id;
    Presentation presentation;
    Matrix transform;
    /// An outline, for the shapes.
    std::vector<Step> outline;
    /// For `use`, the place; for a pattern, the tile; for a gradient, its centre, focus and radius.
    Point place, size, focus;
    double radius = 0;
    /// Coordinates of a gradient as fractions of the shape's bounds.
    bool ofBounds = false;
    /// The view box of the root.
    std::array<double, 4> viewBox{};
    /// Where a `use` leads.
    std::string target;
    double offset = 0;
    std::vector<Node> children;
    const Node* parent = nullptr;
    /// Of the root: every element with an id, the first of each.
    std::unordered_map<std::string, const Node*> ids;

    // To be asked of the root, since only its map is filled.
    const Node* Find(const std::string& id) const {
        const auto found = ids.find(id);
        return found == ids.end() ? nullptr : found->second;
    }
};

namespace {

using Node = Document::Node;

std::vector<Step> RectangleOutline(double x, double y, double width, double height, std::optional<double> rx,
                                   std::optional<double> ry) {
    PathBuilder path;
    // A radius that is missing takes the other's value, and each is held to half its side: a width
    // of 10 with an `rx` of 8 gives 5.
    double cornerX = std::min(rx.value_or(ry.value_or(0)), width / 2);
    double cornerY = std::min(ry.value_or(rx.value_or(0)), height / 2);
    // With either radius zero, all corners are square.
    if (cornerX == 0 || cornerY == 0) cornerX = cornerY = 0;
    // Starts behind the rounded top-left corner and goes round with the top side first, so each
    // arc begins where the line before it ended.
    path.Move({x + cornerX, y});
    path.Line({x + width - cornerX, y});
    const Point radii{cornerX, cornerY};
    if (cornerX > 0) path.Arc(radii, 0, false, true, {x + width, y + cornerY});
    path.Line({x + width, y + height - cornerY});
    if (cornerX > 0) path.Arc(radii, 0, false, true, {x + width - cornerX, y + height});
    path.Line({x + cornerX, y + height});
    if (cornerX > 0) path.Arc(radii, 0, false, true, {x, y + height - cornerY});
    path.Line({x, y + cornerY});
    if (cornerX > 0) path.Arc(radii, 0, false, true, {x + cornerX, y});
    path.Close();
    return path.Finish();
}

std::vector<Step> EllipseOutline(Point centre, Point radii) {
    // Four quarter curves, starting at the right and going round as y runs down.
    constexpr double kHandle = 0.5522847498;
    const double rx = radii.x;
    const double ry = radii.y;
    const double x = centre.x;
    const double y = centre.y;
    PathBuilder path;
    path.Move({x + rx, y});
    // Each curve leaves along one axis and arrives along the other, which keeps the joints smooth.
    path.Curve({x + rx, y + kHandle * ry}, {x + kHandle * rx, y + ry}, {x, y + ry});
    path.Curve({x - kHandle * rx, y + ry}, {x - rx, y + kHandle * ry}, {x - rx, y});
    path.Curve({x - rx, y - kHandle * ry}, {x - kHandle * rx, y - ry}, {x, y - ry});
    path.Curve({x + kHandle * rx, y - ry}, {x + rx, y - kHandle * ry}, {x + rx, y});
    path.Close();
    return path.Finish();
}

// Needed only while reading: the nodes copy what they keep, so the tree outlives the XML and the
// rules.
class Reader {
public:
    explicit Reader(std::string_view text) {
        const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
        if (!result) Fail("{} at line {}", result.description(), LineOf(text, result.offset));
        const pugi::xml_node top = document.document_element();
        if (std::string_view(top.name()) != "svg") Fail("the art is not an <svg>");
        // The sheets are gathered before any element is read, because a `<style>` may stand behind
        // the elements it applies to.
        GatherStyle(top);
    }

    std::unique_ptr<Node> Root() {
        // The root is put in its final place on the heap before `Link` takes addresses. `Check`
        // comes last because it looks up the ids that `Link` collects.
        auto root = std::make_unique<Node>(Read(document.document_element()));
        Link(*root, *root);
        Check(*root, *root);
        return root;
    }

private:
    static std::size_t LineOf(std::string_view text, std::ptrdiff_t offset) {
        const std::string_view before = text.substr(0, std::min<std::size_t>(offset, text.size()));
        return std::ranges::count(before, '\n') + 1;
    }

    void GatherStyle(pugi::xml_node node) {
        // Takes the first piece of text in the element, plain or CDATA.
        if (std::string_view(node.name()) == "style") ReadStyleSheet(node.child_value(), rules);
        for (const pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) GatherStyle(child);
        }
    }

    Node Read(pugi::xml_node element) {
        const std::string_view name = element.name();
        const auto kind = std::ranges::find(kElements, name, &ElementKind::name);
        if (kind == std::end(kElements)) Fail("there is no element <{}>", name);
        Node node{.kind = kind->kind, .name = std::string(name), .id = element.attribute("id").value()};
        // Only the element's own attributes are read inside the `try`. If the children were too,
        // each ancestor would put its own name in front of their mistakes.
        try {
            ReadAttributes(element, *kind, node);
        } catch (const std::runtime_error& error) {
            const pugi::xml_attribute id = element.attribute("id");
            Fail("<{}{}>: {}", name, id ? fmt::format(" id=\"{}\"", id.value()) : "", error.what());
        }
        for (const pugi::xml_node child : element.children()) {
            // Text and comments between elements are passed over. Adding to the list may move
            // nodes already in it, which is why no addresses are taken here.
            if (child.type() == pugi::node_element) node.children.push_back(Read(child));
        }
        return node;
    }

    void ReadAttributes(pugi::xml_node element, const ElementKind& kind, Node& node) {
        // Attributes come in any order, so what depends on several of them is kept in these
        // variables and settled after the loop.
        std::optional<double> rx, ry;
        double width = 0;
        double height = 0;
        std::optional<Point> focus;
        int placed = 0;
        if (kind.kind == Kind::Gradient) {
            // A gradient with nothing said fills the bounds: its centre in the middle and its
            // radius half of them.
            node.place = {0.5, 0.5};
            node.radius = 0.5;
            node.ofBounds = true;
        }
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view name = attribute.name();
            const std::string_view value = attribute.value();
            // `Read` takes the id and `RulesFor` the class.
            if (name == "id" || name == "class") continue;
            if (name == "transform" && kind.transformed) {
                node.transform = ParseTransform(value);
                continue;
            }
            const bool own = std::ranges::find(kind.attributes, name) != kind.attributes.end();
            if (!own) {
                if (!SetProperty(node.presentation, name, value)) Fail("it has no attribute \"{}\"", name);
                continue;
            }
            // Counts the coordinates given as plain numbers. A percentage adds 4, so the sum is 3
            // only when all three are given without one: two numbers and a percentage make 6.
            if (name == "cx" || name == "cy" || name == "r") placed += value.find('%') == value.npos ? 1 : 4;
            try {
                ReadOwn(kind.kind, name, value, node, rx, ry, width, height, focus);
            } catch (const std::runtime_error& error) {
                Fail("{}: {}", name, error.what());
            }
        }
        // The style sheet comes after the attributes and so wins over them; among the rules the
        // last to match wins.
        for (const Rule* rule : RulesFor(element)) {
            for (const auto& [property, value] : rule->declarations) {
                if (!SetProperty(node.presentation, property, value)) Fail("there is no property \"{}\"", property);
            }
        }
        switch (kind.kind) {
            case Kind::Rect:
                // A side of zero is no mistake, but leaves the outline empty, and then nothing is
                // drawn.
                if (width > 0 && height > 0) {
                    node.outline = RectangleOutline(node.place.x, node.place.y, width, height, rx, ry);
                }
                break;
            case Kind::Circle:
            case Kind::Ellipse: {
                // Unlike a rectangle, an ellipse with one radius missing does not borrow the other
                // and is not drawn.
                const Point radii =
                    kind.kind == Kind::Circle ? Point{node.radius, node.radius} : Point{rx.value_or(0), ry.value_or(0)};
                if (radii.x > 0 && radii.y > 0) node.outline = EllipseOutline(node.place, radii);
                break;
            }
            case Kind::Gradient:
                // In user space a percentage would have to be taken of the view box, which is not
                // done, and the defaults above are fractions of the bounds.
                if (!node.ofBounds && placed != 3) Fail("a gradient in user space needs cx, cy and r as numbers");
                // Settled here because the centre may be given after other attributes. Without a
                // focus, the gradient spreads from its centre.
                node.focus = focus.value_or(node.place);
                break;
            case Kind::Pattern: node.size = {width, height}; break;
            case Kind::Svg:
                if (!element.attribute("viewBox")) Fail("the art has no viewBox");
                break;
            default: break;
        }
    }

    // The name has already been found among the element's own attributes, so most cases need not
    // ask for the kind.
    static void ReadOwn(Kind kind, std::string_view name, std::string_view value, Node& node, std::optional<double>& rx,
                        std::optional<double>& ry, double& width, double& height, std::optional<Point>& focus) {
        if (name == "xmlns" || name == "xmlns:xlink" || name == "version" || name == "type") return;
        if (name == "viewBox") {
            Scanner in(value);
            for (double& number : node.viewBox) number = in.Number();
            // Both sides have to be above zero, since `Document::Draw` divides by them.
            if (!in.AtEnd() || node.viewBox[2] <= 0 || node.viewBox[3] <= 0) Fail("\"{}\" is not a box", value);
        } else if (name == "d") {
            node.outline = ParsePath(value);
        } else if (name == "href" || name == "xlink:href") {
            // Only references within the art are followed, so the target starts with '#' and has a
            // name behind it.
            if (!value.starts_with('#') || value.size() < 2) Fail("\"{}\" is not of the form #id", value);
            node.target = value.substr(1);
        } else if (name == "x" || name == "cx") {
            // In a gradient a percentage is allowed and turned into a fraction; elsewhere it fails
            // as a number.
            node.place.x = kind == Kind::Gradient ? FractionOf(value) : NumberOf(value);
        } else if (name == "y" || name == "cy") {
            node.place.y = kind == Kind::Gradient ? FractionOf(value) : NumberOf(value);
        } else if (name == "fx" || name == "fy") {
            focus = focus.value_or(node.place);
            (name == "fx" ? focus->x : focus->y) = FractionOf(value);
        } else if (name == "r") {
            node.radius = kind == Kind::Gradient ? FractionOf(value) : LengthOf(value);
            // `FractionOf` lets negative numbers through, so a gradient's radius is tested here.
            if (node.radius < 0) Fail("it is negative");
        } else if (name == "rx") {
            rx = LengthOf(value);
        } else if (name == "ry") {
            ry = LengthOf(value);
        } else if (name == "width") {
            width = LengthOf(value);
        } else if (name == "height") {
            height = LengthOf(value);
        } else if (name == "offset") {
            node.offset = Clamped(FractionOf(value));
        } else if (name == "gradientTransform") {
            node.transform = ParseTransform(value);
        } else if (name == "gradientUnits") {
            node.ofBounds = KeywordOf<bool>(value, {{"userSpaceOnUse", false}, {"objectBoundingBox", true}});
        } else if (name == "patternUnits" || name == "clipPathUnits") {
            // Called only for its check: any other word fails, and the value is not needed.
            KeywordOf<bool>(value, {{"userSpaceOnUse", true}});
        }
    }

    /// Names the property in a mistake of its value.
    static bool SetProperty(Presentation& presentation, std::string_view name, std::string_view value) {
        try {
            return presentation.Set(name, value);
        } catch (const std::runtime_error& error) {
            Fail("{}: {}", name, error.what());
        }
    }

    std::vector<const Rule*> RulesFor(pugi::xml_node element) const {
        // The pointers lead into `rules`, which no longer grows once the constructor is done.
        std::vector<const Rule*> matching;
        const std::string_view classes = element.attribute("class").value();
        for (const Rule& rule : rules) {
            if ((rule.name.empty() || rule.name == element.name()) &&
                (rule.className.empty() || HasClass(classes, rule.className))) {
                matching.push_back(&rule);
            }
        }
        // Sorted so that stronger rules are applied later. The sort is stable, so of two equally
        // strong rules the one further down still wins.
        std::ranges::stable_sort(matching, {}, &Rule::Specificity);
        return matching;
    }

    /// Once the tree no longer moves: parents, and the ids.
    static void Link(Node& node, Node& root) {
        // `try_emplace` leaves an entry that exists alone, so a repeated id keeps leading to its
        // first element.
        if (!node.id.empty()) root.ids.try_emplace(node.id, &node);
        for (Node& child : node.children) {
            child.parent = &node;
            Link(child, root);
        }
    }

    /// That each reference leads to an element of the right kind.
    static void Check(const Node& node, const Node& root) {
        // What passes here may be looked up in `Painter` and used without a test. Loops are not
        // found here; `Painter::Enter` finds them.
        const auto expect = [&](const std::string& id, std::initializer_list<Kind> kinds, std::string_view what) {
            const Node* found = root.Find(id);
            if (!found) Fail("<{}> refers to \"#{}\", which is not in the art", node.name, id);
            if (std::ranges::find(kinds, found->kind) == kinds.end()) {
                Fail("<{}> refers to \"#{}\", which is a <{}> and not {}", node.name, id, found->name, what);
            }
        };
        for (const std::optional<Paint>& paint :
             {node.presentation.inherited.fill, node.presentation.inherited.stroke}) {
            if (paint && paint->type == Paint::Type::Server) {
                expect(paint->server, {Kind::Gradient, Kind::Pattern}, "a gradient or a pattern");
            }
        }
        if (!node.presentation.clipPath.empty()) expect(node.presentation.clipPath, {Kind::Clip}, "a clip path");
        if (node.kind == Kind::Use) {
            if (node.target.empty()) Fail("a <use> needs an href");
            expect(node.target, {Kind::Group, Kind::Use, Kind::Path, Kind::Rect, Kind::Circle, Kind::Ellipse},
                   "a shape or a group");
        }
        for (const Node& child : node.children) {
            // `Painter::Clip` adds only the outlines of direct children, so a group in here would
            // have no effect.
            if (node.kind == Kind::Clip && !IsShape(child.kind))
                Fail("a <clipPath> holds only shapes, not a <{}>", child.name);
            if (node.kind == Kind::Gradient && child.kind != Kind::Stop) {
                Fail("a <radialGradient> holds only stops, not a <{}>", child.name);
            }
            // The table of elements knows `<svg>`, so reading lets a nested one through and it is
            // refused here.
            if (child.kind == Kind::Svg) Fail("an <svg> cannot lie within the art");
            Check(child, root);
        }
    }

    pugi::xml_document document;
    std::vector<Rule> rules;
};

}  // namespace

namespace {

using PatternPointer = std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)>;

// Both matrices have their fields in the same order, columns first and the offset last.
cairo_matrix_t CairoMatrix(const Matrix& matrix) {
    return {matrix.xx, matrix.yx, matrix.xy, matrix.yy, matrix.x0, matrix.y0};
}

// Adds to the current path without starting a new one. Points pass through the transform in force
// at the time, so changing it afterwards does not move them.
void AddOutline(cairo_t* context, const std::vector<Step>& outline) {
    for (const Step& step : outline) {
        const auto& [first, second, third] = step.points;
        switch (step.kind) {
            case Step::Kind::Move: cairo_move_to(context, first.x, first.y); break;
            case Step::Kind::Line: cairo_line_to(context, first.x, first.y); break;
            case Step::Kind::Curve:
                cairo_curve_to(context, first.x, first.y, second.x, second.y, third.x, third.y);
                break;
            case Step::Kind::Close: cairo_close_path(context); break;
        }
    }
}

/// The style that an element's own ancestors give it, for content drawn where it is referred to, as a pattern's.
Style StyleFromAncestors(const Node& node) {
    std::vector<const Node*> chain;
    for (const Node* at = &node; at; at = at->parent) chain.push_back(at);
    Style style;
    // From the root down to the node itself, so that the nearer element has the last word.
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) style = style.With((*at)->presentation.inherited);
    return style;
}

// Holds no drawing state of its own beyond references. The list of entered elements belongs to the
// caller, so that a painter of a pattern's tile shares it and loops through patterns are found
// too.
class Painter {
public:
    Painter(const Node& art, cairo_t* surface, std::vector<const Node*>& inside)
        : root(art), context(surface), entered(inside) {}

    void Draw(const Node& node, const Style& inherited) {
        // The element's own properties are laid over what it inherits once, here; the calls below
        // get the result.
        const Style style = inherited.With(node.presentation.inherited);
        switch (node.kind) {
            case Kind::Svg:
            case Kind::Group:
                return Layer(node, [&] {
                    for (const Node& child : node.children) Draw(child, style);
                });
            case Kind::Use: return Use(node, style);
            case Kind::Path:
            case Kind::Rect:
            case Kind::Circle:
            case Kind::Ellipse:
                if (node.outline.empty()) return;
                return Layer(node, [&] { Shape(node, style); });
            // Definitions, style sheets, gradients, patterns and clip paths show nothing where
            // they stand and are reached only by reference.
            default: return;
        }
    }

private:
    /// Runs `draw` in the element's own space, clipped and with its opacity.
    template <class Drawing>
    void Layer(const Node& node, const Drawing& draw) {
        const double opacity = node.presentation.opacity;
        const Matrix& own = node.transform;
        // Squeezed flat, it shows nothing; and cairo would refuse to draw anything more.
        if (opacity <= 0 || own.xx * own.yy - own.xy * own.yx == 0) return;
        cairo_save(context);
        const cairo_matrix_t transform = CairoMatrix(node.transform);
        cairo_transform(context, &transform);
        // After the transform, since the clip path is measured in the element's own space, and
        // before the group, so that the finished group is clipped.
        if (!node.presentation.clipPath.empty()) Clip(*root.Find(node.presentation.clipPath));
        // Faded drawing goes to a group first and is painted once. Faded one by one, a fill would
        // show through the stroke over it, and overlapping children through each other.
        if (opacity < 1) cairo_push_group(context);
        draw();
        if (opacity < 1) {
            cairo_pop_group_to_source(context);
            cairo_paint_with_alpha(context, opacity);
        }
        // Takes back the transform, the clip and the source together, so the next sibling starts
        // as this element did.
        cairo_restore(context);
    }

    // The target is drawn as if it were a child at this place: it inherits from the `use`, not
    // from the element around its definition. The place is applied after the `use`'s own transform
    // and before that of the target.
    void Use(const Node& node, const Style& style) {
        const Node& target = *root.Find(node.target);
        Enter(target);
        Layer(node, [&] {
            cairo_translate(context, node.place.x, node.place.y);
            Draw(target, style);
        });
        // Left again once drawn, so the same target may be used many times side by side.
        entered.pop_back();
    }

    void Enter(const Node& node) {
        // A group that uses itself is drawn once in the ordinary way, entered through the `use`,
        // and refused when that is met again; otherwise the calls would never end.
        if (std::ranges::find(entered, &node) != entered.end()) Fail("\"#{}\" leads back into itself", node.id);
        entered.push_back(&node);
    }

    void Clip(const Node& clip) {
        // A clip path takes its style from where it is defined, not from the element it clips.
        const Style style = StyleFromAncestors(clip);
        cairo_new_path(context);
        for (const Node& shape : clip.children) {
            cairo_save(context);
            const cairo_matrix_t transform = CairoMatrix(shape.transform);
            cairo_transform(context, &transform);
            // The path is not part of what cairo saves and restores, so the outline stays when the
            // shape's transform is taken back, and the shapes join into one path.
            AddOutline(context, shape.outline);
            cairo_restore(context);
            // Set behind the restore, which would otherwise undo it.
            cairo_set_fill_rule(context, style.With(shape.presentation.inherited).clipRule);
        }
        // Narrows the clip already in force, so nested clips add up, and uses up the path. With no
        // outline in the path, nothing of the element remains visible.
        cairo_clip(context);
    }

    void Shape(const Node& node, const Style& style) {
        cairo_new_path(context);
        // The path has to be there before a source is set, because a gradient may measure itself
        // against it.
        AddOutline(context, node.outline);
        if (SetSource(style.fill, style.fillOpacity)) {
            cairo_set_fill_rule(context, style.fillRule);
            // Keeps the path for the stroke, which goes on top of the fill.
            cairo_fill_preserve(context);
        }
        if (style.strokeWidth > 0 && SetSource(style.stroke, style.strokeOpacity)) {
            cairo_set_line_width(context, style.strokeWidth);
            cairo_set_line_join(context, style.join);
            cairo_set_line_cap(context, style.cap);
            cairo_set_miter_limit(context, style.miterLimit);
            // With no dashes the count is 0, which tells cairo to draw a solid line.
            cairo_set_dash(context, style.dashes.data(), static_cast<int>(style.dashes.size()), style.dashOffset);
            cairo_stroke_preserve(context);
        }
        // A restore would not remove the path, so it is dropped here and cannot run into the next
        // one.
        cairo_new_path(context);
    }

    /// False when nothing is to be painted.
    bool SetSource(const Paint& paint, double opacity) {
        switch (paint.type) {
            case Paint::Type::None: return false;
            case Paint::Type::Color:
                cairo_set_source_rgba(context, paint.color.red, paint.color.green, paint.color.blue, opacity);
                return true;
            case Paint::Type::Server: {
                const Node& server = *root.Find(paint.server);
                // A tile is painted as it is, without any place to apply the opacity. The mistake
                // shows only when such a shape is drawn, since the two values may come from
                // different elements.
                if (server.kind == Kind::Pattern && opacity < 1) Fail("a pattern is painted only whole, not faded");
                PatternPointer pattern = server.kind == Kind::Gradient ? Gradient(server, opacity) : Tiles(server);
                // No pattern means that there is nothing to show, not a mistake; the fill or
                // stroke is left out.
                if (!pattern) return false;
                cairo_set_source(context, pattern.get());
                return true;
            }
        }
        return false;
    }

    PatternPointer Gradient(const Node& gradient, double opacity) {
        Matrix toUser = gradient.transform;
        if (gradient.ofBounds) {
            double left = 0, top = 0, right = 0, bottom = 0;
            // The bounds of the outline alone: the width of a stroke does not count.
            cairo_path_extents(context, &left, &top, &right, &bottom);
            // A flat shape has no bounds to take fractions of, so it is not painted.
            if (right <= left || bottom <= top) return {nullptr, cairo_pattern_destroy};
            // The gradient's own transform works on the fractions, and then the box stretches
            // them. With bounds from 10 to 30, a centre at 0.5 lands at 20.
            toUser = Matrix{right - left, 0, 0, bottom - top, left, top}.After(gradient.transform);
        }
        // The colours run from a circle of radius 0 at the focus to the full circle around the
        // centre.
        PatternPointer pattern(cairo_pattern_create_radial(gradient.focus.x, gradient.focus.y, 0, gradient.place.x,
                                                           gradient.place.y, gradient.radius),
                               cairo_pattern_destroy);
        cairo_matrix_t matrix = CairoMatrix(toUser);
        // A pattern's matrix in cairo leads from the user's space to the pattern's, so it is the
        // inverse of `toUser`. A transform that squeezes everything flat has none, and nothing is
        // painted.
        if (cairo_matrix_invert(&matrix) != CAIRO_STATUS_SUCCESS) return {nullptr, cairo_pattern_destroy};
        cairo_pattern_set_matrix(pattern.get(), &matrix);
        cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
        double last = 0;
        for (const Node& stop : gradient.children) {
            // Offsets never go backwards: a stop at 0.3 behind one at 0.5 counts as 0.5, which
            // makes a hard edge.
            last = std::max(last, stop.offset);
            const Presentation& own = stop.presentation;
            cairo_pattern_add_color_stop_rgba(pattern.get(), last, own.stopColor.red, own.stopColor.green,
                                              own.stopColor.blue, own.stopOpacity * opacity);
        }
        return pattern;
    }

    /// A pattern's tile, drawn at the resolution it is shown at.
    PatternPointer Tiles(const Node& tile) {
        cairo_matrix_t shown;
        cairo_get_matrix(context, &shown);
        // The lengths of the two axes after the transform give the pixels to a unit, whatever the
        // rotation.
        const double scaleX = std::hypot(shown.xx, shown.yx);
        const double scaleY = std::hypot(shown.xy, shown.yy);
        // Whole pixels, rounded down, and scaled to the tile's exact size with the finest filter. A tile smaller
        // than a pixel paints nothing.
        const int columns = static_cast<int>(tile.size.x * scaleX);
        const int rows = static_cast<int>(tile.size.y * scaleY);
        if (columns < 1 || rows < 1) return {nullptr, cairo_pattern_destroy};
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns, rows);
        cairo_t* inner = cairo_create(surface);
        // Rounding changes the scale a little. A tile 2.5 units wide at 3 pixels to a unit would
        // take 7.5; it gets 7 and is drawn at 2.8, so the whole tile still fits.
        cairo_scale(inner, columns / tile.size.x, rows / tile.size.y);
        try {
            // Inside the `try`, since a pattern whose content is painted with itself fails here,
            // and the surface and its context have to be freed then too.
            Enter(tile);
            Painter painter(root, inner, entered);
            // The content inherits from where the pattern is defined, not from the shape that it
            // fills.
            const Style style = StyleFromAncestors(tile);
            for (const Node& child : tile.children) painter.Draw(child, style);
            entered.pop_back();
        } catch (...) {
            cairo_destroy(inner);
            cairo_surface_destroy(surface);
            throw;
        }
        cairo_destroy(inner);
        PatternPointer pattern(cairo_pattern_create_for_surface(surface), cairo_pattern_destroy);
        // The pattern holds its own reference to the surface, so this gives up only ours.
        cairo_surface_destroy(surface);
        cairo_matrix_t matrix;
        cairo_matrix_init_translate(&matrix, -tile.place.x, -tile.place.y);
        cairo_matrix_t scale;
        cairo_matrix_init_scale(&scale, columns / tile.size.x, rows / tile.size.y);
        // `cairo_matrix_multiply` applies its first factor first: the tile's place moves to the
        // origin, and then units become pixels of the surface.
        cairo_matrix_multiply(&matrix, &matrix, &scale);
        cairo_pattern_set_matrix(pattern.get(), &matrix);
        cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BEST);
        return pattern;
    }

    const Node& root;
    cairo_t* context;
    /// The elements that the `use` being drawn lead into.
    std::vector<const Node*>& entered;
};

}  // namespace

// Throws when the art has a mistake, so a document that exists has been read and checked in full.
// The text need not outlive this call.
Document::Document(std::string_view text) : root(Reader(text).Root()) {}
// Defined here because destroying the tree needs the full type of a node.
Document::~Document() = default;
// Moving hands over the root without moving the nodes, so the addresses that they hold of each
// other stay good.
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

void Document::Draw(cairo_t* context, double width, double height) const {
    const auto [left, top, boxWidth, boxHeight] = root->viewBox;
    // Fitted whole and centred, as the view box is by default.
    const double scale = std::min(width / boxWidth, height / boxHeight);
    cairo_save(context);
    // The offset is in units of the target, so the box's corner is scaled by hand. A box of 100 by
    // 50 in 200 by 200 gets a scale of 2 and a gap of 50 above and below.
    cairo_translate(context, (width - boxWidth * scale) / 2 - left * scale,
                    (height - boxHeight * scale) / 2 - top * scale);
    cairo_scale(context, scale, scale);
    // New for each call, so drawing changes nothing in the document.
    std::vector<const Node*> entered;
    Painter(*root, context, entered).Draw(*root, Style());
    cairo_restore(context);
}

}  // namespace Svg
