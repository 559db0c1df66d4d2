#include "core/TempFolder.h"
#include "engine/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/OfflineReward.h"
#include "game/progression/ui/PopupOfflineReward.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PopupOption.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"
#include "support/GameTest.h"

namespace {

bool Shows(const std::string& screen, std::string_view text) {
    return screen.find(text) != std::string::npos;
}

class SettingsTest : public GameTest {
protected:
    SettingsTest() {
        options.app.settings = {"cloud.file=" + cloud.string(), "sign-in.account=Ann"};
        Boot();
    }

    void OpenSettings() {
        GameRoot::UISystem().OpenUI<PopupOption>();
        Play("until PopupOption");
    }
    /// Signs in from the settings' cloud popup, and keeps it open.
    void SignInFromCloud() {
        OpenSettings();
        Play("tap saveBtn\nuntil PopupDataSave\ntap GoogleLoginBtn\nwait 2");
    }

    TempFolder shared;
    std::filesystem::path cloud = shared.Path() / "cloud.sqlite";
};

TEST_F(SettingsTest, SwitchesAndTheLanguageApplyAtOnceAndLast) {
    OpenSettings();
    Play("tap MusicToggle\nwait 0.5");

    EXPECT_FALSE(GameRoot::UserData().Bgm);
    EXPECT_TRUE(Shows(Play("screen"), "\"Settings\""));
    Play("tap lang#2\nwait 0.5");
    EXPECT_EQ(GameRoot::UserData().Language, Config::Language::ko);
    EXPECT_TRUE(Shows(Play("screen"), "\"설정\""));

    Restart();
    EXPECT_FALSE(GameRoot::UserData().Bgm);
}

TEST_F(SettingsTest, DecliningLowGraphicsInAnyWayLeavesTheSwitchAlone) {
    OpenSettings();
    // The question's X and the back key are a No, as its No button is.
    for (const char* decline : {"tap NoBtn", "tap PopupMessageTwoButton/closeBtn", "back"}) {
        SCOPED_TRACE(decline);
        Play(std::string("tap LowGraphicToggle\nuntil PopupMessageTwoButton\nwait 0.5\n") + decline + "\nwait 1");
        EXPECT_FALSE(GameRoot::UserData().SlowGraphic);
        EXPECT_FALSE(Shows(Play("screen"), "PopupMessageTwoButton"));
        EXPECT_FALSE(GameRoot::UISystem()
                         .GetShownUI<PopupOption>()
                         ->Object()
                         .FindDescendant("LowGraphicToggle")
                         ->Get<Toggle>()
                         ->IsOn());
    }
}

TEST_F(SettingsTest, TurningLowGraphicsOnPaysNoWelcomeBack) {
    // Thirteen minutes into a session past the first stage, with a machine open: the reload is no time away.
    IUserDataMode& mode = *GameRoot::UserData().CurMode;
    mode.StageData.StageIdx = 2;
    mode.StageData.SlotState.begin().value()->SlotCountProperty = 2;
    // As the move to this stage left it.
    mode.LastLoginTime = TimeSystem::GetCurTime() - TimeSpan::FromSeconds(13 * 60);
    GameRoot::UserData().Save(true);
    const BigInt before = mode.Money.Value();
    OpenSettings();
    Play("wait 0.5\ntap LowGraphicToggle\nuntil PopupMessageTwoButton\ntap YesBtn\nwait 1");
    driver->Step();
    WaitUntilLoaded();
    Play("wait 3");
    EXPECT_TRUE(GameRoot::UserData().SlowGraphic);
    EXPECT_FALSE(GameRoot::UISystem().GetShownUI<PopupOfflineReward>());
    EXPECT_LT(GameRoot::UserData().CurMode->Money.Value() - before,
              OfflineReward::RewardOf(OfflineReward::BaseValue(13 * 60)));
}

TEST_F(SettingsTest, RestoringPurchasesTicksASuccessAndWarnsOfAFailure) {
    struct Case {
        const char* platform;
        const char* icon;
        const char* says;
    };
    // The practice store restores on the phones only; a player who bought nothing is told there was nothing to give
    // back, not that the purchases are back.
    for (const Case& c : {Case{"Android", "icon_check", "nothing to restore"},
                          Case{"Linux", "Renovate_Icon_Alarm_Warning", "try again later"}}) {
        Play(std::string("set store.platform ") + c.platform);
        OpenSettings();
        Play("tap restoreBtn\nuntil PopupToastmessage\nwait 0.5");
        const auto* toast = GameRoot::UISystem().GetShownUI<PopupToastmessage>();
        ASSERT_NE(toast, nullptr) << c.platform;
        EXPECT_EQ(toast->Object().FindDescendant("Icon")->Get<Image>()->Sprite().Name(), c.icon) << c.platform;
        EXPECT_TRUE(Shows(Play("screen"), c.says)) << c.platform;
        Play("gone PopupToastmessage 10\nback\nwait 1");
    }
}

TEST_F(SettingsTest, ProgressSavedToTheCloudLoadsOnAnotherDevice) {
    SignInFromCloud();
    // The popup no longer asks for a sign-in, and says which account keeps the copy.
    const std::string signedIn = Play("screen");
    EXPECT_TRUE(Shows(signedIn, "linked to your Google account")) << signedIn;
    EXPECT_FALSE(Shows(signedIn, "Sign in to keep"));
    // The first sign-in with an account pays its bonus once.
    const int gems = GameRoot::UserData().Cash.Value();
    EXPECT_EQ(GameRoot::UserData().GetRecordValue(Config::RecordKeys::HasLogined), 1);
    GameRoot::UserData().Cash = gems + 321;
    Play("tap SaveBtn\nuntil PopupMessage\nwait 1");
    EXPECT_TRUE(Shows(Play("screen"), "Saved to the cloud."));

    // A new device on the same cloud.
    const TempFolder otherDevice;
    options.app.dataDir = otherDevice.Path();
    driver.reset();
    Boot();
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), 0);
    SignInFromCloud();
    // The account has a copy, so the player is asked which progress stays.
    Play("until PopupMessageTwoButton\ntap YesBtn\nuntil PopupMessage\nwait 1");
    EXPECT_TRUE(Shows(Play("screen"), "Your restaurant is back!"));
    Play("tap YesBtn\nwait 5");
    EXPECT_EQ(GameRoot::UserData().Cash.Value(), gems + 321);
}

