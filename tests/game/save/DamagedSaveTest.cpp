/*
 * Starts the game on saves that are damaged, out of range, unreadable or older than the tables,
 * and checks which state it goes on with and which files it leaves. The constructor writes the
 * tables that the saves are judged by; StartOn() lays down a save with a periodic copy behind it
 * and relaunches. The tests then compare the gems, the suffixes of the files in the data folder
 * and the warnings that the listener collected. Damaged bytes go to a .corrupt file and a copy
 * takes over, while values that can be fitted are repaired in place and logged.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Log.h"
#include "game/save/SaveRepairs.h"
#include "support/SaveTest.h"

namespace {

/// Saves that something has damaged, and the copies that the game falls back on.
class DamagedSaveTest : public SaveTest {
protected:
    // Differs from the gems that the tests put in the save itself, so the count after a start
    // tells which of the two files was loaded.
    static constexpr int kGemsInCopy = 77;

    // Header and rows are separate so that a test can put the table together again with one row
    // changed or left out.
    static constexpr const char* kStageHeader = "stage,region,type,machine_max_lv,machine_slot_max,customers\n";
    static constexpr const char* kStage1 = "1,1,1,25,2,1 0 0\n";
    static constexpr const char* kStage2 = "2,1,1,25,3,2 0 0\n";
    // The event's stage: the tests accept 101 inside eventdata and refuse it as the main stageidx.
    static constexpr const char* kStage101 = "101,10001,1,50,2,3 1 0\n";
    // The order column holds the numbers that a save lists in updatedata, counted within each
    // stage.
    static constexpr const char* kStageUpgrades = "stage,order,ability_type\n2,1,401\n2,2,301\n";
    static constexpr const char* kEventStageUpgrades = "stage,order,ability_type\n101,1,401\n";

    DamagedSaveTest() {
        // Stage 2 allows level 25 and three slots, and has machines 1 and 2 in the next table.
        // Those limits decide what the tests below see refused or fitted.
        WriteTable("StageSet", std::string(kStageHeader) + kStage1 + kStage2 + kStage101);
        WriteTable("StageMachine",
                   "stage,machine_num,machine_type,manufacture_time\n1,1,1,2\n2,1,1,3\n2,2,2,4\n101,1,1,2\n");
        WriteTable("StageUpgrade", kStageUpgrades);
        WriteTable("EventStageUpgrade", kEventStageUpgrades);
        // Event 1 has a restaurant of its own and is on; event 2 has none.
        WriteTable("EventInfo",
                   "idx,start_date,end_date,type\n1,2020-01-01 00:00:00,2100-01-01 00:00:00,1\n"
                   "2,2020-01-01 00:00:00,2100-01-01 00:00:00,3\n");
    }

    /// Starts on these bytes in place of the save, with a good periodic copy behind them.
    UserDataSystem& StartOn(const std::string& bytes) {
        // Clears what an earlier case left behind, so that the files found afterwards come from
        // this start alone.
        EmptyDataFolder();
        Files::Write(SavePath(), bytes);
        Files::Write(SavePath(".savebackup"), SaveWithGems(kGemsInCopy));
        return Relaunch();
    }

    // Gives what follows the save's own path in each file name, so the save itself appears as an
    // empty string. The tests compare the whole list, order included, and nothing is sorted here:
    // the order is that of Files::List().
    std::vector<std::string> Suffixes() const {
        std::vector<std::string> suffixes;
        for (const Files::Path& file : Files::List(data.Path())) {
            if (file.native().starts_with(SavePath().native()))
                suffixes.push_back(file.native().substr(SavePath().native().size()));
        }
        return suffixes;
    }

    /// What was logged as a warning since the test began.
    std::string warnings;
    // Declared after the string it appends to, so that it is built later and destroyed earlier
    // than that string.
    const Log::Listener hearWarnings{[this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.append(text).append("\n");
    }};
};

// Every case here is well formed, but names something that the tables lack or do not allow in that
// place, or a number below the least that makes sense. Such a save is not repaired: it is put
// aside whole and the periodic copy is played.
TEST_F(DamagedSaveTest, ValuesThatTheTablesDoNotKnowMakeTheSaveDamaged) {
    const std::pair<const char*, const char*> cases[] = {
        {"an adventure stage", R"("stageidx": 2000000)"},
        {"an event stage as the main one", R"("stageidx": 101)"},
        {"fewer than no slots", R"("stageidx": 2, "slotdatas": [{"index": 1, "openslot": -1}])"},
        {"a level below the first", R"("stageidx": 2, "slotdatas": [{"index": 2, "level": 0}])"},
        {"a dish that never ends", R"("stageidx": 2, "slotdatas": [{"index": 2, "cooltime": -1}])"},
        {"an unknown kind of staff", R"("stageidx": 2, "staffdatas": [{"type": 7, "count": 1}])"},
        {"staff that never arrives", R"("stageidx": 2, "staffdatas": [{"type": 1, "count": 1, "speed": 0}])"},
        // Whether or not the event is where the player left the game.
        {"a main stage as the event's", R"("lastmode": 1, "eventdata": {"money": "0", "idx": 1, "stageidx": 2})"},
        {"a main stage as the event's, not resumed", R"("eventdata": {"money": "0", "idx": 1, "stageidx": 2})"},
        {"an unknown kind of staff in the event",
         R"("eventdata": {"money": "0", "idx": 1, "stageidx": 101, "staffdatas": [{"type": 9, "count": 1}]})"},
    };
    for (const auto& [name, members] : cases) {
        SCOPED_TRACE(name);
        warnings.clear();
        // The case's own save has 5 gems, so 77 after the start can only come from the copy.
        const std::string bytes = SampleSaves::Compile(SampleSaves::Minimal(std::string(members) + R"(, "cash": 5)"));
        UserDataSystem& user = StartOn(bytes);
        EXPECT_EQ(user.Cash.Value(), kGemsInCopy);
        EXPECT_EQ(Files::Read(SavePath(".corrupt")), bytes);
        EXPECT_NE(warnings.find("Master.dat"), std::string::npos) << warnings;
        // Damaged for what its numbers name, not in its structure.
        EXPECT_EQ(warnings.find("it is damaged"), std::string::npos) << warnings;
    }
}

// The counterpart of the test above. Stage 22 is in no table, yet it is accepted for event 7,
// which has no row, and for event 2, which has no restaurant. For event 1 the stages 101, 0 and 1
// all pass. The 5 gems and the absence of a .corrupt file show that the save itself was loaded.
TEST_F(DamagedSaveTest, AnEventRestaurantIsCheckedOnlyWhileTheTablesHoldItsEvent) {
    for (
        const char* members : {
            R"("eventdata": {"money": "0", "idx": 1, "stageidx": 101, "updatedata": [1], "slotdatas": [{"index": 1, "openslot": 2}]})",
            R"("eventdata": {"money": "0", "idx": 1, "stageidx": 0})",
            // A new save's, before the player first enters a theme.
            R"("eventdata": {"money": "0", "idx": 1, "stageidx": 1})",
            // An event that has ended and left the tables, or one without a restaurant: never opened again.
            R"("eventdata": {"money": "0", "idx": 7, "stageidx": 22, "updatedata": [9]})",
            R"("eventdata": {"money": "0", "idx": 2, "stageidx": 22})",
        }) {
        SCOPED_TRACE(members);
        EXPECT_EQ(
            StartOn(SampleSaves::Compile(SampleSaves::Minimal(std::string(members) + R"(, "cash": 5)"))).Cash.Value(),
            5);
        EXPECT_EQ(Suffixes(), (std::vector<std::string>{"", ".savebackup"}));
    }
}

// Stage 2 has no machine 9, so that entry is dropped, and machine 2 comes down from level 40 to
// the stage's limit of 25. Neither costs the player the save: its 5 gems stay and nothing is put
// aside.
TEST_F(DamagedSaveTest, WhatTheLoadCanRepairItRepairsAndLogs) {
    UserDataSystem& user = StartOn(SampleSaves::Compile(SampleSaves::Minimal(
        R"("cash": 5, "stageidx": 2, "slotdatas": [{"index": 9, "level": 3}, {"index": 2, "level": 40}])")));
    EXPECT_EQ(user.Cash.Value(), 5);
    EXPECT_EQ(user.mainData->StageData.FindSlot(2)->Level(), 25);
    EXPECT_FALSE(user.mainData->StageData.FindSlot(9));
    EXPECT_EQ(Suffixes(), (std::vector<std::string>{"", ".savebackup"}));
    EXPECT_NE(warnings.find("machine 9"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("level 40"), std::string::npos) << warnings;
}

// A designer may change the tables between two starts, as the checker allows: a save that was sound stays sound, and
// the load fits it to them.
TEST_F(DamagedSaveTest, ASoundSaveIsFittedToTablesThatHaveChangedSinceIt) {
    // One edit to one table. The members make a save that is sound before the edit, and logged is
    // a part of the warning that the load must give after it.
    struct Case {
        const char* name;
        std::string members;
        /// The table edited, and its text after the edit.
        const char* table;
        std::string edited;
        // Runs twice, on the state just fitted and again after that state was saved and reloaded,
        // so it may only check what holds both times.
        std::function<void(const UserDataSystem&)> expect;
        const char* logged;
    };
    // Left open on purpose: each event case adds its own members and the closing brace.
    const std::string event = R"("eventdata": {"money": "0", "idx": 1, "stageidx": 101, )";
    const Case cases[] = {
        {"an upgrade's row removed", R"("stageidx": 2, "updatedata": [1, 2])", "StageUpgrade",
         "stage,order,ability_type\n2,1,401\n",
         [](const UserDataSystem& user) { EXPECT_EQ(user.mainData->UpdatedData.Items(), std::vector{1}); },
         "upgrade 2 of stage 2 is not in the tables"},
        {"machine_slot_max lowered", R"("stageidx": 2, "slotdatas": [{"index": 1, "level": 7, "openslot": 3}])",
         "StageSet", std::string(kStageHeader) + kStage1 + "2,1,1,25,1,2 0 0\n" + kStage101,
         [](const UserDataSystem& user) {
             EXPECT_EQ(user.mainData->StageData.FindSlot(1)->SlotCount(), 1);
             EXPECT_EQ(user.mainData->StageData.FindSlot(1)->Level(), 7);
         },
         "machine 1 of stage 2 has 3 slots open: 1 stay open"},
        {"the player's stage removed", R"("stageidx": 2, "updatedata": [1], "slotdatas": [{"index": 2, "level": 9}])",
         "StageSet", std::string(kStageHeader) + kStage1 + kStage101,
         [](const UserDataSystem& user) {
             const StageData& stage = user.mainData->StageData;
             EXPECT_EQ(stage.StageIdx, 1);
             EXPECT_EQ(stage.SlotState.size(), 1u);
             EXPECT_EQ(stage.FindSlot(1)->Level(), 1);
             EXPECT_TRUE(user.mainData->UpdatedData.IsEmpty());
         },
         "stage 2 is not in the tables: the restaurant goes on from the start of stage 1"},
        {"an event upgrade's row removed", event + R"("updatedata": [1]})", "EventStageUpgrade",
         "stage,order,ability_type\n",
         [](const UserDataSystem& user) {
             EXPECT_TRUE(user.eventData->UpdatedData.IsEmpty());
             EXPECT_EQ(user.eventData->StageData.StageIdx, 101);
         },
         "upgrade 1 of stage 101 is not in the tables"},
        {"the event stage's machine_slot_max lowered", event + R"("slotdatas": [{"index": 1, "openslot": 2}]})",
         "StageSet", std::string(kStageHeader) + kStage1 + kStage2 + "101,10001,1,50,1,3 1 0\n",
         [](const UserDataSystem& user) { EXPECT_EQ(user.eventData->StageData.FindSlot(1)->SlotCount(), 1); },
         "machine 1 of stage 101 has 2 slots open: 1 stay open"},
        {"the event's stage removed", event + R"("updatedata": [1], "slotdatas": [{"index": 1, "openslot": 2}]})",
         "StageSet", std::string(kStageHeader) + kStage1 + kStage2,
         [](const UserDataSystem& user) {
             EXPECT_EQ(user.eventData->StageData.StageIdx, 0);
             EXPECT_TRUE(user.eventData->UpdatedData.IsEmpty());
             EXPECT_TRUE(user.eventData->StageData.SlotState.empty());
         },
         "event's stage 101 is not in the tables: the event's restaurant starts again"},
    };
    // The text to put back once a case is done. The cases share one fixture, and without this an
    // edit would leak into the next case's first start, which expects the unedited tables.
    const std::map<std::string, std::string> original = {
        {"StageSet", std::string(kStageHeader) + kStage1 + kStage2 + kStage101},
        {"StageUpgrade", kStageUpgrades},
        {"EventStageUpgrade", kEventStageUpgrades}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sound under the tables it was written with.
        const std::string bytes = SampleSaves::Compile(SampleSaves::Minimal(c.members + R"(, "cash": 5)"));
        EXPECT_EQ(StartOn(bytes).Cash.Value(), 5);
        EXPECT_EQ(Suffixes(), (std::vector<std::string>{"", ".savebackup"}));

        WriteTable(c.table, c.edited);
        warnings.clear();
        // The same bytes as before, now read under the edited table. The 5 gems, the two false
        // flags and the unchanged list of files together show that the save was fitted, not
        // replaced by the copy.
        StartOn(bytes);
        EXPECT_EQ(User().Cash.Value(), 5);
        EXPECT_FALSE(User().CopyTakenFrom());
        EXPECT_FALSE(User().StartedOverFromDamage());
        EXPECT_EQ(Suffixes(), (std::vector<std::string>{"", ".savebackup"}));
        EXPECT_NE(warnings.find(c.logged), std::string::npos) << warnings;
        c.expect(User());
        // Once saved, the fitted state is what the next start finds, with nothing more to fit.
        EXPECT_TRUE(User().SaveFile());
        // Forgets the warnings of the first fit, so that one found below would mean the relaunch
        // had to fit the save again.
        warnings.clear();
        Relaunch();
        EXPECT_EQ(warnings.find("not in the tables"), std::string::npos) << warnings;
        c.expect(User());
        // at() throws for a name that the map lacks, so a case that edits another table needs that
        // table's text in the map too.
        WriteTable(c.table, original.at(c.table));
    }
}

TEST_F(DamagedSaveTest, DamageThatLeavesTheBufferWellFormedIsSeen) {
    constexpr std::int32_t kGems = 123'457;
    PlayerState state;
    state.Cash = kGems;
    const std::string sound = SaveBytes::Write(state);
    // The number as it lies in memory, used to find its place within the written save.
    const std::string gems(reinterpret_cast<const char*>(&kGems), sizeof kGems);
    // The first and the last match have to be the same place; otherwise the flip below might hit
    // some other value than the gems.
    ASSERT_EQ(sound.find(gems), sound.rfind(gems));
    std::string flipped = sound;
    // On a little-endian machine 123,457 is stored as 41 E2 01 00. The flip turns the third byte
    // from 01 into 11, which makes 1,172,033 gems: a number that reads as well as the right one.
    flipped[sound.find(gems) + 2] ^= 0x10;
    // Its last eight bytes are the checksum: without them, the flipped save is one that reads.
    const std::string unchecked = flipped.substr(0, flipped.size() - 8);
    ASSERT_TRUE(SaveBytes::Read(unchecked));
    ASSERT_NE(SaveBytes::Read(unchecked)->Cash.Value(), kGems);

    warnings.clear();
    EXPECT_EQ(StartOn(flipped).Cash.Value(), kGemsInCopy);
    EXPECT_EQ(Files::Read(SavePath(".corrupt")), flipped);
    EXPECT_NE(warnings.find("checksum"), std::string::npos) << warnings;
    // The same save without the flip loads with its own gems, so the one changed bit is what had
    // it refused above.
    EXPECT_EQ(StartOn(sound).Cash.Value(), kGems);
    // An older version wrote no checksum.
    EXPECT_EQ(StartOn(sound.substr(0, sound.size() - 8)).Cash.Value(), kGems);
    EXPECT_EQ(Suffixes(), (std::vector<std::string>{"", ".savebackup"}));
}

TEST_F(DamagedSaveTest, ValuesThatNoPlayReachesAreBroughtWithinReachAndLogged) {
    std::string mails;
    // Writes ids 1 to 149, and the text below adds 150 twice, which makes the 151 receipts of the
    // warning. The repeated id counts once, and of the 150 that remain the last 100 are kept: 51
    // to 150.
    for (int id = 1; id < 150; ++id) mails += std::to_string(id) + ", ";
    UserDataSystem& user = StartOn(SampleSaves::Compile(SampleSaves::Minimal(
        R"("cash": -1000, "money": "-50", "piggycash": -3, "itemdatas": [{"itemidx": 1, "itemcount": -4},
            {"itemidx": 2, "itemcount": 2000000000}, {"itemidx": 3, "itemcount": 12}],
           "pendingappliedmailids": [)" +
        mails + "150, 150]")));
    EXPECT_EQ(user.Cash.Value(), 0);
    EXPECT_EQ(user.HUDCash.Value(), 0);
    EXPECT_EQ(user.mainData->Money.Value(), 0);
    EXPECT_EQ(user.PiggyCash, 0);
    // Item counts are held between 0 and 1,000,000,000: -4 rises to 0, 2,000,000,000 falls to the
    // upper bound, and 12 is left as it is.
    EXPECT_EQ(user.GetItemData(1)->ItemCount(), 0);
    EXPECT_EQ(user.GetItemData(2)->ItemCount(), 1'000'000'000);
    EXPECT_EQ(user.GetItemData(3)->ItemCount(), 12);
    ASSERT_EQ(user.PendingAppliedMailIds.size(), 100u);
    EXPECT_EQ(user.PendingAppliedMailIds.front(), 51);
    EXPECT_EQ(user.PendingAppliedMailIds.back(), 150);
    for (const char* logged : {"gems is -1000", "money is -50", "item 2 is 2000000000", "151 receipts of mails"})
        EXPECT_NE(warnings.find(logged), std::string::npos) << warnings;
    // The save is damaged in no other way, and is saved as brought back.
    EXPECT_EQ(Suffixes(), (std::vector<std::string>{"", ".savebackup"}));
    // The repair is made in memory by the load; after this save the file holds the 0 gems as well.
    EXPECT_TRUE(user.SaveFile());
    EXPECT_EQ(GemsIn(), 0);
}

TEST_F(DamagedSaveTest, ADownloadedCopyIsTakenOnlyWhenItIsPlayable) {
    struct Case {
        const char* name;
        std::string copy;
        // Whether the copy should replace the save beside it, which has 5 gems.
        bool taken;
    };
    // The last copy reads well, but stage 101 belongs to an event and cannot be the main stage, so
    // it is turned down just like the one that cannot be read.
    const Case cases[] = {
        {"a good copy", SaveWithGems(9), true},
        {"a damaged copy", "damaged", false},
        {"a copy on an event's stage", SampleSaves::Compile(SampleSaves::Minimal(R"("stageidx": 101)")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyDataFolder();
        Files::Write(SavePath(), SaveWithGems(5));
        // A downloaded copy waits under .backup and is preferred to a good save, unlike the
        // periodic .savebackup, which is used when the save is damaged.
        Files::Write(SavePath(".backup"), c.copy);
        warnings.clear();
        UserDataSystem& user = Relaunch();
        EXPECT_EQ(user.TookDownloadedCopy(), c.taken);
        EXPECT_EQ(user.Cash.Value(), c.taken ? 9 : 5);
        // The comparison gives true when the warning is absent, which has to agree with the copy
        // being taken.
        EXPECT_EQ(warnings.find("downloaded copy is not used") == std::string::npos, c.taken) << warnings;
        // Taken, it is used up; not taken, it is kept as every damaged save is, and the save is never put aside for
        // it.
        std::vector<std::string> suffixes = Suffixes();
        // Whether this start wrote a periodic copy is beside the point here, so the list is
        // compared without it.
        std::erase(suffixes, ".savebackup");
        const std::vector<std::string> kept =
            c.taken ? std::vector<std::string>{""} : std::vector<std::string>{"", ".backup.corrupt"};
        EXPECT_EQ(suffixes, kept);
        if (!c.taken) {
            EXPECT_EQ(Files::Read(SavePath(".backup.corrupt")), c.copy);
        }
        // Reads the gems from the file as well, since the copy must have replaced the save on disk
        // and not just in memory.
        EXPECT_EQ(GemsIn(), c.taken ? 9 : 5);
    }
}

TEST_F(DamagedSaveTest, EachDamagedSaveIsKeptApartAndThePlayerIsToldOfTheCopy) {
    // The folder is not emptied between the rounds, so each start finds the damaged saves of those
    // before it. The first goes to .corrupt and the next ones get a number from 2 up, so none
    // overwrites another.
    for (int start = 1; start <= 3; ++start) {
        Files::Write(SavePath(), "damaged " + std::to_string(start));
        Files::Write(SavePath(".savebackup"), SaveWithGems(kGemsInCopy));
        warnings.clear();
        EXPECT_EQ(Relaunch().Cash.Value(), kGemsInCopy);
        EXPECT_NE(warnings.find("periodic copy"), std::string::npos) << warnings;
        ASSERT_TRUE(User().CopyTakenFrom());
    }
    EXPECT_EQ(Suffixes(), (std::vector<std::string>{"", ".corrupt", ".corrupt.2", ".corrupt.3", ".savebackup"}));
    EXPECT_EQ(Files::Read(SavePath(".corrupt")), "damaged 1");
    EXPECT_EQ(Files::Read(SavePath(".corrupt.3")), "damaged 3");

    // The save now holds the copy, and the next start is a plain one.
    EXPECT_EQ(Relaunch().Cash.Value(), kGemsInCopy);
    EXPECT_FALSE(User().CopyTakenFrom());
    // Has to remove the numbered damaged saves and the periodic copy too, not just the save.
    UserDataSystem::DeleteAllLocalSaveFiles();
    EXPECT_TRUE(Suffixes().empty());
}

TEST_F(DamagedSaveTest, ASaveThatCannotBeReadIsNotDamageAndIsLeftAlone) {
    Files::Write(SavePath(), SaveWithGems(5));
    Files::Write(SavePath(".savebackup"), SaveWithGems(kGemsInCopy));
    // Restart() in place of Relaunch(), so that Load() can be called by hand while the interceptor
    // below is in force.
    Restart();
    {
        // As a failing disk or a file that the player may not read would.
        const Files::Interceptor failingDisk([this](Files::Step step, const Files::Path& path) {
            // Returning false makes a step fail. Only reading the save does so; the periodic copy
            // could still be read, and yet it must not be taken.
            return step != Files::Step::Read || path != SavePath();
        });
        User().Load();
    }
    EXPECT_NE(engine->Failure().find(data.Path().string()), std::string::npos) << engine->Failure();
    // Saving is refused after such a start, since it would put a state that was never loaded over
    // a save that may be sound. The 5 gems therefore stay on disk.
    EXPECT_FALSE(User().SaveFile());
    EXPECT_EQ(Suffixes(), (std::vector<std::string>{"", ".savebackup"}));
    EXPECT_EQ(GemsIn(), 5);
}

TEST_F(DamagedSaveTest, APipeOrAHugeFileInPlaceOfASaveIsRefusedUnread) {
    // The empty suffix puts the pipe in place of the save itself; the other two put it where a
    // temporary file would be.
    for (const char* suffix : {"", ".tmp", ".savebackup.tmp"}) {
        SCOPED_TRACE(suffix);
        EmptyDataFolder();
        Files::Write(SavePath(), SaveWithGems(5));
        // mkfifo() fails on a name that exists, so with the empty suffix the save just written has
        // to go first.
        Files::Remove(SavePath(suffix));
        ASSERT_EQ(mkfifo(SavePath(suffix).c_str(), 0600), 0);
        // A pipe that nothing writes to would hold the start up for ever.
        const int gems = Relaunch().Cash.Value();
        // With the empty suffix the pipe stands where the only save was, so the game begins with 0
        // gems. In the other rounds the save with 5 is still there.
        EXPECT_EQ(gems, *suffix ? 5 : 0);
        // The pipe must not block later saves either, even when it has the name of a temporary
        // file.
        EXPECT_TRUE(User().SaveFile());
        EXPECT_EQ(GemsIn(), gems);
    }

    EmptyDataFolder();
    Files::Write(SavePath(".savebackup"), SaveWithGems(kGemsInCopy));
    // Sparse: it takes no room on the disk, but reading it whole would take gigabytes of memory.
    Files::Write(SavePath(), "x");
    // Grows the one-byte file to 6 GiB. The LL matters, as 6 << 30 does not fit in an int.
    ASSERT_EQ(truncate(SavePath().c_str(), 6LL << 30), 0);
    warnings.clear();
    EXPECT_EQ(Relaunch().Cash.Value(), kGemsInCopy);
    EXPECT_NE(warnings.find("larger than any save"), std::string::npos) << warnings;
    EXPECT_TRUE(Files::Exists(SavePath(".corrupt")));
}

TEST_F(DamagedSaveTest, AWholeTemporaryFileIsTakenOnlyWhenItIsTheNewer) {
    Files::Write(SavePath(".tmp"), SaveWithGems(1));
    Files::Write(SavePath(), SaveWithGems(2));
    // The access time and the modification time, in the order that utimensat() takes them, both
    // long before any file that the test writes.
    const timespec older[2] = {{.tv_sec = 1'000'000'000}, {.tv_sec = 1'000'000'000}};
    utimensat(AT_FDCWD, SavePath(".tmp").c_str(), older, 0);
    EXPECT_EQ(Relaunch().Cash.Value(), 2);
    // The older temporary file is removed by the start, not merely passed over.
    EXPECT_EQ(Suffixes(), (std::vector<std::string>{""}));

    // Now the ages are the other way round: the temporary file is fresh and the save is set back,
    // so the 3 gems win over the 2.
    Files::Write(SavePath(".tmp"), SaveWithGems(3));
    utimensat(AT_FDCWD, SavePath().c_str(), older, 0);
    EXPECT_EQ(Relaunch().Cash.Value(), 3);
}

}  // namespace
