/*
 * Runs the file code in temporary folders and checks what is on disk after a step is refused,
 * breaks off or meets an obstacle. While an Interceptor lives, its function is asked about the
 * steps: true lets one go on, false refuses it, and a thrown Crash breaks the work off there. The
 * content is then read back and compared, so the order of scopes matters: an Interceptor that must
 * not count the final read has to be gone by then. Warnings collects log lines for the cases that
 * are judged by their message.
 */
#include "core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <thread>

#include "core/Log.h"
#include "core/Text.h"
#include "support/Testing.h"

namespace {

using Files::Interceptor;
using Files::Step;

TEST(Files, AnAtomicWriteLeavesTheOldFileOrTheNewOneWhereverItStops) {
    // The order in which one atomic write asks for its steps. The loop breaks each position in
    // turn, once by refusal and once by a crash, and the function below checks the step it finds
    // there against this list.
    const std::vector steps = {Step::Create, Step::Write, Step::Write, Step::Flush, Step::Move, Step::FlushFolder};
    for (const bool crash : {false, true}) {
        for (std::size_t broken = 0; broken < steps.size(); ++broken) {
            const TempFolder folder;
            // Written before the Interceptor exists, so neither the making of "a" nor this first
            // write is counted.
            ASSERT_TRUE(Files::WriteAtomic(folder / "a/file", "old"));
            // By the time the folder is flushed the move is done, so the new content is in place
            // and the write counts as a success even if that last step fails.
            const bool replaced = steps[broken] == Step::FlushFolder;
            std::size_t taken = 0;
            try {
                const Interceptor disk([&](Step step, const Files::Path&) {
                    // The count is raised after the comparison, so exactly one step is broken.
                    // With broken at 3, the first three pass, the fourth (Flush) fails, and
                    // whatever the clean-up asks for afterwards is let through.
                    if (taken++ != broken) return true;
                    EXPECT_EQ(step, steps[broken]);
                    return crash ? throw Interceptor::Crash() : false;
                });
                EXPECT_EQ(Files::WriteAtomic(folder / "a/file", "newer"), replaced);
                // Reached only after a refusal. A crash jumps from the write straight to the
                // catch, so for a crash only the content of the file is compared.
                EXPECT_EQ(Files::List(folder.Path()).size(), 1u);
            } catch (const Interceptor::Crash&) {
            }
            EXPECT_EQ(Files::Read(folder / "a/file"), replaced ? "newer" : "old");
        }
    }
}

TEST(Files, ABackgroundWriterWritesItsBatchesInTurnOnOneThreadOfItsOwn) {
    const TempFolder folder;
    std::set<pid_t> writers;
    std::size_t steps = 0;
    std::optional<std::size_t> crashAt;
    // The test's own reads are asked too, on its own thread, but never while a batch is being written.
    const Interceptor disk([&](Step step, const Files::Path& path) {
        // Reads are left out because the test makes them on its own thread, whose id would
        // otherwise join the set and spoil the count of one at the end.
        if (step != Step::Read) writers.insert(gettid());
        // Steps are counted only while crashAt is set, since the left side is tested first. With
        // crashAt at 1, the first step of the next batch passes and the second throws.
        if (crashAt && steps++ == *crashAt) throw Interceptor::Crash();
        return path.filename() != "refused";
    });
    {
        Files::BackgroundWriter writer;
        EXPECT_FALSE(writer.Collect());
        EXPECT_FALSE(writer.Wait());
        // The first file that fails ends its batch; the count says how far it came.
        const std::vector<std::pair<std::vector<std::string>, std::size_t>> batches = {
            {{"a", "b"}, 2}, {{"a", "refused", "b"}, 1}, {{"refused", "a"}, 0}, {{"c"}, 1}};
        int round = 0;
        for (const auto& [names, written] : batches) {
            std::vector<Files::BackgroundWriter::File> files;
            for (const std::string& name : names) files.push_back({folder / name, std::to_string(round)});
            ASSERT_TRUE(writer.Start(files));
            // Busy lasts until the outcome is taken, not until the last byte is written; otherwise
            // this line and the next would depend on how fast the other thread is.
            EXPECT_TRUE(writer.IsBusy());
            EXPECT_FALSE(writer.Start(files)) << "a second batch while the first is not collected";
            EXPECT_EQ(writer.Wait(), written);
            EXPECT_FALSE(writer.IsBusy());
            EXPECT_FALSE(writer.Collect()) << "an outcome is taken once";
            ++round;
        }
        // Each file holds the number of its round. Round 1 rewrote "a" and stopped at "refused",
        // so "b" keeps its 0 from the first round; round 2 stopped before it came to "a".
        EXPECT_EQ(Files::Read(folder / "a"), "1");
        EXPECT_EQ(Files::Read(folder / "b"), "0");

        // A crash in a batch reaches the caller, and the next batch is written all the same.
        crashAt = 1;
        ASSERT_TRUE(writer.Start({{folder / "c", "crashed"}}));
        EXPECT_THROW(writer.Wait(), Interceptor::Crash);
        // Cleared while no batch runs, as the writer's thread reads it without a lock.
        crashAt.reset();
        ASSERT_TRUE(writer.Start({{folder / "c", "after"}}));
        while (!writer.Collect()) std::this_thread::yield();
        EXPECT_EQ(Files::Read(folder / "c"), "after");

        // Its end waits for the batch in flight, which is never left halfway.
        ASSERT_TRUE(writer.Start({{folder / "d", "last"}}));
    }
    EXPECT_EQ(Files::Read(folder / "d"), "last");
    EXPECT_EQ(writers.size(), 1u) << "one thread for every batch";
    EXPECT_FALSE(writers.contains(gettid()));
}

TEST(Files, AJoinedPathCannotLeaveItsRoot) {
    EXPECT_EQ(Files::SafeJoin("/root", "a/b..c"), "/root/a/b..c");
    // The last one goes down one folder and up two, which ends above the root. In "a/b..c" the
    // dots are part of a name and climb nowhere, so that path is joined.
    for (const char* path : {"", "/etc/passwd", "..", "a/../../b"})
        EXPECT_FALSE(Files::SafeJoin("/root", path)) << path;
}

TEST(Files, AFolderHasOneLockAtATime) {
    const TempFolder folder;
    {
        const Files::FolderLock first(folder / "new");
        // The second lock is refused even within the same process, so the lock guards against more
        // than other programs.
        EXPECT_THROW(Files::FolderLock(folder / "new"), std::runtime_error);
    }
    EXPECT_NO_THROW(Files::FolderLock(folder / "new"));
}

TEST(Files, AFolderThatCannotHoldTheDataSaysWhy) {
    const TempFolder folder;
    Files::Write(folder / "file", "x");
    // Only a part of each message is compared, as the rest may hold a path or the system's own
    // words.
    const std::pair<Files::Path, std::string> cases[] = {
        {folder / "file", " is not a folder"},
        {folder / "file/below", "cannot make the folder "},
        // It exists, but the system makes no files in it.
        {"/proc/1", "no file can be made in the folder /proc/1"},
    };
    for (const auto& [path, reason] : cases) {
        try {
            const Files::FolderLock lock(path);
            ADD_FAILURE() << path;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string_view(error.what()).find(reason), std::string_view::npos) << error.what();
        }
    }
}

