#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Signal.h"

/// Ties installs and purchases to the campaign or the invite link that led to them.
class AttributionKit {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    struct Options {
        std::string developerKey;
        std::string appId;
        std::string inviteTemplateId;
        bool debugLog = false;
    };

    virtual ~AttributionKit() = default;

    virtual void Init(const Options& options) = 0;
    virtual void SetCustomerUserId(const std::string& userId) = 0;
    /// Reports the session to the service, which answers through `requestResponse`.
    virtual void Start() = 0;

    virtual void SetCurrencyCode(const std::string& currencyCode) = 0;
    virtual void SendEvent(const std::string& name, const Parameters& parameters) = 0;

    /// The revenue of one paid ad impression, for the service's ad-revenue report.
    struct AdRevenue {
        /// The network that showed the ad.
        std::string monetizationNetwork;
        /// The kit that chose the network.
        std::string mediationNetwork;
        std::string currency;
        double revenue = 0;
        Parameters parameters;
    };
    virtual void LogAdRevenue(const AdRevenue& record) = 0;

    /// The service's id of this device, which invite links carry.
    virtual std::string GetAppsFlyerId() = 0;

    /// A link that opened the game, or that led to its install.
    struct DeepLink {
        bool found = false;
        /// After a fresh install.
        bool deferred = false;
        /// The link's "deep_link_value".
        std::string value;
    };

    /// What the service answers when asked to make an invite link, or a link to the store.
    class InviteLinkListener {
    public:
        virtual void onInviteLinkGenerated(const std::string& link) = 0;
        virtual void onInviteLinkGeneratedFailure(const std::string& error) = 0;
        virtual void onOpenStoreLinkGenerated(const std::string& link) = 0;

    protected:
        ~InviteLinkListener() = default;
    };

    /// Carries the HTTP status of the service's answer.
    Signal<int> requestResponse;
    /// Raised once the kit has started, for the link that it found.
    Signal<const DeepLink&> deepLink;
};
