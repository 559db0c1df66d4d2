#pragma once

#include <memory>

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
    /// Draws in memory, and needs no display.
    Renderer(int width, int height);

    /// Paints one list in memory, with every picture at its exact size.
    static Bitmap Capture(const DrawList& list);

    /// A list of another size is stretched over the output.
    void Paint(const DrawList& list);
    void Present();

    /// In pixels, which on a dense display are more than the window's points.
    Vec2 OutputSize() const;
    /// Whether `Present` waits for the display, and so paces the frames.
    bool WaitsForDisplay() const;
    TextureCache& Textures() { return textures; }

private:
    void PaintStretched(const DrawList& list);
    void PaintCommands(const DrawList& list);
    void PaintCommand(const DrawCommand& command, float targetHeight);

    /// What a renderer without a window draws on.
    Bitmap memory;
    std::shared_ptr<SDL_Renderer> sdl;
    bool inSoftware;
    TextureCache textures;
    /// Where a list of another size than the output is painted first.
    std::shared_ptr<SDL_Texture> canvas;
    Vec2 canvasSize{0, 0};
};
