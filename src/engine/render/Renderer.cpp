#include "engine/render/Renderer.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/render/DrawList.h"

namespace {

using Texture = TextureCache::Texture;

/// Far enough that nothing there shows, and near enough to count in whole pixels.
constexpr float kFarOffScreen = 1 << 20;

/// A command in the renderer's own terms: pixels and texture coordinates with y down.
struct Quad {
    std::array<Vec2, 4> points;
    std::array<Vec2, 4> texels;
    SDL_Color color;
};

[[noreturn]] void ThrowCannotDraw() {
    throw std::runtime_error(fmt::format("cannot draw: {}", SDL_GetError()));
}

std::shared_ptr<SDL_Renderer> OpenOn(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) ThrowCannotDraw();
    return {renderer, SDL_DestroyRenderer};
}

std::shared_ptr<SDL_Renderer> OpenOn(Bitmap& bitmap) {
    constexpr int kBitsPerPixel = 32;
    const std::shared_ptr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(bitmap.pixels.data(), bitmap.width, bitmap.height, kBitsPerPixel,
                                           bitmap.Pitch(), SDL_PIXELFORMAT_RGB888),
        SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    if (!renderer) ThrowCannotDraw();
    return {renderer, [surface](SDL_Renderer* done) { SDL_DestroyRenderer(done); }};
}

bool HasFlag(SDL_Renderer* renderer, SDL_RendererFlags flag) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return (info.flags & flag) != 0;
}

int Rounded(float value) {
    return static_cast<int>(std::floor(std::clamp(value, -kFarOffScreen, kFarOffScreen) + 0.5f));
}

/// The pixels between two opposite corners.
SDL_Rect Between(Vec2 a, Vec2 b) {
    const int left = Rounded(std::min(a.x, b.x));
    const int top = Rounded(std::min(a.y, b.y));
    return {left, top, Rounded(std::max(a.x, b.x)) - left, Rounded(std::max(a.y, b.y)) - top};
}

SDL_Color ToBytes(Color color, bool premultiplied) {
    const auto byte = [](float value) { return static_cast<Uint8>(Rounded(std::clamp(value, 0.0f, 1.0f) * 255)); };
    const float weight = premultiplied ? std::min(color.a, 1.0f) : 1;
    return {byte(color.r * weight), byte(color.g * weight), byte(color.b * weight), byte(color.a)};
}

bool IsUpright(const DrawCommand& command) {
    constexpr float kHair = 0.01f;
    const auto& points = command.points;
    return !command.isTriangle && std::abs(points[1].y - points[0].y) < kHair &&
           std::abs(points[3].x - points[0].x) < kHair;
}

bool ShowsWholePicture(const Quad& quad) {
    return quad.texels[0] == Vec2{0, 1} && quad.texels[2] == Vec2{1, 0};
}

bool IsRectangle(const Quad& quad) {
    constexpr float kUnnoticedShear = 0.02f;
    const auto& points = quad.points;
    return std::abs(Dot(Normalized(points[1] - points[0]), Normalized(points[3] - points[0]))) < kUnnoticedShear;
}

/// Filtering softens what is drawn between pixels. A finer texture makes up for it, where that costs little.
Vec2 Oversampled(Vec2 resolution) {
    constexpr float kFactor = 1.6f;
    constexpr float kLargestArea = 256 * 256;
    return resolution.x * resolution.y < kLargestArea ? resolution * kFactor : resolution;
}

/// Puts an upright quad's edges between pixels. One that shows a whole texture of its own size shows it pixel for
/// pixel.
void Snap(Quad& quad, const Texture& texture) {
    const Vec2 span = quad.points[2] - quad.points[0];
    SDL_Rect area = Between(quad.points[0], quad.points[2]);
    if (ShowsWholePicture(quad) && TextureCache::Size::Covering({std::abs(span.x), std::abs(span.y)}) == texture.size) {
        area.w = texture.size.width;
        area.h = texture.size.height;
    }
    const Vec2 first(span.x < 0 ? area.x + area.w : area.x, span.y < 0 ? area.y + area.h : area.y);
    const Vec2 last(span.x < 0 ? area.x : area.x + area.w, span.y < 0 ? area.y : area.y + area.h);
    quad.points = {first, Vec2{last.x, first.y}, last, Vec2{first.x, last.y}};
}

