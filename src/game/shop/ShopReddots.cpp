// The red dots of the limited packages and of the dated sale.

#include <algorithm>

#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Category = GameNotificationSystem::NotificationCategory;

constexpr int kSkinReward = static_cast<int>(Config::RewardType::Skin);
constexpr int kStaffSkinSale = 1;

/// A limited package's dot: lit while its offer runs.
template <Category category, int package>
void LimitedPackage(GameNotificationSystem& system) {
    // Both template arguments are fixed at compile time, so each instantiation is a plain function
    // that the rule book can take, with no captured state. The contents gate is asked first; while
    // it is shut, the package look-up is skipped and the dot goes out.
    system.ChangeOnceNotification(category,
                                  ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, false) &&
                                      GameRoot::UserData().LimitPackageData.IsFindLimitPackage(package, true));
}

/// The sale's staff skins: lit while the sale has a skin the player lacks.
void BlackFridaySkin(GameNotificationSystem& system) {
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    // Subscribing comes before the early returns, so a rule that finds no sale now is still run
    // again when the flag flips.
    sale.IsSpecialSale.OnChange(system.RuleScope(Category::IsBlackFridaySkin), [](bool) {
        GameRoot::GameNotification().UpdateNotification(Category::IsBlackFridaySkin);
    });
    // Past this point `curInfo` is known to be set, which the reads below rely on.
    if (!sale.IsSpecialSale.Value() || !sale.curInfo) {
        system.ChangeOnceNotification(Category::IsBlackFridaySkin, false);
        return;
    }
    // This one sale is judged by its skin day alone; the bundle scan below is not reached for it.
    if (sale.curInfo->idx == kStaffSkinSale) {
        system.ChangeOnceNotification(Category::IsBlackFridaySkin, sale.IsStaffSkinDay());
        return;
    }
    const int bundle = sale.curInfo->bundle;
    const auto& skins = GameRoot::UserData().StaffSkinData;
    // Only a package's first element is looked at, and a row whose package is missing counts as
    // nothing to buy. With two skin packages in the bundle and one skin owned, the dot stays lit;
    // with both owned it goes out.
    const bool lacking = std::ranges::any_of(Morvasta::SpecialSaleList::DataList(), [bundle, &skins](const auto& row) {
        if (row.bundle != bundle) return false;
        const auto package = Morvasta::ShopPackage::GetData(row.package_idx);
        return package && package->element_type1 == kSkinReward && !skins.IsSkin(package->element_idx1);
    });
    system.ChangeOnceNotification(Category::IsBlackFridaySkin, lacking);
}

void BlackFridayDaily(GameNotificationSystem& system) {
    system.ChangeOnceNotification(Category::BlackFriday_Daily, GameRoot::UserData().BlackFridayData.IsDailyCheck());
}

/// The sale's gift: lit once every offer is owned, until it is taken.
void SpecialSaleAllBuyGift(GameNotificationSystem& system) {
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    // The record is kept per sale index, so taking one sale's gift leaves the next sale's dot free
    // to light. `curInfo` is tested before its index is read.
    const bool on =
        sale.CheckCurBundleAllBuy() && sale.curInfo &&
        GameRoot::UserData().GetRecordValue(Config::RecordKeys::SpecialSaleAllBuyGift, sale.curInfo->idx) < 1;
    system.ChangeOnceNotification(Category::SpecialSaleAllBuyGift, on);
}

// The rules are added as a side effect of initialising this constant, so `RuleBook::Add` has to
// work during static initialisation. The chain stops at the first `Add` that returns false, and
// the rules after it would then stay unregistered.
const bool kRegistered =
    GameNotificationSystem::RuleBook::Add(Category::FirstEpicPack,
                                          LimitedPackage<Category::FirstEpicPack, ShopSystem::FirstEpicPack>) &&
    GameNotificationSystem::RuleBook::Add(Category::LegendJumpPack,
                                          LimitedPackage<Category::LegendJumpPack, ShopSystem::LegendJumpPack>) &&
    GameNotificationSystem::RuleBook::Add(Category::BlackFriday_1,
                                          LimitedPackage<Category::BlackFriday_1, ShopSystem::BlackFriday_1>) &&
    GameNotificationSystem::RuleBook::Add(Category::BlackFriday_2,
                                          LimitedPackage<Category::BlackFriday_2, ShopSystem::BlackFriday_2>) &&
    GameNotificationSystem::RuleBook::Add(Category::IsBlackFridaySkin, BlackFridaySkin) &&
    GameNotificationSystem::RuleBook::Add(Category::BlackFriday_Daily, BlackFridayDaily) &&
    GameNotificationSystem::RuleBook::Add(Category::SpecialSaleAllBuyGift, SpecialSaleAllBuyGift);

}  // namespace
