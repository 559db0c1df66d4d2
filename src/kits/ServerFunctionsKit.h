#pragma once

#include <string>

#include "core/Lifetime.h"

struct FunctionRequest {
    std::string name;
    /// JSON text.
    std::string body;
    /// Sent as the bearer token, unless empty.
    std::string idToken;
    float timeoutSeconds = 20;
};

struct FunctionReply {
    /// The HTTP status; 0 when no answer came in time.
    int status = 0;
    std::string body;

    bool Succeeded() const { return status >= 200 && status < 300; }
};

/// Calls the game's server functions by name.
class ServerFunctionsKit {
public:
    virtual ~ServerFunctionsKit() = default;

    virtual void Call(FunctionRequest request, Callback<FunctionReply> done) = 0;
};
