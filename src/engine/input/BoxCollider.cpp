/*
 * Lists the active colliders and searches them for the one under a world point.
 */
#include "engine/input/BoxCollider.h"

#include <utility>

#include "core/AppScope.h"

REGISTER_COMPONENT(BoxCollider);

namespace {

struct RunningColliders {
    std::vector<BoxCollider*> list;
};

// Compared by priority first; at equal priority, y 2 beats y 5 because -2 is greater than -5.
std::pair<int, float> Nearness(const BoxCollider& collider) {
    return {collider.priority, -collider.Object().Position().y};
}

}  // namespace

BoxCollider* BoxCollider::At(Vec2 worldPoint) {
    BoxCollider* nearest = nullptr;
    for (BoxCollider* collider : All()) {
        if (!collider->Contains(worldPoint)) continue;
        // On a full tie, the collider activated later wins.
        if (!nearest || Nearness(*collider) >= Nearness(*nearest)) nearest = collider;
    }
    return nearest;
}

const std::vector<BoxCollider*>& BoxCollider::All() {
    return PerApp<RunningColliders>().list;
}

void BoxCollider::Describe(Fields& fields) {
    fields.Value("box", size);
    fields.Value("offset", offset);
    fields.Value("priority", priority);
}

bool BoxCollider::Contains(Vec2 worldPoint) const {
    // An object scaled to zero on an axis has no inverse transform, so it contains no point.
    return Object().LocalToWorld().Determinant() != 0 && LocalBox().Contains(Object().ToLocal(worldPoint));
}

void BoxCollider::OnActivate() {
    PerApp<RunningColliders>().list.push_back(this);
}

void BoxCollider::OnDeactivate() {
    std::erase(PerApp<RunningColliders>().list, this);
}
