#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Lifetime.h"
#include "core/Signal.h"

/// The platform's store. It sells the products of its catalogue and delivers each purchase as a transaction that
/// stays pending until the game confirms it, so that goods survive a crash between the payment and the grant.
class StoreKit {
public:
    enum class ProductType { Consumable, NonConsumable, Subscription };
    enum class FailureReason { UserCancelled, PaymentDeclined, ProductUnavailable, DuplicateTransaction, Unknown };

    struct Product {
        std::string id;
        ProductType type = ProductType::Consumable;
        std::string localizedPriceString;
        std::string localizedTitle;
        std::string localizedDescription;
        std::string isoCurrencyCode;
        /// In the currency's units.
        double localizedPrice = 0;
        bool availableToPurchase = true;
        /// The store holds a purchase of it: a non-consumable that is owned, or a purchase not yet confirmed.
        bool hasReceipt = false;
        std::string transactionID;
    };
    struct Delivery {
        Product product;
        std::string transactionID;
    };
    struct Failure {
        std::string productId;
        FailureReason reason = FailureReason::Unknown;
        std::string message;
    };

    virtual ~StoreKit() = default;

    /// `done` learns whether the store can sell. Purchases left pending by an earlier run are delivered again
    /// afterwards.
    virtual void Initialize(Callback<bool> done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::optional<Product> GetProduct(const std::string& id) const = 0;
    virtual std::vector<Product> Products() const = 0;
    /// Answers with `delivered` or `failed`.
    virtual void Purchase(const std::string& id) = 0;
    /// Ends a delivered transaction; a consumable can then be bought again.
    virtual void Confirm(const std::string& transactionID) = 0;
    /// Delivers nothing: afterwards, the owned non-consumables show their receipts. `done` learns whether it worked.
    virtual void Restore(Callback<bool> done) = 0;
    /// "Android", "IPhonePlayer" or another platform's name.
    virtual std::string PlatformName() const = 0;

    Signal<const Delivery&> delivered;
    Signal<const Failure&> failed;
};
