#pragma once

#include "core/EnumNames.h"
#include "core/Lifetime.h"
#include "core/Reactive.h"

/// The shop's state, and the one entry through which every store purchase of the game starts.
class ShopSystem : public Tracked {
public:
    NAMED_ENUM(ShopState, None, Purchasing);
    NAMED_ENUM(InAppPurchaseLocation, none = -1, shop, popup, costume, goods, seller, rapidcat, treat, sewing, catday,
               eventquest, eventquestend, hud, special, onetimepopup, premium, minigame, dungeonlobby, dungeon, pet,
               coin, start_exp, start_exp_end, stage_list, banner, start_exp_end2, seasonal, badge, collection, guest,
               adsupply, offline, hud_plus);

    void Init();
    /// Shows the waiting mark, buys `product_id` and then runs `OnSuccess` (which grants the goods) or `OnFailed`.
    void InappPurchase(const std::string& product_id, int itemIdx, InAppPurchaseLocation location,
                       Callback<> OnSuccess = {}, Callback<> OnFailed = {}, int isSpecialSaleIdx = 0);
    /// Tops the no-ads-lite tickets up to the day's stock.
    void RefreshAdSkipCount(bool loadCheck, bool timeCheck);

    bool NoAds = false;
    /// Never true together with `NoAds`.
    bool NoAdsLite = false;
    InAppPurchaseLocation curLocation = InAppPurchaseLocation::none;
    ShopState state = ShopState::None;
    /// Seconds until the next ticket top-up.
    Reactive<int> NoAdsLiteTicketResetTime{0};
};
