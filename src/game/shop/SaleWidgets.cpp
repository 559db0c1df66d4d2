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

/// The sale flag that the first set switch names, or none.
const Reactive<bool>* FlagOf(bool sale, bool noAds, bool piggy, bool seller) {
    SpecialSaleSystem& system = GameRoot::SpecialSaleSystem();
    if (sale) return &system.IsSpecialSale;
    if (noAds) return &system.IsNoAds;
    if (piggy) return &system.IsPiggy;
    if (seller) return &system.IsSeller;
    return nullptr;
}

}  // namespace

void BlackFridayChanger::Describe(Fields& fields) {
    fields.Value("isSpecialSale", isSpecialSale);
    fields.Value("isNoAds", isNoAds);
    fields.Value("isPiggyBank", isPiggyBank);
    fields.Value("IsSeller", IsSeller);
    fields.OptionalLink("defaultObject", defaultObject);
    fields.OptionalLink("changeObject", changeObject);
    fields.OptionalLink("TargetSprite", TargetSprite);
    fields.Value("defaultSprite", defaultSprite);
    fields.Value("changeSprite", changeSprite);
}

void BlackFridayChanger::OnCreate() {
    if (const auto* flag = FlagOf(isSpecialSale, isNoAds, isPiggyBank, IsSeller))
        flag->Subscribe(disposables, [this](bool on) { Apply(on); });
}

void BlackFridayChanger::Apply(bool on) {
    if (defaultObject) defaultObject->SetActive(!on);
    if (changeObject) changeObject->SetActive(on);
    if (TargetSprite) TargetSprite->sprite = on ? changeSprite : defaultSprite;
}

void BlackFridaySpriteChanger::Describe(Fields& fields) {
    fields.Value("isSpecialSale", isSpecialSale);
    fields.Value("isNoAds", isNoAds);
    fields.Value("isPiggyBank", isPiggyBank);
    fields.Value("IsSeller", IsSeller);
    fields.OptionalLink("targetImg", targetImg);
    fields.Value("atlasType", atlasType);
    fields.Value("defaultKey", defaultKey);
    fields.Value("changeKey", changeKey);
}

void BlackFridaySpriteChanger::OnCreate() {
    if (const auto* flag = FlagOf(isSpecialSale, isNoAds, isPiggyBank, IsSeller))
        flag->Subscribe(disposables, [this](bool on) { Apply(on); });
}

void BlackFridaySpriteChanger::Apply(bool on) {
    if (!targetImg) return;
    targetImg->SetSprite(atlasType == kHudAtlas ? Config::GetHUDImage(on ? changeKey : defaultKey) : Sprite());
}
