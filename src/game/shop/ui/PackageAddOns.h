#pragma once

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/shop/ShopSystem.h"

class Button;
class Image;
class Label;

/// The lasting earnings x2 offer as a button: shown until it is bought, opening its offer page.
class RevenueX2Package : public Component {
public:
    void Describe(Fields& fields) override;

    void OnClick_Buy();

private:
    void OnCreate() override;
    void OnActivate() override;
    void Draw();

    Ref<SceneObject> package;
    Ref<Button> buyBtn;
    Ref<Label> priceText;
    ShopSystem::InAppPurchaseLocation place = ShopSystem::InAppPurchaseLocation::shop;
};

/// The mark that a costume box can be opened, with the picture of the box the shop points at.
class BoxOpenNotiObj : public Component {
public:
    void Describe(Fields& fields) override;

    void CheckOpenBoxCount();
    void OnChangeOpenBox(int idx);

private:
    void OnCreate() override;

    Ref<Image> BoxImg;
    Scope watches;
};

/// The words of the event's rapid cat package: what it hires, for which theme, and how many cats it tops up to.
class RapidPackageInfo : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnActivate() override;

    Ref<Label> PackageDesc;
    Ref<Label> FullCountText;
    Ref<Label> DescText;
};

/// A pet package's words about its pet: what the pet's skill does, and the value it brings at its top level.
class PetPackageLocal : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnActivate() override;

    int petIndex = 0;
    Ref<Label> skillInfoText;
    Ref<Label> skillValueText;
    Ref<Image> icon;
};
