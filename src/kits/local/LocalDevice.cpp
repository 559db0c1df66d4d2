/*
 * Answers questions about the device from settings, the environment's locale and `uname`, so that
 * a desktop can pass for a phone. Nothing is cached: a changed setting or variable shows at the
 * next call. Of the actions, vibrating leaves just a journal entry, opening an address also
 * reaches the desktop, and sharing waits for the answer that `Faults` gives.
 */
#include <sys/utsname.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/platform/Desktop.h"
#include "kits/DeviceKit.h"
#include "kits/local/Faults.h"
#include "kits/local/Journal.h"
#include "kits/local/Makers.h"

namespace {

const Setting<std::string> kLocale{"device.locale", "", "A locale such as ko_KR; when empty, the environment's"};
const Setting<std::string> kPlatform{"device.platform", "Linux", "Android and IPhonePlayer take those phones' paths"};
const Setting<int> kMemory{
    "device.memory-megabytes", 8192, "The memory that the device reports", {.least = 1, .most = 1 << 24}};
const Setting<int> kSdkLevel{
    "device.sdk-level", 34, "The system level that the device reports", {.least = 1, .most = 1000}};

constexpr std::string_view kJournalName = "device";
constexpr Faults::Service kShare{.name = "share", .needsNetwork = false};

struct Locale {
    std::string language;
    std::string country;
};

/// From a name such as "zh_TW.UTF-8".
Locale CurrentLocale() {
    // The setting wins, then the first variable that isn't empty, in the order listed; a variable
    // that is set but empty is passed over like a missing one.
    std::string name = kLocale.Get();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && name.empty()) name = value;
    }
    // Encoding and modifier are cut off first: "zh_TW.UTF-8" gives "zh" and "TW". The country is
    // the last part, so "zh-Hant-TW" gives "TW" too, and a bare "ko" has none.
    const auto parts = Text::Split(Text::Replace(name.substr(0, name.find_first_of(".@")), "-", "_"), '_');
    if (parts[0].empty() || parts[0] == "C" || parts[0] == "POSIX") return {"en", "US"};
    return {Text::ToLower(parts[0]), parts.size() > 1 ? Text::ToUpper(parts.back()) : ""};
}

// The struct starts zeroed because the result of `uname` isn't looked at: should it fail, the
// names read as empty strings.
utsname SystemNames() {
    utsname names{};
    uname(&names);
    return names;
}

class LocalDevice final : public DeviceKit, public Tracked {
public:
    std::string nativeGetLanguage() const override {
        const auto [language, country] = CurrentLocale();
        if (language != "zh") return language;
        // A bare "zh", which has no country, takes the second answer.
        return country == "TW" || country == "HK" || country == "MO" ? "zh-TW" : "zh-Cn";
    }
    std::string nativeGetCountry() const override { return CurrentLocale().country; }
    std::string PlatformName() const override { return kPlatform.Get(); }
    std::string Model() const override { return SystemNames().machine; }
    std::string OperatingSystem() const override {
        const utsname names = SystemNames();
        return std::string(names.sysname) + " " + names.release;
    }
    int SdkLevel() const override { return kSdkLevel.Get(); }
    int MemoryMegabytes() const override { return kMemory.Get(); }
    bool IsNetworkReachable() const override { return !Faults::IsOffline(); }

    void vibrate(int strength) override {
        Journal::Record(kJournalName, "vibrate", Json::Object({{"strength", strength}}));
    }

    void OpenUrl(const std::string& url) override {
        Journal::Record(kJournalName, "open", Json::Object({{"url", url}}));
        Desktop::OpenUrl(url);
    }

    void Share(ShareContent content, Callback<bool> done) override {
        const Json values = Json::Object({{"title", content.title}, {"text", content.text}, {"link", content.link}});
        // A share that is turned down leaves no journal entry, but `done` hears of it either way.
        const auto answer = [values, done](bool shared) {
            if (shared) Journal::Record(kJournalName, "share", values);
            done(shared);
        };
        Faults::Answer(kShare, {this, answer});
    }

    void Exit() override { Engine::Get().RequestQuit(); }
};

}  // namespace

std::shared_ptr<DeviceKit> LocalKits::MakeDevice() {
    return std::make_shared<LocalDevice>();
}
