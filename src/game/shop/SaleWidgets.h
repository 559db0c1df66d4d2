#pragma once

#include <string>

#include "core/Lifetime.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class Image;
class SceneObject;
class SpriteRenderer;
template <class T>
class Reactive;

/// Which flag of the special sale a widget follows: the first switch that is set.
struct SaleSwitches {
    void Describe(Fields& fields);
    /// Calls `apply` with the flag now and at each change, while `scope` lasts; nothing when no switch is set.
    void Follow(Scope& scope, Callback<bool> apply) const;

    bool isSpecialSale = false;
    bool isNoAds = false;
    bool isPiggyBank = false;
    bool IsSeller = false;
};

/// Swaps an object, and a world sprite, for their sale look while a flag of the special sale is on. The first switch
/// that is set picks the flag: the sale itself, its no-ads, its piggy bank or its seller.
class BlackFridayChanger : public Component {
public:
    void Describe(Fields& fields) override;

    SaleSwitches switches;
    Ref<SceneObject> defaultObject;
    Ref<SceneObject> changeObject;
    Ref<SpriteRenderer> TargetSprite;
    Sprite defaultSprite;
    Sprite changeSprite;

private:
    void OnCreate() override;
    void Apply(bool on);

    Scope disposables;
};

/// As `BlackFridayChanger`, for the HUD sprite of an image.
class BlackFridaySpriteChanger : public Component {
public:
    void Describe(Fields& fields) override;

    SaleSwitches switches;
    Ref<Image> targetImg;
    /// 0: the HUD's sprites; no other set is known.
    int atlasType = 0;
    std::string defaultKey;
    std::string changeKey;

private:
    void OnCreate() override;
    void Apply(bool on);

    Scope disposables;
};
