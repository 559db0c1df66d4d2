/*
 * Switches scene objects, world sprites and HUD images between their normal and their sale look.
 * Each component holds a `SaleSwitches`, which picks one flag of `SpecialSaleSystem`, and
 * subscribes its `Apply` to that flag in `OnCreate`. From then on the flag drives the look, and
 * the subscription lasts as long as the component's own scope.
 */
#include "game/shop/SaleWidgets.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/data/ConfigSprites.h"
#include "game/frame/GameRoot.h"
#include "game/shop/SpecialSaleSystem.h"

REGISTER_COMPONENT(BlackFridayChanger);
REGISTER_COMPONENT(BlackFridaySpriteChanger);

namespace {

constexpr int kHudAtlas = 0;

}  // namespace

// Both components pass their own `Fields` in here, so these names share one set with theirs and
// must not clash with them.
void SaleSwitches::Describe(Fields& fields) {
    fields.Value("isSpecialSale", isSpecialSale);
    fields.Value("isNoAds", isNoAds);
    fields.Value("isPiggyBank", isPiggyBank);
    fields.Value("IsSeller", IsSeller);
}

void SaleSwitches::Follow(Scope& scope, Callback<bool> apply) const {
    SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    // The order of the tests is the priority: with both `isNoAds` and `IsSeller` set, the no-ads
    // flag is followed. With none set `apply` never runs, and the widget keeps the look it was
    // given in the scene.
    const Reactive<bool>* flag = isSpecialSale ? &sale.IsSpecialSale
                                 : isNoAds     ? &sale.IsNoAds
                                 : isPiggyBank ? &sale.IsPiggy
                                 : IsSeller    ? &sale.IsSeller
                                               : nullptr;
    if (flag) flag->Subscribe(scope, [apply](bool on) { apply(on); });
}

void BlackFridayChanger::Describe(Fields& fields) {
    switches.Describe(fields);
    fields.OptionalLink("defaultObject", defaultObject);
    fields.OptionalLink("changeObject", changeObject);
    fields.OptionalLink("TargetSprite", TargetSprite);
    fields.Value("defaultSprite", defaultSprite);
    fields.Value("changeSprite", changeSprite);
}

void BlackFridayChanger::OnCreate() {
    switches.Follow(disposables, {this, &BlackFridayChanger::Apply});
}

void BlackFridayChanger::Apply(bool on) {
    // Each link is optional, so a widget may swap only an object, only a sprite, or both.
    if (defaultObject) defaultObject->SetActive(!on);
    if (changeObject) changeObject->SetActive(on);
    if (TargetSprite) TargetSprite->sprite = on ? changeSprite : defaultSprite;
}

void BlackFridaySpriteChanger::Describe(Fields& fields) {
    switches.Describe(fields);
    fields.OptionalLink("targetImg", targetImg);
    fields.Value("atlasType", atlasType);
    fields.Value("defaultKey", defaultKey);
    fields.Value("changeKey", changeKey);
}

void BlackFridaySpriteChanger::OnCreate() {
    switches.Follow(disposables, {this, &BlackFridaySpriteChanger::Apply});
}

void BlackFridaySpriteChanger::Apply(bool on) {
    if (!targetImg) return;
    // An atlas other than the HUD's gives the image an empty sprite in both states.
    targetImg->SetSprite(atlasType == kHudAtlas ? Config::GetHUDImage(on ? changeKey : defaultKey) : Sprite());
}
