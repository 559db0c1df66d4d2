#pragma once

#include <memory>
#include <vector>

#include "engine/animation/AnimatorController.h"

class SceneObject;

/// Writes a controller's tracks to the objects below one animator, and remembers what each property held at rest.
class Pose {
public:
    class Binding;

    Pose(SceneObject& root, std::shared_ptr<const AnimatorController> controller);
    ~Pose();

    /// One pose is `Begin`, a `Show` for each layer, and `End`, which returns to rest whatever was not shown.
    void Begin() { ++round; }
    void Show(const AnimationState& state, float time);
    void End();

private:
    struct Slot {
        /// Null when the object lacks the target.
        std::unique_ptr<Binding> binding;
        bool isLookedUp = false;
        bool isHeld = false;
        unsigned shownInRound = 0;
    };

    std::unique_ptr<Binding> Bind(const AnimationTrack& track) const;

    SceneObject& root;
    std::shared_ptr<const AnimatorController> controller;
    std::vector<Slot> slots;
    unsigned round = 0;
};
