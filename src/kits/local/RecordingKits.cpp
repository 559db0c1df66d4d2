// The kits whose whole work here is a line in the journal.

#include "core/Log.h"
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

class LocalAttribution final : public AttributionKit, public Tracked {
public:
    void Init(const Options& options) override { debugLog = options.debugLog; }
    void SetCustomerUserId(const std::string& userId) override { SendEvent("customer", {{"user_id", userId}}); }
    void SetCurrencyCode(const std::string& code) override { SendEvent("currency", {{"code", code}}); }

    void Start() override {
        const auto answer = [this](bool allowed) {
            requestResponse(allowed ? kOk : kUnavailable);
            if (!allowed) Timers::AfterUnscaled(kRetrySeconds, {this, &LocalAttribution::Start});
        };
        Faults::Answer(kService, {this, answer});
    }

    void SendEvent(const std::string& name, const Parameters& parameters) override {
        if (debugLog) Log::Info("Attribution event " + name);
        Json values = Json::Object();
        for (const auto& [key, value] : parameters) values.Set(key, value);
        Journal::Record(kService.name, name, std::move(values));
    }

private:
    static constexpr Faults::Service kService{"attribution"};
    static constexpr int kOk = 200;
    static constexpr int kUnavailable = 503;
    static constexpr double kRetrySeconds = 30;

    bool debugLog = false;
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
