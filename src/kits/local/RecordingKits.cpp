// The kits whose whole work here is a line in the journal.

#include "core/Crypto.h"
#include "core/Files.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/scene/Timers.h"
#include "kits/AnalyticsKit.h"
#include "kits/AttributionKit.h"
#include "kits/ReviewKit.h"
#include "kits/SocialKit.h"
#include "kits/local/Faults.h"
#include "kits/local/Journal.h"
#include "kits/local/Makers.h"

namespace {

class LocalAnalytics final : public AnalyticsKit {
public:
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override {
        Json values = Json::Object();
        for (const Parameter& parameter : parameters) {
            values.Set(parameter.key, std::visit([](const auto& value) { return Json(value); }, parameter.value));
        }
        Journal::Record("analytics", name, std::move(values));
    }
};

const Setting<std::string> kDeepLink{"attribution.deep-link", "",
                                     "The invite link that the game was opened by, delivered once the kit has started"};

constexpr int kDeviceIdBytes = 16;

/// The value of a link's "deep_link_value", or the link itself when it has no query.
std::string DeepLinkValue(const std::string& link) {
    const std::string key = "deep_link_value=";
    const std::size_t query = link.find('?');
    if (query == std::string::npos) return link;
    for (std::size_t at = link.find(key, query); at != std::string::npos; at = link.find(key, at + 1)) {
        if (link[at - 1] != '?' && link[at - 1] != '&') continue;
        const std::size_t from = at + key.size();
        return link.substr(from, link.find('&', from) - from);
    }
    return "";
}

class LocalAttribution final : public AttributionKit, public Tracked {
public:
    void Init(const Options& options) override { debugLog = options.debugLog; }
    void SetCustomerUserId(const std::string& userId) override { SendEvent("customer", {{"user_id", userId}}); }
    void SetCurrencyCode(const std::string& code) override { SendEvent("currency", {{"code", code}}); }

    void Start() override {
        const auto answer = [this](bool allowed) {
            requestResponse(allowed ? kOk : kUnavailable);
            if (!allowed) return Timers::AfterUnscaled(kRetrySeconds, {this, &LocalAttribution::Start});
            if (const std::string link = kDeepLink.Get(); !link.empty() && !std::exchange(linkDelivered, true)) {
                deepLink({.found = true, .deferred = false, .value = DeepLinkValue(link)});
            }
        };
        Faults::Answer(kService, {this, answer});
    }

    /// Made once for each data folder, as an install is.
    std::string GetAppsFlyerId() override {
        const Files::Path file = Engine::Get().DataDir() / "account" / "attribution-id";
        if (const std::optional<std::string> kept = Files::Read(file); kept && !kept->empty()) return *kept;
        const std::string id = Crypto::Hex(Crypto::SecureRandomBytes(kDeviceIdBytes));
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        Files::WriteAtomic(file, id);
        return id;
    }

    void SendEvent(const std::string& name, const Parameters& parameters) override {
        if (debugLog) Log::Info("Attribution event " + name);
        Json values = Json::Object();
        for (const auto& [key, value] : parameters) values.Set(key, value);
        Journal::Record(kService.name, name, std::move(values));
    }

    void LogAdRevenue(const AdRevenue& record) override {
        Json values = Json::Object();
        values.Set("monetization_network", record.monetizationNetwork);
        values.Set("mediation_network", record.mediationNetwork);
        values.Set("currency", record.currency);
        values.Set("revenue", record.revenue);
        Json parameters = Json::Object();
        for (const auto& [key, value] : record.parameters) parameters.Set(key, value);
        values.Set("parameters", std::move(parameters));
        Journal::Record(kService.name, "ad_revenue", std::move(values));
    }

private:
    static constexpr Faults::Service kService{"attribution"};
    static constexpr int kOk = 200;
    static constexpr int kUnavailable = 503;
    static constexpr double kRetrySeconds = 30;

    bool debugLog = false;
    bool linkDelivered = false;
};

class LocalSocial final : public SocialKit, public Tracked {
public:
    void Init(Callback<> onInitialized, Callback<bool> /*onGameShown*/) override {
        const auto answer = [this, onInitialized](bool allowed) {
            initialized = allowed;
            onInitialized();
        };
        Faults::Answer(kService, {this, answer});
    }
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override { Journal::Record(kService.name, "activate"); }

private:
    static constexpr Faults::Service kService{"social"};

    bool initialized = false;
};

class LocalReview final : public ReviewKit, public Tracked {
public:
    void RequestReviewFlow(Callback<std::optional<Info>> done) override {
        Faults::Answer(kService,
                       {this, [done](bool allowed) { done(allowed ? std::optional(Info()) : std::nullopt); }});
    }

    void LaunchReviewFlow(Info /*info*/, Callback<bool> done) override {
        const auto answer = [done](bool allowed) {
            if (allowed) Journal::Record(kService.name, "launch");
            done(allowed);
        };
        Faults::Answer(kService, {this, answer});
    }

private:
    static constexpr Faults::Service kService{"review"};
};

}  // namespace

std::shared_ptr<AnalyticsKit> LocalKits::MakeAnalytics() {
    return std::make_shared<LocalAnalytics>();
}

std::shared_ptr<AttributionKit> LocalKits::MakeAttribution() {
    return std::make_shared<LocalAttribution>();
}

std::shared_ptr<SocialKit> LocalKits::MakeSocial() {
    return std::make_shared<LocalSocial>();
}

std::shared_ptr<ReviewKit> LocalKits::MakeReview() {
    return std::make_shared<LocalReview>();
}
