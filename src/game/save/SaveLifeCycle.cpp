#include <fmt/core.h>

#include "core/Files.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveCheck.h"
#include "game/save/SaveNotices.h"
#include "game/save/UserDataSystem.h"

using Files::Path;

namespace {

constexpr float kQuietSeconds = 0.5f;
constexpr float kLongestWaitSeconds = 10;
constexpr int kBackupPeriodSeconds = 7200;
constexpr const char* kBackupTimeKey = "LAST_BACKUP_TIME";
/// Far above any real save, which takes well under a megabyte; anything larger is not one.
constexpr std::size_t kLargestSave = 64 << 20;
/// A write can fail once for a passing reason. After this many in a row the player is told.
constexpr int kFailuresBeforeTelling = 3;

Path TemporaryOf(const Path& path) {
    return path.native() + ".tmp";
}

Path QuarantineOf(const Path& path) {
    return path.native() + ".corrupt";
}

/// "Master.dat.corrupt", then "Master.dat.corrupt.2" and on: a damaged file never replaces one put aside before.
Path FreeQuarantineOf(const Path& path) {
    Path free = QuarantineOf(path);
    for (int number = 2; Files::Exists(free); ++number)
        free = QuarantineOf(path).native() + "." + std::to_string(number);
    return free;
}

bool WriteBytesAtomically(const Path& path, std::string_view bytes) {
    if (Files::WriteAtomic(path, bytes)) return true;
    Log::Warning("Failed Save File  = cannot write " + path.string());
    return false;
}

/// A copy of the save as the load finds it.
struct Found {
    enum class Kind { Missing, Loaded, Damaged, Unreadable };
    Kind kind = Kind::Missing;
    std::optional<PlayerState> state;
    std::string problem;
};

Found Examine(const Path& path) {
    using Outcome = Files::Contents::Outcome;
    using Kind = Found::Kind;
    Files::Contents contents = Files::ReadBounded(path, kLargestSave);
    switch (contents.outcome) {
        case Outcome::Missing: return {};
        case Outcome::Unreadable: return {.kind = Kind::Unreadable, .problem = contents.reason};
        case Outcome::NotAFile: return {.kind = Kind::Damaged, .problem = "it is not a file"};
        case Outcome::TooLarge:
            return {.kind = Kind::Damaged, .problem = "it is larger than any save (" + contents.reason + ")"};
        case Outcome::Read: break;
    }
    std::optional<PlayerState> state = SaveBytes::Read(contents.bytes);
    if (!state) return {.kind = Kind::Damaged, .problem = "it is damaged"};
    if (std::string problem = SaveCheck::Unplayable(*state); !problem.empty()) {
        return {.kind = Kind::Damaged, .problem = std::move(problem)};
    }
    return {.kind = Kind::Loaded, .state = std::move(state)};
}

/// When the modification times say that the temporary file was written after its destination, or there is none.
bool IsNewer(const Path& temporary, const Path& destination) {
    std::error_code missing;
    const auto destinationTime = std::filesystem::last_write_time(destination, missing);
    return missing || std::filesystem::last_write_time(temporary, missing) >= destinationTime;
}

// A whole temporary file that is newer than its destination is the last save: the game died before moving it.
void RecoverIncompleteAtomicWrite(const Path& path) {
    const Path temporary = TemporaryOf(path);
    const Files::Contents contents = Files::ReadBounded(temporary, kLargestSave);
    using Outcome = Files::Contents::Outcome;
    if (contents.outcome == Outcome::Missing || contents.outcome == Outcome::Unreadable) return;
    const auto loaded = contents.IsRead() ? SaveBytes::Read(contents.bytes) : std::nullopt;
    if (loaded && SaveCheck::Unplayable(*loaded).empty() && IsNewer(temporary, path)) {
        Files::Move(temporary, path);
    } else {
        Files::Remove(temporary);
    }
}

void QuarantineCorruptedFile(const Path& path) {
    if (!Files::Exists(path)) return;
    const Path aside = FreeQuarantineOf(path);
    Log::Warning("Putting aside the damaged save " + path.string() + " as " + aside.filename().string());
    if (!Files::Move(path, aside)) Files::Remove(path);
}

bool IsPeriodicCopyRecent(const Path& copy) {
    const std::optional<std::int64_t> stamp = Text::ParseInt64(Preferences::GetString(kBackupTimeKey));
    return stamp && Files::Exists(copy) &&
           *stamp > TimeSystem::GetCurTime().Ticks() - kBackupPeriodSeconds * TimeSpan::kTicksPerSecond;
}

/// On the game's clock: the stamp that the copy was written with, or else its file's age.
DateTime TimeOfPeriodicCopy(const Path& copy) {
    const std::optional<std::int64_t> stamp = Text::ParseInt64(Preferences::GetString(kBackupTimeKey));
    if (stamp && *stamp > 0 && *stamp <= DateTime::MaxValue().Ticks()) return DateTime(*stamp);
    std::error_code missing;
    const auto written = std::filesystem::last_write_time(copy, missing);
    const auto age = std::chrono::duration<double>(std::filesystem::file_time_type::clock::now() - written);
    return TimeSystem::GetCurTime().AddSeconds(missing ? 0 : -age.count());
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
    if (!SaveBytes::Verify(bytes)) return false;
    if (!WriteBytesAtomically(GetSaveFilePath(), bytes)) {
        // Each failure is tried again by the next save; the player hears of it once, when it goes on.
        if (++failuresInARow == kFailuresBeforeTelling && !toldCannotSave) {
            toldCannotSave = true;
            SaveNotices::CannotSave(GetSaveFilePath().parent_path());
        }
        return false;
    }
    failuresInARow = 0;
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
    using Kind = Found::Kind;
    const Path save = GetSaveFilePath();
    const Path periodic = GetBackUpSaveFilePath(kPeriodicCopy);
    const Path downloaded = GetBackUpSaveFilePath(kDownloadedCopy);
    copyTakenFrom.reset();
    startedOverFromDamage = false;
    RecoverIncompleteAtomicWrite(save);
    RecoverIncompleteAtomicWrite(periodic);

    if (Files::Exists(downloaded)) {
        Found copy = Examine(downloaded);
        if (copy.kind == Kind::Unreadable) return RefuseUnreadable(downloaded, copy.problem);
        if (copy.kind == Kind::Damaged) Log::Warning("The downloaded copy is not used: " + copy.problem);
        const bool applied = copy.kind == Kind::Loaded;
        if (applied) Take(std::move(*copy.state));
        if (applied) SaveFile();
        Files::Remove(downloaded);
        if (applied) return;
    }

    Found found = Examine(save);
    if (found.kind == Kind::Unreadable) return RefuseUnreadable(save, found.problem);
    if (found.kind == Kind::Loaded) return Take(std::move(*found.state));
    if (found.kind == Kind::Damaged)
        Log::Warning(fmt::format("The save {} is not used: {}", save.string(), found.problem));

    Found copy = Examine(periodic);
    if (copy.kind == Kind::Unreadable) return RefuseUnreadable(periodic, copy.problem);
    if (copy.kind == Kind::Loaded) {
        const DateTime madeAt = TimeOfPeriodicCopy(periodic);
        Log::Warning(fmt::format("Going back to the periodic copy of {}", madeAt.ToString("yyyy-MM-dd HH:mm")));
        QuarantineCorruptedFile(save);
        Take(std::move(*copy.state));
        copyTakenFrom = madeAt;
        SaveFile();
        return;
    }
    if (copy.kind == Kind::Damaged) Log::Warning("The periodic copy is not used either: " + copy.problem);
    if (found.kind == Kind::Damaged) {
        QuarantineCorruptedFile(save);
        QuarantineCorruptedFile(periodic);
        ResetToFreshInstallState();
        startedOverFromDamage = true;
    } else {
        ChangeDataMode(::DataState::Main);
        isSafeData = true;
    }
}

void UserDataSystem::Take(PlayerState loaded) {
    Adopt(std::move(loaded));
    RebuildAfterLoad();
}

// Whatever is wrong with the disk or the folder, damage it is not: nothing is put aside and nothing written.
void UserDataSystem::RefuseUnreadable(const Path& path, const std::string& reason) {
    isSafeData = false;
    Engine::Get().Fail(
        fmt::format("The save in {} cannot be read ({}: {}). Nothing was changed: make the folder "
                    "readable, or start with another --data-dir.",
                    path.parent_path().string(), path.filename().string(), reason));
}

void UserDataSystem::ResetToFreshInstallState() {
    Adopt(PlayerState());
    ResumeLastMode();
}

void UserDataSystem::DeleteAllLocalSaveFiles() {
    for (const Path& path :
         {GetSaveFilePath(), GetBackUpSaveFilePath(kPeriodicCopy), GetBackUpSaveFilePath(kDownloadedCopy)}) {
        for (const Path& file : {path, TemporaryOf(path)}) Files::Remove(file);
        const std::string aside = QuarantineOf(path).native();
        for (const Path& file : Files::List(path.parent_path())) {
            if (file.native() == aside || file.native().starts_with(aside + ".")) Files::Remove(file);
        }
    }
}
