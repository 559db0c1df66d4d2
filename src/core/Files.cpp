#include "core/Files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "core/Log.h"

namespace Files {
namespace {

constexpr mode_t kOwnerOnly = 0600;
// A file that claims more is read as it comes, so that a lie about its size costs no memory.
constexpr std::uintmax_t kLargestReserve = 1 << 26;

// Not per app: a test installs it from outside the apps that it starts and ends.
thread_local Interceptor::Decide interceptor;

/// The background writes that run under an interceptor which they took from the thread that started them. Its end
/// waits for them, since what it decides with may go with it.
struct Borrowers {
    std::mutex mutex;
    std::condition_variable none;
    int count = 0;
};

Borrowers& InterceptorBorrowers() {
    static Borrowers borrowers;
    return borrowers;
}

bool Allowed(Step step, const Path& path) {
    if (!interceptor || interceptor(step, path)) return true;
    errno = EIO;
    return false;
}

bool Failed(std::string_view verb, const Path& path) {
    const char* reason = std::strerror(errno);
    Log::Warning(fmt::format("Cannot {} {}: {}", verb, path.string(), reason));
    return false;
}

bool WarnNotAFile(std::string_view verb, const Path& path) {
    Log::Warning(fmt::format("Cannot {} {}: it is not a plain file", verb, path.string()));
    return false;
}

struct OpenFile {
    OpenFile(const Path& path, int flags) : descriptor(open(path.c_str(), flags | O_CLOEXEC, kOwnerOnly)) {}
    ~OpenFile() {
        if (descriptor >= 0) close(descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int descriptor;
};

bool WriteAll(const OpenFile& file, const Path& path, std::string_view bytes) {
    if (!Allowed(Step::Write, path)) return false;
    while (!bytes.empty()) {
        const ssize_t written = write(file.descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return true;
}

/// A new name is durable only once its folder is flushed. Not every file system can, and the change is made either way.
void FlushFolderOf(const Path& path) {
    const Path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (!Allowed(Step::FlushFolder, folder) || fsync(OpenFile(folder, O_RDONLY | O_DIRECTORY).descriptor) != 0) {
        Failed("flush", folder);
    }
}

void MakeFolders(const Path& folder) {
    std::error_code reportedWhenOpening;
    std::filesystem::create_directories(folder, reportedWhenOpening);
}

}  // namespace

bool Exists(const Path& path) {
    return access(path.c_str(), F_OK) == 0;
}

std::optional<std::string> Read(const Path& path, std::size_t maxBytes) {
    using enum Contents::Outcome;
    Contents contents = ReadBounded(path, maxBytes);
    switch (contents.outcome) {
        case Read: return std::move(contents.bytes);
        case Missing: return std::nullopt;
        case NotAFile: WarnNotAFile("read", path); return std::nullopt;
        case TooLarge:
            Log::Warning(fmt::format("Cannot read {}: it is larger than the {} bytes that it may hold ({})",
                                     path.string(), maxBytes, contents.reason));
            return std::nullopt;
        case Unreadable:
            Log::Warning(fmt::format("Cannot read {}: {}", path.string(), contents.reason));
            return std::nullopt;
    }
    return std::nullopt;
}

Contents ReadBounded(const Path& path, std::size_t maxBytes) {
    using enum Contents::Outcome;
    const auto unreadable = [] { return Contents{.outcome = Unreadable, .reason = std::strerror(errno)}; };
    if (!Allowed(Step::Read, path)) return unreadable();
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    const OpenFile file(path, O_RDONLY | O_NONBLOCK);
    if (file.descriptor < 0) return errno == ENOENT ? Contents{.outcome = Missing} : unreadable();
    struct stat status {};
    if (fstat(file.descriptor, &status) != 0) return unreadable();
    if (!S_ISREG(status.st_mode)) return {.outcome = NotAFile};
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > maxBytes) return {.outcome = TooLarge, .reason = fmt::format("{} bytes", size)};

    Contents contents{.outcome = Read};
    contents.bytes.reserve(std::min<std::uintmax_t>(size, kLargestReserve));
    char block[1 << 16];
    while (const ssize_t count = read(file.descriptor, block, sizeof block)) {
        if (count < 0 && errno != EINTR) return unreadable();
        if (count > 0) contents.bytes.append(block, count);
        // A file that grows while it is read is held to the same bound.
        if (contents.bytes.size() > maxBytes) return {.outcome = TooLarge, .reason = "growing"};
    }
    return contents;
}

std::vector<Path> List(const Path& folder, std::string_view ending) {
    std::vector<Path> files;
    std::error_code missingIsEmpty;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missingIsEmpty)) {
        if (entry.is_regular_file() && entry.path().native().ends_with(ending)) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

bool Write(const Path& path, std::string_view bytes) {
    if (!Allowed(Step::Create, path)) return Failed("create", path);
    MakeFolders(path.parent_path());
    // Without O_NONBLOCK, opening a pipe waits for a reader that may never come; and only a plain file is written.
    const OpenFile file(path, O_WRONLY | O_CREAT | O_NONBLOCK);
    struct stat status {};
    // A pipe with nobody reading it cannot even be opened so.
    if (file.descriptor < 0 && errno == ENXIO) return WarnNotAFile("write", path);
    if (file.descriptor < 0 || fstat(file.descriptor, &status) != 0) return Failed("create", path);
    if (!S_ISREG(status.st_mode)) return WarnNotAFile("write", path);
    if (ftruncate(file.descriptor, 0) != 0) return Failed("write", path);

    const std::size_t half = bytes.size() / 2;
    const bool written = WriteAll(file, path, bytes.substr(0, half)) && WriteAll(file, path, bytes.substr(half));
    return (written && Allowed(Step::Flush, path) && fsync(file.descriptor) == 0) || Failed("write", path);
}

bool AppendLines(const Path& path, std::string_view lines) {
    if (!Allowed(Step::Create, path)) return Failed("create", path);
    MakeFolders(path.parent_path());
    const OpenFile file(path, O_RDWR | O_CREAT | O_APPEND | O_NONBLOCK);
    struct stat status {};
    if (file.descriptor < 0 || fstat(file.descriptor, &status) != 0) return Failed("open", path);
    if (!S_ISREG(status.st_mode)) return WarnNotAFile("append to", path);

    std::string text;
    char last = '\n';
    if (status.st_size > 0 && pread(file.descriptor, &last, 1, status.st_size - 1) == 1 && last != '\n') text = "\n";
    text += lines;
    const std::size_t half = text.size() / 2;
    if (WriteAll(file, path, text.substr(0, half)) && WriteAll(file, path, text.substr(half))) return true;
    const int reason = errno;
    // What did get written is a torn line: it goes.
    if (ftruncate(file.descriptor, status.st_size) != 0) Failed("shorten", path);
    errno = reason;
    return Failed("append to", path);
}

bool WriteAtomic(const Path& path, std::string_view bytes) {
    const Path temporary = path.native() + ".tmp";
    // The temporary file is the writer's own: whatever else stands at its name (a pipe, a link) goes first.
    struct stat status {};
    if (lstat(temporary.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
        Remove(temporary);
    }
    if (Write(temporary, bytes) && Move(temporary, path)) return true;
    Remove(temporary);
    return false;
}

bool Copy(const Path& from, const Path& to) {
    const std::optional<std::string> bytes = Read(from);
    return bytes ? WriteAtomic(to, *bytes) : Failed("read", from);
}

bool Move(const Path& from, const Path& to) {
    if (!Allowed(Step::Move, to) || rename(from.c_str(), to.c_str()) != 0) return Failed("replace", to);
    FlushFolderOf(to);
    return true;
}

bool Remove(const Path& path) {
    return (Allowed(Step::Remove, path) && (unlink(path.c_str()) == 0 || errno == ENOENT)) || Failed("remove", path);
}

std::optional<Path> SafeJoin(const Path& root, std::string_view relative) {
    const Path path(relative);
    const bool climbs = std::ranges::any_of(path, [](const Path& part) { return part == ".."; });
    if (path.empty() || path.is_absolute() || climbs || relative.find('\0') != relative.npos) return std::nullopt;
    return root / path;
}

FolderLock::FolderLock(const Path& folder) {
    std::error_code problem;
    std::filesystem::create_directories(folder, problem);
    if (!std::filesystem::is_directory(folder)) {
        if (Exists(folder)) throw std::runtime_error(fmt::format("{} is not a folder", folder.string()));
        throw std::runtime_error(fmt::format("cannot make the folder {}: {}", folder.string(), problem.message()));
    }
    OpenFile file(folder / "lock", O_RDWR | O_CREAT);
    if (file.descriptor < 0) {
        // The system's reason alone can mislead: /proc/1 is there, but making a file in it says that it is not.
        const char* reason = std::strerror(errno);
        throw std::runtime_error(fmt::format(
            "no file can be made in the folder {}, so it cannot hold the game's data ({})", folder.string(), reason));
    }
    if (flock(file.descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        throw std::runtime_error(fmt::format("the folder {} is in use by another copy of the game", folder.string()));
    }
    descriptor = std::exchange(file.descriptor, -1);
}

FolderLock::~FolderLock() {
    close(descriptor);
}

BackgroundWriter::~BackgroundWriter() {
    if (!worker.joinable()) return;
    AwaitBatch();
    {
        const std::lock_guard hold(mutex);
        ending = true;
    }
    changed.notify_all();
    worker.join();
}

bool BackgroundWriter::Start(std::vector<File> files) {
    if (IsBusy()) return false;
    busy = true;
    done = false;
    written = 0;
    crash = nullptr;
    Batch batch{std::move(files), interceptor};
    if (batch.decide) {
        const std::lock_guard hold(InterceptorBorrowers().mutex);
        ++InterceptorBorrowers().count;
    }
    {
        const std::lock_guard hold(mutex);
        next = std::move(batch);
    }
    // Made only now, so that a writer that never wrote in the background has no thread to lose in a fork.
    if (!worker.joinable()) {
        worker = std::thread([this] { Serve(); });
    } else {
        changed.notify_all();
    }
    return true;
}

void BackgroundWriter::Serve() {
    std::unique_lock hold(mutex);
    while (true) {
        changed.wait(hold, [&] { return next || ending; });
        if (!next) return;
        Batch batch = std::move(*std::exchange(next, std::nullopt));
        hold.unlock();
        Write(std::move(batch));
        hold.lock();
        done = true;
        changed.notify_all();
    }
}

void BackgroundWriter::Write(Batch batch) {
    const bool borrowed = static_cast<bool>(batch.decide);
    interceptor = std::move(batch.decide);
    try {
        for (const File& file : batch.files) {
            if (!WriteAtomic(file.path, file.bytes)) break;
            ++written;
        }
    } catch (const Interceptor::Crash&) {
        crash = std::current_exception();
    }
    interceptor = nullptr;
    // The files' bytes go here, on this thread, and not on the caller's.
    batch.files.clear();
    if (borrowed) {
        Borrowers& borrowers = InterceptorBorrowers();
        const std::lock_guard hold(borrowers.mutex);
        --borrowers.count;
        borrowers.none.notify_all();
    }
}

void BackgroundWriter::AwaitBatch() {
    std::unique_lock hold(mutex);
    changed.wait(hold, [&] { return !busy || done.load(); });
}

std::optional<std::size_t> BackgroundWriter::Collect() {
    if (!busy || !done) return std::nullopt;
    return Wait();
}

std::optional<std::size_t> BackgroundWriter::Wait() {
    if (!busy) return std::nullopt;
    AwaitBatch();
    busy = false;
    if (crash) std::rethrow_exception(std::exchange(crash, nullptr));
    return written;
}

Interceptor::Interceptor(Decide decide) : outer(std::exchange(interceptor, std::move(decide))) {}

Interceptor::~Interceptor() {
    Borrowers& borrowers = InterceptorBorrowers();
    std::unique_lock hold(borrowers.mutex);
    borrowers.none.wait(hold, [&] { return borrowers.count == 0; });
    interceptor = std::move(outer);
}

}  // namespace Files
