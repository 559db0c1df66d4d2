#pragma once

#include "core/Signal.h"

namespace Vantreole {

/// The studio framework's store wrapper. The game buys through `Morvasta::InAppPurchaseManager` and never starts it;
/// what remains is its connection event, raised with true as a store request starts and with false as its answer
/// comes, which the framework's network progress mark follows.
class IAPManager {
public:
    static Signal<bool>& OnConnect();
};

}  // namespace Vantreole
