#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "core/BuildInfo.h"
#include "core/Files.h"
#include "drive/Autoplay.h"
#include "drive/Driver.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/save/schema/UserData_generated.h"
#include "support/EngineTest.h"

namespace {

/// What the game had just saved when it told of it.
struct Saved {
    int stage = 0;
    std::size_t digest = 0;
};

std::size_t DigestOf(const std::string& bytes) {
    return std::hash<std::string>()(bytes);
}

/// The main stage that a save's bytes hold, read as the bytes stand: the save may be written on a thread of its own.
Saved SavedIn(const std::string& bytes) {
    const auto* root = Morvasta::Data::GetUserData(reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return {root->stageidx(), DigestOf(bytes)};
}

/// Where a write of the save on the writer's thread is held until the kill: its `occurrence`th `step`.
struct Hold {
    Files::Step step;
    int occurrence = 1;
};

/// A busy game, killed at random moments over and over on one data folder, as a phone kills it when its battery
/// dies: each time it comes back with its last save or a newer one, never an older one, never from the copy, never
/// as a fresh game, and never on an earlier stage. Every other kill comes at a chosen step of a save that the writer's
/// thread is writing, while the game plays on.
class KilledGameTest : public EngineTest {
protected:
    /// The plain player on, from where the folder stands, telling the parent of every save it completes, and of
    /// reaching the hold.
    [[noreturn]] void PlayUntilKilled(int reports, std::optional<Hold> hold, int held) {
        const Files::Path save = data / "Master.dat";
        const Files::Path temporary = data / "Master.dat.tmp";
        const std::thread::id game = std::this_thread::get_id();
        int reached = 0;
        const auto holdHere = [&](Files::Step step, bool ofTheSave) {
            if (!hold || step != hold->step || !ofTheSave || std::this_thread::get_id() == game) return;
            if (++reached < hold->occurrence) return;
            if (write(held, &reached, sizeof reached) != sizeof reached) _exit(1);
            while (true) pause();
        };
        // The save is in place once its folder is flushed after the move. The saves are written on a thread of
        // their own, where the interceptor is asked too, so a kill also comes in the middle of one.
        const Files::Interceptor watch([&](Files::Step step, const Files::Path& path) {
            // The preferences are written on a thread of their own, beside the save's.
            static thread_local bool savedJustNow = false;
            if (step == Files::Step::Move) savedJustNow = path == save;
            const bool flushesTheSave = step == Files::Step::FlushFolder && std::exchange(savedJustNow, false);
            if (flushesTheSave) {
                const std::optional<std::string> bytes = Files::Read(save);
                if (!bytes) _exit(1);
                const Saved saved = SavedIn(*bytes);
                if (write(reports, &saved, sizeof saved) != sizeof saved) _exit(1);
            }
            holdHere(step, path == save || path == temporary || flushesTheSave);
            return true;
        });
        Driver::Options options;
        options.app.dataDir = data.Path();
        options.app.contentDir = DefaultContentDir();
        options.app.seed = random();
        Driver driver(options);
        driver.Start();
        std::ostringstream quiet;
        Autoplay player(driver, quiet);
        player.PlayTo(kLastStage, Autoplay::kLongestGame);
        _exit(2);
    }

    /// Forks the game, kills it after a random while or once it is held, and gives every save that it told of.
    std::vector<Saved> RunAndKill(std::optional<Hold> hold, bool& wasHeld) {
        int reports[2], held[2];
        EXPECT_EQ(pipe(reports), 0);
        EXPECT_EQ(pipe(held), 0);
        const pid_t game = fork();
        if (game == 0) PlayUntilKilled(reports[1], hold, held[1]);
        close(reports[1]);
        close(held[1]);
        wasHeld = false;
        if (hold) {
            pollfd reached{.fd = held[0], .events = POLLIN};
            int occurrence = 0;
            wasHeld = poll(&reached, 1, kLongestWaitForTheHoldMilliseconds) == 1 &&
                      read(held[0], &occurrence, sizeof occurrence) == sizeof occurrence;
        } else {
            usleep(kShortestRunMicroseconds + random() % kRandomRunMicroseconds);
        }
        close(held[0]);
        kill(game, SIGKILL);
        int status = 0;
        waitpid(game, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended on its own: " << status;
        std::vector<Saved> saves;
        for (Saved saved; read(reports[0], &saved, sizeof saved) == sizeof saved;) saves.push_back(saved);
        close(reports[0]);
        return saves;
    }

    static int Kills() {
        const char* set = std::getenv("KILLS");
        return set ? std::atoi(set) : kKillsInCi;
    }

    static constexpr int kKillsInCi = 12;
    static constexpr int kReportEvery = 50;
    static constexpr int kLastStage = 21;
    /// A stage far on, so that the game has a lot to save; played back to it whenever it nears the end.
    static constexpr int kFirstStage = 8;
    static constexpr int kStageToStartOver = 19;
    static constexpr int kShortestRunMicroseconds = 1'000'000;
    static constexpr int kRandomRunMicroseconds = 1'500'000;
    static constexpr int kLongestWaitForTheHoldMilliseconds = 60'000;
    /// The steps of a write at which a held round is killed; `Write` is taken twice, for each half of the file.
    static constexpr Files::Step kHeldSteps[] = {Files::Step::Create, Files::Step::Write, Files::Step::Flush,
                                                 Files::Step::Move, Files::Step::FlushFolder};

    std::mt19937 random{18};
};

TEST_F(KilledGameTest, AGameKilledAtRandomComesBackWithItsLastSave) {
    const std::string start =
        Files::Read(Files::Path(BuildInfo::SourceDir()) / "tests/fuzz/corpus/save/stage-8.dat").value();
    Files::Write(data / "Master.dat", start);
    // Every save seen so far, and the latest: what comes back must be the latest or one never seen, which is newer.
    // The clock starts at the same moment in every run, so a new way from the first save can repeat an old one's
    // bytes: each way is checked against its own saves.
    std::map<std::size_t, int> seen;  // the round that told of each
    Saved latest{kFirstStage, DigestOf(start)};
    int kills = 0, midWrite = 0, held = 0, newerThanTold = 0, saves = 0;
    for (int round = 0; round < Kills() && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        engine.reset();
        std::optional<Hold> hold;
        if (round % 2 == 1) hold = Hold{kHeldSteps[(round / 2) % std::size(kHeldSteps)], 1 + int(random() % 3)};
        SCOPED_TRACE(hold ? testing::Message() << "held at step " << static_cast<int>(hold->step) << ", the "
                                               << hold->occurrence << ". time"
                          : testing::Message() << "killed at random");
        bool wasHeld = false;
        const std::vector<Saved> told = RunAndKill(hold, wasHeld);
        ASSERT_EQ(wasHeld, hold.has_value()) << "the writer's thread never reached the step to hold";
        held += wasHeld;
        ++kills;
        saves += static_cast<int>(told.size());
        midWrite += !Files::List(data.Path(), ".tmp").empty();
        for (const Saved& saved : told) {
            seen.emplace(latest.digest, round);
            latest = saved;
        }

        Restart();
        UserDataSystem& user = GameRoot::UserData();
        user.Load();
        ASSERT_FALSE(user.CopyTakenFrom()) << "went back to the periodic copy";
        ASSERT_FALSE(user.StartedOverFromDamage());
        ASSERT_TRUE(Files::List(data.Path(), ".corrupt").empty());
        const std::size_t digest = DigestOf(Files::Read(data / "Master.dat").value());
        ASSERT_GE(user.mainData->StageData.StageIdx, latest.stage);
        if (digest != latest.digest) {
            ASSERT_FALSE(seen.contains(digest)) << "a save that round " << seen[digest] << " told of came back";
            ++newerThanTold;
            seen.emplace(latest.digest, round);
            latest = {user.mainData->StageData.StageIdx, digest};
        }
        if (latest.stage >= kStageToStartOver) {
            Files::Write(data / "Master.dat", start);
            latest = {kFirstStage, DigestOf(start)};
            seen.clear();
        }
        if ((round + 1) % kReportEvery == 0) {
            std::printf(
                "%d kills, %d saves told of, %d killed in the middle of a write, %d held at a step of the "
                "writer's thread, %d with a save newer than told\n",
                kills, saves, midWrite, held, newerThanTold);
            std::fflush(stdout);
        }
    }
    RecordProperty("kills", kills);
    RecordProperty("killedMidWrite", midWrite);
    RecordProperty("killedHeldOnTheWriter", held);
    RecordProperty("savesTold", saves);
    std::printf(
        "%d kills, %d saves told of, %d killed in the middle of a write, %d held at a step of the "
        "writer's thread, %d with a save newer than told\n",
        kills, saves, midWrite, held, newerThanTold);
}

}  // namespace
