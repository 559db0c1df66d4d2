#include "core/Files.h"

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
