#include "game/restaurant/ui/InGameItemValue.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"

REGISTER_COMPONENT(InGameItemValue);
REGISTER_COMPONENT(InGamePriceUp);

namespace {

/// A coin drawn in the text.
constexpr std::string_view kCoin = "@";

/// The amounts that give way to one another, in the order they were made.
std::vector<InGameItemValue*>& GivingWay() {
    static std::vector<InGameItemValue*> all;
    return all;
}

}  // namespace

void InGameItemValue::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("MoneyText", MoneyText);
    fields.OptionalLink("particle", particle);
    fields.OptionalLink("particle_special", particle_special);
}

void InGameItemValue::GiveWayToOthers() {
    if (givesWay) return;
    givesWay = true;
    GivingWay().push_back(this);
}

void InGameItemValue::OnDestroy() {
    std::erase(GivingWay(), this);
    InGameFloatingUI::OnDestroy();
}

Rect InGameItemValue::TextRect() const {
    // The label is wider than most amounts: only the amount's own width counts.
    const SceneObject& text = MoneyText->Object();
    const Rect box = text.WorldRect();
    const float local = text.LocalRect().Width();
    const float width = local > 0 ? std::min(MoneyText->PreferredWidth(), local) * box.Width() / local : box.Width();
    return Rect::Around(box.Center(), {width, box.Height()});
}

void InGameItemValue::UpdatePos() {
    InGameFloatingUI::UpdatePos();
    if (!givesWay || !MoneyText) return;
    // Cats side by side carry their dishes' amounts at one height: where two would cover each other, the one that
    // came first shows alone until they part.
    SceneObject& text = MoneyText->Object();
    // Measured only once an earlier amount shows: most frames none does.
    std::optional<Rect> own;
    bool covered = false;
    for (const InGameItemValue* other : GivingWay()) {
        if (other == this) break;
        if (!other->Object().IsActiveInHierarchy() || !other->MoneyText) continue;
        const SceneObject& shown = other->MoneyText->Object();
        if (!shown.IsActiveInHierarchy()) continue;
        if (!own) own = TextRect();
        if (other->TextRect().Overlaps(*own)) {
            covered = true;
            break;
        }
    }
    if (text.IsActive() == covered) text.SetActive(!covered);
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
