/*
 * Checks what a start does when the remote values ask for a later build: nothing on a first start,
 * a popup that can be put off, or one that cannot. The remote values are a file in the game's data
 * folder, written before the start that should read it. A last test covers the gift after an
 * update, which hangs on the build number stored in the preferences.
 */
#include "core/Files.h"
#include "engine/Preferences.h"
#include "game/data/Config.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "kits/local/Journal.h"
#include "support/GameTest.h"

namespace {

/// This build's number is 1; the remote values ask for a later one.
class UpdateTest : public GameTest {
protected:
    UpdateTest() { options.app.settings.push_back("links.store=https://store.example/vriskorn"); }

    /// Comes back with the remote values asking for build `induce`, and forcing below `force`.
    void RestartAsking(int induce, int force) {
        // The file has to be in place before the restart, since the popup is expected during that
        // start.
        ASSERT_TRUE(
            Files::Write(data.Path() / "remote-config.json",
                         fmt::format(R"({{"induce_update_version": {}, "force_update_version": {}}})", induce, force)));
        driver->Restart(60);
    }
    // Looks for an "open" event with exactly this url in the device journal, which can still be
    // read after the game has ended.
    bool Opened(std::string_view url) {
        for (const Json& line : Journal::Read("device")) {
            if (line["event"].AsString() == "open" && line["values"]["url"].AsString() == url) return true;
        }
        return false;
    }
};

TEST_F(UpdateTest, AFirstStartIsNeverAskedAndKeepsTheBuildNumber) {
    // Build 2 is asked for while this one is 1, so only its being a first start keeps the popup
    // away.
    ASSERT_TRUE(Files::Write(data.Path() / "remote-config.json", R"({"induce_update_version": 2})"));
    Boot();
    EXPECT_FALSE(driver->IsShown("PopupUpdate"));
    EXPECT_EQ(Preferences::GetInt(Config::VriskLastVersion), 1);
}

TEST_F(UpdateTest, ASuggestedUpdateHoldsTheStartUntilItIsPutOff) {
    Boot();
    // Build 1 is below 2 but not below 0, so the update is suggested and not forced.
    RestartAsking(2, 0);
    Play("until PopupUpdate\nwait 1\n" + Shot("update_suggested"));
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find("\"30\""), std::string::npos) << screen;
    Play("tap updateBtn\nwait 1");
    EXPECT_TRUE(Opened("https://store.example/vriskorn"));
    // Unlike the forced update, opening the store neither ends the game nor closes the popup.
    EXPECT_TRUE(driver->IsRunning());
    EXPECT_TRUE(driver->IsShown("PopupUpdate"));
    EXPECT_FALSE(GameRoot::LoadComplete());
    Play("back\nwait 1");
    EXPECT_TRUE(driver->IsShown("PopupUpdate")) << "the back key does not get past it";
    Play("tap PopupUpdate/closeBtn\ngone PopupUpdate");
    WaitUntilLoaded();
    EXPECT_TRUE(GameRoot::LoadComplete());
}

TEST_F(UpdateTest, AForcedUpdateHasNoWayPastAndItsButtonEndsTheGame) {
    Boot();
    // Build 1 is below both numbers, and forcing wins.
    RestartAsking(2, 2);
    Play("until PopupUpdate\nwait 1\n" + Shot("update_forced"));
    EXPECT_FALSE(driver->IsShown("PopupUpdate/closeBtn"));
    Play("tap updateBtn\nwait 0.5");
    EXPECT_FALSE(driver->IsRunning());
    EXPECT_TRUE(Opened("https://store.example/vriskorn"));
}

TEST_F(UpdateTest, TheBuildThatWasAskedForThanksThePlayerOnce) {
    Boot();
    // As if the last start had been on build 0.
    Preferences::SetInt(Config::VriskLastVersion, 0);
    Restart();
    // Read before the popup is answered, as the base for both checks of the gift.
    const int gems = GameRoot::UserData().Cash.Value();
    Play("until PopupUpdateReward\nwait 1");
    // Closed before it was taken, the gift is still owed at the next start.
    Restart();
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), gems);
    Play("until PopupUpdateReward\nwait 1\n" + Shot("update_reward") +
         "\ntap confirmBtn\ngone PopupUpdateReward\nwait 3");
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), gems + 30);
    // With the stored number at 1 again, the next start has no update to give thanks for.
    EXPECT_EQ(Preferences::GetInt(Config::VriskLastVersion), 1);
    Restart();
    Play("wait 3");
    EXPECT_FALSE(driver->IsShown("PopupUpdateReward"));
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), gems + 30);
}

}  // namespace
