/*
 * Checks how the app meets trouble with files: a write over the process's size limit, and a
 * settings file that is faulty or can't be read. The first test runs the app in a forked child and
 * reads the outcome from its exit status. The second writes one settings text after another to the
 * same path, builds an app on it and compares the message of the `SettingError` it throws.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/App.h"
#include "core/Text.h"
#include "engine/Settings.h"
#include "support/Testing.h"

namespace {

TEST(AppTest, AWriteBeyondTheFileSizeLimitFailsInsteadOfEndingTheGame) {
    const TempFolder data;
    // A write past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. The child
    // takes that risk, and the lowered limit, in place of the test runner.
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        const App app({.dataDir = data.Path()});
        // Set only once the app is built, so that its start-up isn't held to 4096 bytes; the
        // 10,000 bytes written next go over it.
        const rlimit limit{.rlim_cur = 4096, .rlim_max = RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = Files::WriteAtomic(data / "Master.dat", std::string(10'000, 'x'));
        // Leaves without running the destructors and exit handlers copied from the parent. Status
        // 0 means that the write was refused.
        _exit(written ? 1 : 0);
    }
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

/// What the player is told of a settings file that will not do: the file, and why, in words.
TEST(AppTest, ASettingsFileThatWillNotDoSaysWhy) {
    const TempFolder data;
    const std::string file = (data / App::kSettingsFile).string();
    const struct {
        std::string text;
        std::string told;
    } cases[] = {
        {"mail.stage-clear-until = someday",
         file +
             ":1: the setting mail.stage-clear-until takes a time as yyyy-MM-dd HH:mm:ss, or never, not \"someday\""},
        {"kits.fail = cloud, nosuchkit", file + ":1: the setting kits.fail takes kits' names separated by commas"},
        {"net.trusted-certificates = /no/such/certificates.pem",
         file + ":1: the setting net.trusted-certificates takes the path of a file that is there, or nothing"},
        // The one that the system would not let it read says what the system said.
        {"unreadable", "cannot read " + file + ": Input/output error"},
        {"\xEF\xBB\xBFkits.fail = cloud\nmail.stage-clear-until = never\nkits.stall = none", ""},
    };
    for (const auto& [text, told] : cases) {
        SCOPED_TRACE(text);
        Files::Write(data / App::kSettingsFile, text);
        // Answering false fails the step, here just the read of the settings file in the
        // "unreadable" case.
        const Files::Interceptor disk([&](Files::Step step, const Files::Path& path) {
            return !(text == "unreadable" && step == Files::Step::Read && path == data / App::kSettingsFile);
        });
        std::string error;
        try {
            const App app({.dataDir = data.Path()});
        } catch (const SettingError& thrown) {
            error = thrown.what();
        }
        // An empty prefix would match whatever error came, so the valid file needs a check of its
        // own.
        if (told.empty()) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(error.substr(0, told.size()), told);
        }
    }
}

}  // namespace
