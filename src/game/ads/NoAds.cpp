/*
 * Switches on full no-ads or its lite form and handles the ad-skip tickets that the lite form
 * lives on. The two flags sit in ShopSystem and exclude each other here: SetNoAds clears the lite
 * one, and SetNoAdsLite gives way to the full one. UseNoAdSkipItem and CheckNoAdsLite both act
 * only while the lite flag is set and a ticket is left.
 */
#include "game/ads/NoAds.h"

#include "core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/BoostSystem.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/screens/PopupMessage.h"

namespace {

/// The ability that lengthens the boost, which no-ads makes pointless.
constexpr int kBoosterTimeAbility = 7;

int Tickets() {
    return GameRoot::UserData().GetItemData(Config::ItemIdx::AdSkip)->ItemCount();
}

}  // namespace

void ProjectUtility::SetNoAds() {
    ShopSystem& shop = GameRoot::ShopSystem();
    shop.NoAds = true;
    shop.NoAdsLite = false;
    GameRoot::BoostSystem().SetInfiniteBoost();
    PurchaseNoAdsRefundAbility7();
    if (const Ref<HUDTotal> hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->ActiveBanner(false);
    GameRoot::PluginSystem().HideBanner(false);
}

void ProjectUtility::SetNoAdsLite(bool timeCheck) {
    ShopSystem& shop = GameRoot::ShopSystem();
    // With full no-ads owned this also clears a lite flag that was set before.
    shop.NoAdsLite = !shop.NoAds;
    if (!shop.NoAdsLite) return;
    shop.RefreshAdSkipCount(true, timeCheck);
    if (const Ref<HUDTotal> hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->SubscribeNoAdsLiteTicket();
}

void ProjectUtility::PurchaseNoAdsRefundAbility7() {
    UserDataSystem& user = GameRoot::UserData();
    // SetNoAds may run more than once; this record lets the refund through a single time. It is
    // written before the ability is looked up, so a call that finds no ability uses it up too.
    if (user.GetRecordCount(Config::RecordCountKeys::PurchaseNoAdsRefundAbility7) > 0) return;
    user.AddRecordCount(Config::RecordCountKeys::PurchaseNoAdsRefundAbility7, 1);
    const auto ability = FindRecord(user.AbilityData, &AbilityData::Idx, kBoosterTimeAbility);
    const auto row = Morvasta::AbilityInfo::GetData(kBoosterTimeAbility);
    if (!ability || !row) return;
    // Adds the unlock to the price of each level bought after the first. With an unlock of 100, an
    // upgrade of 50 and an addition of 10, level 3 refunds 100 + 50 + 60 = 210, and level 1 only
    // the 100.
    int refund = row->unlock_cost;
    for (int level = 1; level < ability->Level(); ++level)
        refund += row->upgrade_cost + row->upgrade_cost_add * (level - 1);
    // Raised only after the refund is summed; the other way round, the player would be paid for
    // levels never bought.
    ability->LevelProperty.Set(row->max_level);
    user.SetReward(Config::CurrencyID::Cash, BigInt(refund), true);
    GameRoot::UISystem().OpenUI<PopupMessage>({GameRoot::Lifetime(), [refund](PopupMessage& popup) {
                                                   popup.Show(
                                                       LocalizeExtention::GetString("str_popup_levelreset_title"),
                                                       LocalizeExtention::GetString("str_noads_refund_gem"),
                                                       static_cast<int>(Config::RewardType::Currency),
                                                       static_cast<int>(Config::CurrencyID::Cash), BigInt(refund));
                                               }});
}

void ProjectUtility::UseNoAdSkipItem() {
    if (!GameRoot::ShopSystem().NoAdsLite || Tickets() < 1) return;
    // A ticket is taken by rewarding minus one of the item, which the test above keeps from going
    // below zero.
    GameRoot::UserData().SetReward(Config::RewardType::Item, static_cast<int>(Config::ItemIdx::AdSkip), BigInt(-1));
}

bool ProjectUtility::CheckNoAdsLite(Image* liteIcon, Label* liteText) {
    if (!GameRoot::ShopSystem().NoAdsLite) return false;
    if (Tickets() < 1) {
        if (liteIcon) liteIcon->SetSprite(Config::GetHUDImage("HUD_Icon_BottomAds"));
        return false;
    }
    const auto item = Morvasta::ItemInfo::GetData(static_cast<int>(Config::ItemIdx::AdSkip));
    if (liteIcon && item) liteIcon->SetSprite(Config::GetDynamicImg(item->icon));
    // Three tickets left with a constant of 10 read "3/10".
    if (liteText)
        liteText->SetText(Format("{0}/{1}", Tickets(), Morvasta::Define::ValueOr("noads_lite_skip_count", 0)));
    return true;
}
