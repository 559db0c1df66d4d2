/*
 * Joins animation clips and code in both directions: the names registered here let clip events
 * reach a signal, a callback or the phone's vibration, while PlayAnimationOnEnable starts a state
 * when its object becomes active.
 */
#include "game/ui/widgets/AnimationRelays.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/frame/FrameUtility.h"

REGISTER_COMPONENT(EventActionAnimationKey);
REGISTER_COMPONENT(AnimationReceiverOneTime);
REGISTER_COMPONENT(AnimVibrateComponent);
REGISTER_COMPONENT(PlayAnimationOnEnable);

void EventActionAnimationKey::Describe(Fields& fields) {
    fields.Method("EventActionInvoke", [this] { EventAction(); });
    fields.Method("EventAction2Invoke", [this] { EventAction2(); });
}

void AnimationReceiverOneTime::Describe(Fields& fields) {
    fields.Method("PrevHide", [this] { PrevHide(); });
    fields.Method("NextShow", [this] { NextShow(); });
}

void AnimVibrateComponent::Describe(Fields& fields) {
    fields.Method("Vibrate", [] { ProjectUtility::Vibrate(); });
}

void PlayAnimationOnEnable::Describe(Fields& fields) {
    fields.Value("clip", animationClip);
}

void PlayAnimationOnEnable::OnActivate() {
    Animator* animator = Object().Get<Animator>();
    // Starts over on each activation instead of going on from where it was; with no animator or an
    // empty name nothing plays.
    if (animator && !animationClip.empty()) animator->PlayFromStart(animationClip);
}
