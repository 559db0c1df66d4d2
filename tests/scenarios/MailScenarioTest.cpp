/*
 * Plays the whole game up to its mail box and checks what the player sees, is paid and keeps after
 * a restart. The tests open the same cloud.sqlite as the game's back end, so a document set or
 * deleted there reaches the running game without a call into it. That takes some frames, so the
 * tests step the driver until the mail list has the expected count before they act on it. The
 * fixture first brings the player to stage 10 and the costumes' tutorial, since the mail box
 * button is hidden before that.
 */
#include <optional>

#include "engine/Clock.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/services/mail/PopupMailBox.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "kits/Document.h"
#include "kits/local/backend/Backend.h"
#include "kits/local/backend/Mail.h"
#include "support/GameTest.h"

namespace {

class MailScenarioTest : public GameTest {
protected:
    /// A player on stage 10, where the mail box opens after the costumes' tutorial, as it starts.
    void ReachTheCostumesTutorial() {
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.StageIdx = 10;
        // The three tutorials are marked as done so that the costumes' one is next in line after
        // the restart.
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Ability);
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_ChapterPass);
        GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Att);
        // The stage and the cleared tutorials must be in the save before Restart() below, which
        // starts the game again from it.
        user.Save(true);
        // The back end grants the stages' gifts by the stage of the player's cloud save.
        Backend server{data.Path() / "cloud.sqlite"};
        // The cloud save names the same stage as the local one, here as the string "10", under the
        // id of the logged-in user.
        server.documents.Set(std::string(Documents::kSaves) + "/" + MvPlatformLoginProp::UserId(),
                             Json::Object({{"stageIdx", "10"}}));
        Restart();
        EXPECT_FALSE(driver->IsShown("MailBoxBtn")) << "not before the costumes' tutorial";
        Play("until TutorialMap 10");
        ASSERT_TRUE(GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Costume));
    }
    /// The same player once that tutorial is over.
    void BootOnStage10() {
        ReachTheCostumesTutorial();
        TapThroughTutorial("costumes");
        ASSERT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Costume));
        // The tutorial leaves the costume page open; it is closed here so that the tests start
        // from the HUD.
        Play("wait 0.5\ntap PageCostume/closeBtn\ngone PageCostume");
    }
    // Looks the value up through GameRoot on each call, so it stays right across a Restart().
    static int Gems() { return GameRoot::UserData().Cash.Value(); }
    // Static, so that the captureless lambdas handed to StepUntil can call it.
    static std::size_t Mails() { return GameRoot::PluginSystem().MailProp.MailList().size(); }
    static bool Dot() {
        return GameRoot::GameNotification().IsOn(GameNotificationSystem::NotificationCategory::HavePost);
    }
    /// A gift of 40 gems published on the back end, open from `startSeconds` from now for a day.
    void Publish(Backend& server, std::int64_t id, double startSeconds, std::string_view title = "A late gift",
                 std::string_view message = "For you") {
        // The game's present time is its start plus the seconds it has run. With `startSeconds` 3
        // the mail opens three seconds ahead, with -60 it has been open for a minute; the end and
        // the expiry count from now, not from that start.
        const DateTime now = Clock::Get().utcAtStart + TimeSpan::FromSeconds(Clock::Get().real);
        server.documents.Set(
            std::string(Mail::kBroadcastMails) + "/" + std::to_string(id),
            Json::Object({{"MAIL_ID", id},
                          {"STATUS", "published"},
                          {"STDT", DocumentField::Timestamp(now.AddSeconds(startSeconds))},
                          {"EDDT", DocumentField::Timestamp(now.AddDays(1))},
                          {"EXPIRE_DT", DocumentField::Timestamp(now.AddDays(2))},
                          {"TITLE", Json::Object({{"en", std::string(title)}})},
                          {"MESSAGE", Json::Object({{"en", std::string(message)}})},
                          {"REWARD", Json::Array({Json::Object({{"TYPE", 1}, {"IDX", 2}, {"COUNT", 40}})})}}));
    }
    // The status in the user's claim document for this mail, or an empty string when there is no
    // such document.
    std::string Claim(Backend& server, std::int64_t id) {
        const std::optional<Json> claim =
            server.documents.Get("MAIL_USER_STATE/" + MvPlatformLoginProp::UserId() + "/claims/" + std::to_string(id));
        return claim ? (*claim)["STATUS"].AsString() : "";
    }
};

TEST_F(MailScenarioTest, TheMailBoxIsOnTheHudWhenTheStagesNextGreetingFollowsTheCostumesTutorial) {
    ReachTheCostumesTutorial();
    // Empty means the queued entry never ran, false that it ran and found the button hidden; the
    // two checks at the end tell these apart.
    std::optional<bool> mailShown;
    // Queued while the tutorial is still active, so the reading is taken at the greeting's turn
    // and not after the test has stepped further frames.
    ASSERT_TRUE(GameRoot::InGameSystem().QueueEntry([&mailShown](Callback<> done) {
        const HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
        // Without a HUD the part is null and the reading becomes false instead of a crash.
        const Ref<SceneObject> mail = hud ? hud->FindPart("mail") : Ref<SceneObject>();
        mailShown = mail && mail->IsActive();
        done();
    }));
    TapThroughTutorial("costumes");
    ASSERT_TRUE(mailShown.has_value()) << "the greetings did not go on";
    EXPECT_TRUE(*mailShown) << "the HUD is redrawn only after the next greeting";
}

