#include <fmt/core.h>

#include "core/AppScope.h"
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
#include "game/save/SaveWrites.h"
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

void WarnCannotWrite(const Path& path) {
    Log::Warning("Failed Save File  = cannot write " + path.string());
}

/// The saves of a playing game are written on a thread of their own, so that a frame never waits for the disk: the
/// save is built and verified at once, its write, flush and move go on while the game plays, and the outcome is taken
/// in on a later frame. A save handed over while the last is still on its way waits for it in `queued`, where a newer
/// one takes its place. The saves that must be on the disk before the game goes on (a pause, a load) wait for all of
/// it, and the app's end waits for it too.
struct BackgroundSave {
    struct Queued {
        std::vector<Files::BackgroundWriter::File> files;
        bool withCopy = false;
    };

    BackgroundSave() = default;
    BackgroundSave(const BackgroundSave&) = delete;
    BackgroundSave& operator=(const BackgroundSave&) = delete;
    ~BackgroundSave() {
        try {
            files.Wait();
            if (queued) files.Start(std::move(queued->files));
            files.Wait();
        } catch (const Files::Interceptor::Crash&) {
            // The game died in the write in flight: what came after it is lost with it.
        }
    }

    /// Starts writing `bytes` to the save, and to its periodic copy after it when asked, now or once the write in
    /// flight has ended.
    void Hand(std::string bytes, bool renewCopy) {
        // What was waiting is older than this, which takes its place and renews the copy that it was to renew.
        if (queued) renewCopy = renewCopy || queued->withCopy;
        Queued batch{{{UserDataSystem::GetSaveFilePath(), bytes}}, renewCopy};
        if (renewCopy)
            batch.files.push_back(
                {UserDataSystem::GetBackUpSaveFilePath(UserDataSystem::kPeriodicCopy), std::move(bytes)});
        if (files.IsBusy()) {
            queued = std::move(batch);
            return;
        }
        queued.reset();
        withCopy = batch.withCopy;
        files.Start(std::move(batch.files));
    }

    /// Once the write in flight has ended, starts the one that waits for it.
    void StartQueued() {
        if (!queued || files.IsBusy()) return;
        withCopy = queued->withCopy;
        files.Start(std::move(std::exchange(queued, std::nullopt)->files));
    }

    Files::BackgroundWriter files;
    /// Whether the write in flight renews the periodic copy after the save.
    bool withCopy = false;
    std::optional<Queued> queued;
};

BackgroundSave& Background() {
    return PerApp<BackgroundSave>();
}

/// What became of one write of the save, and of the periodic copy after it.
struct Outcome {
    bool saved = false;
    bool copied = false;
};

/// The outcome of the write in flight, waiting for it if asked to; nothing while none is to be taken in.
std::optional<Outcome> TakeBackgroundOutcome(bool wait) {
    BackgroundSave& background = Background();
    const std::optional<std::size_t> written = wait ? background.files.Wait() : background.files.Collect();
    if (!written) return std::nullopt;
    if (*written == 0) WarnCannotWrite(UserDataSystem::GetSaveFilePath());
    if (*written == 1 && background.withCopy)
        WarnCannotWrite(UserDataSystem::GetBackUpSaveFilePath(UserDataSystem::kPeriodicCopy));
    return Outcome{.saved = *written >= 1, .copied = background.withCopy && *written == 2};
}

/// The save's counts of writes and failures.
struct Tally {
    int& failuresInARow;
    int& writtenCount;
    bool& toldCannotSave;
};

