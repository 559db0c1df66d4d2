#pragma once

#include <string>

#include "core/Signal.h"
#include "engine/scene/Component.h"

/// Hands two animation events on to whoever listens: `EventActionInvoke` and `EventAction2Invoke`.
class EventActionAnimationKey : public Component {
public:
    void Describe(Fields& fields) override;

    Signal<> EventAction;
    Signal<> EventAction2;
};

/// Two callbacks that a clip calls at its turning points; they stay set after they run.
class AnimationReceiverOneTime : public Component {
public:
    void Describe(Fields& fields) override;
    void PrevHide() { OnPrevHide(); }
    void NextShow() { OnNextShow(); }

    Callback<> OnPrevHide;
    Callback<> OnNextShow;
};

/// Buzzes the phone from an animation event, when the player has vibration on.
class AnimVibrateComponent : public Component {
public:
    void Describe(Fields& fields) override;
};

/// Plays one state of its object's animator each time the object shows.
class PlayAnimationOnEnable : public Component {
public:
    void Describe(Fields& fields) override;

    std::string animationClip;

private:
    void OnActivate() override;
};
