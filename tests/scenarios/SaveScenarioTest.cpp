/*
 * Runs the game against a save file that cannot be written and against very large ones. The first
 * case refuses every file step on the save through an interceptor, counts the tries and reads the
 * popup that the player gets. The second crafts two oversized saves out of a stored one, writes
 * each to the data folder and times a start from it. Both work through the fixture's driver and
 * data folder, so a crafted save must be in place before the game boots.
 */
#include <atomic>
#include <chrono>

#include "core/BuildInfo.h"
#include "core/Csv.h"
#include "core/Files.h"
#include "core/Text.h"
#include "game/frame/GameRoot.h"
#include "game/save/SaveBytes.h"
#include "game/save/UserDataSystem.h"
#include "support/GameTest.h"

namespace {

using SaveScenarioTest = GameTest;

TEST_F(SaveScenarioTest, APlayerWhoseProgressCannotBeSavedIsToldOnceAndTheGameKeepsTrying) {
    Boot();
    Play("wait 2");
    const Files::Path save = data / "Master.dat";
    std::atomic<int> attempts = 0;
    {
        // The path is matched by prefix, so a file beside the save whose name begins with
        // Master.dat is refused as well. Only Create steps add to the count; the other steps are
        // refused uncounted.
        const Files::Interceptor fullDisk([&](Files::Step step, const Files::Path& path) {
            const bool isSave = path.native().starts_with(save.native());
            attempts += isSave && step == Files::Step::Create;
            return !isSave;
        });
        // Each waits for its write, which goes on beside the game.
        for (int i = 0; i < 3; ++i) GameRoot::UserData().SaveFile();
        EXPECT_TRUE(driver->SavesFail());
        const std::string shown = Play("until PopupMessage\nwait 1\nscreen\n" + Shot("save_cannot_write"));
        EXPECT_NE(shown.find("Progress cannot be saved in " + data.Path().string()), shown.npos) << shown;
        Play("tap PopupMessage/YesBtn\ngone PopupMessage");

        // Told once; the saves go on being tried.
        for (int i = 0; i < 3; ++i) GameRoot::UserData().SaveFile();
        EXPECT_FALSE(driver->IsShown("PopupMessage"));
        // Three saves before the popup and three after it make at least 6 creations.
        EXPECT_GE(attempts, 6);
    }
    // The interceptor's scope has ended, so this save goes through and clears the failure.
    GameRoot::UserData().SaveFile();
    EXPECT_FALSE(driver->SavesFail());
}

// Well under the bound on a save's size, a crafted save of long lists starts as soon as a player's does.
TEST_F(SaveScenarioTest, ASaveOfAHundredThousandCostumesOrMailReceiptsStartsInSeconds) {
    constexpr int kMany = 100'000;
    constexpr double kLongestStartSeconds = 20;
    const std::string corpus =
        Files::Read(Files::Path(BuildInfo::SourceDir()) / "tests/fuzz/corpus/save/stage-21.dat").value();
    struct Case {
        const char* name;
        void (*craft)(PlayerState&);
    };
    const Case cases[] = {
        {"costumes",
         [](PlayerState& state) {
             // Copies of every design, in grades that merge.
             std::vector<int> designs;
             const std::string table = Files::Read(DefaultContentDir() / "tables/CostumeInfo.csv").value();
             for (const Csv::Row& row : Csv::Parse(table)) {
                 if (const std::optional<int> idx = Text::ParseInt(row.cells.at(0))) designs.push_back(*idx);
             }
             // Guards the modulo below against zero; a failed assertion leaves only this lambda.
             ASSERT_FALSE(designs.empty());
             for (int i = 0; i < kMany; ++i) {
                 const int design = designs[static_cast<std::size_t>(i) % designs.size()];
                 state.CostumeData.Add(std::make_shared<CostumeData>(CostumeData{100'000 + i, design, 1 + i % 4, 1}));
             }
         }},
        {"receipts of mails", [](PlayerState& state) {
             for (int i = 0; i < kMany; ++i) state.PendingAppliedMailIds.push_back(1'000'000 + i);
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerState state = SaveBytes::Read(corpus).value();
        c.craft(state);
        // The earlier game goes before the crafted file is written, so it cannot save over it.
        driver.reset();
        ASSERT_TRUE(Files::Write(data / "Master.dat", SaveBytes::Write(state)));
        const auto start = std::chrono::steady_clock::now();
        Boot();
        Play("wait 3");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took.count(), kLongestStartSeconds);
        EXPECT_EQ(GameRoot::UserData().mainData->StageData.StageIdx, 21);
    }
}

}  // namespace
