#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "core/Files.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/services/MvPlatformLoginProp.h"
#include "game/services/PluginSystem.h"
#include "kits/AuthKit.h"
#include "kits/Kits.h"
#include "kits/local/backend/Backend.h"
#include "support/GameTest.h"

namespace {

namespace fs = std::filesystem;

/// The built-in back end's file on the player's device, damaged, emptied, removed or replaced.
class CloudFileScenarioTest : public GameTest {
protected:
    fs::path Cloud() const { return data.Path() / "cloud.sqlite"; }
    static std::size_t Mails() { return GameRoot::PluginSystem().MailProp.MailList().size(); }
    /// Whether the notice of the lost file shows, once, and closes.
    void ExpectToldOnce(std::string_view shot) {
        const std::string told = LocalizeExtention::GetString("str_cloud_store_lost");
        ASSERT_TRUE(driver->StepUntil([&] { return Play("screen").find(told) != std::string::npos; }, 10));
        Play("wait 1\n" + Shot(shot) + "\ntap PopupMessage/YesBtn\ngone PopupMessage\nwait 3");
        EXPECT_EQ(Play("screen").find(told), std::string::npos) << "told once";
    }
    bool Uploads() {
        std::optional<bool> uploaded;
        GameRoot::PluginSystem().DataProp.UpLoadData({GameRoot::Lifetime(), [&](bool done) { uploaded = done; }});
        EXPECT_TRUE(driver->StepUntil([&] { return uploaded.has_value(); }, 25));
        return uploaded.value_or(false);
    }
};

TEST_F(CloudFileScenarioTest, AFileThatFailsIsPutAsideTheLossToldOnceAndTheGamePlaysOn) {
    const auto overwrite = [](const fs::path& file, std::uintmax_t at, std::size_t count) {
        std::string bytes = Files::Read(file).value();
        bytes.replace(at, count, std::string(count, 'x'));
        ASSERT_TRUE(Files::Write(file, bytes));
    };
    const struct {
        const char* fault;
        const char* shot;
        /// Otherwise between two runs.
        bool whileRunning;
        /// What is left for the player to find.
        bool putAside;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"its header damaged", "damaged", false, true, [&](const fs::path& file) { overwrite(file, 0, 100); }},
        {"a page damaged", "page", false, true, [&](const fs::path& file) { overwrite(file, 4096 + 8, 4000); }},
        {"emptied", "emptied", false, true, [](const fs::path& file) { fs::resize_file(file, 0); }},
        {"removed", "removed", true, false,
         [](const fs::path& file) {
             for (const char* end : {"", "-wal", "-shm"}) fs::remove(file.native() + end);
         }},
        {"replaced", "replaced", true, false,
         [this](const fs::path& file) {
             const fs::path other = data.Path() / "other.sqlite";
             Backend{other}.accounts.CreateGuest();
             fs::rename(other, file);
         }},
    };
    for (const auto& [fault, shot, whileRunning, putAside, make] : cases) {
        SCOPED_TRACE(fault);
        driver.reset();
        fs::remove_all(data.Path());
        Boot();
        const std::string player = MvPlatformLoginProp::UserId();
        ASSERT_FALSE(player.empty());
        ASSERT_TRUE(driver->StepUntil([] { return Mails() >= 2; }, 10)) << Mails();
        ASSERT_TRUE(Uploads());

        if (whileRunning) {
            make(Cloud());
            ExpectToldOnce(shot);
            // Nothing goes to a file that is not there, and nothing is said to have gone.
            EXPECT_FALSE(Kits::Get().auth->CurrentUser().has_value());
            EXPECT_FALSE(Uploads());
        } else {
            driver->Quit();
            driver.reset();
            make(Cloud());
            Start();
            WaitUntilLoaded();
            ExpectToldOnce(shot);
            // A new guest on a new file, whose mails wait for the player again.
            EXPECT_NE(MvPlatformLoginProp::UserId(), player);
            EXPECT_TRUE(driver->StepUntil([] { return Mails() >= 2; }, 10)) << Mails();
            EXPECT_TRUE(Uploads());
        }
        EXPECT_EQ(Files::Exists(Cloud().native() + ".corrupt"), putAside);
        EXPECT_TRUE(Files::Exists(Cloud()));
        // What failed was the cloud's, and no error of the game's: the periodic copy of the save goes on.
        EXPECT_EQ(GameRoot::ErrorCount(), 0);
    }
}

TEST_F(CloudFileScenarioTest, AFileThatAnotherProgramHoldsLockedHoldsUpNoFrameOfTheStart) {
    Boot();
    driver->Quit();
    driver.reset();
    Backend other{Cloud()};
    other.database.Script("BEGIN IMMEDIATE");
    Start();
    // Each frame of the start, and of the first seconds of play, in real time.
    std::chrono::steady_clock::duration longest{};
    auto last = std::chrono::steady_clock::now();
    const auto timed = [&](const std::function<bool()>& until, double seconds) {
        return driver->StepUntil(
            [&] {
                const auto now = std::chrono::steady_clock::now();
                longest = std::max(longest, now - std::exchange(last, now));
                return until();
            },
            seconds);
    };
    EXPECT_TRUE(timed([] { return GameRoot::LoadComplete() && !GameRoot::IsLoading(); }, 30));
    EXPECT_FALSE(timed([] { return false; }, 5));
    EXPECT_LT(longest, std::chrono::milliseconds(1500));
    other.database.Script("ROLLBACK");
    // Once it is let go of, the cloud answers again.
    EXPECT_TRUE(Uploads());
}

}  // namespace
