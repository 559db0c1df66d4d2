#pragma once

#include <deque>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/Geometry.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End };

/// A finger or the mouse button, from the frame it goes down through the frame it comes up.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    Vec2 delta{};

    bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// What the player's hands are doing this frame, whatever covers the screen. Points are pixels from the bottom-left.
class Input {
public:
    static constexpr int kMouse = -1;

    static Input& Get();

    // Fed by the window or the driver, and seen from the next frame on. A press and its release never share a frame.
    void FeedPointerDown(int id, Vec2 position);
    void FeedPointerMove(int id, Vec2 position);
    void FeedPointerUp(int id, Vec2 position);
    /// Ends every touch without a click, as when the window loses the focus.
    void FeedCancel();
    /// In notches; y is positive away from the player.
    void FeedWheel(Vec2 notches);
    void FeedKey(Key key, bool down);
    void FeedText(std::string text);
    /// The input method's unfinished text; empty when there is none.
    void FeedComposition(std::string text);
    bool HasPendingEvents() const { return !pending.empty(); }

    /// Takes in what was fed; the engine's first step of a frame.
    void BeginFrame();

    /// Oldest first. The held mouse button is a touch too, so one code path serves both.
    std::span<const Touch> Touches() const { return touches; }
    /// The oldest touch, or the mouse when nothing is down.
    Vec2 PointerPosition() const { return pointerPosition; }
    bool PointerPressed() const;
    bool PointerHeld() const;
    bool PointerReleased() const;
    Vec2 Wheel() const { return wheel; }

    bool KeyPressed(Key key) const { return (keysPressed & Bit(key)) != 0; }
    bool KeyHeld(Key key) const { return (keysHeld & Bit(key)) != 0; }
    bool KeyReleased(Key key) const { return (keysReleased & Bit(key)) != 0; }

    const std::string& TypedText() const { return typedText; }
    const std::string& Composition() const { return composition; }

    /// Set while a text field has the focus: the window then turns the input method on, next to `textArea`.
    bool wantsText = false;
    Rect textArea{};

private:
    struct PointerEvent {
        int id;
        TouchPhase phase;
        Vec2 position;
    };
    struct CancelEvent {};
    struct WheelEvent {
        Vec2 notches;
    };
    struct KeyEvent {
        Key key;
        bool down;
    };
    struct TextEvent {
        std::string text;
        bool finished;
    };

    static unsigned Bit(Key key) { return 1u << static_cast<unsigned>(key); }

    void ForgetLastFrame();
    // Each answers false when the event has to wait for the next frame.
    bool Apply(const PointerEvent& event);
    bool Apply(const CancelEvent& event);
    bool Apply(const WheelEvent& event);
    bool Apply(const KeyEvent& event);
    bool Apply(const TextEvent& event);

    std::deque<std::variant<PointerEvent, CancelEvent, WheelEvent, KeyEvent, TextEvent>> pending;
    std::vector<Touch> touches;
    Vec2 pointerPosition{};
    Vec2 wheel{};
    unsigned keysPressed = 0;
    unsigned keysHeld = 0;
    unsigned keysReleased = 0;
    std::string typedText;
    std::string composition;
};