TEST_F(MailScenarioTest, ThePlayerReceivesEachMailOnceUntilTheBoxIsEmpty) {
    BootOnStage10();
    // This week's gift, this month's news, and the gifts of stages 8 and 10.
    ASSERT_TRUE(driver->StepUntil([] { return Mails() == 4; }, 5)) << Mails();
    Play("until MailBoxBtn\ntap MailBoxBtn\nuntil PopupMailBox\nwait 1");
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find("Stage 10 reached!"), std::string::npos) << screen;

    // The news has nothing to take; once it is withdrawn, the gifts are all that is left.
    Backend server{data.Path() / "cloud.sqlite"};
    // News is told from gifts by its empty REWARD array.
    for (const Document& mail : server.documents.Query({Mail::kBroadcastMails})) {
        if (mail.fields["REWARD"].Size() == 0)
            server.documents.Delete(std::string(Mail::kBroadcastMails) + "/" + mail.id);
    }
    ASSERT_TRUE(driver->StepUntil([] { return Mails() == 3; }, 3));

    // The count falls from 3 to 2, 1 and 0. Gems are read anew in each pass, so every single mail
    // has to pay, and the receipt popup must be gone before the button under it is tapped again.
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
    // An id left here would be a receipt the server has not confirmed yet.
    EXPECT_FALSE(GameRoot::UserData().PendingAppliedMailIds.size());

    // Taken is taken, also after a restart, which brings back only the pack's news.
    const int gems = Gems();
    Restart();
    // A fixed wait, because StepUntil would stop at the first match and miss a gift that came back
    // later.
    driver->Wait(3);
    EXPECT_EQ(Mails(), 1u);
    EXPECT_EQ(Gems(), gems);
}

TEST_F(MailScenarioTest, TheBoxSpeaksTheLanguageChosenAfterTheMailsCame) {
    BootOnStage10();
    ASSERT_TRUE(driver->StepUntil([] { return Mails() == 4; }, 5)) << Mails();
    // Both texts are looked up by explicit language, so the expectations do not depend on the one
    // the game is set to.
    const std::string english = LocalizeExtention::GetString("str_mail_stage10_desc", Config::Language::en);
    const std::string korean = LocalizeExtention::GetString("str_mail_stage10_desc", Config::Language::ko);
    Play("until MailBoxBtn\ntap MailBoxBtn\nuntil PopupMailBox\nwait 1");
    EXPECT_NE(Play("screen").find(english), std::string::npos);
    // There is no restart and no new mail between the two looks at the box, so mails already in
    // the list have to change their text.
    Play(
        "back\ngone PopupMailBox\ntap HUDTotal/MenuBtn\nuntil PopupOption\nwait 0.5\ntap lang#2\nwait 0.5\nback\n"
        "gone PopupOption\ntap MailBoxBtn\nuntil PopupMailBox\nwait 1\n" +
        Shot("korean"));
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find(korean), std::string::npos) << screen;
    // The Korean text alone would not show that the English one is gone.
    EXPECT_EQ(screen.find(english), std::string::npos);
}

