/*
 * Shows the offer for automatic treats with its price and any gems that come with it, and runs the
 * purchase. The grant sets AutoTreat on the treat system, whose CheckAutoTreat then hooks up the
 * automatic use, and hides the offer last. It is written to work even if the offer is gone by the
 * time the shop answers.
 */
#include "game/progression/ui/AutoTreatPurchase.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/TreatSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(AutoTreatPurchase);
REGISTER_COMPONENT(PopupTreatAutoInfo);

namespace {

/// The gems that come with the automatic treats, or 0.
int BonusGems() {
    return Morvasta::Define::ValueOr("package_auto_candy_gem", 0);
}

}  // namespace

void AutoTreatPurchase::Describe(Fields& fields) {
    fields.Link("infoBtn", infoBtn);
    fields.Link("purchaseBtn", purchaseBtn);
    fields.Link("gemObj", gemObj);
    fields.Link("gemText", gemText);
    fields.Link("priceText", priceText);
}

void AutoTreatPurchase::OnCreate() {
    infoBtn->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<PopupTreatAutoInfo>(); });
    purchaseBtn->onClick.Add(this, &AutoTreatPurchase::OnClickPurchase);
}

void AutoTreatPurchase::OnStart() {
    const int gems = BonusGems();
    // With no gems configured the gem display is hidden and its text left alone.
    gemObj->SetActive(gems > 0);
    if (gems > 0) gemText->SetText(std::to_string(gems));
    priceText->SetText(ProjectUtility::GetInappPrice(Morvasta::InAppPurchaseManager::AutoTreat_ProductID));
}

void AutoTreatPurchase::OnClickPurchase() {
    const std::string product = Morvasta::InAppPurchaseManager::AutoTreat_ProductID;
    const auto row = Morvasta::ShopEtc::Find([&product](const auto& etc) { return etc.product_id == product; });
    // Without a shop row for the product there is no idx to buy with, so the click does nothing.
    if (!row) return;
    GameRoot::ShopSystem().InappPurchase(
        product, row->idx, ShopSystem::InAppPurchaseLocation::seller,
        {GameRoot::Lifetime(), [self = Ref(*this)] {
             ::TreatSystem& treats = GameRoot::TreatSystem();
             // A purchase answered twice, or restored, grants nothing more.
             if (treats.AutoTreat) return;
             if (const int gems = BonusGems(); gems > 0) {
                 ProjectUtility::PlayGoodsEffect({}, static_cast<int>(Config::RewardType::Currency),
                                                 static_cast<int>(Config::CurrencyID::Cash), -1, BigInt(gems), true);
             }
             // The flag must be set first, because CheckAutoTreat returns at once while it is
             // false.
             treats.AutoTreat = true;
             treats.CheckAutoTreat();
             // What follows touches just the screen; the purchase is already granted here.
             if (!self) return;
             self->Object().SetActive(false);
             if (self->buyAction) self->buyAction();
         }});
}
