/*
 * Tests the SVG code from its smallest parts up to whole sprites. Path data and transforms are
 * parsed on their own first, then small documents are drawn and sampled by pixel, and broken ones
 * are matched by their error message. The last test draws the library's SVG sprites both with
 * SvgPicture and with librsvg and compares the pixels. Written turns parsed steps into text and
 * Drawn turns shapes into a bitmap, which keeps the cases short.
 */
#include "engine/render/SvgDocument.h"

#include <cairo.h>
#include <gmock/gmock.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <pugixml.hpp>
#include <sstream>
#include <unordered_set>

#include "engine/render/GlibPointer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SvgPicture.h"
#include "support/EngineTest.h"

namespace {

using Svg::Step;

std::string Rounded(double value) {
    // Without this a tiny negative value such as -0.0004 would come out as "-0".
    if (std::abs(value) < 5e-4) return "0";
    // There are always three decimals here, so the zeros end at the point at the latest and
    // "10.000" becomes "10", not "1".
    std::string text = fmt::format("{:.3f}", value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

/// "M0,0 L10,0 C1,2 3,4 5,6 Z", to three decimals.
std::string Written(const std::vector<Step>& steps) {
    std::string text;
    for (const Step& step : steps) {
        if (!text.empty()) text += ' ';
        const int count = step.kind == Step::Kind::Curve ? 3 : step.kind == Step::Kind::Close ? 0 : 1;
        // The letter is picked by the enumerator's number, so Step::Kind must keep the order move,
        // line, curve, close.
        text += "MLCZ"[static_cast<int>(step.kind)];
        for (int index = 0; index < count; ++index) {
            const Svg::Point point = step.points[index];
            text += fmt::format("{}{},{}", index > 0 ? " " : "", Rounded(point.x), Rounded(point.y));
        }
    }
    return text;
}

TEST(SvgPathTest, ReadsEveryCommandWithItsImplicitRepeatsAndTheShortNumbers) {
    // The expected text has absolute coordinates, and every curve is cubic. S mirrors the last
    // control point: 3,4 about 5,6 gives 7,8. A quadratic's control point is taken two thirds of
    // the way from each end, so Q3 3 6 0 from the origin gives 2,2 and 4,2. T mirrors the
    // quadratic control point itself, 3,3 about 6,0 to 9,-3, and after a line it uses the current
    // point. Numbers need no separator where a sign or a second point starts a new one, as in
    // "-.5.5".
    const std::pair<const char*, const char*> cases[] = {
        {"M10 20L30 40", "M10,20 L30,40"},
        {"m10 20 5 5 5 5", "M10,20 L15,25 L20,30"},
        {"M1 1h5v5H0V2z", "M1,1 L6,1 L6,6 L0,6 L0,2 Z"},
        {"M0 0-.5.5", "M0,0 L-0.5,0.5"},
        {"M1e-3 2E1l1e1-1e1", "M0.001,20 L10.001,10"},
        {"M+1,+2 l-1,-2", "M1,2 L0,0"},
        {"M0,0 C1,2 3,4 5,6 S9,10 11,12", "M0,0 C1,2 3,4 5,6 C7,8 9,10 11,12"},
        {"M0 0c1 2 3 4 5 6s4 4 6 6", "M0,0 C1,2 3,4 5,6 C7,8 9,10 11,12"},
        {"M0 0S2 2 4 0", "M0,0 C0,0 2,2 4,0"},
        {"M0 0Q3 3 6 0T12 0", "M0,0 C2,2 4,2 6,0 C8,-2 10,-2 12,0"},
        {"M0 0q3 3 6 0t6 0", "M0,0 C2,2 4,2 6,0 C8,-2 10,-2 12,0"},
        {"M0 0L1 0T3 0", "M0,0 L1,0 C1,0 1.667,0 3,0"},
        {"M0 0 10 0z l5 5", "M0,0 L10,0 Z L5,5"},
        {"M5 5m1 1 1 1", "M5,5 M6,6 L7,7"},
        {"M0 0A10 10 0 0 1 20 0", "M0,0 C0,-5.523 4.477,-10 10,-10 C15.523,-10 20,-5.523 20,0"},
        // Packed flags, and radii too small for the ends, which grow to fit.
        {"M0 0a1 1 0 0010 0", "M0,0 C0,2.761 2.239,5 5,5 C7.761,5 10,2.761 10,0"},
        {"M0 0A0 5 0 0 1 10 0", "M0,0 L10,0"},
        {"M0 0A5 5 0 0 1 0 0", "M0,0"},
        {"", ""},
    };
    for (const auto& [data, expected] : cases) EXPECT_EQ(Written(Svg::ParsePath(data)), expected) << data;
}

TEST(SvgPathTest, ALargeArcTakesTheLongWayRound) {
    const std::vector<Step> arc = Svg::ParsePath("M0 0A10 10 0 1 0 10 10");
    ASSERT_EQ(arc.size(), 4U);  // three quarters round the centre (0, 10)
    for (const Step& quarter : std::span(arc).subspan(1)) {
        EXPECT_NEAR(std::hypot(quarter.points[2].x, quarter.points[2].y - 10), 10, 1e-9);
    }
    // A quarter circle's control points lie 0.5523 of the radius along the tangents: from (0, 0)
    // to x -5.523, and from (-10, 10) up to y 4.477.
    EXPECT_EQ(Written({arc[1]}), "C-5.523,0 -10,4.477 -10,10");
    // The arc's end is compared by equality, not within a tolerance, so it should be the point
    // that was given and not one worked out from angles.
    EXPECT_EQ(arc.back().points[2], (Svg::Point{10, 10}));
}

TEST(SvgPathTest, RejectsWhatIsNotPathData) {
    // In turn: no move at the start, a command without numbers, an unknown letter, half a point,
    // an arc flag that is neither 0 nor 1, numbers after a close, and an exponent without digits.
    for (const char* data : {"L10 10", "M0 0L", "M0 0X1 1", "M1", "M0 0A1 1 0 2 0 5 5", "M0 0z 5 5", "M0 0 1e"}) {
        EXPECT_THROW(Svg::ParsePath(data), std::runtime_error) << data;
    }
}

TEST(SvgTransformTest, ComposesFromTheLeft) {
    // The rightmost transform meets the point first. With "translate(10,20) scale(2)" the point
    // (1, 1) becomes (2, 2) and then (12, 22), while "scale(2)translate(5)" makes it (6, 1) and
    // then (12, 2). A matrix lists its columns, so the 1 to 6 case gives x = 1 + 3 + 5 and y = 2 +
    // 4 + 6.
    const std::tuple<const char*, Svg::Point, Svg::Point> cases[] = {
        {"translate(10)", {1, 1}, {11, 1}},
        {"translate(10,20) scale(2)", {1, 1}, {12, 22}},
        {"scale(2)translate(5)", {1, 1}, {12, 2}},
        {"scale(2 3)", {1, 1}, {2, 3}},
        {"rotate(90)", {1, 0}, {0, 1}},
        {"rotate(90 10 0)", {20, 0}, {10, 10}},
        {"matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}},
        {"skewX(45)", {0, 1}, {1, 1}},
        {"skewY(45)", {1, 0}, {1, 1}},
        {" translate( -.5.5 ) , scale(1e1) ", {1, 1}, {9.5, 10.5}},
        {"", {3, 4}, {3, 4}},
    };
    for (const auto& [text, point, expected] : cases) {
        const Svg::Point moved = Svg::ParseTransform(text).Apply(point);
        EXPECT_NEAR(moved.x, expected.x, 1e-9) << text;
        EXPECT_NEAR(moved.y, expected.y, 1e-9) << text;
    }
    // Rotation takes one number or three, never two, and anything left over after the last bracket
    // is an error as well.
    for (const char* text : {"scale()", "skew(3)", "rotate(1 2)", "translate(1", "scale(1)x"}) {
        EXPECT_THROW(Svg::ParseTransform(text), std::runtime_error) << text;
    }
}

/// The art drawn into a bitmap of its view box's size.
Bitmap Drawn(std::string_view shapes, int width = 4, int height = 1) {
    // One unit of the view box is one pixel, so tests place shapes by whole pixels and read them
    // at the centres, such as 0.5 and 1.5.
    const Svg::Document art(fmt::format(R"(<svg viewBox="0 0 {} {}">{}</svg>)", width, height, shapes));
    Bitmap bitmap(width, height);
    bitmap.Paint([&](cairo_t* context) { art.Draw(context, width, height); });
    return bitmap;
}

TEST(SvgDocumentTest, AStyleSheetOutweighsAttributesAndIsInheritedThroughUse) {
    const Bitmap bitmap = Drawn(R"(
        <defs><style>/* the look */ svg { fill: #0000ff } .red{fill:#F00} .faint { opacity: .5 }
                     rect.green, .lime { fill: #00ff00 }</style>
              <rect id="cell" width="1" height="1"/></defs>
        <rect width="1" height="1"/>
        <rect x="1" width="1" height="1" class="red" fill="#000000"/>
        <use href="#cell" x="2" class="other lime"/>
        <rect x="3" width="1" height="1" class="faint green"/>)");
    // By column: the fill inherited from the svg rule, a class that beats the fill attribute, a
    // fill the shared cell inherits from its use element, and a rule for both element and class
    // joined by a second class that halves the opacity.
    const Color expected[] = {Color::Hex(0x0000FF), Color::Hex(0xFF0000), Color::Hex(0x00FF00),
                              Color::Hex(0x00FF00, 128 / 255.0f)};
    for (int column = 0; column < 4; ++column) {
        const Color color = bitmap.At({column + 0.5f, 0.5f});
        EXPECT_NEAR(color.r, expected[column].r, 0.01f) << column;
        EXPECT_NEAR(color.g, expected[column].g, 0.01f) << column;
        EXPECT_NEAR(color.b, expected[column].b, 0.01f) << column;
        EXPECT_NEAR(color.a, expected[column].a, 0.01f) << column;
    }
}

TEST(SvgDocumentTest, AGroupFadesAsOneWhileAShapesOwnOpacitiesFadeEachPaint) {
    // Two squares over each other: faded as a group the overlap is no darker than one square.
    const Bitmap group = Drawn(R"(<g opacity=".5"><rect width="2" height="1"/><rect width="1" height="1"/></g>
                                  <rect x="2" width="2" height="1" fill-opacity=".5"/>
                                  <rect x="2" width="1" height="1" fill-opacity=".5"/>)");
    EXPECT_NEAR(group.At({0.5f, 0.5f}).a, 0.5f, 0.01f);
    EXPECT_NEAR(group.At({1.5f, 0.5f}).a, 0.5f, 0.01f);
    // The second square covers half of what the first let through: 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(group.At({2.5f, 0.5f}).a, 0.75f, 0.01f);
    EXPECT_NEAR(group.At({3.5f, 0.5f}).a, 0.5f, 0.01f);
}

TEST(SvgDocumentTest, WhatIsScaledToNothingIsLeftOutAndTheRestStillDraws) {
    // None of these three transforms can be inverted; the matrix has determinant 1 * 1 - 1 * 1 =
    // 0. Cairo puts a context into an error state when given such a matrix, and the green square
    // after them would then be missing. The use element also refers to a shape that is defined
    // only later.
    const Bitmap bitmap =
        Drawn(R"~(<rect width="1" height="1" transform="scale(0)"/><g transform="scale(1 0)"><rect/></g>
                                   <use href="#none" transform="matrix(1 1 1 1 0 0)"/>
                                   <rect id="none" x="3" width="1" height="1" fill="#00FF00"/>)~");
    EXPECT_EQ(bitmap.At({0.5f, 0.5f}).a, 0);
    EXPECT_EQ(bitmap.At({3.5f, 0.5f}), Color::Hex(0x00FF00));
}

TEST(SvgDocumentTest, SaysWhatInTheArtItCannotDraw) {
    // Each message must name the element, attribute or value at fault, with the id where there is
    // one. All of these come from the constructor, before anything is drawn.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<svg viewBox="0 0 1 1"><g></svg>)", "at line 1"},
        {R"(<svg><rect/></svg>)", "no viewBox"},
        {R"(<svg viewBox="0 0 1 1"><text/></svg>)", "there is no element <text>"},
        {R"(<svg viewBox="0 0 1 1"><circle r="1" fil="#fff"/></svg>)", "<circle>: it has no attribute \"fil\""},
        {R"(<svg viewBox="0 0 1 1"><path id="leg" d="M0 0L"/></svg>)", "<path id=\"leg\">: d: expected a number"},
        {R"(<svg viewBox="0 0 1 1"><rect fill="red"/></svg>)", "\"red\" is not a colour"},
        {R"(<svg viewBox="0 0 1 1"><rect width="-1"/></svg>)", "\"-1\" is negative"},
        {R"(<svg viewBox="0 0 1 1"><use href="#nowhere"/></svg>)", "\"#nowhere\", which is not in the art"},
        {R"~(<svg viewBox="0 0 1 1"><rect id="a"/><rect fill="url(#a)"/></svg>)~", "is a <rect> and not a gradient"},
        {R"(<svg viewBox="0 0 1 1"><style>g > rect { fill: #fff }</style></svg>)", "the selector \"g > rect\""},
        {R"(<svg viewBox="0 0 1 1"><style>.a { colour: #fff }</style><g class="a"/></svg>)", "no property \"colour\""},
        {R"(<svg viewBox="0 0 1 1"><radialGradient id="g" gradientUnits="userSpaceOnUse" r="5"/></svg>)",
         "needs cx, cy and r"},
    };
    // The text of the error matters here and not just its type, so the exception is caught by
    // hand.
    for (const auto& [text, message] : cases) {
        try {
            Svg::Document art(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(message)) << text;
        }
    }
}

TEST(SvgDocumentTest, AUseThatLeadsBackIntoItselfIsAnErrorAndNotAnEndlessDrawing) {
    const Svg::Document art(
        R"(<svg viewBox="0 0 1 1"><g id="a"><rect width="1" height="1"/><use href="#a"/></g></svg>)");
    Bitmap bitmap(1, 1);
    // The document itself is built without complaint. The loop shows only when drawing follows the
    // reference, and the exception then has to pass out through Paint.
    EXPECT_THROW(bitmap.Paint([&](cairo_t* context) { art.Draw(context, 1, 1); }), std::runtime_error);
}

using SvgArtTest = EngineTest;

TEST_F(SvgArtTest, BrokenArtIsReportedAtItsSpriteByTheContentCheck) {
    WriteContent("sprites/a.xml", R"(<sprites atlas="A">
        <sprite name="good" viewBox="0 0 4 4"><circle r="2" fill="#FFFFFF"/></sprite>
        <sprite name="typo" viewBox="0 0 4 4"><circle r="2" fill="#FFFFF"/></sprite></sprites>)");
    // The broken sprite stands on the third line of the file, and its colour has five digits. The
    // good one before it must raise nothing.
    ExpectError("a.xml:3: <circle>: fill: ");
    SpriteLibrary::Get().CheckArt();
}

/// The document as the reference renderer draws it, as the game once did.
Bitmap DrawnByReference(const std::string& document, Svg::Point viewSize, int width, int height) {
    GError* error = nullptr;
    const GlibPointer<RsvgHandle> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error));
    if (!handle) throw std::runtime_error(error->message);
    Bitmap bitmap(width, height);
    bitmap.Paint([&](cairo_t* context) {
        // After this scaling the context counts in view box units, so a viewport of the view box's
        // size fills the bitmap: a width of 40 drawn 400 pixels wide is scaled by 10.
        cairo_scale(context, width / viewSize.x, height / viewSize.y);
        const RsvgRectangle viewport{0, 0, viewSize.x, viewSize.y};
        rsvg_handle_render_document(handle.get(), context, &viewport, nullptr);
    });
    return bitmap;
}

/// The largest difference of a channel of two premultiplied pixels.
int Difference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Each channel becomes an int before the subtraction, since an unsigned difference below
        // zero would wrap to a huge number.
        largest =
            std::max(largest, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
    }
    return largest;
}

TEST_F(SvgArtTest, EverySpriteLooksAsTheReferenceRendererDrawsIt) {
    // A shade apart where a curve is flattened a little differently, and no more; nearly all pixels are the same.
    constexpr int kWorstShade = 12;
    constexpr int kSlightShade = 2;
    // For a picture of 400 by 400 this allows 800 pixels to differ by more than the slight shade,
    // and for one of 48 by 48 it allows 11.
    constexpr double kSlightShare = 0.005;
    std::unordered_set<const Picture*> seen;
    int compared = 0;
    for (const auto& [atlasName, atlas] : SpriteLibrary::Get().All()) {
        for (const auto& [name, sprite] : atlas.All()) {
            const Sprite::Data data = sprite.Described();
            const auto* art = dynamic_cast<const SvgPicture*>(data.picture.get());
            // Pictures that are not SVG have no document to hand to the reference, and a picture
            // that several sprites share is compared once.
            if (!art || !seen.insert(art).second) continue;
            // Both renderers work from the same art: this text is what the reference draws, and
            // its view box gives the size to scale from.
            const std::string document = art->Composed();
            pugi::xml_document parsed;
            ASSERT_TRUE(parsed.load_string(document.c_str())) << name;
            std::istringstream box(parsed.document_element().attribute("viewBox").value());
            double left = 0, top = 0;
            Svg::Point viewSize;
            // The corner is read only to get past it. The stream stops at anything but white space
            // between the numbers, so Composed must write the view box without commas.
            box >> left >> top >> viewSize.x >> viewSize.y;
            // Small as a draft, and large as on a phone's screen.
            for (const double longerSide : {48.0, 400.0}) {
                const double scale = longerSide / std::max(data.size.x, data.size.y);
                // The longer side gets the full length and the other keeps the proportion: 100 by
                // 25 becomes 400 by 100. A very thin sprite of 200 by 1 would round to no height
                // at 48, so a side is at least one pixel.
                const int width = std::max(1, static_cast<int>(std::lround(data.size.x * scale)));
                const int height = std::max(1, static_cast<int>(std::lround(data.size.y * scale)));
                Bitmap ours(width, height);
                art->Rasterise(ours);
                const Bitmap reference = DrawnByReference(document, viewSize, width, height);
                int worst = 0;
                int slight = 0;
                for (std::size_t index = 0; index < ours.pixels.size(); ++index) {
                    const int difference = Difference(ours.pixels[index], reference.pixels[index]);
                    worst = std::max(worst, difference);
                    slight += difference > kSlightShade ? 1 : 0;
                }
                // A failed expectation does not end the test, so one run names all the sprites
                // that differ.
                EXPECT_LE(worst, kWorstShade) << atlasName << "/" << name << " at " << width << "x" << height;
                EXPECT_LE(slight, kSlightShare * ours.pixels.size()) << atlasName << "/" << name << " at " << width;
            }
            ++compared;
        }
    }
    // With few or no sprites loaded, the comparisons above would pass without having shown
    // anything.
    EXPECT_GT(compared, 900);
}

}  // namespace
