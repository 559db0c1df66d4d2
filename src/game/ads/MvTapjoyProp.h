#pragma once

#include <string>

#include "core/Lifetime.h"
#include "game/shop/ShopSystem.h"
#include "kits/OfferwallKit.h"

/// The offerwall: advertisers' offers that pay into a balance kept on the offerwall's side. Whatever balance it reports
/// becomes as many gems, once the offerwall has spent it.
class MvTapjoyProp : public Tracked {
public:
    /// Listens to the offerwall and connects it.
    void InitConnect();
    /// Makes the offerwall's placement, once.
    void InitOfferwall();
    /// Opens the offerwall; `cb` runs when its placement has answered, either way.
    void showOfferwall(ShopSystem::InAppPurchaseLocation location, Callback<> cb = {});
    /// Asks for the balance, which the answer turns into gems.
    void UpdateReward();

    bool isConnected = false;
    bool contentIsReadyForPlacement = false;
    /// The last thing the offerwall said, for a developer's eyes.
    std::string output;
    std::string offerwallPlacementName;
    ShopSystem::InAppPurchaseLocation curLocation = ShopSystem::InAppPurchaseLocation::none;

private:
    void OnEvent(const OfferwallKit::Event& event);
    void HandleGetCurrencyBalanceResponse(const std::string& currencyName, int balance);
    void HandleSpendCurrencyResponse(int amount);
    void HandleSpendCurrencyResponseFailure(const std::string& error);

    bool hasPlacement = false;
    /// The balance being spent; gems are granted only when the spend succeeds, and one conversion runs at a time.
    int spending = 0;
    Callback<> _offerwallCB;
};
