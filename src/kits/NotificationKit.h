#pragma once

#include <optional>
#include <string>

#include "core/DateTime.h"

/// Reminders that the device shows while the game is away, at moments set before it went.
class NotificationKit {
public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int importance = 3;
    };
    struct Notice {
        /// The caller's name for it; several may share one.
        int id = 0;
        /// On the device's clock, in UTC.
        DateTime due;
        std::string title;
        std::string text;
        std::string data;
    };

    virtual ~NotificationKit() = default;

    /// Registers the channel, and asks for the permission when the device has not given it.
    virtual void Init(const Channel& channel) = 0;
    virtual void Schedule(Notice notice) = 0;
    /// Drops what is scheduled and takes down what is shown.
    virtual void CancelAll() = 0;

    // For the app while the game is away
    /// Shows what has come due.
    virtual void DeliverDue() = 0;
    /// The moment of the next notice, if there is one.
    virtual std::optional<DateTime> NextDue() const = 0;
    /// The game ends: nothing that is scheduled will be shown.
    virtual void DropScheduled() = 0;
};
