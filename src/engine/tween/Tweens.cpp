/*
 * Makes tweens as timelines kept in one list per app, and moves that list on once a frame. Most
 * factories hand `Start` an owner, a length and a begin function; that function reads the starting
 * value when the timeline calls it, not when the tween is made, and returns the step that is fed
 * shares of the way. `Advance` walks the outermost timelines and only afterwards drops the killed
 * ones and those that have become steps of a sequence. A tween meant for a sequence must therefore
 * be appended before the next `Advance`, or it starts to run by itself.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "core/AppScope.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/AnimatedField.h"
#include "engine/tween/Timeline.h"

namespace Tweens {
namespace {

constexpr float kFullTurn = 360;
constexpr float kHalfTurn = 180;

struct Running {
    ~Running() {
        for (const auto& timeline : timelines) timeline->Discard();
    }

    // In the order of making, which is also the order of advancing. Shared pointers keep each
    // timeline at its address when the list grows under a running callback.
    std::vector<std::shared_ptr<Timeline>> timelines;
    // Of its own, so that a shake changes nothing in the game's draws.
    RandomGenerator shakes;
};

// The timeline joins the list at once, so the tween runs even if the caller drops the returned
// handle.
Tween Start(Owner owner, float seconds, Timeline::Begin begin) {
    return Tween(PerApp<Running>().timelines.emplace_back(
        std::make_shared<Timeline>(std::move(owner), seconds, std::move(begin))));
}

// `begin` takes the object, reads what it needs and gives the step that shows a share of the way.
template <class Begin>
Tween Animate(Target target, float seconds, Begin begin) {
    SceneObject* object = target.object;
    // The object is the timeline's owner as well as what the step is bound to, which is how
    // `Kill(target)` and `IsTweening` find the tween.
    return Start(object, seconds, [object, begin] { return Callback<float>(object, begin(*object)); });
}

// Exactly the end value at the end, which `from + (to - from)` need not be.
template <class T>
T Between(const T& from, const T& to, float share) {
    if constexpr (std::is_same_v<T, float>) {
        // Exact at a share of 1, and not clamped: from 0 to 10, an ease that overshoots to 1.1
        // gives 11.
        return std::lerp(from, to, share);
    } else {
        return share == 1 ? to : Mix(from, to, share);
    }
}

// A getter and setter pair, so that `BothAxes` and `OneAxis` serve all the vector properties.
struct Property {
    Vec2 (SceneObject::*get)() const;
    void (SceneObject::*set)(Vec2);
};
constexpr Property kPosition{&SceneObject::Position, &SceneObject::SetPosition};
constexpr Property kLocalPosition{&SceneObject::LocalPosition, &SceneObject::SetLocalPosition};
constexpr Property kAnchoredPosition{&SceneObject::AnchoredPosition, &SceneObject::SetAnchoredPosition};
constexpr Property kSizeDelta{&SceneObject::SizeDelta, &SceneObject::SetSizeDelta};
constexpr Property kScale{&SceneObject::LocalScale, &SceneObject::SetLocalScale};
constexpr int kX = 0;
constexpr int kY = 1;

Tween BothAxes(Target target, Property property, Vec2 to, float seconds) {
    return Animate(target, seconds, [=](SceneObject& object) {
        return [=, &object, from = (object.*property.get)()](float share) {
            (object.*property.set)(Between(from, to, share));
        };
    });
}

Tween OneAxis(Target target, Property property, int axis, float to, float seconds) {
    return Animate(target, seconds, [=](SceneObject& object) {
        return [=, &object, from = (object.*property.get)()[axis]](float share) {
            // Read afresh at each step, so that only one axis is written over and a `MoveX` and a
            // `MoveY` can run on the same object together.
            Vec2 value = (object.*property.get)();
            value[axis] = Between(from, to, share);
            (object.*property.set)(value);
        };
    });
}

// The turn is not wrapped, so 720 degrees passes through two full turns.
auto TurnBy(SceneObject& object, float degrees) {
    return
        [&object, degrees, from = object.LocalAngle()](float share) { object.SetLocalAngle(from + degrees * share); };
}

template <class T>
Tween FieldTo(Target target, std::string_view name, T to, float seconds) {
    if (!target.object) return Sequence({});
    const std::optional<AnimatedField> found = AnimatedField::Find(*target.object, name);
    T* value = found ? found->field.As<T>() : nullptr;
    if (!value) {
        Log::Error(target.object->Path() + " has no " + std::string(name) + " to tween");
        // Still takes its full time, so the steps after it in a sequence keep their timing.
        return Sequence(target.object).AppendInterval(seconds);
    }
    return Start(target.object, seconds, [=]() -> Callback<float> {
        // The field was looked up when the tween was made; by the time it begins the component may
        // be gone, and `value` must not be read then.
        if (!found->component.IsAlive()) return nullptr;
        // Bound to the component and not just to the object, because the step writes through a
        // pointer to the component's field.
        return {found->component, [=, from = *value](float share) {
                    *value = Between(from, to, share);
                    found->field.Changed();
                }};
    });
}

// The offsets that a shake passes through, from rest to rest.
std::vector<Vec2> ShakePath(int swings, float strength, float randomness) {
    RandomGenerator& random = PerApp<Running>().shakes;
    // The first and last points stay at zero; the loop fills only those between. With 5 swings and
    // a strength of 10 the reaches are 10, 8, 6 and 4, then rest.
    std::vector<Vec2> path(swings + 1, Vec2(0, 0));
    float degrees = random.Range(0.0f, kFullTurn);
    for (int i = 1; i < swings; ++i) {
        const float reach = strength * (1 - static_cast<float>(i - 1) / static_cast<float>(swings));
        path[i] = Vec2(std::cos(degrees * kDegreesToRadians), std::sin(degrees * kDegreesToRadians)) * reach;
        // Half a turn sends the next swing back across the middle. With a `randomness` of 0 the
        // shake keeps to one line.
        degrees += kHalfTurn + random.Range(-randomness, randomness);
    }
    return path;
}

// By index over what was there at the start, since callbacks make new tweens.
template <class Visit>
void ForEachOutermost(Visit visit) {
    const auto& timelines = PerApp<Running>().timelines;
    // Tweens added during the walk wait for the next one. A visit must not erase from the list, or
    // the remaining indices would run past its end.
    for (size_t i = 0, count = timelines.size(); i < count; ++i) {
        if (Timeline& timeline = *timelines[i]; !timeline.IsStep()) visit(timeline);
    }
}

}  // namespace

Tween Sequence(Owner owner) {
    return Start(std::move(owner), 0, nullptr);
}

Tween DelayedCall(float seconds, Callback<> step) {
    // Owned by whatever the step is bound to, so `KillOwnedBy` on that owner cancels the call.
    return Sequence(step.BoundTo()).AppendInterval(seconds).AppendCallback(step);
}

Tween Value(float from, float to, float seconds, Callback<float> apply) {
    return Start(apply.BoundTo(), seconds, [=] {
        return Callback<float>(apply.BoundTo(), [=](float share) { apply(Between(from, to, share)); });
    });
}

Tween Move(Target target, Vec2 to, float seconds) {
    return BothAxes(target, kPosition, to, seconds);
}

Tween MoveX(Target target, float to, float seconds) {
    return OneAxis(target, kPosition, kX, to, seconds);
}

Tween MoveY(Target target, float to, float seconds) {
    return OneAxis(target, kPosition, kY, to, seconds);
}

Tween LocalMove(Target target, Vec2 to, float seconds) {
    return BothAxes(target, kLocalPosition, to, seconds);
}

Tween LocalMoveX(Target target, float to, float seconds) {
    return OneAxis(target, kLocalPosition, kX, to, seconds);
}

Tween LocalMoveY(Target target, float to, float seconds) {
    return OneAxis(target, kLocalPosition, kY, to, seconds);
}

Tween AnchorPos(Target target, Vec2 to, float seconds) {
    return BothAxes(target, kAnchoredPosition, to, seconds);
}

Tween AnchorPosX(Target target, float to, float seconds) {
    return OneAxis(target, kAnchoredPosition, kX, to, seconds);
}

Tween AnchorPosY(Target target, float to, float seconds) {
    return OneAxis(target, kAnchoredPosition, kY, to, seconds);
}

Tween Scale(Target target, Vec2 to, float seconds) {
    return BothAxes(target, kScale, to, seconds);
}

Tween ScaleX(Target target, float to, float seconds) {
    return OneAxis(target, kScale, kX, to, seconds);
}

Tween ScaleY(Target target, float to, float seconds) {
    return OneAxis(target, kScale, kY, to, seconds);
}

Tween Scale(Target target, float to, float seconds) {
    return Scale(target, Vec2(to, to), seconds);
}

Tween SizeDelta(Target target, Vec2 to, float seconds) {
    return BothAxes(target, kSizeDelta, to, seconds);
}

Tween Rotate(Target target, float degrees, float seconds) {
    return Animate(target, seconds, [=](SceneObject& object) {
        // The remainder lies between -180 and 180. From 350 to 10 the difference is -340, which
        // becomes 20, so the object turns on to 370 instead of back through 340 degrees.
        return TurnBy(object, std::remainder(degrees - object.LocalAngle(), kFullTurn));
    });
}

Tween RotateBy(Target target, float degrees, float seconds) {
    return Animate(target, seconds, [=](SceneObject& object) { return TurnBy(object, degrees); });
}

Tween Fade(Target target, float alpha, float seconds) {
    return FieldTo(target, "alpha", alpha, seconds);
}

Tween Tint(Target target, Color to, float seconds) {
    return FieldTo(target, "color", to, seconds);
}

Tween Field(Target target, std::string_view field, float to, float seconds) {
    return FieldTo(target, field, to, seconds);
}

Tween Jump(Target target, Vec2 to, float height, int jumps, float seconds) {
    const auto begin = [=](SceneObject& object) {
        return [=, &object, from = object.Position()](float share) {
            const float arcs = share * static_cast<float>(std::max(jumps, 1));
            // The place within the current arc, from 0 to 1. With 2 jumps, a share of 0.25 gives
            // 0.5, where 4 * 0.5 * 0.5 lifts by the full `height`. At a share of 1 it is 0, so the
            // jump lands on `to`.
            const float inArc = arcs - std::floor(arcs);
            object.SetPosition(Between(from, to, share) + Vec2(0, 4 * height * inArc * (1 - inArc)));
        };
    };
    return Animate(target, seconds, begin).SetEase(Ease::Linear);
}

// Each step takes back its own last offset, so shakes that overlap still end where the first began.
Tween Shake(Target target, float seconds, float strength, int vibrato, float randomness) {
    // At least 2, since a single swing would run from rest to rest without moving. Half a second
    // at a `vibrato` of 10 gives 5.
    const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * seconds));
    const auto begin = [=](SceneObject& object) {
        return [=, &object, path = ShakePath(swings, strength, randomness), shown = Vec2(0, 0)](float share) mutable {
            const float along = std::clamp(share, 0.0f, 1.0f) * static_cast<float>(swings);
            // At a share of 1 `along` equals `swings`; holding the index one lower keeps `swing +
            // 1` inside the path and lands on its last point.
            const int swing = std::min(static_cast<int>(along), swings - 1);
            const Vec2 offset = Between(path[swing], path[swing + 1], along - static_cast<float>(swing));
            object.SetAnchoredPosition(object.AnchoredPosition() + offset - std::exchange(shown, offset));
        };
    };
    return Animate(target, seconds, begin).SetEase(Ease::Linear);
}

void Kill(std::string_view id) {
    // Would otherwise kill every outermost tween whose own id is empty.
    if (id.empty()) return;
    ForEachOutermost([id](Timeline& timeline) {
        if (timeline.id == id) timeline.Kill();
    });
}

void KillOwnedBy(const Owner& owner) {
    ForEachOutermost([&owner](Timeline& timeline) {
        if (timeline.owner == owner) timeline.Kill();
    });
}

void Kill(Target target) {
    KillOwnedBy(target.object);
}

// Looks at outermost timelines only: an object moved by a step of someone else's sequence does not
// count.
bool IsTweening(Target target) {
    bool found = false;
    ForEachOutermost([&, owner = Owner(target.object)](const Timeline& timeline) {
        found |= timeline.owner == owner && timeline.IsPlaying();
    });
    return found;
}

void Advance(float scaledSeconds, float unscaledSeconds) {
    ForEachOutermost([=](Timeline& timeline) {
        Guarded([&] { timeline.Advance(timeline.unscaled ? unscaledSeconds : scaledSeconds); });
        // Only marks the finished timeline; it leaves the list below, once the walk is over.
        if (!timeline.IsActive()) timeline.Kill();
    });
    // A step lives on through the other shared pointers to it, and from here on is no longer
    // walked.
    std::erase_if(PerApp<Running>().timelines,
                  [](const auto& timeline) { return timeline->IsStep() || timeline->IsKilled(); });
}

}  // namespace Tweens
