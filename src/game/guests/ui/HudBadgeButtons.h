#pragma once

#include "engine/scene/Component.h"

class Button;

/// The HUD's badge button, its locked stand-in before the badges open, and the greyed mark when neither is.
class HudBadgeButtons : public Component {
public:
    void Describe(Fields& fields) override;
    /// `force` shows the button whatever the badges' gate says: the badges' introduction brings it.
    void SetBadge(bool force);
    void OnClickBadgeCritic();
    void OnClickBadgeCriticLockOpen();
    /// The mileage under the button opens the critic's tab, where it is fed.
    void OnClickBadgeCriticSubBtn();

private:
    void OnCreate() override;
    void OnActivate() override;

    Ref<Button> BadgeCriticBtn;
    Ref<Button> BadgeCriticLockOpenBtn;
    Ref<Button> BadgeCriticSubBtn;
    Ref<SceneObject> BadgeCriticDisableObj;
    bool forced = false;
};

/// The unused gem mileage, as a plain number.
class HudMileage : public Component {
private:
    void OnCreate() override;
};
