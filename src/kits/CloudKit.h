#pragma once

#include <string>

#include "core/Lifetime.h"
#include "core/Signal.h"

/// The cloud back end as a whole: whether it can be used, and the messages that it pushes.
class CloudKit {
public:
    enum class Status { Available, Unavailable, Faulted };

    virtual ~CloudKit() = default;

    /// Checks what the back end needs on this device. It asks nothing of the network.
    virtual void CheckDependencies(Callback<Status> done) = 0;

    Signal<std::string> pushTokenReceived;
    Signal<std::string> pushMessageReceived;
    /// The back end's store on this device was damaged, emptied, removed or replaced, and a new one begun: the
    /// accounts, copies and mails of the old one are gone from the game's reach.
    Signal<> storeLost;
};
