#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/TextureCache.h"

class DrawList;
struct DrawCommand;
struct SDL_Texture;
struct SDL_Window;

/// Turns draw lists into pixels, on a window or in memory.
class Renderer {
public:
    /// Uses the graphics card where there is one. Throws when the window cannot be drawn on.
    explicit Renderer(SDL_Window* window);
    /// Draws in memory, and needs no display; with atlases as on a graphics card, if asked.
    Renderer(int width, int height, bool atlases = false);

    /// Paints one list in memory, with every picture at its exact size.
    static Bitmap Capture(const DrawList& list);

    /// A list of another size is stretched over the output. `workBefore` is how long the frame worked before: what it
    /// did beyond the usual leaves less time for new art.
    void Paint(const DrawList& list, std::chrono::steady_clock::duration workBefore = {});
    void Present();
    /// What a renderer in memory has painted so far, opaque.
    Bitmap Pixels();

    /// In pixels, which on a dense display are more than the window's points.
    Vec2 OutputSize() const;
    /// Whether `Present` waits for the display, and so paces the frames.
    bool WaitsForDisplay() const;
    TextureCache& Textures() { return textures; }
    /// Makes `Paint` note the texture of each command, in `Painted`.
    void KeepPainted() { keepPainted = true; }
    /// For each command of the last list: the texture that it was painted from, null for plain colour, or nothing
    /// when it was not painted.
    const std::vector<std::optional<SDL_Texture*>>& Painted() const { return painted; }
    /// How many runs the last list was painted in: each starts where the texture or the clip changes, and the graphics
    /// card draws one in a go.
    int Runs() const { return runs; }
    /// How many shapes of the last list were left out, as opaque ones in front of them hid them wholly.
    int Hidden() const { return hidden; }

private:
    void PaintStretched(const DrawList& list);
    struct Shape;
    void PaintCommands(const DrawList& list);
    /// A command's corners and colour in the output's pixels, without its texture.
    Shape Outline(const DrawCommand& command, float targetHeight) const;
    Vec2 ResolutionOf(const DrawCommand& command, const Shape& shape) const;
    /// From the front, gives each shape its texture and leaves out those that opaque ones in front of them hide, so
    /// that what is in front has the first of the frame's time for new art.
    void PrepareFromTheFront(const std::vector<DrawCommand>& commands, std::vector<Shape>& shapes, Vec2 size);
    /// The order to paint the shapes in: each goes back to the earliest run from its texture and clip that it can reach
    /// past shapes it touches no pixel of, so that the graphics driver changes state, and keeps a state for the frame,
    /// fewer times; every pixel is painted by the same shapes in the same order. A shape that its clip cuts nothing off
    /// may join a run of another clip that cuts nothing off it either, and takes that clip.
    std::vector<std::size_t> PaintingOrder(std::vector<Shape>& shapes, Vec2 size);
    void Draw(const DrawCommand& command, const Shape& shape);

    /// What a renderer without a window draws on.
    Bitmap memory;
    std::shared_ptr<SDL_Renderer> sdl;
    bool inSoftware;
    TextureCache textures;
    /// Where a list of another size than the output is painted first.
    std::shared_ptr<SDL_Texture> canvas;
    Vec2 canvasSize{0, 0};
    bool keepPainted = false;
    std::vector<std::optional<SDL_Texture*>> painted;
    int runs = 0;
    Cover cover;
    int hidden = 0;
    /// A shape painted, in each square of the output that it may touch, from the latest run back: `PaintingOrder` finds
    /// the shapes that a shape overlaps among those of its squares.
    struct Placed {
        PixelRect reach;
        std::size_t run;
    };
    std::vector<std::vector<Placed>> placed;
};
