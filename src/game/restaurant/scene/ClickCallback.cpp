/*
 * Raises OnCallback with a screen point: Click does so only on an exact tag match, while
 * TutorialClick skips the tag and takes the pointer's current position.
 */
#include "game/restaurant/scene/ClickCallback.h"

#include "engine/input/Input.h"

REGISTER_COMPONENT(ClickCallback);

void ClickCallback::Describe(Fields& fields) {
    fields.Value("targetTagName", targetTagName);
    fields.Value("tag", tag);
    fields.Method("TutorialClick", [this] { TutorialClick(); });
}

void ClickCallback::Click(const std::string& clickedTag, Vec2 touchPosition) {
    if (clickedTag == targetTagName) OnCallback(touchPosition);
}

void ClickCallback::TutorialClick() {
    OnCallback(Input::Get().PointerPosition());
}
