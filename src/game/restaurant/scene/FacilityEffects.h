#pragma once

#include <string_view>
#include <vector>

#include "core/Signal.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

class Animator;
class Label;
class ParticleEmitter;
class SpriteRenderer;

/// Plays all its particle emitters at once.
class PlayParticles : public Component {
public:
    void Describe(Fields& fields) override;
    void Play();

    std::vector<Ref<ParticleEmitter>> particles;
};

/// A pad that launches a new slot: it plays its animation and then lets the slot move; greyed while it cannot.
class LaunchingPad : public Component {
public:
    void Describe(Fields& fields) override;
    /// Plays the launch, and runs `moveCallback` once the pad has pushed off.
    void Shot(Callback<> moveCallback);
    void SetEnable(bool value);

    Ref<SceneObject> addSlotBtnTrans;
    Ref<Animator> ani;
    float delayTime = 0.15f;
    int floor = 0;
    int slotIdx = 0;
    std::vector<Ref<SpriteRenderer>> targetSRs;
    Callback<> MoveCallback;

protected:
    void OnCreate() override;

private:
    /// The look of the targets as laid out, against the grey one.
    bool originGrey = false;
};

/// A greyed picture of a facility that stands in for it while it is off.
class OutlineObject : public Component {
public:
    static constexpr int kSnapshotPixels = 512;

    void Describe(Fields& fields) override;
    /// On: the facility itself in its own colours. Off: its grey picture.
    void Enable(bool value);
    /// Shows or hides the picture, while the facility is off.
    void SwitchOn(bool value);
    bool IsCreated() const { return create; }

    Ref<SpriteRenderer> sRenderer;
    Ref<SceneObject> target;
    float snapCamSize = 2.5f;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    bool defaultGrey = false;
    bool create = false;
    bool enable = false;
};

/// The end of a claw machine's run: the prize and the bunch it came from.
class FacilityEndClawTrans : public Component {
public:
    void Describe(Fields& fields) override;
    void SetProductImg(const Sprite& endImg, const Sprite& bunchImg);
    void PlayEffect();

    Ref<SpriteRenderer> toy_end;
    Ref<SpriteRenderer> toy_bunch;
    Ref<SceneObject> ClawUITrans;
    Ref<PlayParticles> effect;
};

/// Passes a facility animation's "OnChange" event to whoever listens.
class ReceiveAniEvent_Facility : public Component {
public:
    void Describe(Fields& fields) override;

    Signal<> OnEvent;
};

/// Money that comes into a till: what it held and what is added, with a pop.
class TextEffect_StoreMoney : public Component {
public:
    void Describe(Fields& fields) override;
    void Set(std::string_view origin, std::string_view additive);

    Ref<Animator> ani;
    Ref<Label> originMoney;
    Ref<Label> addMoney;
};
