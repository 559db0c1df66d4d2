#pragma once

#include <optional>
#include <string>

#include "core/Lifetime.h"

/// The store's own "rate this game" sheet.
class ReviewKit {
public:
    /// Permission to show the sheet once.
    struct Info {
        std::string ticket;
    };

    virtual ~ReviewKit() = default;

    virtual void RequestReviewFlow(Callback<std::optional<Info>> done) = 0;
    virtual void LaunchReviewFlow(Info info, Callback<bool> done) = 0;
};
