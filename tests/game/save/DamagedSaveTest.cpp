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
    static constexpr int kGemsInCopy = 77;

    DamagedSaveTest() {
        WriteTable("StageSet",
                   "stage,region,type,machine_max_lv,machine_slot_max,customers\n1,1,1,25,2,1 0 0\n"
                   "2,1,1,25,3,2 0 0\n101,10001,1,50,2,3 1 0\n");
        WriteTable("StageMachine",
                   "stage,machine_num,machine_type,manufacture_time\n1,1,1,2\n2,1,1,3\n2,2,2,4\n101,1,1,2\n");
        WriteTable("StageUpgrade", "stage,order,ability_type\n2,1,401\n2,2,301\n");
        WriteTable("EventStageUpgrade", "stage,order,ability_type\n101,1,401\n");
        // Event 1 has a restaurant of its own and is on; event 2 has none.
        WriteTable("EventInfo",
                   "idx,start_date,end_date,type\n1,2020-01-01 00:00:00,2100-01-01 00:00:00,1\n"
                   "2,2020-01-01 00:00:00,2100-01-01 00:00:00,3\n");
    }

    /// Starts on these bytes in place of the save, with a good periodic copy behind them.
    UserDataSystem& StartOn(const std::string& bytes) {
        EmptyDataFolder();
        Files::Write(SavePath(), bytes);
        Files::Write(SavePath(".savebackup"), SaveWithGems(kGemsInCopy));
        return Relaunch();
    }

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
    const Log::Listener hearWarnings{[this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.append(text).append("\n");
    }};
};

TEST_F(DamagedSaveTest, ValuesThatTheTablesDoNotKnowMakeTheSaveDamaged) {
    const std::pair<const char*, const char*> cases[] = {
        {"a stage with no row", R"("stageidx": 22)"},
        {"an adventure stage", R"("stageidx": 2000000)"},
        {"an event stage as the main one", R"("stageidx": 101)"},
        {"an upgrade that the stage lacks", R"("stageidx": 2, "updatedata": [1, 7])"},
        {"more slots than the machine has", R"("stageidx": 2, "slotdatas": [{"index": 1, "openslot": 4}])"},
        {"fewer than none", R"("stageidx": 2, "slotdatas": [{"index": 1, "openslot": -1}])"},
        {"a level below the first", R"("stageidx": 2, "slotdatas": [{"index": 2, "level": 0}])"},
        {"a dish that never ends", R"("stageidx": 2, "slotdatas": [{"index": 2, "cooltime": -1}])"},
        {"an unknown kind of staff", R"("stageidx": 2, "staffdatas": [{"type": 7, "count": 1}])"},
        {"staff that never arrives", R"("stageidx": 2, "staffdatas": [{"type": 1, "count": 1, "speed": 0}])"},
        // Whether or not the event is where the player left the game.
        {"an event stage with no row", R"("lastmode": 1, "eventdata": {"money": "0", "idx": 1, "stageidx": 22})"},
        {"a main stage as the event's", R"("eventdata": {"money": "0", "idx": 1, "stageidx": 2})"},
        {"an upgrade that the event stage lacks",
         R"("eventdata": {"money": "0", "idx": 1, "stageidx": 101, "updatedata": [1, 2]})"},
        {"more slots than the event's machine has",
         R"("eventdata": {"money": "0", "idx": 1, "stageidx": 101, "slotdatas": [{"index": 1, "openslot": 3}]})"},
        {"an unknown kind of staff in the event",
         R"("eventdata": {"money": "0", "idx": 1, "stageidx": 101, "staffdatas": [{"type": 9, "count": 1}]})"},
    };
    for (const auto& [name, members] : cases) {
        SCOPED_TRACE(name);
        warnings.clear();
        const std::string bytes = SampleSaves::Compile(SampleSaves::Minimal(std::string(members) + R"(, "cash": 5)"));
        UserDataSystem& user = StartOn(bytes);
        EXPECT_EQ(user.Cash.Value(), kGemsInCopy);
        EXPECT_EQ(Files::Read(SavePath(".corrupt")), bytes);
        EXPECT_NE(warnings.find("Master.dat"), std::string::npos) << warnings;
        // Damaged for what its numbers name, not in its structure.
        EXPECT_EQ(warnings.find("it is damaged"), std::string::npos) << warnings;
    }
}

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

