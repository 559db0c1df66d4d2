/*
 * Checks which logged errors an ExceptionManager component adds to its ErrorCount, and that MV_LOG
 * evaluates its text only where logging is enabled.
 */
#include "game/frame/ExceptionManager.h"

#include <thread>

#include "game/frame/MvLog.h"
#include "support/EngineTest.h"

namespace {

using ExceptionManagerTest = EngineTest;

TEST_F(ExceptionManagerTest, CountsOnlyTheMainThreadsRealErrors) {
    ExpectError("unknown product");
    ExpectError("broken");
    const ExceptionManager& manager = SceneObject::Create("Root").Add<ExceptionManager>();

    Log::Warning("only a warning");
    Log::Error("The product attempted to get unknown product gems_9");
    // Joining at once means the other thread has finished logging before the count is read.
    std::jthread([] { Log::Error("on another thread"); }).join();
    EXPECT_EQ(manager.ErrorCount, 0);
    Log::Error("broken");
    EXPECT_EQ(manager.ErrorCount, 1);
}

TEST(MvLog, MakesItsTextOnlyInBuildsThatLog) {
    int made = 0;
    // The increment inside the argument reveals whether the text was built at all.
    MV_LOG(Log, std::to_string(++made));
    EXPECT_EQ(made, MvLog::kEnabled ? 1 : 0);
}

}  // namespace
