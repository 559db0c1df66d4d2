#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Lifetime.h"

/// Values that the operators can change without a new build.
class RemoteConfigKit {
public:
    /// Keys with their values as text.
    using Values = std::vector<std::pair<std::string, std::string>>;

    virtual ~RemoteConfigKit() = default;

    virtual void SetDefaults(Values defaults) = 0;
    virtual void Fetch(Callback<bool> done) = 0;
    /// Gives the defaults with the last fetched values laid over them.
    virtual void Activate(Callback<Values> done) = 0;
};
