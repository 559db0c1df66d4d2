/*
 * Puts the save file through truncation, random edits and kills in the middle of saving, and
 * checks what the next load makes of it. For the first two, LoadDamaged writes the bytes, loads
 * them and sorts the result into an Outcome by the files left behind and the gem count, using
 * reference saves built with the fixture. For the kills, a forked child saves without end and
 * reports each finished save through a pipe, and the parent compares the last report with what it
 * loads.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "game/save/SaveRepairs.h"
#include "support/SaveTest.h"

namespace {

class SaveEnduranceTest : public SaveTest {
protected:
    SaveEnduranceTest() {
        // The restaurant of the sample, so that it loads whole.
        WriteTable("StageSet", "stage,region,machine_max_lv,machine_slot_max\n1,1,25,2\n12,2,75,3\n");
        WriteTable("StageMachine", "stage,machine_num,machine_type,manufacture_time\n12,3,2,4\n");
        WriteTable("StageUpgrade", "stage,order,ability_type\n12,5,301\n12,7,401\n");
    }

    // Marks the periodic copy: this gem count after a load means the copy was used, so the sample
    // must hold a different one.
    static constexpr int kGemsInCopy = 424242;

    enum class Outcome { Loaded, FellBack, Quarantined };

    /// Loads damaged bytes the way a start does, with or without a good periodic copy behind them.
    Outcome LoadDamaged(const std::string& bytes, bool withCopy) {
        // Files left by the round before would mislead this one: an old .corrupt file would count
        // as a quarantine.
        UserDataSystem::DeleteAllLocalSaveFiles();
        Files::Write(SavePath(), bytes);
        if (withCopy) Files::Write(SavePath(".savebackup"), goodCopy);
        User().Load();
        SaveRepairs::RunAll(User());

        // Damaged bytes are kept aside whether or not the copy takes their place.
        if (Files::Exists(SavePath(".corrupt"))) {
            EXPECT_EQ(Files::Read(SavePath(".corrupt")), bytes);
            if (withCopy) {
                EXPECT_EQ(User().Cash.Value(), kGemsInCopy);
                return Outcome::FellBack;
            }
            // With nothing to fall back on, the game must equal a new save without gems, byte for
            // byte.
            EXPECT_EQ(SaveBytes::Write(User()), freshState);
            return Outcome::Quarantined;
        }
        // Whatever was let in must be fit to save and to load again.
        EXPECT_TRUE(SaveBytes::Read(SaveBytes::Write(User())));
        // With no .corrupt file, the gem count alone tells the copy from the damaged save.
        return User().Cash.Value() == kGemsInCopy ? Outcome::FellBack : Outcome::Loaded;
    }

    // Runs in the forked child and must never return, or the child would carry on with the
    // parent's test. Cash and Money rise together, so a load that mixed two saves would show them
    // unequal.
    [[noreturn]] void SaveForever(int reports) {
        UserDataSystem& user = Relaunch();
        while (true) {
            user.Cash += 1;
            user.mainData->Money = BigInt(user.Cash.Value());
            // Far enough for the periodic copy to be written too, every few saves.
            SetNow(DateTime(2026, 1, 1).AddHours(user.Cash.Value()));
            const int gems = user.Cash.Value();
            // The number is sent only after SaveFile succeeds, so whatever the parent reads has
            // been saved.
            if (!user.SaveFile() || write(reports, &gems, sizeof gems) != sizeof gems) _exit(1);
        }
    }

    // The fixed seed gives each test the same sequence of draws on every run.
    std::mt19937 random{4};
    const std::string goodCopy = SaveWithGems(kGemsInCopy);
    const std::string freshState = SaveWithGems(0);
    const std::string sample = SampleSaves::Compile(SampleSaves::EveryField());
};

TEST_F(SaveEnduranceTest, EveryTruncationLoadsWholeOrNotAtAll) {
    ASSERT_EQ(LoadDamaged(sample, false), Outcome::Loaded);
    const std::string whole = SaveBytes::Write(User());
    for (std::size_t size = 0; size < sample.size() && !HasFailure(); ++size) {
        // Even sizes load with the copy present, odd ones without.
        SCOPED_TRACE(size);
        // Only padding may be missing from one that loads.
        if (LoadDamaged(sample.substr(0, size), size % 2 == 0) == Outcome::Loaded) {
            EXPECT_EQ(SaveBytes::Write(User()), whole);
        }
    }
}

TEST_F(SaveEnduranceTest, MutatedSavesLoadOrFallBackOrAreQuarantined) {
    static constexpr std::uint32_t kNastyWords[] = {0, 1, 4, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFC, 0xFFFFFFFF};
    std::map<Outcome, int> outcomes;
    for (int round = 0; round < 20'000 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        std::string bytes = sample;
        for (int edits = 1 + random() % 4; edits > 0; --edits) {
            // Keeps four bytes from this position inside the save, so no edit changes its length.
            const std::size_t at = random() % (bytes.size() - 4);
            switch (random() % 4) {
                case 0: bytes[at] ^= 1 << random() % 8; break;
                case 1: bytes[at] = random(); break;
                // Rounds the position down to a multiple of four, so 10 becomes 8 and a whole
                // aligned word is overwritten.
                case 2: std::memcpy(&bytes[at & ~3], &kNastyWords[random() % std::size(kNastyWords)], 4); break;
                case 3: bytes.replace(at, 4, sample, random() % (sample.size() - 4), 4); break;
            }
        }
        ++outcomes[LoadDamaged(bytes, round % 2 == 0)];
    }
    // Each outcome must take over a twentieth of the 20,000 rounds, or the edits would hardly be
    // testing that path.
    for (const Outcome outcome : {Outcome::Loaded, Outcome::FellBack, Outcome::Quarantined}) {
        EXPECT_GT(outcomes[outcome], 1000);
    }
}

TEST_F(SaveEnduranceTest, AProcessKilledWhileSavingKeepsItsProgress) {
    PlayerState veteran = SampleSaves::Veteran();
    Files::Write(SavePath(), SaveBytes::Write(veteran));
    int killedMidWrite = 0;
    for (int round = 0; round < 200; ++round) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) SaveForever(reports[1]);
        // While the parent held this end open, the draining loop below would never see the end of
        // the pipe.
        close(reports[1]);

        int confirmed = 0;
        // Blocks until the first save is reported, so the kill never comes before one.
        const bool isSaving = read(reports[0], &confirmed, sizeof confirmed) > 0;
        usleep(random() % 20'000);
        kill(game, SIGKILL);
        int status = 0;
        waitpid(game, &status, 0);
        // Reads on to the last report; the final read returns 0 and leaves that number in place.
        while (read(reports[0], &confirmed, sizeof confirmed) > 0) {
        }
        close(reports[0]);
        // An exit by the child itself, as after a failed save, is no valid round.
        ASSERT_TRUE(isSaving && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // A leftover .tmp file shows that the kill fell during a write; a round adds at most one.
        killedMidWrite += !Files::List(data.Path(), ".tmp").empty();

        const UserDataSystem& user = Relaunch();
        const int gems = user.Cash.Value();
        // The kill can fall between a save and its report: with 41 reported and 42 already saved,
        // 42 is right. Less would be lost progress.
        ASSERT_TRUE(gems == confirmed || gems == confirmed + 1) << gems << " after " << confirmed;
        ASSERT_EQ(user.mainData->Money.Value(), gems);
        ASSERT_EQ(user.CostumeData.Count(), veteran.CostumeData.Count());
    }
    RecordProperty("killedMidWrite", killedMidWrite);
    // Without a single kill during a write, the rounds would have proved nothing about interrupted
    // saves.
    EXPECT_GT(killedMidWrite, 0);
}

}  // namespace
