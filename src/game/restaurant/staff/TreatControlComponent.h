#pragma once

#include "engine/scene/SceneObject.h"
#include "game/restaurant/scene/Facing.h"

class Animator;
class ICustomer;
class IStaff;
class SpriteRenderer;

/// The treat's propeller hat on a cat's look, which spins while the cat works and shines while the treat's bonus is
/// on, and the drop of sweat that the staff show while a critic visits.
class TreatControlComponent : public Component {
public:
    /// With this skin the hat never spins.
    static constexpr int CandleSkin = 31;

    void Describe(Fields& fields) override;

    void Init(bool isStaff, IStaff& staff);
    void Init(bool isStaff, ICustomer& customer);
    void Init(bool isStaff);
    /// Finds the parts by their names on a look that did not link them.
    void Bind(SceneObject& look);
    /// Stills the hat.
    void SetSleep();
    /// Turns the look with the cat: the sweat faces its way, and the hat spins while it works.
    void SetDir(Facing dir, bool isWorking);

    // What the treat and the critic tell it
    void OnTreatActive(bool active);
    void OnTreatBonus(bool bonus);
    void OnCriticVisit(bool visiting);

protected:
    /// The look's animator starts its parts over whenever it shows them again; the hat keeps what it was told.
    void OnLateFrame() override;

private:
    bool SpinsForSkin() const;
    void Spin(bool spinning);

    Ref<Animator> Treat101;
    Ref<SpriteRenderer> propellerHat;
    Ref<SpriteRenderer> propellerWing1;
    Ref<SpriteRenderer> propellerWing2;
    Ref<SceneObject> propellerLv2Fx;
    Ref<Animator> CriticFx;

    bool isStaff = false;
    Ref<IStaff> staff;
    Ref<ICustomer> customer;
    bool isProcess = false;
    bool criticVisiting = false;
    bool spinning = false;
    Scope watches;
};
