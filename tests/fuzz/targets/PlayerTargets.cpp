// What lies in the player's data folder: the save, the settings file, the preferences and the sign-in session.

#include <fmt/core.h>

#include "core/Files.h"
#include "core/Log.h"
#include "core/TempFolder.h"
#include "drive/Driver.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/Settings.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveCheck.h"
#include "game/save/SaveRepairs.h"
#include "game/save/UserDataSystem.h"
#include "kits/local/LocalCloud.h"

namespace FuzzTargets {
namespace {

/// Long enough for the restaurant to be built again and for its guests and cats to set off.
constexpr double kSecondsPlayed = 3;
constexpr double kLongestReload = 30;
/// The slowest frame rate that the restaurant is made for: the same seconds of play, and of the reload's wait, in a
/// quarter of the frames.
constexpr double kFrameSeconds = 1.0 / 15;

/// A game that is playing, on which each input arrives as a downloaded copy of the save and is loaded in place, as
/// after a cloud download: the load, its checks and repairs, and then the restaurant for a few seconds. A copy
/// that the game takes must then play without an error.
class SaveTarget : public Target {
public:
    SaveTarget() : driver(Options(data.Path())) {
        driver.Start();
        driver.Until("InGameRestaurant", kLongestReload);
    }

    void Run(std::string_view bytes) override {
        // The load takes a copy that reads and passes the save's check. One that it turns down leaves the game on its
        // own save, torn down and built again the same way for every such input, which are most of them: all that
        // such a copy reaches are these two, which the load target fuzzes many times faster.
        const std::optional<PlayerState> copy = SaveBytes::Read(bytes);
        if (!copy || !SaveCheck::Unplayable(*copy).empty()) return;

        Files::Write(UserDataSystem::GetBackUpSaveFilePath(UserDataSystem::kDownloadedCopy), bytes);
        int errors = 0;
        const Log::Listener countErrors(
            [&errors](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
        ProjectUtility::ReLoadGame(false, false);
        if (!driver.StepUntil([] { return GameRoot::LoadComplete() && !GameRoot::IsLoading(); }, kLongestReload)) {
            Finding("the game did not come back from loading the save");
        }
        if (!GameRoot::UserData().TookDownloadedCopy()) Finding("the load turned down a copy that passes its check");
        driver.Wait(kSecondsPlayed);
        if (errors > 0) Finding(fmt::format("{} errors after loading the save", errors));
        // What the game holds now must be fit to save and to load again.
        if (!SaveBytes::Read(SaveBytes::Write(GameRoot::UserData()))) Finding("the state would not load again");
    }

private:
    static Driver::Options Options(const Files::Path& folder) {
        Driver::Options options;
        options.app.dataDir = folder;
        options.app.contentDir = ContentDir();
        options.app.settings = {"tutorial.play-guide=false"};
        options.frameSeconds = kFrameSeconds;
        return options;
    }

    TempFolder data;
    Driver driver;
};

/// The load alone, as a start does it, many times faster than with the restaurant: the save before a good periodic
/// copy, the checks, the rebuild and the repairs. Whatever the game holds then must be playable and save again.
class SaveLoadTarget : public Target {
public:
    void Run(std::string_view bytes) override {
        UserDataSystem::DeleteAllLocalSaveFiles();
        Files::Write(UserDataSystem::GetSaveFilePath(), bytes);
        Files::Write(UserDataSystem::GetBackUpSaveFilePath(UserDataSystem::kPeriodicCopy), goodCopy);
        UserDataSystem& user = GameRoot::UserData();
        user.Load();
        SaveRepairs::RunAll(user);
        if (!engine.Failure().empty()) Finding(engine.Failure());
        const std::optional<PlayerState> again = SaveBytes::Read(SaveBytes::Write(user));
        if (!again) Finding("the state would not load again");
        if (const std::string problem = SaveCheck::Unplayable(*again); !problem.empty()) {
            Finding("the game took an unplayable save: " + problem);
        }
    }

private:
    TempFolder data;
    Engine engine{{.content = ContentDir(), .data = data.Path()}};
    const std::string goodCopy = [] {
        PlayerState fresh;
        return SaveBytes::Write(fresh);
    }();
};

class SettingsTarget : public Target {
public:
    void Run(std::string_view bytes) override {
        try {
            Settings::Load(bytes, "settings.conf");
        } catch (const SettingError& error) {
            const std::string_view message = error.what();
            // A message is for a terminal: it must not carry the file's raw bytes there, nor a mark that hides.
            for (const char c : message) {
                if (static_cast<unsigned char>(c) < ' ') Finding("a control character in the message");
            }
            if (message.find("\xEF\xBB\xBF") != message.npos) Finding("a byte order mark in the message");
        }
    }

private:
    TempFolder data;
    Engine engine{{.content = {}, .data = data.Path()}};
};

/// Counts the error lines logged while it lives: reading what lies in the data folder may warn, never fail.
class ErrorCount {
public:
    int Errors() const { return errors; }

private:
    int errors = 0;
    const Log::Listener listener{[this](LogLevel level, std::string_view) { errors += level == LogLevel::Error; }};
};

/// `preferences.json`, as a start reads it: its values are asked for, one is changed, and what is written back must
/// read again with the change in it.
class PreferencesTarget : public Target {
public:
    void Run(std::string_view bytes) override {
        const Files::Path file = data.Path() / "preferences.json";
        Files::Write(file, bytes);
        const ErrorCount count;
        {
            const Engine engine{{.content = {}, .data = data.Path()}};
            for (const char* key : {"VriskLastVersion", "LAST_BACKUP_TIME", "", "\xff"}) {
                Preferences::HasKey(key);
                Preferences::GetInt(key);
                Preferences::GetFloat(key);
                Preferences::GetString(key);
            }
            Preferences::SetInt(kChanged, 7);
            Preferences::Finish();
        }
        if (count.Errors() > 0) Finding(fmt::format("{} errors with these preferences", count.Errors()));
        const Engine again{{.content = {}, .data = data.Path()}};
        if (Preferences::GetInt(kChanged) != 7) Finding("the preferences written back did not read again");
    }

private:
    static constexpr const char* kChanged = "VriskFuzzChanged";
    TempFolder data;
};

/// `account/session.json`, which says who is signed in on this device: read at start, asked of the back end, and
/// kept again as it was read.
class SessionTarget : public Target {
public:
    void Run(std::string_view bytes) override {
        const Files::Path file = data.Path() / "account" / "session.json";
        Files::Write(file, bytes);
        const ErrorCount count;
        {
            const Engine engine{{.content = ContentDir(), .data = data.Path()}};
            LocalCloud cloud;
            const std::optional<Accounts::Session> read = cloud.Session();
            cloud.Try([&cloud](Backend& backend) {
                return backend.accounts.UserIdOfSession(cloud.SessionKey()).has_value();
            });
            if (read) {
                cloud.SetSession(read);
                const LocalCloud reread;
                const std::optional<Accounts::Session>& kept = reread.Session();
                if (!kept || kept->key != read->key || kept->user.userId != read->user.userId ||
                    kept->user.providers.size() != read->user.providers.size()) {
                    Finding("a session kept again did not read back the same");
                }
            }
        }
        if (count.Errors() > 0) Finding(fmt::format("{} errors with this session", count.Errors()));
    }

private:
    TempFolder data;
};

}  // namespace

std::unique_ptr<Target> MakePreferences() {
    return std::make_unique<PreferencesTarget>();
}
std::unique_ptr<Target> MakeSession() {
    return std::make_unique<SessionTarget>();
}

std::unique_ptr<Target> MakeSave() {
    return std::make_unique<SaveTarget>();
}
std::unique_ptr<Target> MakeSaveLoad() {
    return std::make_unique<SaveLoadTarget>();
}
std::unique_ptr<Target> MakeSettings() {
    return std::make_unique<SettingsTarget>();
}

}  // namespace FuzzTargets
