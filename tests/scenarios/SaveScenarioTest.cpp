#include <atomic>

#include "core/Files.h"
#include "game/frame/GameRoot.h"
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
        EXPECT_GE(attempts, 6);
    }
    GameRoot::UserData().SaveFile();
    EXPECT_FALSE(driver->SavesFail());
}

}  // namespace
