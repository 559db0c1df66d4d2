#include "game/services/PopupUpdateReward.h"

#include "core/BigInt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"
#include "game/data/tables/Define.h"
#include "game/frame/AppVersion.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(PopupUpdateReward);

namespace {

// The first stage entry on a newer build pays its gift, once.
REGISTER_STAGE_ENTRY(
    "update reward", .joins = [](const InGameSystem&, int) { return AppVersion::IsUpdateRewardDue(); },
    .run =
        [](InGameSystem& flow) {
            const int gem = Morvasta::Define::ValueOr("update_reward_gem", 0);
            const Callback<> next = flow.NextEntry();
            GameRoot::UISystem().OpenUI<PopupUpdateReward>(
                {next.BoundTo(), [gem](PopupUpdateReward& popup) { popup.SetGem(gem); }}, next);
        });

}  // namespace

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
    owed = true;
    gemText->SetText(std::to_string(gem));
}

void PopupUpdateReward::OnHideBefore() {
    UIBase::OnHideBefore();
    // However it closes, the gems are granted, and only once for this showing. The build counts as thanked only
    // once they are in the save, so that a game closed with the gift on screen offers it again.
    if (!std::exchange(owed, false)) return;
    if (const int gem = std::exchange(Gem, 0); gem > 0) {
        ProjectUtility::PlayGoodsEffect(gemCard->Position(), static_cast<int>(Config::RewardType::Currency),
                                        static_cast<int>(Config::CurrencyID::Cash), -1, BigInt(gem));
        GameRoot::UserData().Save(true);
    }
    AppVersion::StoreNumber();
}
