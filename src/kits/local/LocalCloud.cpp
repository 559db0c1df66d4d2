/*
 * Gives the kits one back end in a SQLite file and remembers on disk who is signed in. Request()
 * first asks Faults whether the call may go on; Retry() then attempts the work once a frame while
 * the file is locked. Each attempt passes through Open(), which notices a file that was switched,
 * replaced or removed, and OpenChecked() looks for damage before the first use. When the stored
 * data is lost, the session ends and `storeLost` tells the listeners.
 */
#include "kits/local/LocalCloud.h"

#include <sys/stat.h>

#include <filesystem>
#include <utility>

#include "core/Files.h"
#include "core/Log.h"
#include "engine/ContentFiles.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/scene/Timers.h"
#include "kits/local/backend/Mail.h"

namespace {

const Setting<std::string> kFile{"cloud.file", "cloud.sqlite", "The built-in back end's file, from the data folder"};

// This service covers the check of the file alone, which works without a network; the other kits
// pass their own service to Request().
constexpr Faults::Service kService{.name = "cloud", .needsNetwork = false};

Files::Path SessionFile() {
    return Engine::Get().DataDir() / "account" / "session.json";
}

std::optional<Accounts::Session> LoadSession() {
    const Json saved = Json::Parse(Files::Read(SessionFile()).value_or("")).value_or(Json());
    Accounts::Session session{{saved["userId"].AsString(), {}}, saved["key"].AsString()};
    // Both parts are needed: with either one empty, the player starts signed out.
    if (session.user.userId.empty() || session.key.empty()) return std::nullopt;
    for (const auto& [providerId, userId] : saved["providers"].Members()) {
        session.user.providers.push_back({providerId, userId.AsString()});
    }
    return session;
}

void StoreSession(const Accounts::Session& session) {
    const Files::Path folder = SessionFile().parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The file holds the session's key, so the folder is open to its owner alone.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);

    Json providers = Json::Object();
    for (const AuthProvider& provider : session.user.providers) providers.Set(provider.providerId, provider.userId);
    const Json saved = Json::Object({{"userId", session.user.userId}, {"key", session.key}, {"providers", providers}});
    Files::WriteAtomic(SessionFile(), saved.Dump());
}

/// The mails that the content pack gives the back end to hand out.
Json PackMails() {
    const std::optional<Files::Path> file = ContentFiles::Find("mail", "mails", ".json");
    const std::optional<Json> mails = file ? Json::Parse(Files::Read(*file).value_or("")) : std::nullopt;
    // Anything but an array counts as no mails, so a broken pack does not keep the back end from
    // opening.
    return mails && mails->IsArray() ? *mails : Json::Array();
}

}  // namespace

LocalCloud::LocalCloud() : session(LoadSession()) {}

void LocalCloud::CheckDependencies(Callback<Status> done) {
    const auto answer = [this, done](bool allowed) {
        if (!allowed) return done(Status::Faulted);
        const auto checked = [done](bool opened) { done(opened ? Status::Available : Status::Unavailable); };
        // The work is empty on purpose: an attempt opens the file first, and that is what is
        // tested. A file that stays locked ends as Unavailable, while Faulted means that the
        // switches refused.
        Retry([](Backend&) { return true; }, {done.BoundTo(), checked}, Time::Unscaled() + kBusyPatienceSeconds);
    };
    Faults::Answer(kService, {this, answer});
}

// One attempt without waiting: a locked file counts as a failure here.
bool LocalCloud::Try(const Work& work) {
    return Attempt(work) == Outcome::Done;
}

// Busy is kept apart from Failed because it alone is worth another try. Exceptions other than
// DatabaseError pass through to the caller.
LocalCloud::Outcome LocalCloud::Attempt(const Work& work) {
    try {
        return work(Open()) ? Outcome::Done : Outcome::Failed;
    } catch (const DatabaseError& error) {
        if (error.IsBusy()) return Outcome::Busy;
        Log::Warning("The cloud file " + backendFile.string() + " failed: " + error.what());
        // Damage found in the middle of play goes aside as it would have at the start.
        if (error.IsDamage()) {
            // Closed first, so that no open connection goes on using the file while it is moved.
            backend.reset();
            PutAside(backendFile, error.what());
        }
        return Outcome::Failed;
    }
}

// The work may run several times, from its beginning each time, so it must tolerate an attempt
// that was broken off by a lock.
void LocalCloud::Retry(const Work& work, const Callback<bool>& done, double deadline) {
    const Outcome outcome = Attempt(work);
    if (outcome != Outcome::Busy) return done(outcome == Outcome::Done);
    // Tested after the attempt, so the work gets at least one try.
    if (Time::Unscaled() >= deadline) {
        Log::Warning("The cloud file " + backendFile.string() + " stayed locked by another program");
        return done(false);
    }
    Timers::NextFrame({this, [this, work, done, deadline] { Retry(work, done, deadline); }});
}

