#include <memory>

#include "engine/Settings.h"
#include "engine/net/Http.h"
#include "kits/ServerFunctionsKit.h"
#include "kits/local/LocalCloud.h"
#include "kits/local/Makers.h"

namespace {

const Setting<std::string> kEndpoint{"cloud.functions-url", "",
                                     "Where the server functions are posted; when empty they run inside the game"};

const Setting<std::string> kToken{"cloud.functions-token", "",
                                  "The bearer token that the endpoint wants in place of the player's own, if any"};

constexpr Faults::Service kService{"functions"};

class LocalServerFunctions final : public ServerFunctionsKit, public Tracked {
public:
    explicit LocalServerFunctions(std::shared_ptr<LocalCloud> cloud) : cloud(std::move(cloud)) {}

    void Call(FunctionRequest request, Callback<FunctionReply> done) override {
        if (kEndpoint.Get().empty()) return Serve(request, done);
        const auto send = [this, request, done](bool allowed) {
            if (!allowed) return done({});
            Post(request, done);
        };
        Faults::Answer(kService, {this, send}, request.timeoutSeconds);
    }

private:
    void Serve(const FunctionRequest& request, const Callback<FunctionReply>& done) {
        const auto reply = std::make_shared<FunctionReply>();
        const auto serve = [reply, request](Backend& backend) {
            *reply = backend.Serve(request);
            return true;
        };
        const auto answer = [reply, done](bool served) { done(served ? *reply : FunctionReply()); };
        cloud->Request(kService, serve, {this, answer}, request.timeoutSeconds);
    }

    void Post(const FunctionRequest& request, const Callback<FunctionReply>& done) {
        std::string url = kEndpoint.Get();
        if (!url.ends_with('/')) url += '/';
        const std::string token = request.idToken.empty() || kToken.Get().empty() ? request.idToken : kToken.Get();
        HttpRequest post = HttpRequest::PostJson(url + request.name, request.body, token);
        post.timeoutSeconds = request.timeoutSeconds;
        post.secretOf = kEndpoint.key;
        Http::Send(std::move(post), {this, [done](const HttpResponse& reply) { done({reply.status, reply.body}); }});
    }

    std::shared_ptr<LocalCloud> cloud;
};

}  // namespace

std::shared_ptr<ServerFunctionsKit> LocalKits::MakeServerFunctions(std::shared_ptr<LocalCloud> cloud) {
    return std::make_shared<LocalServerFunctions>(std::move(cloud));
}
