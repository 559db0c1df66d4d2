/*
 * Runs web requests on threads of their own and hands the answers back to whoever calls
 * `DeliverResponses`. `Send` puts an exchange in the app's list, its worker fills in the response
 * and then sets `done`, and `DeliverResponses` takes the done ones out of the list and runs their
 * callbacks.
 */
#include "engine/net/Http.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "core/AppScope.h"
#include "core/Log.h"
#include "engine/Settings.h"
#include "engine/net/HttpTransfer.h"

namespace {

const Setting<std::string> kTrustedCertificates{
    "net.trusted-certificates", "",
    "A file of the certificates to trust in place of the system's, for a private endpoint (a path)",
    TextRule{[](std::string_view path) { return path.empty() || std::filesystem::is_regular_file(path); },
             "the path of a file that is there, or nothing"}};

}  // namespace

struct Http::Exchange {
    Callback<const HttpResponse&> onDone;
    HttpResponse response;
    // Set after `response` is complete; until then the response belongs to the worker and must not
    // be read.
    std::atomic<bool> done = false;
    std::jthread worker;  // last, so that it has ended before what it writes to is destroyed
};

Http::Http() = default;

Http::~Http() {
    // All are told to stop before the first is joined, so that the waits overlap instead of adding
    // up.
    for (const auto& exchange : exchanges) exchange->worker.request_stop();
}

void Http::Send(HttpRequest request, Callback<const HttpResponse&> onDone) {
    // Held by pointer, so the worker's reference stays good while the vector grows.
    Exchange& exchange = *PerApp<Http>().exchanges.emplace_back(std::make_unique<Exchange>());
    exchange.onDone = std::move(onDone);
    if (!request.MaySendSecret()) {
        // Nothing is sent: the token or the id would travel in the clear.
        Log::Warning("Not sent: the setting \"" + request.secretOf +
                     "\" must be an https address, or an http one on this machine");
        exchange.response.error = "An address in the clear for a request that carries a secret";
        // Answered by `DeliverResponses` like a failed request: `result` is still
        // `ConnectionError`, and no thread is started.
        exchange.done = true;
        return;
    }
    if (request.trustedCertificates.empty()) request.trustedCertificates = kTrustedCertificates.Get();
    exchange.worker = std::jthread([&exchange, request = std::move(request)](std::stop_token stop) {
        exchange.response = Transfer(request, std::move(stop));
        exchange.done = true;
    });
}

bool Http::IsBusy() {
    return !PerApp<Http>().exchanges.empty();
}

void Http::DeliverResponses() {
    auto& exchanges = PerApp<Http>().exchanges;
    std::vector<std::unique_ptr<Exchange>> finished;
    for (auto& exchange : exchanges) {
        if (exchange->done) finished.push_back(std::move(exchange));
    }
    std::erase(exchanges, nullptr);
    // Run from the list moved out above, because a callback may call `Send` and grow `exchanges`.
    for (const auto& exchange : finished) exchange->onDone(exchange->response);
}
