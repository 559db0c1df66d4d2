/*
 * Decides whether a rewarded ad brings up a no-ads offer and which package that offer holds.
 * CheckShowNoAdsPackage is not a plain query: a call that passes its gates adds one to the
 * player's count, so it belongs once after each ad.
 */
#include "game/ads/NoAdsOffer.h"

#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"

namespace {

int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

}  // namespace

bool ProjectUtility::CheckShowNoAdsPackage() {
    if (!ContentsOpenCheck(Config::ContentsOpenType::package, false)) return false;
    ShowNoAdsPackData& offer = GameRoot::UserData().ShowNoAdsPackData;
    if (!offer.CheckShowTime()) return false;
    // On the launch stages the day's launch package, once recorded, holds the offer back.
    if (MainStage() <= Morvasta::Define::Value("launch_package_stage_adjust") &&
        CheckOneDayPackage(ShopSystem::Premium)) {
        return false;
    }
    // The gates come before the count, so ads watched while the offer is held back bring it no
    // nearer. With a threshold of 3 and 2 counted so far, this ad makes it due.
    offer.AddShowCount(1);
    const int threshold =
        Morvasta::Define::Value(offer.isShowFirstTime ? "noads_daily_appear_ad_count" : "noads_first_appear_ad_count");
    return offer.adsShowCount >= threshold;
}

int ProjectUtility::GetNoAdsPackageIdx() {
    const ShopSystem& shop = GameRoot::ShopSystem();
    if (shop.NoAdsLite && !shop.NoAds) return ShopSystem::NoAdsLiteUpgradePackage;
    const int stage = MainStage();
    // The first match wins, so a running discount goes ahead of the choice by stage below, but
    // only from its own stage on.
    if (GameRoot::UserData().LimitPackageData.IsFindLimitPackage(ShopSystem::PremiumDiscount, true) &&
        stage >= Morvasta::Define::Value("premium_discount_on_stage")) {
        return ShopSystem::PremiumDiscount;
    }
    if (stage < Morvasta::Define::Value("noads_lite_on_stage")) return ShopSystem::Premium;
    return ShopSystem::NoAdsLitePackage;
}
