/*
 * Folds a group's alpha, grey and touch flags into the state passed in, so nested groups add up.
 * Interaction is looked up on demand instead, by climbing from the object through its parents.
 */
#include "engine/ui/CanvasGroup.h"

REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Describe(Fields& fields) {
    fields.Value("alpha", alpha);
    fields.Value("grey", grey);
    fields.Value("touchable", blocksTouches);
    fields.Value("interactable", interactable);
}

void CanvasGroup::Affect(Inherited& inherited) const {
    inherited.alpha *= alpha;
    inherited.grey |= grey;
    inherited.blocksTouches &= blocksTouches;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        const auto* group = above->Get<CanvasGroup>();
        if (group && group->IsEnabled() && !group->interactable) return false;
    }
    return true;
}
