// The red dots of the ad offers: the eCPM gems, the offerwall's free gems and first visit, and the new machines' gem
// pot.

#include <algorithm>

#include "game/ads/EcpmAdsSystem.h"
#include "game/ads/OpenSlotAdSystem.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;

void EcpmNoti(GameNotificationSystem& system) {
    const EcpmAdsSystem& ecpm = GameRoot::EcpmAdsSystem();
    // The watch goes in before the branches below, so it is in place whichever of them decides. A
    // change of the flag asks the system to update this category.
    ecpm.EcpmGemNoti.OnChange(system.RuleScope(Category::EcpmNoti),
                              [&system](bool) { system.UpdateNotification(Category::EcpmNoti); });
    const ShopSystem& shop = GameRoot::ShopSystem();
    // Players with neither no-ads purchase follow the gem flag; owners of either one are judged by
    // today's count instead.
    if (!shop.NoAds && !shop.NoAdsLite) return system.ChangeOnceNotification(Category::EcpmNoti, ecpm.EcpmGemNoti);
    // A negative record counts as zero. With a maximum of 5, a count of 4 still lights the dot and
    // 5 puts it out.
    const int count = std::max(0, GameRoot::UserData().GetRecordValue(Config::RecordKeys::EcpmDailyCount));
    system.ChangeOnceNotification(Category::EcpmNoti, count < ecpm.define_MaxCount);
}

void OfferWall(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::OfferWall, GameRoot::UserData().ShopData.FreeGemProperty.Value());
}

void OfferWallMoreGem(GameNotificationSystem& system) {
    // A missing visit is a record below 1; once the record reaches 1 the dot stays dark.
    system.ChangeOnceNotification(Category::OfferWallMoreGem,
                                  GameRoot::UserData().GetRecordValue(Config::RecordKeys::OfferWallMoreGem) < 1);
}

void OpenSlotAd(GameNotificationSystem& system) {
    const auto& offers = GameRoot::OpenSlotAdSystem().RemainTimeProperty;
    Scope& watch = system.RuleScope(Category::OpenSlotAd);
    // Set before the early return below, so that a change in the number of offers still reaches
    // the system on a day when the dot is dark.
    offers.countChanged.Add(watch, [&system](int) { system.UpdateNotification(Category::OpenSlotAd); });
    // A category in this set stays dark however many offers there are.
    if (GameRoot::UserData().dailyRefreshReddot.contains(static_cast<int>(Category::OpenSlotAd))) {
        return system.ChangeOnceNotification(Category::OpenSlotAd, false);
    }
    system.ChangeOnceNotification(
        Category::OpenSlotAd,
        ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::openslot_ad, false) && offers.Count() > 0);
}

// The constant exists for its initialiser, which enters the four rules in the book during static
// initialisation; no other code has to call it.
const bool kRegistered = [] {
    using Book = GameNotificationSystem::RuleBook;
    Book::Add(Category::EcpmNoti, EcpmNoti);
    Book::Add(Category::OfferWall, OfferWall);
    Book::Add(Category::OfferWallMoreGem, OfferWallMoreGem);
    return Book::Add(Category::OpenSlotAd, OpenSlotAd);
}();

}  // namespace
