#include "game/services/PopupUpdateReward.h"

#include "core/BigInt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"
#include "game/ui/effects/RewardEffects.h"

REGISTER_COMPONENT(PopupUpdateReward);

void PopupUpdateReward::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("confirmBtn", confirmBtn);
    fields.Link("gemCard", gemCard);
    fields.Link("gemText", gemText);
}

void PopupUpdateReward::OnCreate() {
    UIBase::OnCreate();
    confirmBtn->onClick.Add(this, &UIBase::Hide);
}

void PopupUpdateReward::SetGem(int gem) {
    Gem = gem;
    gemText->SetText(std::to_string(gem));
}

void PopupUpdateReward::OnHideBefore() {
    UIBase::OnHideBefore();
    // However it closes, the gems are granted, and only once for this showing.
    if (const int gem = std::exchange(Gem, 0); gem > 0) {
        ProjectUtility::PlayGoodsEffect(gemCard->Position(), static_cast<int>(Config::RewardType::Currency),
                                        static_cast<int>(Config::CurrencyID::Cash), -1, BigInt(gem));
    }
}
