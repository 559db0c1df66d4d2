#pragma once

#include <string>

#include "core/Signal.h"

/// The offerwall: advertisers' offers that pay the player in a currency the offerwall keeps for him on its own side.
/// The game asks for that balance, turns it into its own currency and spends it there. Every answer is raised as an
/// event on the main thread, on a later frame.
class OfferwallKit {
public:
    enum class Happening {
        Connected,
        ConnectFailed,
        /// A content request answered; `available` tells whether there is content to show.
        RequestSucceeded,
        RequestFailed,
        ContentShown,
        ContentDismissed,
        /// `amount` is the balance.
        BalanceAnswered,
        BalanceFailed,
        /// `amount` is what was spent.
        SpendAnswered,
        SpendFailed,
        /// An offer paid `amount` while the offerwall was up.
        Earned,
    };
    struct Event {
        Happening happening;
        std::string placement;
        std::string currency;
        int amount = 0;
        bool available = false;
        std::string error;
    };

    virtual ~OfferwallKit() = default;

    virtual void Connect(const std::string& sdkKey, bool logging) = 0;
    virtual bool IsConnected() const = 0;
    virtual void RequestContent(const std::string& placement) = 0;
    /// Shows the content of a placement whose request found some, over everything.
    virtual void ShowContent(const std::string& placement) = 0;
    virtual void GetCurrencyBalance() = 0;
    virtual void SpendCurrency(int amount) = 0;
    /// The offerwall's own notice that an offer paid.
    virtual void ShowEarnedCurrencyAlert(int amount) = 0;

    Signal<const Event&> events;
};