void LocalCloud::Request(Faults::Service service, Work work, Callback<bool> done, double timeoutSeconds) {
    const auto answer = [this, work, done](bool allowed) {
        if (!allowed) return done(false);
        // The patience for a lock starts here, so time spent in a stall does not use it up.
        // `timeoutSeconds` limits the stall alone.
        Retry(work, done, Time::Unscaled() + kBusyPatienceSeconds);
    };
    Faults::Answer(service, {this, answer}, timeoutSeconds);
}

// Keeps the memory and the session file in step; an empty value removes the file, so the next
// start is signed out too.
void LocalCloud::SetSession(std::optional<Accounts::Session> value) {
    session = std::move(value);
    if (session) {
        StoreSession(*session);
    } else {
        Files::Remove(SessionFile());
    }
}

namespace {

// Device and inode tell the file itself from its path. While the old file is held open its inode
// is not given away, so a new file of the same name differs.
std::optional<std::pair<std::uintmax_t, std::uintmax_t>> IdentityOf(const Files::Path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return std::nullopt;
    return std::pair<std::uintmax_t, std::uintmax_t>(status.st_dev, status.st_ino);
}

}  // namespace

Backend& LocalCloud::Open() {
    const Files::Path file = Engine::Get().DataDir() / kFile.Get();
    // The setting is read on every call: another name closes the old back end and calls for a new
    // damage check.
    if (std::exchange(backendFile, file) != file) {
        backend.reset();
        checked = false;
    }
    if (backend) {
        const auto now = IdentityOf(file);
        // An open connection would go on writing to a file that no longer stands under this name,
        // and the next run would not find those changes.
        if (!now || !opened || Identity{now->first, now->second} != *opened) {
            Log::Warning("The cloud file " + file.string() + " was " + (now ? "replaced" : "removed") +
                         " while the game ran; a new one is begun");
            backend.reset();
            Lose();
        }
    }
    // Tested afresh, since the step above may just have dropped the back end.
    if (!backend) {
        backend = OpenChecked(file);
        // Taken after the opening, which creates the file if there was none.
        const auto identity = IdentityOf(file);
        opened = identity ? std::optional(Identity{identity->first, identity->second}) : std::nullopt;
    }
    return *backend;
}

std::unique_ptr<Backend> LocalCloud::OpenChecked(const Files::Path& file) {
    const auto open = [&file] {
        auto made = std::make_unique<Backend>(file);
        made->mailPack = PackMails();
        made->database.Transaction([&] { Mail::Publish(made->documents, made->mailPack, Time::DeviceUtcNow()); });
        return made;
    };
    // Marked as checked beforehand, so that a `storeLost` listener that uses the cloud from within
    // PutAside() does not start a second check.
    if (!std::exchange(checked, true)) {
        std::error_code missing;
        // SQLite takes an empty file for a new database, and would say nothing of what it held.
        if (Files::Exists(file) && std::filesystem::file_size(file, missing) == 0 && !missing) {
            // Emptiness is a loss only if someone was signed in; otherwise the file simply becomes
            // a new database.
            if (session) PutAside(file, "it is empty");
        } else {
            try {
                // The temporary back end is closed at the end of this condition, before PutAside()
                // moves the file.
                if (std::optional<std::string> damage = Backend(file).database.Damage()) PutAside(file, *damage);
            } catch (const DatabaseError& error) {
                // A lock, for one, says nothing about damage: the check counts as not done, and
                // the next attempt repeats it.
                if (!error.IsDamage()) {
                    checked = false;
                    throw;
                }
                PutAside(file, error.what());
            }
        }
    }
    return open();
}

void LocalCloud::PutAside(const Files::Path& file, const std::string& why) {
    std::string aside = file.native() + ".corrupt";
    // Earlier copies are kept: the names run ".corrupt", ".corrupt.2", ".corrupt.3".
    for (int number = 2; Files::Exists(aside); ++number) aside = file.native() + ".corrupt." + std::to_string(number);
    // The check's own report runs over many lines: its first says enough.
    const std::string reason = why.substr(0, why.find('\n'));
    Log::Warning("Putting aside the damaged cloud file " + file.string() + " as " + aside + " (" + reason + ")");
    // Its log holds the latest of its pages, and goes with it; the index of that log is made again from it.
    if (!Files::Move(file, aside)) Files::Remove(file);
    // A log left under the old name would lie beside the new database, so it is removed if it
    // cannot be moved.
    if (Files::Exists(file.native() + "-wal") && !Files::Move(file.native() + "-wal", aside + "-wal")) {
        Files::Remove(file.native() + "-wal");
    }
    Files::Remove(file.native() + "-shm");
    Lose();
}

void LocalCloud::Lose() {
    // The session ends first, so listeners already find nobody signed in.
    SetSession(std::nullopt);
    storeLost();
}
