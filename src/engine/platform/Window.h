#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "engine/render/Renderer.h"

class DrawList;
union SDL_Event;
struct SDL_WindowEvent;

/// The game's window: it keeps `Screen` at its size, feeds `Input`, and shows the scene. It needs a running engine.
class Window {
public:
    /// What the last `Draw` spent its time on, in seconds.
    struct DrawTimes {
        /// Gathering the scene's shapes.
        double gathering = 0;
        /// Laying out texts while gathering, a part of `gathering`: a label first laid out when it is first drawn.
        double gatheringText = 0;
        /// Painting them, which includes `pictures`.
        double painting = 0;
        /// Making textures from art.
        double pictures = 0;
        double presenting = 0;
        /// Keeping the shapes, when asked to: the measuring's own cost.
        double keeping = 0;
        int shapes = 0;
        /// The runs that the shapes were painted in, one for each change of texture or clip.
        int runs = 0;
        /// The shapes left out, as opaque ones in front hid them.
        int hidden = 0;
    };
    /// One shape painted: its size in pixels, and which texture it was painted from (a picture's own, or an atlas's
    /// that many share), numbered in the order of first use; -1 for plain colour.
    struct Shape {
        Vec2 size;
        int picture;
    };

    /// In points. With no size it is portrait, and as large as suits the display. Throws when there is no display.
    explicit Window(const std::string& title, int width = 0, int height = 0);

    /// Takes in what has happened since the last call, first waiting up to `patience` seconds for anything to happen.
    void PollEvents(double patience = 0);
    /// Draws the scene and shows it; nothing while minimised. `secondsIntoTheFrame` is how long the frame has worked
    /// before: a long one leaves less time for new art.
    void Draw(double secondsIntoTheFrame = 0);
    /// Fills the window with one colour and shows it at once, so that the player sees the game begin while it starts
    /// up. It counts as a frame shown.
    void ShowCover(Color colour);
    /// What the title bar and the task bar show for the game.
    void SetIcon(const Bitmap& picture);
    /// Shows nothing but the message until the player presses a key, taps or closes the window.
    void ShowMessage(const std::string& message);

    bool IsMinimized() const { return minimized; }
    /// Also after SIGINT and SIGTERM.
    bool IsCloseRequested() const { return closeRequested; }
    /// Whether `Draw` claims to wait for the display's next refresh.
    bool WaitsForDisplay() const { return renderer.WaitsForDisplay(); }
    /// Counts the frames shown.
    int DrawnCount() const { return drawnCount; }
    const DrawTimes& LastDraw() const { return lastDraw; }
    /// Makes `Draw` keep every shape that it paints.
    void KeepShapes() {
        keepShapes = true;
        renderer.KeepPainted();
    }
    /// Those of the last frame shown, in the order painted.
    const std::vector<Shape>& Shapes() const { return shapes; }

private:
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandlePointerEvent(const SDL_Event& event) const;
    void KeepShapesOf(const DrawList& list);
    void SyncScreenSize();
    void SyncTextInput();
    Vec2 ToScreen(int x, int y) const;

    std::shared_ptr<SDL_Window> window;
    Renderer renderer;
    Vec2 pixelsPerPoint{1, 1};
    Rect textArea;
    bool halfResolution = false;
    bool minimized = false;
    bool closeRequested = false;
    int drawnCount = 0;
    DrawTimes lastDraw;
    bool keepShapes = false;
    std::vector<Shape> shapes;
};