void PaintTriangles(SDL_Renderer* renderer, const Quad& quad, const Texture& texture, bool onlyOne) {
    constexpr int kIndices[] = {0, 1, 2, 0, 2, 3};
    SDL_Vertex vertices[4];
    // Within the part of the texture that holds the picture.
    const Vec2 whole(std::max(texture.whole.width, 1), std::max(texture.whole.height, 1));
    const Vec2 origin = Vec2(texture.left, texture.top) / whole;
    const Vec2 span = Vec2(texture.size.width, texture.size.height) / whole;
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 point = quad.points[corner];
        const Vec2 texel{std::clamp(quad.texels[corner].x, 0.0f, 1.0f), std::clamp(quad.texels[corner].y, 0.0f, 1.0f)};
        const Vec2 within = origin + texel * span;
        vertices[corner] = {{point.x, point.y}, quad.color, {within.x, within.y}};
    }
    SDL_RenderGeometry(renderer, texture.handle, vertices, 4, kIndices, onlyOne ? 3 : 6);
}

/// Tints the texture for a copy, and gives the part of it that the quad shows.
SDL_Rect PrepareCopy(const Quad& quad, const Texture& texture) {
    SDL_SetTextureColorMod(texture.handle, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(texture.handle, quad.color.a);
    const Vec2 size(texture.size.width, texture.size.height);
    const SDL_Rect part = Between(quad.texels[0] * size, quad.texels[2] * size);
    return {texture.left + std::clamp(part.x, 0, texture.size.width - 1),
            texture.top + std::clamp(part.y, 0, texture.size.height - 1), std::max(part.w, 1), std::max(part.h, 1)};
}

void CopyUpright(SDL_Renderer* renderer, const Quad& quad, const Texture& texture) {
    const SDL_Rect area = Between(quad.points[0], quad.points[2]);
    if (SDL_RectEmpty(&area)) return;
    if (!texture.handle) {
        SDL_SetRenderDrawColor(renderer, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
        SDL_RenderFillRect(renderer, &area);
        return;
    }
    const SDL_Rect part = PrepareCopy(quad, texture);
    const int flip = (quad.points[2].x < quad.points[0].x ? SDL_FLIP_HORIZONTAL : 0) |
                     (quad.points[2].y > quad.points[0].y ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(renderer, texture.handle, &part, &area, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void CopyTurned(SDL_Renderer* renderer, const Quad& quad, const Texture& texture) {
    const Vec2 across = quad.points[1] - quad.points[0];
    const Vec2 up = quad.points[3] - quad.points[0];
    const Vec2 size{Length(across), Length(up)};
    const Vec2 corner = Mix(quad.points[0], quad.points[2], 0.5f) - size * 0.5f;
    const auto [width, height] = TextureCache::Size::Covering(size);
    const SDL_Rect area{Rounded(corner.x), Rounded(corner.y), width, height};
    const SDL_Rect part = PrepareCopy(quad, texture);
    const bool mirrored = Affine{across, up}.Determinant() > 0;
    SDL_RenderCopyEx(renderer, texture.handle, &part, &area, std::atan2(across.y, across.x) / kDegreesToRadians,
                     nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

/// A pixel whose centre lies this near a shape's edge may or may not be painted by it, as the graphics card rounds.
constexpr float kEdgeDoubt = 1.0f / 64;
/// Smaller opaque shapes hide too little to be worth the keeping.
constexpr int kSmallestCover = 8 * 8;
/// How far back a shape looks for a run from its texture, in runs and in the shapes that it compares itself with: far
/// enough for a list's rows, which repeat a few textures, and near enough to cost little in a busy frame.
constexpr std::size_t kRunsLookedBack = 48;
constexpr std::size_t kShapesComparedBack = 384;
/// The side of the squares in which the shapes painted so far are kept, in pixels.
constexpr int kSquare = 64;

int Floor(float value) {
    return static_cast<int>(std::floor(std::clamp(value, -kFarOffScreen, kFarOffScreen)));
}

int Ceil(float value) {
    return static_cast<int>(std::ceil(std::clamp(value, -kFarOffScreen, kFarOffScreen)));
}

int Area(const PixelRect& rect) {
    return rect.IsEmpty() ? 0 : (rect.right - rect.left) * (rect.bottom - rect.top);
}

PixelRect ClipArea(const SDL_Rect& area) {
    return {area.x, area.y, area.x + area.w, area.y + area.h};
}

SDL_Rect ToSdl(const PixelRect& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

/// Every pixel that a quad may touch once put on whole pixels, as `Snap` may move its edges by up to a pixel and a
/// half.
PixelRect Reach(const Quad& quad) {
    const auto [left, right] = std::minmax({quad.points[0].x, quad.points[1].x, quad.points[2].x, quad.points[3].x});
    const auto [top, bottom] = std::minmax({quad.points[0].y, quad.points[1].y, quad.points[2].y, quad.points[3].y});
    return {Floor(left) - 2, Floor(top) - 2, Ceil(right) + 2, Ceil(bottom) + 2};
}

/// Every pixel that a quad may touch: an upright one, those whose centres it holds or nearly; a turned one, one more
/// on each side for the rounding of turned copies.
PixelRect Touched(const Quad& quad, bool upright) {
    const auto [left, right] = std::minmax({quad.points[0].x, quad.points[1].x, quad.points[2].x, quad.points[3].x});
    const auto [top, bottom] = std::minmax({quad.points[0].y, quad.points[1].y, quad.points[2].y, quad.points[3].y});
    if (!upright) return {Floor(left) - 1, Floor(top) - 1, Ceil(right) + 1, Ceil(bottom) + 1};
    return {Ceil(left - 0.5f - kEdgeDoubt), Ceil(top - 0.5f - kEdgeDoubt), Ceil(right - 0.5f + kEdgeDoubt),
            Ceil(bottom - 0.5f + kEdgeDoubt)};
}

/// The pixels that an upright quad surely paints: those whose centres it holds, not too near its edges.
PixelRect Inside(const Quad& quad) {
    const auto [left, right] = std::minmax(quad.points[0].x, quad.points[2].x);
    const auto [top, bottom] = std::minmax(quad.points[0].y, quad.points[2].y);
    return {Ceil(left - 0.5f + kEdgeDoubt), Ceil(top - 0.5f + kEdgeDoubt), Floor(right - 0.5f - kEdgeDoubt) + 1,
            Floor(bottom - 0.5f - kEdgeDoubt) + 1};
}

/// Whether an upright quad paints every pixel that it holds opaque, so that nothing under it shows.
bool PaintsOpaque(const DrawCommand& command, const Quad& quad, const Texture& texture, bool upright) {
    if (!upright || command.isTriangle || quad.color.a != SDL_ALPHA_OPAQUE) return false;
    if (!command.picture) return true;
    if (!texture.opaque) return false;
    // Filtering reads a texel beyond the part shown on each side; beyond the picture's edge it reads the edge again.
    const auto [lowX, highX] = std::minmax(quad.texels[0].x, quad.texels[2].x);
    const auto [lowY, highY] = std::minmax(quad.texels[0].y, quad.texels[2].y);
    const float width = static_cast<float>(texture.size.width);
    const float height = static_cast<float>(texture.size.height);
    const PixelRect part{Floor(lowX * width) - 1, Floor(lowY * height) - 1, Ceil(highX * width) + 1,
                         Ceil(highY * height) + 1};
    return texture.opaque->Covers(part.Intersection({0, 0, texture.size.width, texture.size.height}));
}

}  // namespace

/// A command made ready to paint: the texture it is painted from and its corners in pixels.
struct Renderer::Shape {
    Texture texture;
    Quad quad{};
    bool upright = false;
    /// The pixels that it may paint, in the output.
    PixelRect clip;
    /// False when it is left out: its clip is empty, it has no texture this frame, or opaque shapes hide it.
    bool painted = false;
};

// A graphics card draws a run of copies from one texture at once, so small pictures share atlases there; in software
// each copy costs the same either way.
Renderer::Renderer(SDL_Window* window)
    : memory(0, 0),
      sdl(OpenOn(window)),
      inSoftware(HasFlag(sdl.get(), SDL_RENDERER_SOFTWARE)),
      textures(sdl.get(), !inSoftware) {}

Renderer::Renderer(int width, int height, bool atlases)
    : memory(width, height), sdl(OpenOn(memory)), inSoftware(true), textures(sdl.get(), atlases) {}

Bitmap Renderer::Capture(const DrawList& list) {
    Renderer renderer(static_cast<int>(list.TargetSize().x), static_cast<int>(list.TargetSize().y));
    renderer.textures.BeginFrame(true);
    renderer.PaintCommands(list);
    return renderer.Pixels();
}

Bitmap Renderer::Pixels() {
    SDL_RenderFlush(sdl.get());
    constexpr std::uint32_t kOpaque = 0xFF000000;
    Bitmap shot = memory;
    for (std::uint32_t& pixel : shot.pixels) pixel |= kOpaque;
    return shot;
}

void Renderer::Paint(const DrawList& list, std::chrono::steady_clock::duration workBefore) {
    textures.BeginFrame(false, workBefore);
    if (list.TargetSize() == OutputSize()) {
        PaintCommands(list);
    } else {
        PaintStretched(list);
    }
    textures.EndFrame();
}

void Renderer::PaintStretched(const DrawList& list) {
    if (std::exchange(canvasSize, list.TargetSize()) != list.TargetSize()) {
        canvas.reset(SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                       static_cast<int>(canvasSize.x), static_cast<int>(canvasSize.y)),
                     SDL_DestroyTexture);
        SDL_SetTextureScaleMode(canvas.get(), SDL_ScaleModeLinear);
    }
    SDL_SetRenderTarget(sdl.get(), canvas.get());
    PaintCommands(list);
    SDL_SetRenderTarget(sdl.get(), nullptr);
    SDL_RenderSetClipRect(sdl.get(), nullptr);
    SDL_RenderCopy(sdl.get(), canvas.get(), nullptr, nullptr);
}

void Renderer::Present() {
    SDL_RenderPresent(sdl.get());
}

Vec2 Renderer::OutputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(sdl.get(), &width, &height);
    return Vec2(width, height);
}

bool Renderer::WaitsForDisplay() const {
    return HasFlag(sdl.get(), SDL_RENDERER_PRESENTVSYNC);
}

void Renderer::PaintCommands(const DrawList& list) {
    SDL_RenderSetClipRect(sdl.get(), nullptr);
    SDL_SetRenderDrawColor(sdl.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(sdl.get());

    const std::vector<DrawCommand>& commands = list.Commands();
    std::vector<Shape> shapes(commands.size());
    // Every picture's texture first, so that new art is written onto the atlases' pages before anything is drawn
    // from them.
    PrepareFromTheFront(commands, shapes, list.TargetSize());
    textures.BeginDrawing();

    painted.clear();
    if (keepPainted) {
        for (const Shape& shape : shapes) {
            painted.push_back(shape.painted ? std::optional(shape.texture.handle) : std::nullopt);
        }
    }
    // What the frame starts with: no clip.
    PixelRect clip = ClipArea(Between({0, 0}, list.TargetSize()));
    std::optional<SDL_Texture*> last;
    runs = 0;
    for (const std::size_t index : PaintingOrder(shapes, list.TargetSize())) {
        const Shape& shape = shapes[index];
        const bool newClip = shape.clip != clip;
        if (newClip) {
            const SDL_Rect area = ToSdl(shape.clip);
            SDL_RenderSetClipRect(sdl.get(), &area);
            clip = shape.clip;
        }
        Draw(commands[index], shape);
        if (shape.texture.handle != last || newClip) ++runs;
        last = shape.texture.handle;
    }
}

std::vector<std::size_t> Renderer::PaintingOrder(std::vector<Shape>& shapes, Vec2 size) {
    struct Run {
        SDL_Texture* texture;
        PixelRect clip;
        std::vector<std::size_t> members;
    };
    std::vector<Run> ordered;
    const int columns = std::max(1, Ceil(size.x / kSquare));
    const int rows = std::max(1, Ceil(size.y / kSquare));
    placed.resize(static_cast<std::size_t>(columns * rows));
    for (std::vector<Placed>& square : placed) square.clear();
    const auto overlap = [](const PixelRect& one, const PixelRect& other) {
        return one.left < other.right && other.left < one.right && one.top < other.bottom && other.top < one.bottom;
    };
    for (std::size_t index = 0; index < shapes.size(); ++index) {
        Shape& shape = shapes[index];
        if (!shape.painted) continue;
        const PixelRect whole = Reach(shape.quad);
        const PixelRect reach = whole.Intersection(shape.clip);
        const auto eachSquare = [&, left = std::clamp(reach.left / kSquare, 0, columns - 1),
                                 right = std::clamp((reach.right - 1) / kSquare, 0, columns - 1),
                                 top = std::clamp(reach.top / kSquare, 0, rows - 1),
                                 bottom = std::clamp((reach.bottom - 1) / kSquare, 0, rows - 1)](auto step) {
            if (reach.IsEmpty()) return;
            for (int row = top; row <= bottom; ++row) {
                for (int column = left; column <= right; ++column) {
                    step(placed[static_cast<std::size_t>(row * columns + column)]);
                }
            }
        };
        // The earliest run that it may join: the last that holds a shape it overlaps, within those looked back at.
        // What paints nothing stays in its place.
        std::size_t earliest = ordered.size() - std::min(ordered.size(), reach.IsEmpty() ? 1 : kRunsLookedBack);
        std::size_t compared = 0;
        eachSquare([&](const std::vector<Placed>& square) {
            // From the latest run back.
            for (const Placed& other : square) {
                if (other.run <= earliest) return;
                if (++compared > kShapesComparedBack) {
                    earliest = ordered.size() - 1;
                    return;
                }
                if (overlap(other.reach, reach)) {
                    earliest = other.run;
                    return;
                }
            }
        });
        // Of the runs of its texture and clip that it may join, the earliest: the shapes after it that must follow it
        // then have the most runs to join. A shape that its clip cuts nothing off paints the same under any clip that
        // holds it.
        const bool unclipped = reach == whole;
        std::size_t joins = earliest;
        for (; joins < ordered.size(); ++joins) {
            const Run& run = ordered[joins];
            if (run.texture == shape.texture.handle &&
                (run.clip == shape.clip || (unclipped && whole.Intersection(run.clip) == whole))) {
                break;
            }
        }
        if (joins == ordered.size()) {
            ordered.push_back({shape.texture.handle, shape.clip, {}});
        } else {
            shape.clip = ordered[joins].clip;
        }
        ordered[joins].members.push_back(index);
        eachSquare([&](std::vector<Placed>& square) {
            square.insert(std::ranges::upper_bound(square, joins, std::greater{}, &Placed::run), {reach, joins});
        });
    }
    std::vector<std::size_t> order;
    order.reserve(shapes.size());
    for (const Run& run : ordered) order.insert(order.end(), run.members.begin(), run.members.end());
    return order;
}

Renderer::Shape Renderer::Outline(const DrawCommand& command, float targetHeight) const {
    Shape shape{.upright = IsUpright(command),
                .clip = ClipArea(Between({command.clip.min.x, targetHeight - command.clip.min.y},
                                         {command.clip.max.x, targetHeight - command.clip.max.y}))};
    Quad& quad = shape.quad;
    quad.color = ToBytes(command.tint.color, textures.IsPremultiplied());
    for (std::size_t index = 0; index < quad.points.size(); ++index) {
        quad.points[index] = {command.points[index].x, targetHeight - command.points[index].y};
        quad.texels[index] = {command.texels[index].x, 1 - command.texels[index].y};
    }
    return shape;
}

Vec2 Renderer::ResolutionOf(const DrawCommand& command, const Shape& shape) const {
    const bool onWholePixels = inSoftware || (shape.upright && command.snapToPixels);
    return onWholePixels ? command.resolution : Oversampled(command.resolution);
}

void Renderer::PrepareFromTheFront(const std::vector<DrawCommand>& commands, std::vector<Shape>& shapes, Vec2 size) {
    cover.Reset(static_cast<int>(size.x), static_cast<int>(size.y));
    hidden = 0;
    // What opaque shapes in front hide needs no texture this frame: its art waits until the frame has time for it.
    std::vector<std::size_t> unseen;
    for (std::size_t index = commands.size(); index-- > 0;) {
        const DrawCommand& command = commands[index];
        Shape& shape = shapes[index] = Outline(command, size.y);
        // To SDL an empty clip rectangle means none at all.
        if (shape.clip.IsEmpty()) continue;
        if (command.picture && cover.Hides(Reach(shape.quad).Intersection(shape.clip))) {
            ++hidden;
            unseen.push_back(index);
            continue;
        }
        if (command.picture) {
            shape.texture = textures.Get(command.picture, ResolutionOf(command, shape), command.tint.grey);
            if (!shape.texture.handle) continue;
            if (shape.upright && (inSoftware || command.snapToPixels)) Snap(shape.quad, shape.texture);
        }
        if (cover.Hides(Touched(shape.quad, shape.upright).Intersection(shape.clip))) {
            ++hidden;
        } else {
            shape.painted = true;
            if (PaintsOpaque(command, shape.quad, shape.texture, shape.upright)) {
                const PixelRect inside = Inside(shape.quad).Intersection(shape.clip);
                if (Area(inside) >= kSmallestCover) cover.Add(inside);
            }
        }
    }
    for (const std::size_t index : unseen) {
        const DrawCommand& command = commands[index];
        textures.Keep(command.picture, ResolutionOf(command, shapes[index]), command.tint.grey);
    }
}

void Renderer::Draw(const DrawCommand& command, const Shape& shape) {
    const Quad& quad = shape.quad;
    // In software, triangles are many times slower than copies, and are not filtered; but turned copies leave seams
    // between the pieces of one picture.
    if (inSoftware && shape.upright) {
        CopyUpright(sdl.get(), quad, shape.texture);
    } else if (inSoftware && ShowsWholePicture(quad) && IsRectangle(quad)) {
        CopyTurned(sdl.get(), quad, shape.texture);
    } else {
        PaintTriangles(sdl.get(), quad, shape.texture, command.isTriangle);
    }
}
