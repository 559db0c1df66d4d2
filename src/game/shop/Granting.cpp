/*
 * Applies a bought non-consumable to the game: GrantNonConsumableProduct picks a branch by product
 * id, switches the effect on, and records the purchase in the user data's BuyInappIds and, for
 * some products, in PurchasePackages. Granting the same product again leaves no duplicates in
 * either list. The id tests at the top tell which products are of this kind.
 */
#include <algorithm>
#include <array>

#include "core/Format.h"
#include "core/Text.h"
#include "game/ads/NoAds.h"
#include "game/frame/GameRoot.h"
#include "game/frame/RootObject.h"
#include "game/progression/BoostSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ui/ChapterPass.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace Morvasta {
namespace {

// Bounds only the generated ids, which run from vriskorn_chapter_pass_01 to
// vriskorn_chapter_pass_18; IsChapterPassProductId does not use it.
constexpr int kChapterPasses = 18;

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<std::string>& FixedNonConsumables() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> list = {InAppPurchaseManager::NoAds_productID,
                                         InAppPurchaseManager::NoAds_BF_productID,
                                         InAppPurchaseManager::NoAds_Discount_productID,
                                         InAppPurchaseManager::NoAdsLite_productID,
                                         InAppPurchaseManager::NoAds_Lite_Upgrade_productID,
                                         InAppPurchaseManager::MultiRevenue_productID,
                                         InAppPurchaseManager::MultiRevenue_BF_productID};
        for (int pass = 1; pass <= kChapterPasses; ++pass) list.push_back(Format("vriskorn_chapter_pass_{0:D2}", pass));
        return list;
    }();
    return ids;
}

bool Owns(std::string_view productId) {
    const ReactiveList<std::string>& bought = GameRoot::UserData().BuyInappIds;
    return std::ranges::find(bought.Items(), productId) != bought.Items().end();
}

}  // namespace

bool InAppPurchaseManager::IsFixedNonConsumable(const std::string& productId) {
    return std::ranges::find(FixedNonConsumables(), productId) != FixedNonConsumables().end();
}

// Matches any id that contains the common part, so it does not depend on the pass's number.
bool InAppPurchaseManager::IsChapterPassProductId(const std::string& productId) {
    return !productId.empty() && Text::Contains(productId, ChapterPass_productID);
}

void InAppPurchaseManager::AddBuyInappId(const std::string& productId) {
    if (!Owns(productId)) GameRoot::UserData().BuyInappIds.Add(productId);
}

void InAppPurchaseManager::AddPurchasePackage(int packageIdx) {
    ReactiveList<int>& packages = GameRoot::UserData().ShopData.PurchasePackages;
    const auto& items = packages.Items();
    // An index already present moves to the end: adding 5 to 3, 5, 8 gives 3, 8, 5. The last entry
    // is therefore the latest purchase.
    if (const auto found = std::ranges::find(items, packageIdx); found != items.end()) {
        packages.RemoveAt(static_cast<int>(found - items.begin()));
    }
    packages.Add(packageIdx);
}

// Does nothing before the root object exists, or for an id that matches no branch.
void InAppPurchaseManager::GrantNonConsumableProduct(const std::string& productId) {
    if (!RootObject::GetInstance() || productId.empty()) return;
    if (productId == NoAds_productID || productId == NoAds_BF_productID || productId == NoAds_Discount_productID) {
        ProjectUtility::SetNoAds();
        // Variants also record the base id, so code that asks only for the base product finds it
        // owned; the variant's own id is added next to it.
        AddBuyInappId(NoAds_productID);
        if (productId != NoAds_productID) AddBuyInappId(productId);
        AddPurchasePackage(NoAds_PackageIdx);
    } else if (productId == MultiRevenue_productID || productId == MultiRevenue_BF_productID) {
        AddBuyInappId(MultiRevenue_productID);
        if (productId != MultiRevenue_productID) AddBuyInappId(productId);
        // The boosts are updated after the ids are recorded, so that they can take the new
        // purchase into account.
        GameRoot::BoostSystem().UpdateMultiRevenue();
        GameRoot::BoostSystem().UpdateBoostValue();
    } else if (IsChapterPassProductId(productId)) {
        AddBuyInappId(productId);
        // The pass is recorded first because the red dot's rule reads BuyInappIds. The page is
        // told only if it is on screen.
        GameRoot::GameNotification().UpdateNotification(NotificationCategory::ChapterPass);
        if (auto* page = GameRoot::UISystem().GetShownUI<PageChapterPassStage>()) page->ApplyPurchasedState(true);
    } else if (productId == NoAdsLite_productID) {
        ProjectUtility::SetNoAdsLite(false);
        AddBuyInappId(productId);
    } else if (productId == NoAds_Lite_Upgrade_productID) {
        ProjectUtility::SetNoAds();
        // The upgrade switches on the full no-ads effect but is recorded under its own id and
        // package, not under NoAds_productID.
        AddBuyInappId(productId);
        AddPurchasePackage(NoAds_Lite_Upgrade_PackageIdx);
    }
}

}  // namespace Morvasta
