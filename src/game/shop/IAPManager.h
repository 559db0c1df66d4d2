#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "game/frame/SingletonGameObject.h"
#include "kits/StoreKit.h"

namespace Vantreole {

/// One product to register with the store.
struct ProductData {
    std::string PID;
    StoreKit::ProductType TYPE = StoreKit::ProductType::Consumable;
};

/// One completed purchase.
struct IAPData {
    /// Milliseconds since 1970-01-01 UTC.
    std::int64_t DT = 0;
    std::string TRANSACTION_ID;
};

/// The studio framework's store wrapper: it starts the store with a list of products, starts purchases, raises its
/// events for the outcome and keeps a history of completed purchases per product for purchase limits. The game buys
/// through `Morvasta::InAppPurchaseManager` and never starts it (two listeners would confirm each purchase twice); the
/// framework's network progress mark follows its connection event.
class IAPManager : public SingletonGameObject<IAPManager> {
public:
    /// The store's purchase record, as the store gave it, and the step that confirms the purchase.
    struct Completion {
        std::string productId;
        std::string transactionId;
        std::int64_t purchaseTime = 0;
        std::string receipt;
        std::string signature;
        std::function<void()> confirm;
    };

    /// True as a store request starts, false as the store's answer comes.
    static Signal<bool>& OnConnect();
    /// Whether the store failed to start, and why.
    static Signal<bool, StoreKit::FailureReason>& OnPurchaseReady();
    static Signal<const Completion&>& OnPurchaseComplete();
    static Signal<StoreKit::FailureReason>& OnPurchaseFailure();
    static Signal<bool, const std::string&, const std::string&>& OnRestore();

    /// Registers every product as consumable and starts the store (`store` by default the app's), unless nobody
    /// follows `OnPurchaseReady` or the list is empty.
    using VtObject::Initialization;
    void Initialization(const std::vector<ProductData>& list, bool execConnectUI, StoreKit* store = nullptr);
    bool IsInitialize() const { return isInitialize; }
    /// False without a started store or when it has no such product.
    bool Purchase(const std::string& pid);
    void RestoreTransactions(std::function<void(bool)> callback);

    /// A purchase whose transaction id is already in the product's history is not added again.
    void AddReceipt(const std::string& pid, const std::vector<IAPData>& list);
    void AddReceipt(const std::string& pid, const IAPData& data);
    void AddReceipt(const std::string& pid, const std::string& transactionId, std::int64_t dt);
    bool HasReceipt(const std::string& pid, const std::string& transactionId) const;
    /// With no limits or no history, true; else the count so far (or, with only the daily limit, that of
    /// `currentTime`'s UTC day) below the limit.
    bool IsValidProduct(const std::string& pid, int maxPurchase, int dailyMaxPurchase, std::int64_t currentTime) const;
    int GetPurchasedCount(const std::string& pid) const;
    int GetDailyPurchaseCount(const std::string& pid, std::int64_t currentTime) const;

    std::optional<StoreKit::Product> GetProductData(const std::string& pid) const;
    /// The store's title, description, price text and currency of the product.
    std::optional<StoreKit::Product> GetMetaData(const std::string& pid) const;
    double GetLocalizedPrice(const std::string& pid) const;
    std::string GetLocalizedPriceString(const std::string& pid) const;
    static constexpr const char* kNoPrice = "-";

    void Clear() { m_DicOfReceipt.clear(); }
    void DisposeObject() override;

    /// The store's answers.
    void OnInitialized();
    void OnInitializeFailed(StoreKit::FailureReason reason);
    void ProcessPurchase(const StoreKit::Delivery& delivery);
    void OnPurchaseFailed(const StoreKit::Failure& failure);

private:
    bool IsRegistered(const std::string& pid) const;

    std::vector<ProductData> m_Products;
    StoreKit* m_Controller = nullptr;
    std::shared_ptr<StoreKit> ownedStore;
    bool isInitialize = false;
    std::map<std::string, std::vector<IAPData>> m_DicOfReceipt;
    /// The store's answers come to this wrapper only while it lives.
    Scope storeHooks;
};

}  // namespace Vantreole
