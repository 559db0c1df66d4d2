/*
 * Follows the save from a request through its write to the next load, also on a slow, failing or
 * crashing disk. An Interceptor sees each file step while it lives and can count it, delay it,
 * refuse it by returning false, or throw a Crash. Writes go on beside the game, so the tests step
 * frames and call Update until a write is taken in, or wait for it with FinishWrites or SaveFile.
 * GemsIn then reads the file itself, and Relaunch shows what a player would get back.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/Preferences.h"
#include "game/save/PreferenceManager.h"
#include "game/save/SaveWrites.h"
#include "support/SaveTest.h"

using Files::Interceptor;

namespace {

class SaveLifeCycleTest : public SaveTest {
protected:
    /// Plays for a while, asking for a save every `period` frames (never for 0), and counts the writes.
    int CountWrites(int frames, int period) {
        // Atomic because steps can be reported from outside the game's own thread. A Move onto the
        // save's own path puts a finished file in place, so it stands for one completed write.
        std::atomic<int> writes = 0;
        const Interceptor watch([&](Files::Step step, const Files::Path& path) {
            if (step == Files::Step::Move && path == SavePath()) ++writes;
            return true;
        });
        for (int frame = 0; frame < frames; ++frame) {
            if (period != 0 && frame % period == 0) User().Save(false);
            Step();
            User().Update();
            // A write goes on beside the game. These frames take far less time than real ones, so each waits for it,
            // as the disk keeps up with real frames.
            while (IsSaveBeingWritten()) std::this_thread::yield();
        }
        return writes;
    }

    /// A timed save, played on until its write, which goes on beside the game, has been taken in: whether it was
    /// written.
    bool SaveAsTheGameDoes() {
        // WrittenCount is a running total, so it is noted before the request. The deadline below
        // is in real time and keeps a lost write from hanging the test.
        const int before = User().WrittenCount();
        User().Save(false);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (User().WrittenCount() == before && !User().IsSavingFailing() &&
               std::chrono::steady_clock::now() < deadline) {
            Step();
            User().Update();
        }
        return User().WrittenCount() > before;
    }

    /// Saves at once and waits until that is on the disk.
    void SaveGems(int gems) {
        User().Cash = gems;
        User().Save(true);
        // Save(true) does not wait for the disk; without this a check of the file could still read
        // the old one.
        User().FinishWrites();
    }

    /// Holds each flush of the save's temporary file until `letGo`, or for `longest` at most; and gives the gems of
    /// each save moved into place, in turn.
    Interceptor SlowDisk(const std::atomic<bool>& letGo, std::chrono::milliseconds longest,
                         std::vector<int>* moved = nullptr) const {
        return Interceptor([this, &letGo, longest, moved](Files::Step step, const Files::Path& path) {
            const auto giveUp = std::chrono::steady_clock::now() + longest;
            if (step == Files::Step::Flush && path == SavePath(".tmp")) {
                while (!letGo && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
            }
            // Read before the move goes ahead, while the new save is still under its temporary
            // name. letGo and moved are only referred to, so they must outlive the interceptor.
            if (moved && step == Files::Step::Move && path == SavePath()) moved->push_back(GemsIn(".tmp"));
            return true;
        });
    }

    /// Well formed and past the first checks, with gems and a costume before the damage.
    static std::string FailsHalfway() {
        // The event's money cannot be read, which rejects the save. A loader that applied fields
        // as it went would be left with 999 gems or a costume.
        return SampleSaves::Compile(
            SampleSaves::Minimal(R"("cash": 999, "costumedatas": [{"idx": 1}], "eventdata": {"money": "x"})"));
    }
};

TEST_F(SaveLifeCycleTest, ABurstOfRequestsIsOneWriteHalfASecondLater) {
    // At 60 frames a second the last request falls on frame 54, and each request starts the half
    // second anew. Six frames have run since then, the 60 paused ones do not count, and 6 + 20 =
    // 26 is still short of 30; the next 10 frames pass it.
    EXPECT_EQ(CountWrites(60, 6), 0);
    Time::SetScale(0);
    EXPECT_EQ(CountWrites(60, 0), 0);
    Time::SetScale(1);
    EXPECT_EQ(CountWrites(20, 0), 0);
    EXPECT_EQ(CountWrites(10, 0), 1);
    EXPECT_EQ(CountWrites(120, 0), 0);
}

TEST_F(SaveLifeCycleTest, ABusyRestaurantStillSavesEveryTenSeconds) {
    EXPECT_EQ(CountWrites(590, 1), 0);
    // Requests in each frame keep pushing the half second away, so only the limit of 600 frames
    // lets a write through: the first by frame 601, two more by frame 1811.
    EXPECT_EQ(CountWrites(11, 1), 1);
    EXPECT_EQ(CountWrites(1210, 1), 2);
}

TEST_F(SaveLifeCycleTest, AFrameNeverWaitsForTheDiskAndTheSaveAfterASlowWriteHoldsTheLatestState) {
    using Clock = std::chrono::steady_clock;
    Files::Write(SavePath(), SaveWithGems(1));
    Relaunch();
    const int before = User().WrittenCount();
    // The first write's flush hangs until it is let go, or for five seconds at most.
    std::atomic<bool> letGo = false;
    const Interceptor slowDisk = SlowDisk(letGo, std::chrono::seconds(5));
    const auto play = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            User().Update();
        }
    };

    User().Cash = 5;
    User().Save(false);
    play(60);
    ASSERT_TRUE(IsSaveBeingWritten());
    User().Cash = 6;
    User().Save(false);
    const auto start = Clock::now();
    play(120);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << "a frame waited for the disk";
    // The second request waits for the first write instead of starting beside it, so the count of
    // finished writes has not moved.
    EXPECT_TRUE(User().IsSavePending());
    EXPECT_EQ(User().WrittenCount(), before);

    letGo = true;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (User().WrittenCount() < before + 2 && Clock::now() < deadline) play(1);
    EXPECT_EQ(User().WrittenCount(), before + 2);
    EXPECT_EQ(GemsIn(), 6);
}

TEST_F(SaveLifeCycleTest, AnImmediateSaveIsWrittenBesideTheGameAndOnlyTheNewestOfThoseThatWaitFollowsIt) {
    using Clock = std::chrono::steady_clock;
    Files::Write(SavePath(), SaveWithGems(1));
    Relaunch();
    const int before = User().WrittenCount();
    std::atomic<bool> letGo = false;
    std::vector<int> moved;
    const Interceptor slowDisk = SlowDisk(letGo, std::chrono::seconds(5), &moved);

    const auto start = Clock::now();
    for (const int gems : {2, 3, 4}) {
        User().Cash = gems;
        User().Save(true);
        Step();
        User().Update();
    }
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << "a frame waited for the disk";
    EXPECT_TRUE(IsSaveBeingWritten());
    EXPECT_EQ(GemsIn(), 1);

    letGo = true;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (IsSaveBeingWritten() && Clock::now() < deadline) {
        Step();
        User().Update();
    }
    while (User().WrittenCount() < before + 2 && Clock::now() < deadline) User().Update();
    // 3 was waiting when 4 came, and was never written. (A timed save of the same state may follow.)
    ASSERT_GE(moved.size(), 2u);
    // The first write goes through with the gems it was asked for, although 3 and 4 came while it
    // hung.
    EXPECT_EQ(moved[0], 2);
    EXPECT_EQ(moved[1], 4);
    EXPECT_EQ(std::ranges::count(moved, 3), 0);
    EXPECT_EQ(GemsIn(), 4);
}

TEST_F(SaveLifeCycleTest, WhatWaitsForASlowWriteIsOnTheDiskOnceTheAppEndsOrASaveIsAwaited) {
    for (const bool awaited : {false, true}) {
        SCOPED_TRACE(awaited ? "awaited" : "the app ends");
        Files::Write(SavePath(), SaveWithGems(1));
        Relaunch();
        {
            // letGo stays false, so each flush takes the full 300 milliseconds: 2 is still being
            // written when 3 is asked for, and ending the app or calling SaveFile has to see the
            // waiting state through.
            const std::atomic<bool> letGo = false;
            const Interceptor slowDisk = SlowDisk(letGo, std::chrono::milliseconds(300));
            for (const int gems : {2, 3}) {
                User().Cash = gems;
                User().Save(true);
            }
            if (awaited) {
                User().Cash = 4;
                EXPECT_TRUE(User().SaveFile());
                EXPECT_EQ(GemsIn(), 4);
            } else {
                Restart();
            }
        }
        EXPECT_EQ(GemsIn(), awaited ? 4 : 3);
        EXPECT_EQ(Relaunch().Cash.Value(), awaited ? 4 : 3);
    }
}

TEST_F(SaveLifeCycleTest, NeitherAnUnloadedNorAnUnplayableStateReplacesTheSave) {
    SaveGems(5);
    Restart();
    // Nothing is loaded yet after the restart, so writing now would put an empty state over the 5
    // gems. Stage 0 is refused further down because a save that holds it is rejected on reading.
    EXPECT_FALSE(User().SaveFile());
    User().Load();
    User().mainData->StageData.StageIdx = 0;
    EXPECT_FALSE(User().SaveFile());
    EXPECT_EQ(Relaunch().Cash.Value(), 5);
}

TEST_F(SaveLifeCycleTest, LoadTakesTheBestCopyAndLeavesTheFolderInOrder) {
    using Folder = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        Folder before;
        int gems;
        std::vector<std::string> after;
    };
    const std::string one = SaveWithGems(1), two = SaveWithGems(2), halfway = FailsHalfway();
    const std::string torn = two.substr(0, two.size() - 40);
    // A complete temporary file beats the save, since only its move was missing; a torn or
    // unreadable one is dropped. A download beats the save if it can be read. The periodic copy
    // steps in when the save is missing or damaged. Damaged saves, copies and downloads are kept
    // under .corrupt names, with .corrupt.2 when the first name is taken.
    const Case cases[] = {
        {"new player", {}, 0, {}},
        {"save before periodic copy", {{"", one}, {".savebackup", two}}, 1, {"", ".savebackup"}},
        {"save missing", {{".savebackup", two}}, 2, {"", ".savebackup"}},
        {"save torn", {{"", torn}, {".savebackup", one}}, 1, {"", ".corrupt", ".savebackup"}},
        {"save fails halfway", {{"", halfway}, {".savebackup", one}}, 1, {"", ".corrupt", ".savebackup"}},
        {"both damaged",
         {{"", halfway}, {".savebackup", ""}, {".corrupt", "older"}},
         0,
         {".corrupt", ".corrupt.2", ".savebackup.corrupt"}},
        {"whole temporary", {{"", one}, {".tmp", two}}, 2, {""}},
        {"torn temporary", {{"", one}, {".tmp", torn}}, 1, {""}},
        {"temporary fails halfway", {{"", one}, {".tmp", halfway}}, 1, {""}},
        {"download", {{"", one}, {".backup", two}}, 2, {"", ".savebackup"}},
        {"damaged download", {{"", one}, {".backup", halfway}}, 1, {"", ".backup.corrupt"}},
        {"damaged download alone", {{".backup", halfway}}, 0, {".backup.corrupt"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EmptyDataFolder();
        for (const auto& [suffix, bytes] : each.before) Files::Write(SavePath(suffix), bytes);

        UserDataSystem& user = Relaunch();
        EXPECT_EQ(user.Cash.Value(), each.gems);
        EXPECT_TRUE(user.CostumeData.IsEmpty());
        EXPECT_TRUE(user.IsMainState());
        // Loading alone writes no save for a new player, so GemsIn gives -1 there.
        EXPECT_EQ(GemsIn(), each.gems == 0 ? -1 : each.gems);

        std::vector<std::string> suffixes;
        for (const Files::Path& file : Files::List(data.Path())) {
            if (file.native().starts_with(SavePath().native()))
                suffixes.push_back(file.native().substr(SavePath().native().size()));
        }
        EXPECT_EQ(suffixes, each.after);
        EXPECT_TRUE(user.SaveFile());
    }
}

TEST_F(SaveLifeCycleTest, AReloadReachesSubscribersAndKeepsNothingOfTheOldState) {
    const Scope watch;
    int gems = 0;
    BigInt money;
    User().Cash.Subscribe(watch, [&](int now) { gems = now; });
    User().CurMode->Money.Subscribe(watch, [&](const BigInt& now) { money = now; });
    User().piggyBankData.piggyBankLevel = 4;

    Files::Write(SavePath(".backup"), SampleSaves::Compile(SampleSaves::Minimal(R"("cash": 8, "money": "70")")));
    // Load has to keep the subscribers of Cash and of the current mode's Money while it replaces
    // the values, and the level 4 set above must not outlive it.
    User().Load();
    EXPECT_EQ(gems, 8);
    EXPECT_EQ(money, 70);
    EXPECT_EQ(User().piggyBankData.piggyBankLevel, 1);

    User().ResetToFreshInstallState();
    EXPECT_EQ(gems, 0);
    EXPECT_EQ(User().HUDMoney.Value(), 0);
}

TEST_F(SaveLifeCycleTest, ThePeriodicCopyIsRenewedEveryTwoHoursByARunWithoutErrors) {
    Instantiate("<Object><ExceptionManager/></Object>");
    SaveGems(1);
    // The first save made the copy; 7199 seconds later it is one second too young to be replaced.
    engine->PassTime(7199);
    SaveGems(2);
    EXPECT_EQ(GemsIn(".savebackup"), 1);
    engine->PassTime(1);
    SaveGems(3);
    EXPECT_EQ(GemsIn(".savebackup"), 3);

    Preferences::SetString("LAST_BACKUP_TIME", "never");
    SaveGems(4);
    EXPECT_EQ(GemsIn(".savebackup"), 4);

    ExpectError("a bug");
    Log::Error("a bug");
    engine->PassTime(7200);
    // The copy is due again, but an error was logged in this run, so it keeps its 4 gems while the
    // save itself goes on to 5.
    SaveGems(5);
    EXPECT_EQ(GemsIn(), 5);
    EXPECT_EQ(GemsIn(".savebackup"), 4);
}

TEST_F(SaveLifeCycleTest, AFaultAtAnyStepOfASaveLeavesTheOldStateOrTheNew) {
    enum class Fault { OneStepFails, DiskStaysFull, Crash };
    for (const bool timed : {false, true}) {
        for (const Fault fault : {Fault::OneStepFails, Fault::DiskStaysFull, Fault::Crash}) {
            std::set<int> outcomes;
            // Until a save ends before it reaches the fault.
            for (int faultAt = 0, steps = 0; faultAt <= steps; ++faultAt) {
                SCOPED_TRACE(testing::Message() << (timed ? "timed" : "at once") << ", fault "
                                                << static_cast<int>(fault) << " at step " << faultAt);
                EmptyDataFolder();
                Files::Write(SavePath(), SaveWithGems(1));
                // 77 gems after the relaunch would mean that the save itself was lost and the copy
                // stood in for it.
                Files::Write(SavePath(".savebackup"), SaveWithGems(77));
                Relaunch().Cash = 2;

                std::atomic<int> counted = 0;
                bool reportedWritten = false;
                try {
                    const Interceptor disk([&](Files::Step, const Files::Path&) {
                        const int step = counted++;
                        if (step == faultAt && fault == Fault::Crash) throw Interceptor::Crash();
                        return fault == Fault::DiskStaysFull ? step < faultAt : step != faultAt;
                    });
                    reportedWritten = timed ? SaveAsTheGameDoes() : User().SaveFile();
                } catch (const Interceptor::Crash&) {
                }
                // The count sets how far the loop goes: a save of 5 steps would meet the fault at
                // steps 0 to 4 and run undisturbed at 5, which ends the loop.
                steps = counted;

                const int gems = Relaunch().Cash.Value();
                // A fault after the move can leave the new state without a report of success, so 2
                // is fine either way; 1 is not once the save was reported as written.
                EXPECT_TRUE(gems == 2 || (gems == 1 && !reportedWritten)) << gems;
                EXPECT_NE(GemsIn(".savebackup"), -1);
                outcomes.insert(gems);
            }
            EXPECT_EQ(outcomes, (std::set{1, 2}));
        }
    }
}

TEST_F(SaveLifeCycleTest, DeletingTheSavesLeavesOtherFiles) {
    for (const std::string copy : {"", ".savebackup", ".backup"}) {
        for (const char* sibling : {"", ".tmp", ".corrupt"}) Files::Write(SavePath(copy + sibling), "x");
    }
    // This name shares the save's prefix, so deletion has to go by exact names and not by prefix.
    Files::Write(SavePath(".mine"), "x");
    UserDataSystem::DeleteAllLocalSaveFiles();
    EXPECT_EQ(Files::List(data.Path()), std::vector{SavePath(".mine")});
}

NAMED_ENUM(SampleKey, Theme);

struct Volume {
    // The fallback 5 differs from the member's 0, so loading a missing Volume shows that FromJson
    // ran on the empty object.
    static Volume FromJson(const Json& json) { return {json["level"].AsInt(5)}; }
    Json ToJson() const { return Json::Object({{"level", level}}); }
    int level = 0;
};

TEST_F(SaveLifeCycleTest, PreferencesAreKeptByTextByEnumNameAndByTypeName) {
    namespace Manager = Vantreole::PreferenceManager;
    EXPECT_EQ(Manager::Load("Nothing"), "{}");
    EXPECT_EQ(Manager::Load<Volume>().level, 5);
    Manager::SaveString(SampleKey::Theme, "dark");
    Manager::Save(Volume{9});

    Restart();
    EXPECT_EQ(Manager::LoadString("Theme"), "dark");
    EXPECT_TRUE(Manager::HasKey("Volume"));
    EXPECT_EQ(Manager::Load<Volume>().level, 9);
    Manager::Delete<Volume>();
    EXPECT_FALSE(Manager::HasKey<Volume>());
}

}  // namespace