TEST_F(SettingsTest, ADeletedAccountStartsANewGameHoweverItsLastMessageIsClosed) {
    OpenSettings();
    Play(
        "tap saveBtn\nuntil PopupDataSave\ntap DeleteBtn\nuntil PopupMessageTwoButton\ntap YesBtn\nuntil PopupMessage");
    EXPECT_TRUE(GameRoot::UserData().mainData->StageData.SlotState.empty()) << "the progress is a new player's";
    // Closed by the back key, the message still leads to the new player's game, and not back to the old restaurant.
    Play("wait 1\nback\nuntil PopupInputNickname 20");
    EXPECT_FALSE(GameRoot::UserData().mainData->StageData.SlotState.empty());
}

TEST_F(SettingsTest, AFailingCloudShowsAnErrorAndKeepsTheCopy) {
    SignInFromCloud();
    Play("tap SaveBtn\nuntil PopupMessage\ntap YesBtn\nwait 1");
    GameRoot::UserData().Cash = 5;
    Play("set kits.fail documents");
    Play("tap SaveBtn\nuntil PopupMessage\nwait 1");
    EXPECT_TRUE(Shows(Play("screen"), "nothing was copied"));
    Play(
        "tap YesBtn\nset kits.fail none\nwait 1\ntap PopupDataSave/closeBtn\nwait 1\ntap saveBtn\nuntil "
        "PopupDataSave\nwait 1");

    Play("tap LoadBtn\nuntil PopupMessageTwoButton\ntap YesBtn\nwait 2\ntap YesBtn\nwait 5");
    // The copy from before the failure came back.
    EXPECT_NE(GameRoot::UserData().Cash.Value(), 5);
}

}  // namespace
