#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "kits/CloudKit.h"
#include "kits/local/Faults.h"
#include "kits/local/backend/Backend.h"

/// This device's link to the built-in back end, which the other cloud kits share: the file, and who is signed in.
class LocalCloud final : public CloudKit, public Tracked {
public:
    using Work = std::function<bool(Backend&)>;

    LocalCloud();

    void CheckDependencies(Callback<Status> done) override;

    /// Runs `work` now. False when it says so, or when the database fails.
    bool Try(const Work& work);
    /// The same on a later frame, if the switches let the call through. It is made whatever becomes of `done`.
    void Request(Faults::Service service, Work work, Callback<bool> done);

    const std::optional<Accounts::Session>& Session() const { return session; }
    /// Empty when nobody is signed in.
    std::string SessionKey() const { return session ? session->key : ""; }
    /// Kept in the data folder, where only the player can read it.
    void SetSession(std::optional<Accounts::Session> value);
    /// What this device has written to the file so far, told without a look at it; empty while it is not open.
    std::optional<Database::Stamp> OwnChangeStamp() const {
        return backend ? std::optional(backend->database.OwnChangeStamp()) : std::nullopt;
    }

private:
    Backend& Open();

    std::unique_ptr<Backend> backend;
    std::filesystem::path backendFile;
    std::optional<Accounts::Session> session;
};
