/*
 * Puts a canvas on a 1080 by 1920 screen and turns gestures into mouse events for the shared
 * Input, stepping frames so that the scene takes them in.
 */
#include "support/UITest.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

UITest::UITest() {
    Screen::Resize(1080, 1920);
    canvas = Instantiate(R"(<Canvas layer="InGame"/>)");
}

SceneObject& UITest::Show(std::string_view xml) {
    SceneObject& object = Instantiate(xml, canvas.Get());
    Step();
    return object;
}

void UITest::Tap(Vec2 point) {
    Input::Get().FeedPointerDown(Input::kMouse, point);
    Input::Get().FeedPointerUp(Input::kMouse, point);
    Step(2);
}

void UITest::DragAndHold(Vec2 from, Vec2 to) {
    constexpr int kFrames = 10;
    Input::Get().FeedPointerDown(Input::kMouse, from);
    Step();
    for (int frame = 1; frame <= kFrames; ++frame) {
        // Runs from 1/10 to 10/10 of the way, so the last move lands on `to` itself.
        Input::Get().FeedPointerMove(Input::kMouse, Mix(from, to, static_cast<float>(frame) / kFrames));
        Step();
    }
}

void UITest::Lift() {
    Input::Get().FeedPointerUp(Input::kMouse, Input::Get().PointerPosition());
    Step();
}
