#pragma once

#include <string_view>

#include "core/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

/// Makes tweens. One that changes an object is owned by that object, and goes on while the object is switched off.
///
///     Tweens::Sequence(this)
///         .Append(Tweens::Scale(icon, 1.5f, 0.2f).SetEase(Ease::OutBack))
///         .Append(Tweens::Fade(icon, 0, 0.3f))
///         .OnComplete({this, &Toast::Hide});
namespace Tweens {

/// The object to change, given as a pointer, reference or `Ref` to it or to any of its components. A tween on a
/// missing one ends at once.
class Target {
public:
    Target(SceneObject* object) : object(object) {}
    Target(SceneObject& object) : object(&object) {}
    Target(const Component* component) : object(component ? &component->Object() : nullptr) {}
    Target(const Component& component) : Target(&component) {}
    template <class T>
    Target(const Ref<T>& ref) : Target(ref.Get()) {}

    SceneObject* object;
};

Tween Sequence(Owner owner);
/// Runs a step after a wait, and can be killed by id like any tween.
Tween DelayedCall(float seconds, Callback<> step);
/// Feeds `apply` the values on the way, for as long as its owner lives.
Tween Value(float from, float to, float seconds, Callback<float> apply);

/// In the world.
Tween Move(Target target, Vec2 to, float seconds);
Tween MoveX(Target target, float to, float seconds);
Tween MoveY(Target target, float to, float seconds);
/// From the parent's pivot.
Tween LocalMove(Target target, Vec2 to, float seconds);
Tween LocalMoveX(Target target, float to, float seconds);
Tween LocalMoveY(Target target, float to, float seconds);
/// From its anchor, like a template's `pos`.
Tween AnchorPos(Target target, Vec2 to, float seconds);
Tween AnchorPosX(Target target, float to, float seconds);
Tween AnchorPosY(Target target, float to, float seconds);
Tween SizeDelta(Target target, Vec2 to, float seconds);

Tween Scale(Target target, Vec2 to, float seconds);
Tween Scale(Target target, float to, float seconds);
Tween ScaleX(Target target, float to, float seconds);
Tween ScaleY(Target target, float to, float seconds);
/// To a local angle, the shortest way round.
Tween Rotate(Target target, float degrees, float seconds);
Tween RotateBy(Target target, float degrees, float seconds);

/// The `alpha`, the `color`, or any number field (`fill`) of the first of the object's components that has it.
Tween Fade(Target target, float alpha, float seconds);
Tween Tint(Target target, Color to, float seconds);
Tween Field(Target target, std::string_view field, float to, float seconds);

/// To a place in the world, in arcs of `height` world units.
Tween Jump(Target target, Vec2 to, float height, int jumps, float seconds);
/// Rattles about its place `vibrato` times a second, ever less, and ends where it began. Each swing turns back, give
/// or take `randomness` degrees.
Tween Shake(Target target, float seconds, float strength, int vibrato = 10, float randomness = 90);

void Kill(std::string_view id);
/// The tweens that an object or another owner owns. Steps of a sequence go only with their sequence.
void KillOwnedBy(const Owner& owner);
void Kill(Target target);
bool IsTweening(Target target);

/// The engine's frame step.
void Advance(float scaledSeconds, float unscaledSeconds);

}  // namespace Tweens
