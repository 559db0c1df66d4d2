// The offers that a stage upgrade brings: the starter closet once more on its main-mode stage, and on the event's
// stages the event's own package and its boosts.

#include "game/data/ConfigEnums.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/progression/ContentIntroductions.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"

namespace {

using Config::ContentsOpenType;

constexpr int kEventPackageType = 3;
// A package idx, unlike the constant above, which is a `package_type`.
constexpr int kEventBoostPackage = 29;

bool InEvent() {
    return GameRoot::CurGameType() == GameType::Event;
}

int OpenStage(ContentsOpenType content) {
    const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(content));
    // No stage equals -1, so a content without a row never matches the player's stage.
    return row ? row->open_stage : -1;
}

/// The package page after the upgrades have closed, for an offer that the shop assigns at that moment.
void OfferAfterUpgrades(std::string_view name, int packageIdx) {
    // The page is opened from the callback, not here, so it doesn't come up over upgrades that are
    // still open.
    ContentIntroductions::AfterUpgradesClose(name, [packageIdx] {
        ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::popup, packageIdx, {}, true,
                                        PagePackage::Place::hud);
    });
}

/// The event's boost package, when the shop assigns it now.
void OfferEventBoost(std::string_view name) {
    ShopSystem& shop = GameRoot::ShopSystem();
    // The assignment must be renewed before the list is read; otherwise a package that became
    // available with this upgrade could be missing. When the boost isn't in the list, nothing is
    // offered.
    shop.AssignPackage();
    for (const ShopSystem::PackageRow row : shop.GetAssignPackageList(ShopSystem::E_SHOPPACKAGE_TYPE::MAIN)) {
        if (row && row->idx == kEventBoostPackage) return OfferAfterUpgrades(name, kEventBoostPackage);
    }
}

REGISTER_CONTENT_INTRODUCTION(
    "eventpackage",
    .due =
        [](int bought) {
            // `InEvent` is tested first, so an upgrade in the main mode never brings this offer.
            return InEvent() && ContentIntroductions::OpensWith(ContentsOpenType::eventpackage, bought, false, true);
        },
    .introduce =
        [] {
            ShopSystem& shop = GameRoot::ShopSystem();
            shop.AssignPackage();
            for (const ShopSystem::PackageRow row : shop.GetAssignPackageList(ShopSystem::E_SHOPPACKAGE_TYPE::MAIN)) {
                // The first package of the event type wins and ends the search, so at most one
                // page is queued per upgrade.
                if (row && row->package_type == kEventPackageType) return OfferAfterUpgrades("eventpackage", row->idx);
            }
        });

REGISTER_CONTENT_INTRODUCTION(
    "eventpackage_boost",
    .due =
        [](int bought) {
            // Steps aside on the stage where the fish market boost opens, because both
            // introductions offer the same package. If that one opens at stage 12, an event player
            // at stage 12 gets the offer from the entry below alone. Without a row for it,
            // `OpenStage` gives -1 and nothing is held back.
            return InEvent() &&
                   ContentIntroductions::OpensWith(ContentsOpenType::eventpackage_boost, bought, false, true) &&
                   GameRoot::UserData().CurMode->StageData.StageIdx !=
                       OpenStage(ContentsOpenType::eventpackage_boost_fishmarket);
        },
    .introduce = [] { OfferEventBoost("eventpackage_boost"); });

REGISTER_CONTENT_INTRODUCTION(
    "eventpackage_boost_fishmarket",
    .due =
        [](int bought) {
            // Has no stage exclusion of its own; the entry above makes the room.
            return InEvent() &&
                   ContentIntroductions::OpensWith(ContentsOpenType::eventpackage_boost_fishmarket, bought, false);
        },
    .introduce = [] { OfferEventBoost("eventpackage_boost_fishmarket"); });

REGISTER_CONTENT_INTRODUCTION(
    "starter_package_additional_appear",
    .due =
        [](int bought) {
            // The define has to be above 0, and it is 0 when absent, so this extra showing is off
            // by default. Unlike the event entries it doesn't test `InEvent`, and it passes true
            // to `OpensWith` where they pass false.
            return Morvasta::Define::ValueOr("starter_package_extra_popup_switch", 0) > 0 &&
                   ContentIntroductions::OpensWith(ContentsOpenType::starter_package_additional_appear, bought, true);
        },
    .introduce =
        [] {
            constexpr int kCloset = Morvasta::InAppPurchaseManager::Starter3_PackageIdx;
            // A player who already owns the closet gets no page. Otherwise the page is requested
            // at once, without the wait for the upgrades to close that the event offers have.
            if (GameRoot::ShopSystem().IsPurchasePackagesContains(kCloset)) return;
            ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::start_exp_end2, kCloset, {}, true,
                                            PagePackage::Place::hud);
        });

}  // namespace