TEST_F(MailScenarioTest, AMailThatOpensInPlayLightsTheDotAndAReceiptPaidBeforeAKillIsConfirmedOnce) {
    BootOnStage10();
    ASSERT_TRUE(driver->StepUntil([] { return Mails() == 4; }, 5)) << Mails();
    EXPECT_TRUE(Dot());
    Backend server{data.Path() / "cloud.sqlite"};
    for (const Document& mail : server.documents.Query({Mail::kBroadcastMails})) {
        if (mail.fields["REWARD"].Size() == 0)
            server.documents.Delete(std::string(Mail::kBroadcastMails) + "/" + mail.id);
    }
    ASSERT_TRUE(driver->StepUntil([] { return Mails() == 3; }, 3));
    Play("until MailBoxBtn\ntap MailBoxBtn\nuntil PopupMailBox\nwait 1\n" + Shot("box"));
    // Each row: the day it came, its text and the time left to take it.
    const std::string screen = Play("screen");
    // Only year and month are compared, padded with zeros: March 2026 would be looked for as
    // "2026-03".
    const DateTime today = Clock::Get().utcAtStart;
    EXPECT_NE(screen.find(Format("{0:D4}-{1:D2}", today.Year(), today.Month())), std::string::npos) << screen;
    EXPECT_NE(screen.find(" left"), std::string::npos) << screen;
    // Empties the box, so that the dot is off and the count is 0 before the next gift is
    // published. The spinner is looked for right after the first tap, before the receipt popup is
    // awaited.
    for (int left = 3; left > 0; --left) {
        Play("tap PopupMailBox/receiveBtn");
        if (left == 3) {
            EXPECT_TRUE(driver->IsShown("LoadingBasic")) << "the spinner while the server answers";
        }
        Play("until PopupMailReceive\nwait 0.5\ntap PopupMailReceive/closeBtn\ngone PopupMailReceive");
    }
    Play("wait 0.5\nback\ngone PopupMailBox\nwait 0.5");
    EXPECT_FALSE(Dot());

    // A gift whose window opens in play comes within a second of its start, and lights the dot.
    Publish(server, 901, 3);
    // The gift opens at 3 seconds, so at 2 it must still be missing; the step below then allows
    // until about 4.5.
    driver->Wait(2);
    EXPECT_EQ(Mails(), 0u) << "not yet";
    EXPECT_FALSE(Dot());
    ASSERT_TRUE(driver->StepUntil([] { return Mails() == 1; }, 2.5));
    EXPECT_TRUE(Dot());

    // Killed after the gift was paid and saved, before the server heard: the next start confirms it, paying nothing.
    Publish(server, 902, -60);
    ASSERT_TRUE(driver->StepUntil([] { return Mails() == 2; }, 3));
    // The state of a killed game is built by hand: the claim is "issued" on the server, while the
    // 40 gems and the pending id go into one local save. `paid` is read after the gems are added,
    // so a second payment at the next start would show as 40 more.
    server.documents.Set("MAIL_USER_STATE/" + MvPlatformLoginProp::UserId() + "/claims/902",
                         Json::Object({{"STATUS", "issued"}}));
    GameRoot::UserData().Cash += 40;
    GameRoot::UserData().PendingAppliedMailIds.push_back(902);
    GameRoot::UserData().Save(true);
    const int paid = Gems();
    Restart();
    ASSERT_TRUE(driver->StepUntil([] { return GameRoot::UserData().PendingAppliedMailIds.empty(); }, 5));
    // The test itself wrote "issued" to this document, so "completed" can only come from the
    // confirmation after the restart.
    EXPECT_EQ(Claim(server, 902), "completed");
    EXPECT_EQ(Gems(), paid);
    ASSERT_TRUE(driver->StepUntil([] { return Mails() == 2; }, 3)) << "the pack's news and the first gift";
}

TEST_F(MailScenarioTest, AReceiptAnsweredAfterTheBoxWasRebuiltStillEndsItsSpinner) {
    BootOnStage10();
    ASSERT_TRUE(driver->StepUntil([] { return Mails() == 4; }, 5)) << Mails();
    Play("until MailBoxBtn\ntap MailBoxBtn\nuntil PopupMailBox\nwait 1");
    const int gems = Gems();
    // The server is slow to answer; meanwhile a gift's window opens, and the box builds its rows again.
    Backend server{data.Path() / "cloud.sqlite"};
    // The stall is set before the tap, so the receipt stays unanswered while the box changes under
    // it.
    Play("set kits.stall functions\ntap PopupMailBox/receiveBtn\nwait 0.5");
    ASSERT_TRUE(driver->IsShown("LoadingBasic"));
    Publish(server, 903, 0.5);
    // Four mails and the new one make 5: the receipt under way has not taken its mail off the list
    // yet. Only after this is the stall lifted, so the answer meets the rebuilt rows.
    ASSERT_TRUE(driver->StepUntil([] { return Mails() == 5; }, 3)) << Mails();
    Play("wait 0.5\nset kits.stall none\nuntil PopupMailReceive 5\nwait 0.5\n" + Shot("after_rebuild"));
    EXPECT_FALSE(driver->IsShown("LoadingBasic")) << "the spinner outlived the row that showed it";
    // A spinner left up would stand for a loading screen, under which no treat or boost counts down.
    EXPECT_FALSE(GameRoot::IsLoading());
    // The late answer must still pay, not merely take the spinner down.
    EXPECT_GT(Gems(), gems);
}

TEST_F(MailScenarioTest, AMailsColourAndSizeTagsAreDrawnAndNotWrittenOut) {
    BootOnStage10();
    Backend server{data.Path() / "cloud.sqlite"};
    Publish(server, 904, 0, "<color=#D03020>A late gift</color>", "For <size=120%>you</size>, friend@example.com");
    ASSERT_TRUE(driver->StepUntil([] { return Mails() == 5; }, 5)) << Mails();
    Play("until MailBoxBtn\ntap MailBoxBtn\nuntil PopupMailBox\nwait 1");
    const Label* shown = nullptr;
    // The search runs on the text with its tags, where the title still stands unbroken between
    // them. Title and message share one label, joined by a line break, so the plain text below
    // covers both.
    for (const Label* label : GameRoot::UISystem().GetShownUI<PopupMailBox>()->Object().GetAllInChildren<Label>()) {
        if (label->Text().find("A late gift") != std::string::npos) shown = label;
    }
    ASSERT_NE(shown, nullptr);
    // An address keeps its "@": the row has no picture to put in its place.
    EXPECT_EQ(shown->Block().PlainText(), "A late gift\nFor you, friend@example.com");
    Play(Shot("mail_markup"));
}

}  // namespace