void Settle(const Outcome& outcome, const Tally& tally) {
    if (!outcome.saved) {
        // Each failure is tried again by the next save; the player hears of it once, when it goes on.
        if (++tally.failuresInARow == kFailuresBeforeTelling && !tally.toldCannotSave) {
            tally.toldCannotSave = true;
            SaveNotices::CannotSave(UserDataSystem::GetSaveFilePath().parent_path());
        }
        return;
    }
    tally.failuresInARow = 0;
    ++tally.writtenCount;
    if (outcome.copied) Preferences::SetString(kBackupTimeKey, std::to_string(TimeSystem::GetCurTime().Ticks()));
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

bool IsSaveBeingWritten() {
    return Background().files.IsWriting() || Background().queued;
}

Path UserDataSystem::GetSaveFilePath() {
    return Engine::Get().DataDir() / "Master.dat";
}

Path UserDataSystem::GetBackUpSaveFilePath(std::string_view backupformat) {
    return GetSaveFilePath().native() + "." + std::string(backupformat);
}

void UserDataSystem::Save(bool immediately) {
    if (immediately) {
        HandOver();
        return;
    }
    if (!saving) sinceFirstRequest = 0;
    sinceLastRequest = 0;
    saving = true;
}

void UserDataSystem::Update() {
    if (const std::optional<Outcome> outcome = TakeBackgroundOutcome(false))
        Settle(*outcome, {failuresInARow, writtenCount, toldCannotSave});
    Background().StartQueued();
    if (!saving) return;
    sinceFirstRequest += Time::Delta();
    if (sinceLastRequest > kQuietSeconds || sinceFirstRequest >= kLongestWaitSeconds) {
        // One write at a time: while the last is still on its way, this one waits for a later frame rather than
        // for the disk, and then holds the state of that frame.
        if (Background().files.IsBusy()) return;
        saving = false;
        HandOver();
    } else {
        sinceLastRequest += Time::Delta();
    }
}

std::optional<std::string> UserDataSystem::BuildSave() {
    if (!isSafeData || holdSaves) return std::nullopt;
    std::string bytes = SaveBytes::Write(*this);
    // What would not load must not replace what does.
    if (!SaveBytes::Verify(bytes)) return std::nullopt;
    return bytes;
}

bool UserDataSystem::HandOver() {
    if (const std::optional<Outcome> outcome = TakeBackgroundOutcome(false))
        Settle(*outcome, {failuresInARow, writtenCount, toldCannotSave});
    std::optional<std::string> bytes = BuildSave();
    if (!bytes) return false;
    // As `RefreshPeriodicCopy` decides, but before the write.
    const bool renewCopy = GameRoot::ErrorCount() == 0 && !IsPeriodicCopyRecent(GetBackUpSaveFilePath(kPeriodicCopy));
    Background().Hand(std::move(*bytes), renewCopy);
    return true;
}

void UserDataSystem::FinishWrites() {
    const Tally tally{failuresInARow, writtenCount, toldCannotSave};
    for (int write = 0; write < 2; ++write) {
        if (const std::optional<Outcome> outcome = TakeBackgroundOutcome(true)) Settle(*outcome, tally);
        Background().StartQueued();
    }
    // The stamp of the periodic copy, among others.
    Preferences::Finish();
}

bool UserDataSystem::SaveFile() {
    // This state is newer than any save that waits for the write in flight, and takes its place.
    const bool handedOver = HandOver();
    FinishWrites();
    return handedOver && failuresInARow == 0;
}

void UserDataSystem::Load() {
    using Kind = Found::Kind;
    FinishWrites();
    const Path save = GetSaveFilePath();
    const Path periodic = GetBackUpSaveFilePath(kPeriodicCopy);
    const Path downloaded = GetBackUpSaveFilePath(kDownloadedCopy);
    copyTakenFrom.reset();
    startedOverFromDamage = false;
    tookDownloadedCopy = false;
    RecoverIncompleteAtomicWrite(save);
    RecoverIncompleteAtomicWrite(periodic);

    if (Files::Exists(downloaded)) {
        Found copy = Examine(downloaded);
        if (copy.kind == Kind::Unreadable) return RefuseUnreadable(downloaded, copy.problem);
        if (copy.kind == Kind::Damaged) {
            // Kept as a damaged save is: it may be all that is left of the player's progress elsewhere.
            Log::Warning("The downloaded copy is not used: " + copy.problem);
            QuarantineCorruptedFile(downloaded);
        } else {
            tookDownloadedCopy = true;
            Take(std::move(*copy.state));
            SaveFile();
            Files::Remove(downloaded);
            return;
        }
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
    // What the write in flight would have put in place goes too, and what waited for it is not written.
    Background().queued.reset();
    TakeBackgroundOutcome(true);
    for (const Path& path :
         {GetSaveFilePath(), GetBackUpSaveFilePath(kPeriodicCopy), GetBackUpSaveFilePath(kDownloadedCopy)}) {
        for (const Path& file : {path, TemporaryOf(path)}) Files::Remove(file);
        const std::string aside = QuarantineOf(path).native();
        for (const Path& file : Files::List(path.parent_path())) {
            if (file.native() == aside || file.native().starts_with(aside + ".")) Files::Remove(file);
        }
    }
}
