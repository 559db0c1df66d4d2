#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

/// File operations that report failure by their result (and a warning), and that have reached the disk when they
/// succeed.
namespace Files {

using Path = std::filesystem::path;
enum class Step;

bool Exists(const Path& path);
/// The most that `Read` takes in: more than any file of the game's own, and far less than the memory it has.
inline constexpr std::size_t kLargestFile = 16 << 20;
/// Nothing when the file is missing, cannot be read, is not a plain file (a folder, a pipe, a device) or holds more
/// than `maxBytes`; all but a missing file are warned of, with the file's name.
std::optional<std::string> Read(const Path& path, std::size_t maxBytes = kLargestFile);

/// A file read whole, or why it was not.
struct Contents {
    enum class Outcome { Read, Missing, NotAFile, TooLarge, Unreadable };
    Outcome outcome = Outcome::Missing;
    std::string bytes;
    /// What the system said, when it could not be read; the size, when it was too large.
    std::string reason;

    bool IsRead() const { return outcome == Outcome::Read; }
};
/// Reads a plain file of at most `maxBytes`. Never waits on a pipe, and never reads more than the bound.
Contents ReadBounded(const Path& path, std::size_t maxBytes);
/// The files in and below a folder whose names end as given, in name order.
std::vector<Path> List(const Path& folder, std::string_view ending = {});

/// Writes in place, making missing folders. A crash can leave the file half written.
bool Write(const Path& path, std::string_view bytes);
/// Adds whole lines at the end of a file, making it if need be. A failure leaves the file as it was, and a line
/// that a crash tore off before is ended first, so that a new line is never glued to it.
bool AppendLines(const Path& path, std::string_view lines);
/// Writes "<path>.tmp" and moves it into place: whatever happens, the file is either the old one or the new one.
bool WriteAtomic(const Path& path, std::string_view bytes);
/// Replaces `to` atomically, as does `Move`.
bool Copy(const Path& from, const Path& to);
bool Move(const Path& from, const Path& to);
/// A file that is not there counts as removed.
bool Remove(const Path& path);

/// Writes files atomically, as `WriteAtomic` does, one batch at a time on a thread of its own, so that the caller
/// need not wait for the disk. The files of a batch are written in turn, and the first that fails ends it. Its outcome
/// reaches the caller's thread only through `Collect` or `Wait`. An `Interceptor` of the caller's thread also decides
/// the steps of the batches that it starts, and waits for them when it ends. The thread is made with the first batch
/// and kept for the next ones until the writer ends.
class BackgroundWriter {
public:
    struct File {
        Path path;
        std::string bytes;
    };

    BackgroundWriter() = default;
    /// Waits for the batch in flight, which is never abandoned halfway.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    /// False, and nothing is started, while a batch is in flight or its outcome is not yet collected.
    bool Start(std::vector<File> files);
    /// Whether a batch was started and its outcome is not yet collected.
    bool IsBusy() const { return busy; }
    /// Whether a batch is still being written.
    bool IsWriting() const { return busy && !done; }
    /// Once the batch has ended: how many of its files were written. Nothing while it runs or when none was started.
    /// A `Crash` thrown by an interceptor in the batch is thrown here.
    std::optional<std::size_t> Collect();
    /// Waits for the batch in flight, and then as `Collect`.
    std::optional<std::size_t> Wait();

private:
    struct Batch {
        std::vector<File> files;
        std::function<bool(Step step, const Path& path)> decide;
    };

    void Serve();
    void Write(Batch batch);
    void AwaitBatch();

    std::thread worker;
    std::mutex mutex;
    std::condition_variable changed;
    /// Handed to the thread, under the mutex.
    std::optional<Batch> next;
    bool ending = false;
    /// The caller's side: a batch was started and not yet collected.
    bool busy = false;
    std::atomic<bool> done = false;
    std::size_t written = 0;
    std::exception_ptr crash;
};

/// `root / relative`, or nothing when that is absolute, empty or climbs with "..".
std::optional<Path> SafeJoin(const Path& root, std::string_view relative);

/// Keeps other programs out of a folder while it lives. The system lets go of it if the program dies.
class FolderLock {
public:
    /// Makes the folder if need be. Throws when it cannot be written to or is locked already.
    explicit FolderLock(const Path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor = -1;
};

/// The steps that the operations above are made of. A file is written in two `Write` steps, so one can be torn.
enum class Step { Read, Create, Write, Flush, Move, FlushFolder, Remove };

/// The seam for tests of a failing disk. While it lives, it is asked before each step that its thread takes: false
/// fails the step, and throwing `Crash` leaves the files as a power cut at that moment would.
class Interceptor {
public:
    /// Not a `std::exception`, so that no safety net catches it.
    struct Crash {};
    using Decide = std::function<bool(Step step, const Path& path)>;

    explicit Interceptor(Decide decide);
    ~Interceptor();
    Interceptor(const Interceptor&) = delete;
    Interceptor& operator=(const Interceptor&) = delete;

private:
    Decide outer;
};

}  // namespace Files
