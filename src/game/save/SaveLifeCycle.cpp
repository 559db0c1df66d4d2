#include "core/Files.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/save/SaveBytes.h"
#include "game/save/UserDataSystem.h"

using Files::Path;

namespace {

constexpr float kQuietSeconds = 0.5f;
constexpr float kLongestWaitSeconds = 10;
constexpr int kBackupPeriodSeconds = 7200;
constexpr const char* kBackupTimeKey = "LAST_BACKUP_TIME";

Path TemporaryOf(const Path& path) {
    return path.native() + ".tmp";
}

Path QuarantineOf(const Path& path) {
    return path.native() + ".corrupt";
}

bool WriteBytesAtomically(const Path& path, std::string_view bytes) {
    if (Files::WriteAtomic(path, bytes)) return true;
    Log::Warning("Failed Save File  = cannot write " + path.string());
    return false;
}

// A whole temporary file is newer than its destination: the game died between writing it and moving it.
void RecoverIncompleteAtomicWrite(const Path& path) {
    const Path temporary = TemporaryOf(path);
    const std::optional<std::string> bytes = Files::Read(temporary);
    if (!bytes) return;
    if (SaveBytes::Read(*bytes)) {
        Files::Move(temporary, path);
    } else {
        Files::Remove(temporary);
    }
}

void QuarantineCorruptedFile(const Path& path) {
    if (!Files::Exists(path)) return;
    Log::Warning("Putting aside the damaged save " + path.string());
    if (!Files::Move(path, QuarantineOf(path))) Files::Remove(path);
}

bool IsPeriodicCopyRecent(const Path& copy) {
    const std::optional<std::int64_t> stamp = Text::ParseInt64(Preferences::GetString(kBackupTimeKey));
    return stamp && Files::Exists(copy) &&
           *stamp > TimeSystem::GetCurTime().Ticks() - kBackupPeriodSeconds * TimeSpan::kTicksPerSecond;
}

}  // namespace

Path UserDataSystem::GetSaveFilePath() {
    return Engine::Get().DataDir() / "Master.dat";
}

Path UserDataSystem::GetBackUpSaveFilePath(std::string_view backupformat) {
    return GetSaveFilePath().native() + "." + std::string(backupformat);
}

void UserDataSystem::Save(bool immediately) {
    if (immediately) {
        SaveFile();
        return;
    }
    if (!saving) sinceFirstRequest = 0;
    sinceLastRequest = 0;
    saving = true;
}

void UserDataSystem::Update() {
    if (!saving) return;
    sinceFirstRequest += Time::Delta();
    if (sinceLastRequest > kQuietSeconds || sinceFirstRequest >= kLongestWaitSeconds) {
        saving = false;
        SaveFile();
    } else {
        sinceLastRequest += Time::Delta();
    }
}

bool UserDataSystem::SaveFile() {
    if (!isSafeData || holdSaves) return false;
    const std::string bytes = SaveBytes::Write(*this);
    // What would not load must not replace what does.
    if (!SaveBytes::Verify(bytes) || !WriteBytesAtomically(GetSaveFilePath(), bytes)) return false;
    ++writtenCount;
    RefreshPeriodicCopy(bytes);
    return true;
}

void UserDataSystem::RefreshPeriodicCopy(std::string_view bytes) {
    // A run that has misbehaved does not get to replace the last good copy.
    if (GameRoot::ErrorCount() > 0) return;
    const Path copy = GetBackUpSaveFilePath(kPeriodicCopy);
    if (IsPeriodicCopyRecent(copy) || !WriteBytesAtomically(copy, bytes)) return;
    Preferences::SetString(kBackupTimeKey, std::to_string(TimeSystem::GetCurTime().Ticks()));
}

void UserDataSystem::Load() {
    const Path save = GetSaveFilePath();
    const Path periodic = GetBackUpSaveFilePath(kPeriodicCopy);
    const Path downloaded = GetBackUpSaveFilePath(kDownloadedCopy);
    RecoverIncompleteAtomicWrite(save);
    RecoverIncompleteAtomicWrite(periodic);

    if (Files::Exists(downloaded)) {
        const bool applied = TryLoad(downloaded);
        if (applied) SaveFile();
        Files::Remove(downloaded);
        if (applied) return;
    }
    if (TryLoad(save)) return;
    if (TryLoad(periodic)) {
        SaveFile();
    } else if (Files::Exists(save)) {
        QuarantineCorruptedFile(save);
        QuarantineCorruptedFile(periodic);
        ResetToFreshInstallState();
    } else {
        ChangeDataMode(::DataState::Main);
        isSafeData = true;
    }
}

// The file is read into a state of its own, so one that fails halfway leaves nothing behind.
bool UserDataSystem::TryLoad(const Path& path) {
    const std::optional<std::string> bytes = Files::Read(path);
    std::optional<PlayerState> loaded = bytes ? SaveBytes::Read(*bytes) : std::nullopt;
    if (!loaded) return false;
    Adopt(std::move(*loaded));
    RebuildAfterLoad();
    return true;
}

void UserDataSystem::ResetToFreshInstallState() {
    Adopt(PlayerState());
    ResumeLastMode();
}

void UserDataSystem::DeleteAllLocalSaveFiles() {
    for (const Path& path :
         {GetSaveFilePath(), GetBackUpSaveFilePath(kPeriodicCopy), GetBackUpSaveFilePath(kDownloadedCopy)}) {
        for (const Path& file : {path, TemporaryOf(path), QuarantineOf(path)}) Files::Remove(file);
    }
}
