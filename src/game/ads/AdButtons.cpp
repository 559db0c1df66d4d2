/*
 * Keeps two pieces of ad UI in step with the game's state: a dim that switches its own object on
 * and off, and a countdown label with a button into the shop. The dim listens to the shared ad
 * property from its start until it is destroyed, and reads the state again on activation. The
 * countdown listens to the shop's ticket reset time while it is active.
 */
#include "game/ads/AdButtons.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(ButtonAdsDim);
REGISTER_COMPONENT(HudNoAdsLiteTimeComponent);

namespace {

/// Where the shop was opened from, for its log.
constexpr int kFromLiteTimer = 1;

MvMaxProp& Ads() {
    return GameRoot::PluginSystem().ADProp;
}

/// Full no-ads, or no-ads lite with a ticket in hand: the reward comes without an ad.
bool SkipsAds() {
    const ShopSystem& shop = GameRoot::ShopSystem();
    // The ticket count is looked up for lite owners alone; at zero tickets they see the dim like
    // anyone else.
    return shop.NoAds ||
           (shop.NoAdsLite && GameRoot::UserData().GetItemData(Config::ItemIdx::AdSkip)->ItemCount() >= 1);
}

}  // namespace

void ButtonAdsDim::OnStart() {
    started = true;
    // The listener stays on while the object is inactive. It has to: the dim deactivates itself,
    // and this call is what brings it back when the ad is gone.
    Ads().AddRewardedAdEvent({this, &ButtonAdsDim::CB_AdRewarded});
    if (GameRoot::LoadComplete()) CB_AdRewarded(Ads().IsRewardedAd());
}

void ButtonAdsDim::OnActivate() {
    // The first activation comes before the start, which makes the same call.
    if (started && GameRoot::LoadComplete()) CB_AdRewarded(Ads().IsRewardedAd());
}

void ButtonAdsDim::OnDestroy() {
    // Takes back what OnStart added, keyed by `this`. Once the root is down there is no ad
    // property to ask for.
    if (GameRoot::IsInit()) Ads().RemoveRewardedAdEvent(this);
}

void ButtonAdsDim::CB_AdRewarded(bool isAdReady) {
    // Purchases are read after loading has finished; until then the dim follows ad readiness
    // alone.
    if (GameRoot::LoadComplete() && SkipsAds()) return Object().SetActive(false);
    Object().SetActive(!isAdReady);
}

void HudNoAdsLiteTimeComponent::Describe(Fields& fields) {
    fields.OptionalLink("NoAdsLiteTimeObj", NoAdsLiteTimeObj);
    fields.Link("NoAdsLiteTimeBtn", NoAdsLiteTimeBtn);
    fields.Link("NoAdsLiteTimeText", NoAdsLiteTimeText);
}

void HudNoAdsLiteTimeComponent::OnCreate() {
    NoAdsLiteTimeBtn->onClick.Add(this, &HudNoAdsLiteTimeComponent::OnClick_NoAdsLite);
}

void HudNoAdsLiteTimeComponent::OnActivate() {
    // Drops an earlier subscription first, so that the label is not updated twice.
    disposables.Clear();
    GameRoot::ShopSystem().NoAdsLiteTicketResetTime.Subscribe(disposables,
                                                              [this](int seconds) { UpdateTime(seconds); });
}

void HudNoAdsLiteTimeComponent::UpdateTime(int seconds) {
    NoAdsLiteTimeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(seconds));
}

void HudNoAdsLiteTimeComponent::OnClick_NoAdsLite() {
    GameRoot::UISystem().OpenUI<PageShop>({GameRoot::Lifetime(), [](PageShop& page) {
                                               page.SetFocusContents(PageShop::ShopContentsType::Premium);
                                               page.SetLogPlace(kFromLiteTimer);
                                           }});
}
