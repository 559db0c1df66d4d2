/*
 * Runs the game's SDL window. `PollEvents` is the way in: it passes system events through `Handle`
 * to `Input`, which shows them to the game at its next `BeginFrame`. `Draw` is the way out: it
 * gathers the scene, paints and presents it, and times each stage. `ShowMessage` has a loop of its
 * own beside the two. SDL places the mouse in points from the top-left and `Screen` counts pixels
 * from the bottom-left, so `SyncScreenSize` must run whenever the window or the resolution
 * changes, to keep the scale between them right.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawing.h"
#include "engine/render/Screen.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextTime.h"

namespace {

constexpr float kPortraitAspect = 9.0f / 16;
constexpr float kShareOfDisplayHeight = 0.9f;
constexpr SDL_Point kSmallestSize{180, 320};
constexpr int kFallbackHeight = 960;
/// The message that ends the game: light letters on the ink of the screens before a stage.
constexpr Color kMessageBackdrop = Color::Hex(0x4A2C20);
constexpr float kMessageMargin = 0.08f;
constexpr float kMessageLetterHeight = 0.028f;
constexpr float kMessageLeastLetterPixels = 14;
constexpr int kMessagePollMilliseconds = 100;

struct KeyBinding {
    SDL_Keycode code;
    Key key;
};

constexpr KeyBinding kKeyBindings[] = {
    {SDLK_ESCAPE, Key::Back},    {SDLK_AC_BACK, Key::Back},        {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
    {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},         {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
};

void StartVideo() {
    // Fingers and the mouse are both read, so neither may pose as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(fmt::format("there is no display to open a window on ({})", SDL_GetError()));
    }
    // Left to itself, SDL would run the game unseen.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // A driver named in the hint is kept, so a run without a display is still possible on request.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("there is no display to open a window on");
    }
}

// A usable height of 1000 gives 506 by 900, as 506.25 loses its fraction. An unknown display gives
// 540 by 960.
SDL_Point SizeForDisplay() {
    SDL_Rect display;
    const bool known = SDL_GetDisplayUsableBounds(0, &display) == 0;
    const float height = known ? static_cast<float>(display.h) * kShareOfDisplayHeight : kFallbackHeight;
    return {static_cast<int>(height * kPortraitAspect), static_cast<int>(height)};
}

// `shared_ptr` runs this even for a null window, hence the check: when `SDL_CreateWindow` fails in
// `Open`, the video that `StartVideo` began is still shut down.
void Close(SDL_Window* window) {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::shared_ptr<SDL_Window> Open(const std::string& title, SDL_Point size) {
    StartVideo();
    if (size.x <= 0 || size.y <= 0) size = SizeForDisplay();
    std::shared_ptr<SDL_Window> window(
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
        Close);
    if (!window) throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
    SDL_SetWindowMinimumSize(window.get(), kSmallestSize.x, kSmallestSize.y);
    return window;
}

void FeedKey(const SDL_KeyboardEvent& event) {
    const auto* binding = std::ranges::find(kKeyBindings, event.keysym.sym, &KeyBinding::code);
    // A held key repeats for editing, but must not close one popup after another.
    if (binding == std::end(kKeyBindings) || (event.repeat && binding->key == Key::Back)) return;
    Input::Get().FeedKey(binding->key, event.state == SDL_PRESSED);
}

void FeedFinger(const SDL_TouchFingerEvent& event) {
    // Only touch screens count; the fingers on a touch pad already move the mouse.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    // Keeps the low 31 bits, so the number is never negative and cannot be `Input::kMouse`, which
    // is -1.
    const int id = static_cast<int>(event.fingerId & SDL_MAX_SINT32);
    // SDL gives shares of the window from its top-left, so 0.25 down is 0.75 up.
    const Vec2 point = Screen::FromSurface(Vec2{event.x, 1 - event.y} * Screen::Surface());
    switch (event.type) {
        case SDL_FINGERDOWN: return Input::Get().FeedPointerDown(id, point);
        case SDL_FINGERUP: return Input::Get().FeedPointerUp(id, point);
        default: return Input::Get().FeedPointerMove(id, point);
    }
}

}  // namespace

Window::Window(const std::string& title, int width, int height)
    : window(Open(title, {width, height})), renderer(window.get()) {
    // SDL may begin with text input on; `SyncTextInput` starts it when a field asks for it.
    SDL_StopTextInput();
    SyncScreenSize();
}

void Window::PollEvents(double patience) {
    // `patience` is in seconds. The null event leaves what arrived in the queue for the loop
    // below.
    if (patience > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(patience * 1000));
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    // Stores the new setting and compares the old one with it, so a change is acted on once.
    if (std::exchange(halfResolution, Screen::IsHalfResolution()) != Screen::IsHalfResolution()) SyncScreenSize();
    SyncTextInput();
}

void Window::Draw(double secondsIntoTheFrame) {
    if (minimized) return;
    using Steady = std::chrono::steady_clock;
    const auto seconds = [](Steady::time_point from, Steady::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    const Steady::time_point start = Steady::now();
    // A running total: the difference is this frame's share, which is part of `gathering` as well.
    const double textBefore = SecondsSpentLayingText();
    const DrawList list = SceneDrawing::Frame();
    const double textLaid = SecondsSpentLayingText() - textBefore;
    const Steady::time_point gathered = Steady::now();
    // The painter is told the time since the frame began: what had passed before this call plus
    // the gathering, as 4 ms and 2 ms make 6.
    renderer.Paint(list, std::chrono::duration_cast<Steady::duration>(
                             std::chrono::duration<double>(secondsIntoTheFrame) + (gathered - start)));
    const Steady::time_point painted = Steady::now();
    renderer.Present();
    // Fields not named here go back to their defaults, so `keeping` does not linger from an
    // earlier frame.
    lastDraw = {.gathering = seconds(start, gathered),
                .gatheringText = textLaid,
                .painting = seconds(gathered, painted),
                .pictures = renderer.Textures().SecondsSpentThisFrame(),
                .presenting = seconds(painted, Steady::now()),
                .shapes = static_cast<int>(list.Commands().size()),
                .runs = renderer.Runs(),
                .hidden = renderer.Hidden()};
    ++drawnCount;
    if (!keepShapes) return;
    const Steady::time_point presented = Steady::now();
    KeepShapesOf(list);
    lastDraw.keeping = seconds(presented, Steady::now());
}

// Lists the painted shapes with their sizes and a number for each texture, in order of first use:
// textures A, B, A give 0, 1, 0, and a shape without one gives -1. The numbers hold for this list
// only.
void Window::KeepShapesOf(const DrawList& list) {
    shapes.clear();
    std::unordered_map<const SDL_Texture*, int> numbers;
    const auto& painted = renderer.Painted();
    for (std::size_t index = 0; index < list.Commands().size() && index < painted.size(); ++index) {
        if (!painted[index]) continue;
        const DrawCommand& command = list.Commands()[index];
        // Edge lengths rather than a bounding box, so a turned shape keeps its own size.
        const Vec2 across = command.points[1] - command.points[0];
        const Vec2 up = command.points[3] - command.points[0];
        const SDL_Texture* texture = *painted[index];
        const int number = texture ? numbers.try_emplace(texture, static_cast<int>(numbers.size())).first->second : -1;
        shapes.push_back({{Length(across), Length(up)}, number});
    }
}

void Window::ShowCover(Color colour) {
    // Cleared rather than painted: the graphics library needs nothing made for a clear, so it is the quickest picture.
    SDL_Renderer* sdl = SDL_GetRenderer(window.get());
    // Rounds to the nearest, so 0.5 gives 128, and clamps first because a larger or negative value
    // would not fit the byte.
    const auto byte = [](float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    SDL_SetRenderDrawColor(sdl, byte(colour.r), byte(colour.g), byte(colour.b), SDL_ALPHA_OPAQUE);
    SDL_RenderClear(sdl);
    renderer.Present();
    ++drawnCount;
}

void Window::SetIcon(const Bitmap& picture) {
    // The surface borrows these pixels instead of copying them, so they are declared first and
    // outlive it.
    std::vector<std::uint32_t> pixels = picture.StraightPixels();
    const std::shared_ptr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), picture.width, picture.height, 32, picture.Pitch(),
                                           SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (surface) SDL_SetWindowIcon(window.get(), surface.get());
}

// Blocks until a key, a click, a tap or the closing of the window. It reads the events itself, so
// none reaches `Input`, and draws again after each wait of at most 100 ms, which also covers a
// resized window.
void Window::ShowMessage(const std::string& message) {
    TextBlock text;
    text.SetText(message);
    text.SetStyle({.color = Color::White(), .wrap = true, .markup = false});
    for (bool dismissed = false; !dismissed && !closeRequested;) {
        SDL_WaitEventTimeout(nullptr, kMessagePollMilliseconds);
        for (SDL_Event event; SDL_PollEvent(&event);) {
            dismissed |= event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERUP;
            if (event.type == SDL_QUIT) closeRequested = true;
        }
        // In pixels, whatever size the window has now.
        const Vec2 size = renderer.OutputSize();
        const float margin = std::min(size.x, size.y) * kMessageMargin;
        TextStyle style = text.Style();
        // A height of 960 gives letters of 26.88 pixels; a height of 320 would give 8.96 and gets
        // 14.
        style.fontSize = std::max(size.y * kMessageLetterHeight, kMessageLeastLetterPixels);
        text.SetStyle(style);
        DrawList list(size);
        list.AddSolid({}, {{0, 0}, size}, kMessageBackdrop);
        text.Draw(list, {}, {{margin, margin}, size - Vec2{margin, margin}});
        renderer.Paint(list);
        renderer.Present();
    }
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: closeRequested = true; break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
        case SDL_RENDER_DEVICE_RESET: renderer.Textures().Clear(); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: FeedKey(event.key); break;
        case SDL_TEXTINPUT: Input::Get().FeedText(event.text.text); break;
        case SDL_TEXTEDITING: Input::Get().FeedComposition(event.edit.text); break;
        default: HandlePointerEvent(event);
    }
}

void Window::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimized = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimized = false; break;
        // The release may go to another window, and a touch still down would then stay held.
        case SDL_WINDOWEVENT_FOCUS_LOST: Input::Get().FeedCancel(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: SyncScreenSize(); break;
        default: break;
    }
}

void Window::HandlePointerEvent(const SDL_Event& event) const {
    Input& input = Input::Get();
    const bool isLeft = event.button.button == SDL_BUTTON_LEFT;
    switch (event.type) {
        case SDL_MOUSEMOTION: input.FeedPointerMove(Input::kMouse, ToScreen(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
            if (isLeft) input.FeedPointerDown(Input::kMouse, ToScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (isLeft) input.FeedPointerUp(Input::kMouse, ToScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL: input.FeedWheel({event.wheel.preciseX, event.wheel.preciseY}); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: FeedFinger(event.tfinger); break;
        default: break;
    }
}

// Points and pixels differ on dense displays: 540 points across a surface of 1080 make
// `pixelsPerPoint` 2, and a surface of 540 at half resolution makes it 1. `FitWindow` has to come
// before `Surface` is read, and the least of 1 keeps an empty window from dividing by zero.
void Window::SyncScreenSize() {
    SDL_Point points;
    SDL_GetWindowSize(window.get(), &points.x, &points.y);
    const Vec2 pixels = renderer.OutputSize() / (halfResolution ? 2.f : 1.f);
    Screen::FitWindow(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    pixelsPerPoint = Screen::Surface() / Vec2(std::max(points.x, 1), std::max(points.y, 1));
}

void Window::SyncTextInput() {
    const Input& input = Input::Get();
    if (input.wantsText && std::exchange(textArea, input.textArea) != input.textArea) {
        // SDL wants the top-left corner, in points from the top: a top edge 1800 up a surface of
        // 1920, at 2 pixels a point, is (1920 - 1800) / 2 = 60 down.
        const Vec2 topLeft = Screen::ToSurface({textArea.min.x, textArea.max.y});
        const Vec2 corner = Vec2{topLeft.x, Screen::Surface().y - topLeft.y} / pixelsPerPoint;
        const Vec2 size = textArea.Size() / pixelsPerPoint;
        const SDL_Rect area{static_cast<int>(corner.x), static_cast<int>(corner.y), static_cast<int>(size.x),
                            static_cast<int>(size.y)};
        SDL_SetTextInputRect(&area);
    }
    // Checked against SDL's own state, so that starting and stopping happen on a change and not
    // every frame.
    if (input.wantsText && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!input.wantsText && SDL_IsTextInputActive()) SDL_StopTextInput();
}

Vec2 Window::ToScreen(int x, int y) const {
    // The half aims at the middle of the point: at 2 pixels a point, y = 10 becomes 21 from the
    // top, or 1899 from the bottom of a surface 1920 high.
    const Vec2 fromTop = (Vec2(x, y) + 0.5f) * pixelsPerPoint;
    return Screen::FromSurface({fromTop.x, Screen::Surface().y - fromTop.y});
}
