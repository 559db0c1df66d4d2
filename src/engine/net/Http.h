#pragma once

#include <memory>
#include <vector>

#include "core/Lifetime.h"
#include "engine/net/HttpMessage.h"

/// Web requests. Each runs on a thread of its own, and certificates are always checked.
class Http {
public:
    Http();
    /// Abandons the requests still under way.
    ~Http();

    /// Answers on the main thread in a later frame. When the callback's owner has gone by then, the request has still
    /// been made.
    static void Send(HttpRequest request, Callback<const HttpResponse&> onDone);
    static bool IsBusy();

    /// The engine's frame step.
    static void DeliverResponses();

private:
    struct Exchange;
    std::vector<std::unique_ptr<Exchange>> exchanges;
};
