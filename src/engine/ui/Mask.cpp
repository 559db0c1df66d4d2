/*
 * Narrows the inherited clip to the object's nudged world rectangle, so nested masks intersect.
 */
#include "engine/ui/Mask.h"

REGISTER_COMPONENT(Mask);

void Mask::Affect(Inherited& inherited) const {
    const Rect own = inherited.nudge.Apply(Object().WorldRect());
    inherited.clip = inherited.clip ? inherited.clip->Intersection(own) : own;
}