/// The warnings logged while it lives, one a line.
struct Warnings {
    std::string heard;
    // Declared after the text it appends to, so it is made later and destroyed earlier. It holds
    // the address of this object, which therefore must stay where it was made.
    const Log::Listener listener{[this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) heard += std::string(text) + "\n";
    }};
};

// Opening a pipe for writing normally blocks until someone reads from it. Each writer therefore
// runs on a second thread, and the test gives it two seconds.
TEST(Files, AWriterNeverWaitsOnAPipeInTheWayOfItsFile) {
    const TempFolder folder;
    const Files::Path file = folder / "Master.dat";
    const Files::Path pipe = folder / "pipe";
    const struct {
        const char* what;
        Files::Path fifo;
        std::function<bool()> write;
        bool written;
    } cases[] = {
        // A temporary file is the writer's own: the pipe goes, and the file is written.
        {"atomically", file.native() + ".tmp", [&] { return Files::WriteAtomic(file, "saved"); }, true},
        {"in place", pipe, [&] { return Files::Write(pipe, "saved"); }, false},
        {"at the end", pipe, [&] { return Files::AppendLines(pipe, "line\n"); }, false},
    };
    for (const auto& [what, fifo, write, written] : cases) {
        SCOPED_TRACE(what);
        // The refused cases leave the pipe where it was, and mkfifo fails on a name that is taken.
        Files::Remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::string heard;
        // The log is heard on the thread that writes.
        std::future<bool> done = std::async(std::launch::async, [&heard, &write] {
            const Warnings warnings;
            const bool result = write();
            heard = warnings.heard;
            return result;
        });
        if (done.wait_for(std::chrono::seconds(2)) == std::future_status::timeout) {
            ADD_FAILURE() << "the writer waits on the pipe";
            // A reader lets it go on, so that the test can end.
            const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
            // The reader stays open until the writer is done; closed earlier, it would make the
            // next write to the pipe fail with a signal.
            done.wait();
            close(reader);
        }
        EXPECT_EQ(done.get(), written);
        if (written) {
            EXPECT_EQ(Files::Read(file), "saved");
            EXPECT_FALSE(Files::Exists(fifo));
        } else {
            EXPECT_PRED2(Text::Contains, heard, pipe.string() + ": it is not a plain file");
            // "Success" is the system's text for error number 0, which would show up if the
            // message were built from errno when no call had failed.
            EXPECT_FALSE(Text::Contains(heard, "Success")) << heard;
        }
    }
}

TEST(Files, AReadTakesNoMoreThanItsBoundAndNamesTheFileThatHoldsMore) {
    const TempFolder folder;
    const Files::Path file = folder / "preferences.json";
    Files::Write(file, "{}");
    // Sparse: as large as the bound says, at no cost to the disk.
    ASSERT_EQ(truncate(file.c_str(), static_cast<off_t>(Files::kLargestFile) + 1), 0);
    const Warnings warnings;
    const auto started = std::chrono::steady_clock::now();
    // The file is one byte over the bound. The time limit below makes sure that it is turned down
    // without a long read.
    EXPECT_EQ(Files::Read(file), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_PRED2(Text::Contains, warnings.heard, file.string() + ": it is larger than the 16777216 bytes");
    ASSERT_EQ(truncate(file.c_str(), 100), 0);
    // The two bytes written at first and 98 zero bytes after them: zeros do not end the text.
    EXPECT_EQ(Files::Read(file)->size(), 100u);
}

}  // namespace
