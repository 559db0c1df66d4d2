#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Lifetime.h"

class Json;

/// Copies the save file to the signed-in account's cloud document and back. Every callback runs once, and a transfer's
/// is told whether it succeeded.
class VoZivedevoVizuVora : public Tracked {
public:
    /// The copy's date in ticks, or 0 when there is no copy. Nothing when the cloud could not be read, which must never
    /// be taken for "no copy".
    using SaveDate = std::optional<std::int64_t>;

    static constexpr const char* dbPath = "USERDATA/";
    static constexpr const char* PrefsIapAutoSavePending = "PendingFirstCloudSaveAfterLogin";

    void Init();

    // Transfers
    void GetSaveDate(Callback<SaveDate> onReturn);
    /// Sends the file as it is on disk, so save first.
    void UpLoadData(Callback<bool> onComplete = {});
    /// Puts the copy beside the save file, where the next `UserDataSystem::Load` applies it.
    void DownLoadData(Callback<bool> onEnd);
    void DeleteData(Callback<bool> onEnd);

    // The player's earlier guest accounts, which travel with each upload
    void AddPreviousUid(const std::string& uid);
    /// Adds every id of a JSON list.
    void SetPreviousUids(const Json& uids);
    void ClearAccountMigrationState();

    // A player who signed in and declined the account's copy must not have it overwritten by a purchase.
    bool IsIapCloudAutoSaveEnabled() const;
    void SetIapAutoSavePending(bool pending);
    void ClearIapAutoSavePending() { SetIapAutoSavePending(false); }

private:
    /// Gives null for a missing document, and nothing on failure.
    void ReadDocument(Callback<const std::optional<Json>&> onRead);
    Json MakeDocument(const std::string& saveBytes) const;

    std::vector<std::string> cachedPreviousUids;
};
