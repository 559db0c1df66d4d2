#include "game/restaurant/ui/InGameItemValue.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"

REGISTER_COMPONENT(InGameItemValue);
REGISTER_COMPONENT(InGamePriceUp);

namespace {

/// A coin drawn in the text.
constexpr std::string_view kCoin = "@";

}  // namespace

void InGameItemValue::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("MoneyText", MoneyText);
    fields.OptionalLink("particle", particle);
    fields.OptionalLink("particle_special", particle_special);
}

void InGameItemValue::UpdateValue(std::string_view value, bool isCritical) {
    isHide = false;
    MoneyText->SetText(std::string(kCoin) + std::string(value));
    MoneyText->color = Config::GetTextColor(isCritical ? "MoneyText_Critical" : "Default_White");
}

void InGameItemValue::Hide() {
    InGameFloatingUI::Hide();
    Sparkle(false);
}

void InGameItemValue::ShowSpecialEff() {
    InGameFloatingUI::Hide();
    Sparkle(true);
}

void InGameItemValue::Sparkle(bool special) {
    if (particle) {
        particle->Object().SetActive(!special);
        if (!special) particle->Play();
    }
    if (particle_special) {
        particle_special->Object().SetActive(special);
        if (special) particle_special->Play();
    }
}

void InGamePriceUp::Show() {
    isHide = false;
    if (!Object().IsActive()) Object().SetActive(true);
}
