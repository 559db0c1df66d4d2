#pragma once

#include "core/Geometry.h"
#include "core/Lifetime.h"
#include "engine/scene/Component.h"

class Animator;
class DoTweenScriptComponent;
class InGameSellerUI;

/// The wandering seller standing at its spot of the stage: a tap bounces it and opens its offers.
class Seller : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    void OnClickSeller();
    /// Hides it, with its badge, while a critic takes its spot.
    void SetEnable(bool enabled);
    /// Stands it at `position`, with its badge over it.
    void MoveTo(Vec2 position);
    void Release();

private:
    void OnCreate() override;
    void LoadCharacter();
    void LoadFloatingUI();

    Ref<SceneObject> CharRoot;
    Ref<SceneObject> CharacterObj;
    Ref<Animator> CharAni;
    Ref<InGameSellerUI> SellerUI;
    Ref<DoTweenScriptComponent> ClickTweenSeq;
    Scope loads;
};
