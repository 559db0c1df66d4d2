#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Lifetime.h"
#include "kits/StoreKit.h"

namespace Morvasta {

/// The game's one link to the store: prices for the screens, one purchase at a time with exactly one result, the
/// goods that owning a product means, and the restore of those. A delivery is confirmed to the store only after the
/// save holds both its goods and its transaction, so a crash can neither lose nor double a purchase.
class InAppPurchaseManager : public Tracked {
public:
    enum class Result { Failed, Success };

    static constexpr const char* NoAds_productID = "vriskorn_package_12_noads";
    static constexpr const char* NoAds_BF_productID = "vriskorn_package_12_noads_bf";
    static constexpr const char* NoAds_Discount_productID = "vriskorn_package_12_noads_discount";
    static constexpr const char* MultiRevenue_productID = "vriskorn_permanent_revenuex2";
    static constexpr const char* MultiRevenue_BF_productID = "vriskorn_permanent_revenuex2_blackfriday";
    static constexpr const char* ChapterPass_productID = "vriskorn_chapter_pass";
    static constexpr const char* AutoTreat_ProductID = "vriskorn_auto_candy";
    static constexpr const char* EventContinuity = "vriskorn_event_continue";
    static constexpr const char* NoAdsLite_productID = "vriskorn_package_12_noads_lite";
    static constexpr const char* NoAds_Lite_Upgrade_productID = "vriskorn_package_12_noads_upgrade";

    static constexpr int Starter_PackageIdx = 1;
    static constexpr int Closet_PackageIdx = 2;
    static constexpr int Daily_PackageIdx = 3;
    static constexpr int NoAds_PackageIdx = 12;
    static constexpr int Soft_PackageIdx = 13;
    static constexpr int Starter2_PackageIdx = 23;
    static constexpr int NoAds_PackageIdx_2 = 26;
    static constexpr int Boost_PackageIdx = 29;
    static constexpr int Starter3_PackageIdx = 31;
    static constexpr int World_StarterPackage = 32;
    static constexpr int World_PetLimitPackage_1 = 33;
    static constexpr int World_PetLimitPackage_2 = 34;
    static constexpr int World_PetUpgradePackage_1 = 35;
    static constexpr int World_PetUpgradePackage_2 = 36;
    static constexpr int World_PiratePackage = 37;
    static constexpr int World_WitchPackage = 38;
    static constexpr int NoAds_Discount_PackageIdx = 39;
    static constexpr int Customer_ChancePackage = 55;
    static constexpr int NoAds_Lite_Upgrade_PackageIdx = 56;
    static constexpr int MiniGame_Merge_Energy1 = 57;
    static constexpr int MiniGame_Merge_Energy2 = 58;
    static constexpr int MiniGame_Merge_Energy3 = 59;

    // The store
    void Init();
    bool IsInitialized() const;
    /// The store's platform, or empty before it is up.
    std::string PlatformName() const;
    /// Null until the store is up, and for a product that it does not sell.
    std::optional<StoreKit::Product> GetProduct(const std::string& productID) const;

    // Buying
    /// `onCompeleteAction` gets one result. A second purchase before the first's result replaces it.
    void BuyProductID(const std::string& productId, int tableIdx, int isSpecialSaleIdx,
                      Callback<Result> onCompeleteAction);
    void RestorePurchase(Callback<Result> onCompeleteAction);
    /// How many bought goods the last restore that succeeded found; none is a success with nothing to give back.
    int RestoredCount() const { return restoredCount; }

    // What owning a product grants (Granting.cpp). None of these saves.
    static bool IsFixedNonConsumable(const std::string& productId);
    static bool IsChapterPassProductId(const std::string& productId);
    static void AddBuyInappId(const std::string& productId);
    static void AddPurchasePackage(int packageIdx);
    static void GrantNonConsumableProduct(const std::string& productId);
    static bool IsAlreadyOwnedPurchaseFailure(StoreKit::FailureReason reason, const std::string& message);
    /// Records one chapter pass as bought.
    static void GrantChapterPassProduct(const std::string& productId);
    /// Records every chapter pass that the store holds a receipt of.
    void ApplyChapterPassesFromStoreReceipts();
    /// A chapter pass that the store calls a duplicate is owned: it is applied, and the purchase succeeds.
    bool TryHandleDuplicateChapterPass(const std::string& productId, StoreKit::FailureReason reason);
    /// Turns the automatic treats on when the store holds a receipt of them; saves. Whether it did.
    bool GrantAutoTreatFromStoreIfOwned();

    bool recoveryNoads = false;
    bool recoveryRevenue = false;
    bool recoveryChapter = false;
    bool recoveryAutoTreat = false;
    int restoredCount = 0;
    bool recoveryNoadsLite = false;
    bool recoveryNoadsLiteUpgrade = false;

private:
    void ProcessPurchase(const StoreKit::Delivery& delivery);
    void OnPurchaseFailed(const StoreKit::Failure& failure);
    /// Deliveries that came before the save was there wait for it.
    void ProcessHeldPurchases();
    void InvokePurchaseResult(Result result);
    void LogPurchase(const StoreKit::Product& product, const std::string& transactionID);
    bool Granted(const std::string& transactionID) const;
    void MarkGranted(const std::string& transactionID);
    void ClearRecoveryState();

    Callback<Result> onCompeleteAction;
    /// The product that the waiting purchase is for.
    std::string buyingProduct;
    bool checkNonConsumable = false;
    int tableIdx = 0;
    int isSpecialSaleIdx = 0;
    /// Delivered consumables that nobody waited for: the next purchase of the same product takes one, at no charge.
    std::vector<StoreKit::Delivery> unclaimed;
    std::vector<StoreKit::Delivery> held;
    /// The restore that waits for the store's answer; an earlier one's late answer is dropped.
    int restoreAttempt = 0;
    Callback<Result> restoreCallback;
};

}  // namespace Morvasta
