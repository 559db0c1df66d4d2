/*
 * Runs the offerwall's row by swapping between two faces: the free-gem button, or the offerwall
 * button with the time left. The shop's save data and the shop's clock drive the swap through
 * subscriptions that live in `disposables`. A claim flips the saved flag and refreshes the red
 * dots. Rows without the free offer never subscribe and keep the layout's state for the offerwall
 * button and the timer.
 */
#include "game/ads/ItemOfferwall.h"

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/ui/PopupSeller.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

REGISTER_COMPONENT(ItemOfferwall);

namespace {

using Category = GameNotificationSystem::NotificationCategory;

void RefreshDots() {
    GameNotificationSystem& dots = GameRoot::GameNotification();
    dots.UpdateNotification(Category::OfferWall);
    dots.UpdateNotification(Category::OfferWallMoreGem);
}

}  // namespace

void ItemOfferwall::Describe(Fields& fields) {
    fields.Value("free", free);
    fields.Link("remainTimeRoot", remainTimeRoot);
    fields.Link("remainTime", remainTime);
    fields.Link("freeBtn", freeBtn);
    fields.Link("offerwallBtn", offerwallBtn);
    fields.Link("eventObj", eventObj);
    fields.Link("eventBonusText", eventBonusText);
}

void ItemOfferwall::OnCreate() {
    offerwallBtn->onClick.Add(this, &ItemOfferwall::OnClick_Offerwall);
    // A missing table value counts as 0, which hides the event mark. The bonus below is a
    // percentage: 150 gives a factor of 1.5.
    eventObj->SetActive(Morvasta::Define::ValueOr("offerwall_event_onoff", 0) > 0);
    // The bonus is only shown: the offerwall's currency stays one gem a unit.
    eventBonusText->SetText(Format("x{0}", Morvasta::Define::ValueOr("offerwall_event_add_bonus", 0) / 100.0f));
    freeBtn->Object().SetActive(false);
    if (!free) return;
    freeBtn->onClick.Add(this, &ItemOfferwall::OnClick_Free);
    ShowFree(true);
    Subscribe();
}

void ItemOfferwall::Subscribe() {
    // Dropping the earlier subscriptions first lets this run again without handling each change
    // twice.
    disposables.Clear();
    GameRoot::UserData().ShopData.FreeGemProperty.Subscribe(disposables, [this](bool available) {
        ShowFree(available);
        if (available) GameRoot::GameNotification().UpdateNotification(Category::OfferWall);
    });
    GameRoot::ShopSystem().FreeGemTime.Subscribe(disposables, [this](int seconds) { UpdateOfferWallTime(seconds); });
}

void ItemOfferwall::UpdateOfferWallTime(int seconds) {
    remainTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(seconds));
    // Both dots are refreshed on each tick that arrives with less than one second left.
    if (seconds < 1) RefreshDots();
}

void ItemOfferwall::OnClick_Free() {
    ProjectUtility::PlayGoodsEffect(Object().Position(), static_cast<int>(Config::RewardType::Currency),
                                    static_cast<int>(Config::CurrencyID::Cash), -1,
                                    BigInt(Morvasta::Define::ValueOr("offerwall_gem_free", 0)));
    // The row is switched before the flag changes, and the flag changes before the save, so that
    // the claim is part of what is written.
    ShowFree(false);
    GameRoot::UserData().ShopData.FreeGemProperty = false;
    GameRoot::UserData().Save(false);
    RefreshDots();
}

void ItemOfferwall::OnClick_Offerwall() {
    // The seller's popup can hold this row too, so the location passed on depends on whether that
    // popup is showing now.
    const bool atSeller = GameRoot::UISystem().GetShownUI<PopupSeller>() != nullptr;
    GameRoot::PluginSystem().TapjoyProp.showOfferwall(atSeller ? ShopSystem::InAppPurchaseLocation::seller
                                                               : ShopSystem::InAppPurchaseLocation::shop);
    GameRoot::GameNotification().UpdateNotification(Category::OfferWallMoreGem);
}

// One button shows at a time, and the timer goes with the offerwall button.
void ItemOfferwall::ShowFree(bool available) {
    freeBtn->Object().SetActive(available);
    offerwallBtn->Object().SetActive(!available);
    remainTimeRoot->SetActive(!available);
}
