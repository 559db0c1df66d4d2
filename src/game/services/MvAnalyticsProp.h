#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/services/Analytics.h"
#include "game/services/LogCostCashType.h"

enum class IngameEventType { None };

/// A granted purchase, as the analytics back ends want it.
struct PurchaseLog {
    std::string currencyCode;
    std::string productId;
    std::string price;
    std::string orderId;
    std::string specialSaleIdx;
};

/// One receiver of analytics events. Nothing that goes wrong in it reaches the feature that logged.
class IAnalytics {
public:
    virtual void Event(IngameEventType eventType, const std::string& eventName, const MvParameters& args) = 0;
    virtual void InAppPurchaseEvent(const PurchaseLog& purchase) = 0;

protected:
    ~IAnalytics() = default;
};

/// Sends events to the cloud back end's analytics.
class MvFirebaseProp final : public IAnalytics {
public:
    void Event(IngameEventType eventType, const std::string& eventName, const MvParameters& args) override;
    /// Purchases reach this back end through the shop's own events.
    void InAppPurchaseEvent(const PurchaseLog&) override {}
};

/// Sends events to the attribution kit, holding them back until the kit has answered.
class MvAppsflyerProp final : public IAnalytics {
public:
    using TextMap = std::vector<std::pair<std::string, std::string>>;

    void Event(IngameEventType eventType, const std::string& eventName, const MvParameters& args) override;
    /// Never held back.
    void InAppPurchaseEvent(const PurchaseLog& purchase) override;
    void EventWithParameter(const std::string& eventName, const TextMap& parameters);
    void AppsflyerReadyLogComplete();

private:
    struct AppsFlyerLogReady {
        std::string eventName;
        TextMap parameters;
    };

    std::vector<AppsFlyerLogReady> list_LogReady;
};

/// Fans every analytics event out to the back ends. Most features only need the two calls of Analytics.h.
class MvAnalyticsProp {
public:
    enum class Analytics { Remote, Attribution };
    using LogCostCashType = ::LogCostCashType;

    void AllEvent(IngameEventType eventType, const std::string& eventName, const MvParameters& args = {});
    void TargetEvent(Analytics analytics, IngameEventType eventType, const std::string& eventName,
                     const MvParameters& args = {});
    void InAppPurchaseEvent(const PurchaseLog& purchase);
    void AppsflyerSendReadyLog() { attribution.AppsflyerReadyLogComplete(); }

    /// "stage" of the current mode, and "main_stage".
    static MvParameters GetBaseParam();
    /// Adds the design, grade and level of each costume that is worn.
    static void AddCostumeParam(MvParameters& list);

private:
    MvFirebaseProp remote;
    MvAppsflyerProp attribution;
    IAnalytics* const analyticsList[2] = {&remote, &attribution};
};
