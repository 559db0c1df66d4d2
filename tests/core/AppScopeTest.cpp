#include "core/AppScope.h"

#include <optional>
#include <vector>

#include "support/Testing.h"

namespace {

/// The counts that counters held as they were destroyed.
std::vector<int>& Ended() {
    static std::vector<int> ended;
    return ended;
}

struct Counter {
    ~Counter() { Ended().push_back(count); }
    int count = 0;
};

/// Asks for a `Counter` as it is destroyed, as a state whose end reports to another may do.
struct Reporter {
    ~Reporter() { ++PerApp<Counter>().count; }
};

// Whatever `PerApp` kept from one look must never outlive what it found: each case makes it find an old state if it
// does.
TEST(AppScopeTest, EachAppFindsItsOwnStateHoweverScopesComeAndGo) {
    ++PerApp<Counter>().count;
    {
        const AppScope inner;
        EXPECT_EQ(PerApp<Counter>().count, 0) << "a nested app has its own";
        ++PerApp<Counter>().count;
    }
    EXPECT_EQ(PerApp<Counter>().count, 1) << "the outer app's again once the nested one ended";

    // One app after another in the same place in memory.
    std::optional<AppScope> app;
    for (int round = 0; round < 3; ++round) {
        app.emplace();
        EXPECT_EQ(PerApp<Counter>().count, 0) << "round " << round;
        PerApp<Counter>().count = 5;
        app.reset();
    }
    EXPECT_EQ(PerApp<Counter>().count, 1);
}

TEST(AppScopeTest, AStateAskedForAfterItsEndIsMadeAgainAndEndsInALaterRound) {
    Ended().clear();
    {
        const AppScope app;
        PerApp<Reporter>();
        PerApp<Counter>().count = 7;
        // The counter, made after the reporter, goes first; the reporter then asks for it and gets a new one.
    }
    EXPECT_EQ(Ended(), (std::vector<int>{7, 1}));
}

}  // namespace
