#pragma once

#include <optional>
#include <span>

#include "core/Geometry.h"

class SceneObject;

/// Where things that tutorials point at lie on the screen, and how a tap taken in their place reaches them.
namespace TutorialFrame {

/// The screen rectangle, in pixels from the bottom-left, of a UI element or of a scene object with a box collider,
/// grown by `scale` around its centre; none for anything else.
std::optional<Rect> ScreenFrame(SceneObject& target, float scale);
/// The same in parts of the screen's width and height.
std::optional<Rect> Viewport(SceneObject& target, float scale);
/// Lays `rect` over the viewport.
void Fit(SceneObject& rect, Rect viewport);
/// Turns the paw under `pointer` (its first child) to the side of the target that has room for it.
void PlacePaw(SceneObject& pointer, Rect viewport);
/// Where a talk's box of the rectangle `box` may stand, moved only up or down, so that it covers none of `targets`
/// and stays inside `screen`: where it is when that is clear, or else the nearest place just above or below a target,
/// clear of the `bars` too when there is such a place. None when no place inside the screen is clear.
std::optional<Rect> ClearOf(Rect box, std::span<const Rect> targets, std::span<const Rect> bars, Rect screen,
                            float gap);
/// Whether the point lies in the rectangle, its left and bottom edges included.
bool Contains(Rect area, Vec2 point);
/// Gives a tap at `point` to the first thing on `target` that answers taps: a button, a toggle, the restaurant's
/// click relay or a held button.
void PassTap(SceneObject& target, Vec2 point);

}  // namespace TutorialFrame
