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

    /// Carries the HTTP status of the service's answer.
    Signal<int> requestResponse;
};
