#include "kits/local/LocalCloud.h"

#include "core/Files.h"
#include "core/Log.h"
#include "engine/ContentFiles.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "kits/local/backend/Mail.h"

namespace {

const Setting<std::string> kFile{"cloud.file", "cloud.sqlite", "The built-in back end's file, from the data folder"};

constexpr Faults::Service kService{.name = "cloud", .needsNetwork = false};

Files::Path SessionFile() {
    return Engine::Get().DataDir() / "account" / "session.json";
}

std::optional<Accounts::Session> LoadSession() {
    const Json saved = Json::Parse(Files::Read(SessionFile()).value_or("")).value_or(Json());
    Accounts::Session session{{saved["userId"].AsString(), {}}, saved["key"].AsString()};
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
    return mails && mails->IsArray() ? *mails : Json::Array();
}

}  // namespace

LocalCloud::LocalCloud() : session(LoadSession()) {}

void LocalCloud::CheckDependencies(Callback<Status> done) {
    const auto answer = [this, done](bool allowed) {
        if (!allowed) return done(Status::Faulted);
        done(Try([](Backend&) { return true; }) ? Status::Available : Status::Unavailable);
    };
    Faults::Answer(kService, {this, answer});
}

bool LocalCloud::Try(const Work& work) {
    try {
        return work(Open());
    } catch (const DatabaseError& error) {
        Log::Warning("The cloud file " + backendFile.string() + " failed: " + error.what());
        return false;
    }
}

void LocalCloud::Request(Faults::Service service, Work work, Callback<bool> done) {
    Faults::Answer(service, {this, [this, work, done](bool allowed) { done(allowed && Try(work)); }});
}

void LocalCloud::SetSession(std::optional<Accounts::Session> value) {
    session = std::move(value);
    if (session) {
        StoreSession(*session);
    } else {
        Files::Remove(SessionFile());
    }
}

Backend& LocalCloud::Open() {
    const Files::Path file = Engine::Get().DataDir() / kFile.Get();
    if (std::exchange(backendFile, file) != file) backend.reset();
    if (!backend) {
        auto opened = std::make_unique<Backend>(file);
        opened->mailPack = PackMails();
        opened->database.Transaction([&] { Mail::Publish(opened->documents, opened->mailPack, Time::DeviceUtcNow()); });
        backend = std::move(opened);
    }
    return *backend;
}
