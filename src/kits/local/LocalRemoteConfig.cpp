#include "core/Files.h"
#include "core/Json.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/scene/Timers.h"
#include "kits/RemoteConfigKit.h"
#include "kits/local/Faults.h"
#include "kits/local/Makers.h"

namespace {

const Setting<std::string> kFile{"cloud.remote-config", "remote-config.json",
                                 "A JSON object of remote values, from the data folder; it may be missing"};

constexpr Faults::Service kService{"remote-config"};

class LocalRemoteConfig final : public RemoteConfigKit, public Tracked {
public:
    void SetDefaults(Values values) override { defaults = std::move(values); }

    void Fetch(Callback<bool> done) override {
        Faults::Answer(kService, {this, [this, done](bool allowed) { done(allowed && ReadFile()); }});
    }

    void Activate(Callback<Values> done) override {
        // The fetched values come last, so that no default undoes what a fetched list has set.
        Values values = defaults;
        std::erase_if(values, [this](const auto& entry) { return fetched.Has(entry.first); });
        for (const auto& [key, value] : fetched.Members()) {
            values.emplace_back(key, value.IsString() ? value.AsString() : value.Dump());
        }
        Timers::NextFrame({this, [done, values] { done(values); }});
    }

private:
    bool ReadFile() {
        const Files::Path file = Engine::Get().DataDir() / kFile.Get();
        std::optional<Json> values = Json::Parse(Files::Read(file).value_or("{}"));
        if (!values || !values->IsObject()) {
            Log::Warning(file.string() + " is not a JSON object");
            return false;
        }
        fetched = std::move(*values);
        return true;
    }

    Values defaults;
    Json fetched;
};

}  // namespace

std::shared_ptr<RemoteConfigKit> LocalKits::MakeRemoteConfig() {
    return std::make_shared<LocalRemoteConfig>();
}
