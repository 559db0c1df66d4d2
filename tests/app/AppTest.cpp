#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/App.h"
#include "support/Testing.h"

namespace {

TEST(AppTest, AWriteBeyondTheFileSizeLimitFailsInsteadOfEndingTheGame) {
    const TempFolder data;
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        const App app({.dataDir = data.Path()});
        const rlimit limit{.rlim_cur = 4096, .rlim_max = RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = Files::WriteAtomic(data / "Master.dat", std::string(10'000, 'x'));
        _exit(written ? 1 : 0);
    }
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