TEST_F(DamagedSaveTest, ADownloadedCopyIsTakenOnlyWhenItIsPlayable) {
    struct Case {
        const char* name;
        std::string copy;
        bool taken;
    };
    const Case cases[] = {
        {"a good copy", SaveWithGems(9), true},
        {"a damaged copy", "damaged", false},
        {"a copy on a stage that the tables lack", SampleSaves::Compile(SampleSaves::Minimal(R"("stageidx": 22)")),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyDataFolder();
        Files::Write(SavePath(), SaveWithGems(5));
        Files::Write(SavePath(".backup"), c.copy);
        warnings.clear();
        UserDataSystem& user = Relaunch();
        EXPECT_EQ(user.TookDownloadedCopy(), c.taken);
        EXPECT_EQ(user.Cash.Value(), c.taken ? 9 : 5);
        EXPECT_EQ(warnings.find("downloaded copy is not used") == std::string::npos, c.taken) << warnings;
        // Taken or not, it is used up, and the save is never put aside for it.
        for (const std::string& suffix : Suffixes()) EXPECT_TRUE(suffix.empty() || suffix == ".savebackup") << suffix;
        EXPECT_EQ(GemsIn(), c.taken ? 9 : 5);
    }
}

TEST_F(DamagedSaveTest, EachDamagedSaveIsKeptApartAndThePlayerIsToldOfTheCopy) {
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
    UserDataSystem::DeleteAllLocalSaveFiles();
    EXPECT_TRUE(Suffixes().empty());
}

TEST_F(DamagedSaveTest, ASaveThatCannotBeReadIsNotDamageAndIsLeftAlone) {
    Files::Write(SavePath(), SaveWithGems(5));
    Files::Write(SavePath(".savebackup"), SaveWithGems(kGemsInCopy));
    Restart();
    {
        // As a failing disk or a file that the player may not read would.
        const Files::Interceptor failingDisk([this](Files::Step step, const Files::Path& path) {
            return step != Files::Step::Read || path != SavePath();
        });
        User().Load();
    }
    EXPECT_NE(engine->Failure().find(data.Path().string()), std::string::npos) << engine->Failure();
    EXPECT_FALSE(User().SaveFile());
    EXPECT_EQ(Suffixes(), (std::vector<std::string>{"", ".savebackup"}));
    EXPECT_EQ(GemsIn(), 5);
}

TEST_F(DamagedSaveTest, APipeOrAHugeFileInPlaceOfASaveIsRefusedUnread) {
    for (const char* suffix : {"", ".tmp", ".savebackup.tmp"}) {
        SCOPED_TRACE(suffix);
        EmptyDataFolder();
        Files::Write(SavePath(), SaveWithGems(5));
        Files::Remove(SavePath(suffix));
        ASSERT_EQ(mkfifo(SavePath(suffix).c_str(), 0600), 0);
        // A pipe that nothing writes to would hold the start up for ever.
        const int gems = Relaunch().Cash.Value();
        EXPECT_EQ(gems, *suffix ? 5 : 0);
        EXPECT_TRUE(User().SaveFile());
        EXPECT_EQ(GemsIn(), gems);
    }

    EmptyDataFolder();
    Files::Write(SavePath(".savebackup"), SaveWithGems(kGemsInCopy));
    // Sparse: it takes no room on the disk, but reading it whole would take gigabytes of memory.
    Files::Write(SavePath(), "x");
    ASSERT_EQ(truncate(SavePath().c_str(), 6LL << 30), 0);
    warnings.clear();
    EXPECT_EQ(Relaunch().Cash.Value(), kGemsInCopy);
    EXPECT_NE(warnings.find("larger than any save"), std::string::npos) << warnings;
    EXPECT_TRUE(Files::Exists(SavePath(".corrupt")));
}

TEST_F(DamagedSaveTest, AWholeTemporaryFileIsTakenOnlyWhenItIsTheNewer) {
    Files::Write(SavePath(".tmp"), SaveWithGems(1));
    Files::Write(SavePath(), SaveWithGems(2));
    const timespec older[2] = {{.tv_sec = 1'000'000'000}, {.tv_sec = 1'000'000'000}};
    utimensat(AT_FDCWD, SavePath(".tmp").c_str(), older, 0);
    EXPECT_EQ(Relaunch().Cash.Value(), 2);
    EXPECT_EQ(Suffixes(), (std::vector<std::string>{""}));

    Files::Write(SavePath(".tmp"), SaveWithGems(3));
    utimensat(AT_FDCWD, SavePath().c_str(), older, 0);
    EXPECT_EQ(Relaunch().Cash.Value(), 3);
}

}  // namespace
