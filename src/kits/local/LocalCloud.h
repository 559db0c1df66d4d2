#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "core/Files.h"
#include "kits/CloudKit.h"
#include "kits/local/Faults.h"
#include "kits/local/backend/Backend.h"

/// This device's link to the built-in back end, which the other cloud kits share: the file, and who is signed in.
///
/// The file is checked when it is first opened, and looked at before each call: one that is damaged (or emptied) is
/// put aside as "cloud.sqlite.corrupt", and one removed or replaced while the game runs is let go of, and a new one
/// is begun; `storeLost` tells the game so. A file that another program holds locked is tried again on later
/// frames rather than waited for.
class LocalCloud final : public CloudKit, public Tracked {
public:
    using Work = std::function<bool(Backend&)>;

    LocalCloud();

    void CheckDependencies(Callback<Status> done) override;

    /// Runs `work` now. False when it says so, or when the database fails or is busy.
    bool Try(const Work& work);
    /// The same on a later frame, if the switches let the call through, and on the frames after that while the file
    /// is locked, for up to `kBusyPatienceSeconds`. It is made whatever becomes of `done`.
    void Request(Faults::Service service, Work work, Callback<bool> done,
                 double timeoutSeconds = std::numeric_limits<double>::infinity());

    /// How long a call waits, over frames, for a file that another program keeps locked. Another game holds it for
    /// a moment only; a program that holds on longer makes the calls fail, as they would without a network.
    static constexpr double kBusyPatienceSeconds = 0.5;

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
    enum class Outcome { Done, Failed, Busy };
    /// Which file is open: the same path may come to name another file, or none.
    struct Identity {
        std::uintmax_t device = 0;
        std::uintmax_t inode = 0;
        bool operator==(const Identity&) const = default;
    };

    Outcome Attempt(const Work& work);
    void Retry(const Work& work, const Callback<bool>& done, double deadline);
    Backend& Open();
    /// Opens the file, puts it aside when it is damaged and opens a new one.
    std::unique_ptr<Backend> OpenChecked(const Files::Path& file);
    void PutAside(const Files::Path& file, const std::string& why);
    /// The file is gone: the device's session, which was kept there, goes with it, and the game is told.
    void Lose();

    std::unique_ptr<Backend> backend;
    std::filesystem::path backendFile;
    std::optional<Identity> opened;
    /// Whether the file at `backendFile` has been checked in this run.
    bool checked = false;
    std::optional<Accounts::Session> session;
};
