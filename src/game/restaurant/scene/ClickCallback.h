#pragma once

#include <string>

#include "core/Signal.h"
#include "engine/scene/SceneObject.h"

/// Passes the camera's taps on the object's collider to whoever listens, when the tag that the tap carries is the
/// one wanted.
class ClickCallback : public Component {
public:
    void Describe(Fields& fields) override;

    /// The tag that a tap on this object carries: its own, or else the one it waits for.
    std::string Tag() const { return tag.empty() ? targetTagName : tag; }
    void Click(const std::string& clickedTag, Vec2 touchPosition);
    /// A tap from a tutorial, whatever the tag.
    void TutorialClick();
    void SetTargetTag(std::string value) { targetTagName = std::move(value); }

    std::string targetTagName;
    std::string tag;
    /// With the screen point of the tap.
    Signal<Vec2> OnCallback;
};
