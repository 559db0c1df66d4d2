/*
 * Turns the balance held by the offerwall into gems through a chain of kit events. InitConnect has
 * to come first, since it subscribes OnEvent and sets the placement name that showOfferwall
 * requests. Closing the content, or calling UpdateReward, asks for the balance; a positive answer
 * is spent in full, and the gems are granted only once the spend is answered. `spending` carries
 * the amount from one answer to the next and keeps a second conversion from starting meanwhile.
 */
#include "game/ads/MvTapjoyProp.h"

#include "core/Log.h"
#include "engine/Settings.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/MvAnalyticsProp.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "kits/Kits.h"

namespace {

const Setting<std::string> kSdkKey{"offerwall.sdk-key", "vriskorn-offerwall", "The offerwall account's key"};
constexpr const char* kPlacement = "offerwall_aos";

OfferwallKit& Kit() {
    return *Kits::Get().offerwall;
}

MvParameters WithBase(MvParameters extra) {
    MvParameters parameters = MvAnalyticsProp::GetBaseParam();
    parameters.insert(parameters.end(), extra.begin(), extra.end());
    return parameters;
}

}  // namespace

void MvTapjoyProp::InitConnect() {
    // Dropping the earlier subscription first lets InitConnect run again without each event being
    // handled twice.
    Kit().events.Remove(*this);
    Kit().events.Add(this, &MvTapjoyProp::OnEvent);
    offerwallPlacementName = kPlacement;
    Kit().Connect(kSdkKey.Get(), true);
}

void MvTapjoyProp::InitOfferwall() {
    hasPlacement = true;
}

void MvTapjoyProp::showOfferwall(ShopSystem::InAppPurchaseLocation location, Callback<> cb) {
    curLocation = location;
    LogEvent("m_offer_page", WithBase({{"place", EnumName(location)}}));
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::OfferWallMoreGem, 1);
    // Stored before the request goes out, so the callback is in place however soon the answer
    // comes. A later call replaces it.
    _offerwallCB = std::move(cb);
    if (!hasPlacement) InitOfferwall();
    Kit().RequestContent(offerwallPlacementName);
}

void MvTapjoyProp::UpdateReward() {
    Kit().GetCurrencyBalance();
}

void MvTapjoyProp::OnEvent(const OfferwallKit::Event& event) {
    using Happening = OfferwallKit::Happening;
    switch (event.happening) {
        case Happening::Connected:
            isConnected = true;
            output = "connected";
            break;
        case Happening::ConnectFailed:
            isConnected = false;
            output = "the offerwall did not connect";
            break;
        case Happening::RequestSucceeded:
            if (_offerwallCB) _offerwallCB();
            // The caller has been told by now, even when there is nothing to show; an answer for
            // another placement opens nothing.
            if (event.available && event.placement == offerwallPlacementName) Kit().ShowContent(event.placement);
            break;
        case Happening::RequestFailed:
            if (_offerwallCB) _offerwallCB();
            output = "the offerwall's content did not come";
            break;
        case Happening::ContentShown: output = "content shown"; break;
        case Happening::ContentDismissed:
            contentIsReadyForPlacement = false;
            // Whatever was earned by the time the content closes is converted at once, without
            // waiting for another query.
            UpdateReward();
            break;
        case Happening::BalanceAnswered: HandleGetCurrencyBalanceResponse(event.currency, event.amount); break;
        case Happening::BalanceFailed: output = event.error; break;
        case Happening::SpendAnswered: HandleSpendCurrencyResponse(event.amount); break;
        case Happening::SpendFailed: HandleSpendCurrencyResponseFailure(event.error); break;
        case Happening::Earned: Kit().ShowEarnedCurrencyAlert(event.amount); break;
    }
}

void MvTapjoyProp::HandleGetCurrencyBalanceResponse(const std::string& currencyName, int balance) {
    output = currencyName + ": " + std::to_string(balance);
    // An answer that comes while a spend is pending is ignored, or the same balance would be spent
    // twice. With 30 reported, `spending` becomes 30 and 30 is requested; a second report of 30
    // before the reply stops here.
    if (balance < 1 || spending > 0) return;
    spending = balance;
    Kit().SpendCurrency(balance);
}

void MvTapjoyProp::HandleSpendCurrencyResponse(int amount) {
    // A reply with no conversion pending grants nothing, so a repeated one cannot pay twice.
    if (spending < 1) return;
    // The grant uses the balance that was requested; the reply's `amount` only reaches `output`.
    // Clearing `spending` reopens the way for the next balance answer.
    const int gems = spending;
    spending = 0;
    output = "spent " + std::to_string(amount);
    UserDataSystem& user = GameRoot::UserData();
    user.AddRecordCount(Config::RecordCountKeys::OfferWallCount, 1);
    ProjectUtility::PlayGoodsEffect({}, static_cast<int>(Config::RewardType::Currency),
                                    static_cast<int>(Config::CurrencyID::Cash), -1, BigInt(gems), true);
    LogEvent("m_offer_gem", WithBase({{"gem", gems}, {"place", EnumName(curLocation)}}));
    user.Save(false);
}

void MvTapjoyProp::HandleSpendCurrencyResponseFailure(const std::string& error) {
    // Nothing was spent, so nothing is granted: the balance stays on the offerwall's side for the next query.
    spending = 0;
    output = error;
    Log::Warning("The offerwall's balance was not spent: " + error);
}
