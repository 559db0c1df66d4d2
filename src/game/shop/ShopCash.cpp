/*
 * Sells a gem pack: it settles whether the gems are doubled, sends the purchase to the shop
 * system, and does the rest in the success callback. There the gems go out with an effect, the
 * purchase is counted, and the caller's actions run.
 */
#include "game/shop/ShopCash.h"

#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopPrices.h"
#include "game/ui/effects/RewardEffects.h"

void ProjectUtility::PurchaseShopCash(int itemIdx, ShopSystem::InAppPurchaseLocation purchaseLocation,
                                      Vec2 effectStartPos, Callback<> refreshAction, Callback<> completeAction,
                                      bool flyEffect) {
    const auto row = Morvasta::ShopCurrency::GetData(itemIdx);
    // An unknown pack ends here without a store request, and neither action is called.
    if (!row) return;
    const std::string productId = row->product_id;
    const int gemCount = row->gem_count;
    // Decided before the store is asked: a purchase that was promised double gems gets them.
    const bool isPromotion = GetShopCashPromotionCount(productId, row->double_chance_count) > 0;
    const auto onSuccess = [isPromotion, gemCount, flyEffect, effectStartPos, productId, itemIdx, purchaseLocation,
                            refreshAction, completeAction] {
        // A pack of 500 gives 1000 while doubling lasts. In this function the amount goes only to
        // the effect call below.
        const int gems = isPromotion ? gemCount * 2 : gemCount;
        const auto currency = static_cast<int>(Config::RewardType::Currency);
        const auto cash = static_cast<int>(Config::CurrencyID::Cash);
        if (flyEffect) {
            PlayGoodsEffect(effectStartPos, currency, cash, -1, gems);
        } else {
            PlayRewardEffect(effectStartPos, currency, cash, -1, gems);
        }
        UserDataSystem& user = GameRoot::UserData();
        // Counted per product, and this count uses up the doubles: with a `double_chance_count` of
        // 2, the third purchase is single. It must precede `refreshAction`, so that a view asking
        // for the doubles left gets the reduced number.
        user.AddRecordCount(Config::RecordCountKeys::BuyInAppCash, 1, productId);
        if (isPromotion) {
            if (refreshAction) refreshAction();
            LogStageEvent("m_purchase_gembonus",
                          {{"idx", itemIdx},
                           {"place", EnumName(purchaseLocation)},
                           {"count", user.GetRecordCount(Config::RecordCountKeys::BuyInAppCash, productId)}});
        }
        if (completeAction) completeAction();
    };
    GameRoot::ShopSystem().InappPurchase(productId, itemIdx, purchaseLocation, {GameRoot::Lifetime(), onSuccess});
}
