#include "core/Files.h"

#include <unistd.h>

#include <optional>
#include <set>
#include <thread>

#include "support/Testing.h"

namespace {

using Files::Interceptor;
using Files::Step;

TEST(Files, AnAtomicWriteLeavesTheOldFileOrTheNewOneWhereverItStops) {
    const std::vector steps = {Step::Create, Step::Write, Step::Write, Step::Flush, Step::Move, Step::FlushFolder};
    for (const bool crash : {false, true}) {
        for (std::size_t broken = 0; broken < steps.size(); ++broken) {
            const TempFolder folder;
            ASSERT_TRUE(Files::WriteAtomic(folder / "a/file", "old"));
            const bool replaced = steps[broken] == Step::FlushFolder;
            std::size_t taken = 0;
            try {
                const Interceptor disk([&](Step step, const Files::Path&) {
                    if (taken++ != broken) return true;
                    EXPECT_EQ(step, steps[broken]);
                    return crash ? throw Interceptor::Crash() : false;
                });
                EXPECT_EQ(Files::WriteAtomic(folder / "a/file", "newer"), replaced);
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
        if (step != Step::Read) writers.insert(gettid());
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
            EXPECT_TRUE(writer.IsBusy());
            EXPECT_FALSE(writer.Start(files)) << "a second batch while the first is not collected";
            EXPECT_EQ(writer.Wait(), written);
            EXPECT_FALSE(writer.IsBusy());
            EXPECT_FALSE(writer.Collect()) << "an outcome is taken once";
            ++round;
        }
        EXPECT_EQ(Files::Read(folder / "a"), "1");
        EXPECT_EQ(Files::Read(folder / "b"), "0");

        // A crash in a batch reaches the caller, and the next batch is written all the same.
        crashAt = 1;
        ASSERT_TRUE(writer.Start({{folder / "c", "crashed"}}));
        EXPECT_THROW(writer.Wait(), Interceptor::Crash);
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
    for (const char* path : {"", "/etc/passwd", "..", "a/../../b"})
        EXPECT_FALSE(Files::SafeJoin("/root", path)) << path;
}

TEST(Files, AFolderHasOneLockAtATime) {
    const TempFolder folder;
    {
        const Files::FolderLock first(folder / "new");
        EXPECT_THROW(Files::FolderLock(folder / "new"), std::runtime_error);
    }
    EXPECT_NO_THROW(Files::FolderLock(folder / "new"));
}

TEST(Files, AFolderThatCannotHoldTheDataSaysWhy) {
    const TempFolder folder;
    Files::Write(folder / "file", "x");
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

}  // namespace
