#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "kits/local/backend/Backend.h"
#include "kits/local/backend/Mail.h"
#include "support/GameTest.h"

namespace {

class MailScenarioTest : public GameTest {
protected:
    /// A player on stage 10, where the mail box opens after the costumes' tutorial.
    void BootOnStage10() {
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.StageIdx = 10;
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Ability);
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_ChapterPass);
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Att);
        user.Save(true);
        Restart();
        EXPECT_FALSE(driver->IsShown("MailBoxBtn")) << "not before the costumes' tutorial";
        Play("until TutorialMap 10");
        ASSERT_TRUE(GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Costume));
        TapThroughTutorial("costumes");
        ASSERT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Costume));
        Play("wait 0.5\ntap PageCostume/closeBtn\ngone PageCostume");
    }
    static int Gems() { return GameRoot::UserData().Cash.Value(); }
    static std::size_t Mails() { return GameRoot::PluginSystem().MailProp.MailList().size(); }
};

TEST_F(MailScenarioTest, ThePlayerReceivesEachMailOnceUntilTheBoxIsEmpty) {
    BootOnStage10();
    // This week's gift, this month's news, and the gifts of stages 8 and 10.
    ASSERT_TRUE(driver->StepUntil([] { return Mails() == 4; }, 5)) << Mails();
    Play("until MailBoxBtn\ntap MailBoxBtn\nuntil PopupMailBox\nwait 1");
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find("Stage 10 reached!"), std::string::npos) << screen;

    // The news has nothing to take; once it is withdrawn, the gifts are all that is left.
    Backend server{data.Path() / "cloud.sqlite"};
    for (const Document& mail : server.documents.Query({Mail::kBroadcastMails})) {
        if (mail.fields["REWARD"].Size() == 0)
            server.documents.Delete(std::string(Mail::kBroadcastMails) + "/" + mail.id);
    }
    ASSERT_TRUE(driver->StepUntil([] { return Mails() == 3; }, 3));

    for (int left = 3; left > 0; --left) {
        const int before = Gems();
        Play(
            "tap PopupMailBox/receiveBtn\nuntil PopupMailReceive\nwait 1\ntap PopupMailReceive/closeBtn\n"
            "gone PopupMailReceive");
        EXPECT_GT(Gems(), before);
        EXPECT_EQ(Mails(), static_cast<std::size_t>(left - 1));
    }
    Play("wait 1");
    EXPECT_NE(Play("screen").find("The mailbox is empty."), std::string::npos);
    EXPECT_FALSE(GameRoot::UserData().PendingAppliedMailIds.size());

    // Taken is taken, also after a restart, which brings back only the pack's news.
    const int gems = Gems();
    Restart();
    driver->Wait(3);
    EXPECT_EQ(Mails(), 1u);
    EXPECT_EQ(Gems(), gems);
}

TEST_F(MailScenarioTest, TheBoxSpeaksTheLanguageChosenAfterTheMailsCame) {
    BootOnStage10();
    ASSERT_TRUE(driver->StepUntil([] { return Mails() == 4; }, 5)) << Mails();
    const std::string english = LocalizeExtention::GetString("str_mail_stage10_desc", Config::Language::en);
    const std::string korean = LocalizeExtention::GetString("str_mail_stage10_desc", Config::Language::ko);
    Play("until MailBoxBtn\ntap MailBoxBtn\nuntil PopupMailBox\nwait 1");
    EXPECT_NE(Play("screen").find(english), std::string::npos);
    Play(
        "back\ngone PopupMailBox\ntap HUDTotal/MenuBtn\nuntil PopupOption\nwait 0.5\ntap lang#2\nwait 0.5\nback\n"
        "gone PopupOption\ntap MailBoxBtn\nuntil PopupMailBox\nwait 1\n" +
        Shot("korean"));
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find(korean), std::string::npos) << screen;
    EXPECT_EQ(screen.find(english), std::string::npos);
}

}  // namespace
