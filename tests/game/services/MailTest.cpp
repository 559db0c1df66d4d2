/*
 * Runs the player's mailbox against a local back end kept in a database file in the test's data
 * folder. The tests write broadcast mails and claim records straight into the server's documents,
 * then either call the server functions by name or drive the mailbox and step the game until its
 * list matches. A mail's claim record goes from acquired to issued to completed, and several cases
 * start from a record placed partway along. The player must be signed in before any of this,
 * because the path of a claim record contains the user's id.
 */
#include "engine/Clock.h"
#include "game/services/ServicesTest.h"
#include "game/services/mail/VtMailProp.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "kits/AuthKit.h"
#include "kits/Document.h"
#include "kits/ServerFunctionsKit.h"
#include "kits/local/backend/Backend.h"
#include "kits/local/backend/Mail.h"

namespace {

// The reward index that goes with TYPE 1 here. Claiming such a reward raises Cash, which is how
// Gems() sees what was paid.
constexpr int kGems = 2;

class MailTest : public ServicesTest {
protected:
    // Signing in comes first, as the user id does not exist before it. The notification system is
    // created for the red dot checks, and the language is fixed to English so that the titles
    // compared below are the "en" ones.
    void SetUp() override {
        StartUp();
        GameRoot::GameNotification().Create();
        GameRoot::UserData().Language = Config::Language::en;
        uid = Login::UserId();
        // Each test brings its own mails.
        for (const Document& mail : server.documents.Query({Mail::kBroadcastMails})) {
            // A queried document carries its own id and not its path, so the path is put together
            // again from the collection's name.
            server.documents.Delete(std::string(Mail::kBroadcastMails) + "/" + mail.id);
        }
    }

    // The moment the clock started plus the seconds it has run since. Mail windows are laid out
    // from this, so they open and close as the test waits.
    static DateTime UtcNow() { return Clock::Get().utcAtStart + TimeSpan::FromSeconds(Clock::Get().real); }

    /// A mail of gems whose window opens `startHours` from now and closes `endHours` from now.
    Json GemMail(std::int64_t id, double startHours, double endHours, std::optional<double> expireHours = 48,
                 int gems = 50) {
        // Taken once, so that the opening, the closing and the expiry are measured from the same
        // instant. Hours may be fractions: 0.01 is 36 seconds and 0.005 is 18.
        const DateTime now = UtcNow();
        Json mail =
            Json::Object({{"MAIL_ID", id},
                          {"STATUS", "published"},
                          {"STDT", DocumentField::Timestamp(now.AddHours(startHours))},
                          {"EDDT", DocumentField::Timestamp(now.AddHours(endHours))},
                          {"TITLE", Json::Object({{"en", "Hello"}})},
                          {"MESSAGE", Json::Object({{"en", "A gift"}, {"ko", "선물"}})},
                          {"REWARD", Json::Array({Json::Object({{"TYPE", 1}, {"IDX", kGems}, {"COUNT", gems}})})}});
        // Without a value the field is left out altogether. The list does not show a mail that has
        // no expiry, which the test of the list's times relies on.
        if (expireHours) mail.Set("EXPIRE_DT", DocumentField::Timestamp(now.AddHours(*expireHours)));
        return mail;
    }
    // The document is named by the mail's id, so publishing the same id again replaces the mail.
    // Tests use that to change a mail after the player has read the list.
    void Publish(const Json& mail) {
        server.documents.Set(std::string(Mail::kBroadcastMails) + "/" + std::to_string(mail["MAIL_ID"].AsInt64()),
                             mail);
    }
    // Writes the record directly, past the server's functions and the order they insist on, so a
    // test can begin from any state of a claim.
    void SetClaim(std::int64_t id, const std::string& status) {
        server.documents.Set("MAIL_USER_STATE/" + uid + "/claims/" + std::to_string(id),
                             Json::Object({{"STATUS", status}}));
    }
    // Gives an empty string when there is no record, so a test can wait for a status before the
    // record exists.
    std::string Claim(std::int64_t id) {
        const std::optional<Json> claim =
            server.documents.Get("MAIL_USER_STATE/" + uid + "/claims/" + std::to_string(id));
        return claim ? (*claim)["STATUS"].AsString() : "";
    }

    VtMailProp& MailBox() { return Plugins().MailProp; }
    // Keeps the order in which the mailbox shows its mails. The lists expected below run from the
    // highest id to the lowest.
    std::vector<std::int64_t> Ids() {
        std::vector<std::int64_t> ids;
        for (const Post& post : MailBox().MailList()) ids.push_back(post.mailId);
        return ids;
    }
    // The whole list must match, order included. It steps the game until it does and gives false
    // once the seconds run out.
    bool ListIs(std::vector<std::int64_t> ids, double seconds = 3) {
        return StepUntil([&] { return Ids() == ids; }, seconds);
    }
    // The request succeeds even while the server's functions are made to fail, so this can be used
    // in those cases too. A failed assertion here leaves only this helper, and the calling test
    // goes on.
    void Read() {
        ASSERT_TRUE(Await([&](auto done) { MailBox().GetMailList(done); }));
    }

    // Calls a server function as the signed-in player. Without a token an empty one is sent, which
    // the server answers with "unauthorized".
    FunctionReply Call(const std::string& function, const Json& body, bool withToken = true) {
        const std::string token =
            withToken ? Await<std::string>([](auto done) { TheKits().auth->GetIdToken(false, done); }) : "";
        return Await<FunctionReply>([&](auto done) {
            TheKits().functions->Call({function, body.Dump(), token}, done);
        });
    }
    /// A call as any caller may make it, with the token it gives.
    FunctionReply Serve(const std::string& function, const Json& body, const std::string& token) {
        return Await<FunctionReply>([&](auto done) {
            TheKits().functions->Call({function, body.Dump(), token}, done);
        });
    }
    /// A token of another guest's, on the same back end.
    std::string NewAccountToken() { return server.accounts.IssueIdToken(server.accounts.CreateGuest().key).value(); }
    /// The player's save as the cloud keeps it, at a stage.
    void SaveToTheCloudAt(int stage) {
        // The stage is stored as text, "10" and not 10. The server grants stage mails by this
        // document, so changing the stage in the running game alone is not enough.
        server.documents.Set("USERDATA/" + uid, Json::Object({{"stageIdx", std::to_string(stage)}, {"userid", uid}}));
    }
    // A body that does not parse is read as an empty value, so the comparison with the expected
    // error fails in the ordinary way instead of throwing.
    static std::string ErrorOf(const FunctionReply& reply) {
        return Json::Parse(reply.body).value_or(Json())["error"].AsString();
    }
    // Claims the mail as the mailbox shows it now, with what the list knew when it was read. A
    // refused claim gives false; an id that is not listed throws, because then the test itself was
    // set up wrongly.
    bool Receive(std::int64_t id) {
        for (const Post& post : MailBox().MailList()) {
            if (post.mailId == id) return Await([&](auto done) { MailBox().ClaimMail(post, done); });
        }
        throw std::runtime_error("No such mail");
    }
    int Gems() { return GameRoot::UserData().Cash.Value(); }

    std::string uid;
    // What is written here is what the game's own calls find. As a member it is opened before
    // SetUp signs the player in.
    Backend server{data / "cloud.sqlite"};
};

TEST_F(MailTest, TheServerTakesEachMailOnceAndSaysWhyItWillNot) {
    Publish(GemMail(1, -1, 1));
    Publish(GemMail(2, -3, -1));      // its window has closed
    Publish(GemMail(3, -3, -2, -1));  // expired
    Publish(GemMail(4, 1, 2));        // not yet
    const auto mail = [](std::int64_t id) { return Json::Object({{"mailId", id}}); };

    EXPECT_EQ(ErrorOf(Call("AcquireMail", mail(1), false)), "unauthorized");
    // A confirmation needs a claim that ClaimMail has issued. With no record the answer is
    // claim_not_found, and with a record that is only acquired it is invalid_claim_status.
    EXPECT_EQ(ErrorOf(Call("CompleteMailClaim", mail(1))), "claim_not_found");
    EXPECT_TRUE(Call("AcquireMail", mail(1)).Succeeded());
    EXPECT_EQ(ErrorOf(Call("CompleteMailClaim", mail(1))), "invalid_claim_status");
    const FunctionReply claimed = Call("ClaimMail", mail(1));
    ASSERT_TRUE(claimed.Succeeded());
    // The mail names no grade for its reward, and the answer carries -1 in that place.
    EXPECT_EQ(Json::Parse(claimed.body).value()["rewards"],
              Json::Array({Json::Object({{"type", 1}, {"idx", kGems}, {"grade", -1}, {"count", 50}})}));
    // A lost answer is given again; a confirmation may come twice.
    EXPECT_TRUE(Json::Parse(Call("ClaimMail", mail(1)).body).value()["alreadyIssued"].AsBool());
    EXPECT_TRUE(Call("CompleteMailClaim", mail(1)).Succeeded());
    EXPECT_TRUE(Call("CompleteMailClaim", mail(1)).Succeeded());
    EXPECT_EQ(Claim(1), "completed");

    // Mail 3 is past both its window and its expiry, and the expiry is what the server reports.
    // Mail 4 has not opened yet and gets the same answer as 99, which nobody published.
    const struct {
        std::int64_t id;
        const char* error;
    } refusals[] = {{1, "mail_already_completed"},
                    {2, "mail_ended"},
                    {3, "mail_expired"},
                    {4, "mail_not_found"},
                    {99, "mail_not_found"}};
    for (const auto& [id, error] : refusals) EXPECT_EQ(ErrorOf(Call("ClaimMail", mail(id))), error) << id;

    // A mail that the player held before its window closed can still be taken until it expires.
    SetClaim(2, "acquired");
    // The same mail was refused with mail_ended above; the acquired record is all that has
    // changed. By the default of GemMail it still has about 48 hours before it expires.
    EXPECT_TRUE(Call("ClaimMail", mail(2)).Succeeded());
}

// Monday 09:00 in Korea is Monday 00:00 UTC, so the expected openings are plain UTC midnights. Two
// calls in neighbouring weeks leave three mails: the week that both could cover is there once, and
// the last one belongs to a week that has not begun.
TEST_F(MailTest, TheWeeklyGiftOpensOnMondayAtNineInKorea) {
    // A back end of its own, so that the query below finds just the mails of this pack.
    Backend other{data / "other.sqlite"};
    const Json pack = Json::Array({Json::Object({{"kind", "weekly"}, {"title", "t"}, {"message", "m"}})});
    // Sunday 2026-12-27 23:30 UTC is Monday 08:30 in Korea: still last week's gift.
    Mail::Publish(other.documents, pack, DateTime(2026, 12, 27, 23, 30));
    Mail::Publish(other.documents, pack, DateTime(2026, 12, 28, 1, 0));
    std::vector<std::string> ids;
    for (const Document& mail : other.documents.Query({Mail::kBroadcastMails})) ids.push_back(mail.id);
    // A weekly mail's id is its opening time in milliseconds since the Unix epoch. A tick is 100
    // nanoseconds, so 10,000 of them make a millisecond; the middle Monday gives 1798416000000.
    const auto ms = [](DateTime utc) { return std::to_string((utc - DateTime::UnixEpoch()).Ticks() / 10'000); };
    EXPECT_EQ(ids, (std::vector{ms(DateTime(2026, 12, 21)), ms(DateTime(2026, 12, 28)), ms(DateTime(2027, 1, 4))}));
    const Json week =
        other.documents.Get(std::string(Mail::kBroadcastMails) + "/" + ms(DateTime(2026, 12, 28))).value();
    // The window closes at the moment the next week's opens, and the mail expires one week after
    // that.
    EXPECT_EQ(DocumentField::ReadTimestamp(week["EDDT"]), DateTime(2027, 1, 4));
    EXPECT_EQ(DocumentField::ReadTimestamp(week["EXPIRE_DT"]), DateTime(2027, 1, 11));
}

TEST_F(MailTest, AFriendIsAnAccountThatCountsOnceAndNobodyInvitesThemselves) {
    // The body names who is credited and which friend is reported, while the token tells which
    // account is calling. The count goes by the calling account.
    const auto invite = [&](const char* from, const std::string& to, const std::string& token) {
        return Serve("InviteFriendNew", Json::Object({{"user_id", from}, {"friend_user_id", to}}), token);
    };
    const auto count = [&](const char* of, const std::string& token) {
        return Serve("GetFriendsCount", Json::Object({{"user_id", of}}), token);
    };
    const std::string bob = NewAccountToken(), cid = NewAccountToken();
    EXPECT_EQ(ErrorOf(invite("ann", "bob", "")), "unauthorized");
    EXPECT_EQ(ErrorOf(count("ann", "")), "unauthorized");
    // However many ids one account reports itself by, it is one friend.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(invite("ann", "bob-" + std::to_string(i), bob).Succeeded());
    EXPECT_TRUE(invite("ann", "cid", cid).Succeeded());
    // The two ids in the body are what is compared: the token is cid's, and the invitation is
    // still refused.
    EXPECT_EQ(ErrorOf(invite("ann", "ann", cid)), "self_invite");
    EXPECT_EQ(ErrorOf(invite("ann/friends", "x", cid)), "invalid_body");
    // Fifty reports from bob's account and one from cid's make two friends.
    EXPECT_EQ(count("ann", bob).body, "2");
    // Being reported as a friend adds nothing to one's own count.
    EXPECT_EQ(count("bob-1", cid).body, "0");
}

TEST_F(MailTest, TheStageClearMailsGoByTheStageOfTheAccountsOwnSave) {
    // Mails are granted up to the lower of the two stages. A save at 10 with 21 named gives 8 and
    // 10, and a save at 21 with 9 named gives 8 alone.
    const struct {
        std::optional<int> saved;
        int named;
        std::vector<int> mailed;
    } cases[] = {
        {std::nullopt, 21, {}},  // a new guest names the last stage
        {10, 21, {8, 10}},
        {21, 9, {8}},
        {15, 15, {8, 10, 15}},
    };
    for (const auto& [saved, named, mailed] : cases) {
        SCOPED_TRACE(named);
        // A fresh guest for each case, so that mails granted in one case are not found in the
        // next.
        const Accounts::Session account = server.accounts.CreateGuest();
        if (saved) {
            server.documents.Set("USERDATA/" + account.user.userId,
                                 Json::Object({{"stageIdx", std::to_string(*saved)}, {"userid", account.user.userId}}));
        }
        const FunctionReply reply = Serve("GrantStageClearMails", Json::Object({{"currentStageIdx", named}}),
                                          server.accounts.IssueIdToken(account.key).value());
        // With no save in the cloud the call is refused, not answered with an empty grant.
        EXPECT_EQ(reply.Succeeded(), saved.has_value()) << reply.body;
        std::vector<int> found;
        for (const Document& mail : server.documents.Query({"MAIL_USER_STATE/" + account.user.userId + "/mails"})) {
            // A stage mail's id is a fixed base plus the stage, so taking the base away gives the
            // stage back.
            found.push_back(static_cast<int>(mail.fields["MAIL_ID"].AsInt64() - VtMailProp::StageClearMailIdBase));
        }
        std::ranges::sort(found);
        EXPECT_EQ(found, mailed);
    }
}

TEST_F(MailTest, TheListShowsWhatIsInItsTimeAndFollowsTheClock) {
    Publish(GemMail(10, -1, 1));
    Publish(GemMail(11, 0.01, 1));              // opens in 36 s
    Publish(GemMail(12, -1, 1, std::nullopt));  // never expires, so never shows
    Publish(GemMail(13, -2, 0.005));            // closes in 18 s, unheld
    // This mail has no title in the player's English, so its title comes from the text that
    // TITLE_IDX names, which reads "Mailbox".
    Json koOnly = GemMail(14, -1, 1);
    koOnly.Set("TITLE", Json::Object({{"ko", "안녕"}}));
    koOnly.Set("TITLE_IDX", "str_mail_title");
    Publish(koOnly);
    // Ids that are no whole numbers of the mails' range are not mails.
    Json unreadable = GemMail(17, -1, 1);
    unreadable.Set("MAIL_ID", 1e30);
    Publish(unreadable);
    // Nothing is held while the server cannot be reached, so a mail whose window closes goes.
    Settings::Set("kits.fail", "functions");
    Read();
    // Mail 11 has not opened yet, 12 has no expiry and 17 has an unreadable id, so three of the
    // published mails remain.
    ASSERT_TRUE(ListIs({14, 13, 10}));
    EXPECT_EQ(MailBox().MailList()[0].title, "Mailbox");
    EXPECT_EQ(MailBox().MailList()[2].title, "Hello");
    EXPECT_TRUE(GameRoot::GameNotification().IsOn(GameNotificationSystem::NotificationCategory::HavePost));
    // Mail 13 goes after 18 seconds and 11 comes after 36, so 40 seconds cover both changes. The
    // list follows the clock without being read again.
    EXPECT_TRUE(ListIs({14, 11, 10}, 40));

    // Once held, a mail stays past its window until it expires.
    Settings::Set("kits.fail", "");
    Publish(GemMail(15, -1, 0.005));
    // The mailbox acquires the new mail by itself. Waiting for the record makes sure that the mail
    // is held before its 18 seconds are over.
    EXPECT_TRUE(StepUntil([&] { return Claim(15) == "acquired"; }, 3));
    Wait(20);
    EXPECT_EQ(Ids(), (std::vector<std::int64_t>{15, 14, 11, 10}));

    // An issued claim takes mail 14 off the list, while 15, which is only acquired, stays on it.
    SetClaim(14, "issued");
    Publish(GemMail(16, -1, 1));
    EXPECT_TRUE(ListIs({16, 15, 11, 10}));
}

TEST_F(MailTest, ASecondSnapshotWithTheSameMailsIsNotNews) {
    Json mail = GemMail(20, -1, 1);
    Publish(mail);
    int updates = 0;
    MailBox().OnMailListUpdated.Add(owner, [&updates] { ++updates; });
    Read();
    ASSERT_TRUE(ListIs({20}));
    // Lets updates that are still on their way arrive before the count is taken, or they would be
    // blamed on the second snapshot.
    Wait(1);
    const int seen = updates;
    // Only the message changes. The id, the window and the reward are the same values as before,
    // since the same object is published again.
    mail.Set("MESSAGE", Json::Object({{"en", "A reworded gift"}}));
    Publish(mail);
    Wait(2);
    EXPECT_EQ(updates, seen);
    Read();
    EXPECT_EQ(updates, seen);
}

TEST_F(MailTest, AClaimPaysTheServersRewardsOnceAndRecoversALostReceipt) {
    Publish(GemMail(30, -1, 1));
    Read();
    ASSERT_TRUE(ListIs({30}));
    const int before = Gems();
    // The server pays what it says now, not what the mail said.
    Publish(GemMail(30, -1, 1, 48, 70));
    Settings::Set("kits.fail", "");
    ASSERT_TRUE(Receive(30));
    EXPECT_EQ(Gems(), before + 70);
    EXPECT_EQ(Claim(30), "completed");
    // The id waits in the player's data between payment and confirmation. Once the server has
    // confirmed, nothing may be left there to recover.
    EXPECT_TRUE(GameRoot::UserData().PendingAppliedMailIds.empty());
    EXPECT_TRUE(ListIs({}));
    EXPECT_FALSE(GameRoot::GameNotification().IsOn(GameNotificationSystem::NotificationCategory::HavePost));

    // A receipt that was paid and saved, but never confirmed, is confirmed at the next start and not paid again.
    Publish(GemMail(31, -1, 1));
    SetClaim(31, "issued");
    // Both ids are marked as paid in the player's data. The list must empty although the server's
    // record for 32 is only acquired, and neither mail may add gems.
    GameRoot::UserData().PendingAppliedMailIds = {31, 32};
    SetClaim(32, "acquired");
    const int paid = Gems();
    Read();
    EXPECT_TRUE(StepUntil([&] { return GameRoot::UserData().PendingAppliedMailIds.empty(); }, 3));
    EXPECT_EQ(Claim(31), "completed");
    EXPECT_EQ(Gems(), paid);
}

TEST_F(MailTest, AClaimSkipsARewardThatTheServerSendsWithACountBelowOne) {
    Publish(GemMail(35, -1, 1));
    Read();
    ASSERT_TRUE(ListIs({35}));
    const int before = Gems();
    Json mail = GemMail(35, -1, 1);
    const auto gems = [](int count) { return Json::Object({{"TYPE", 1}, {"IDX", kGems}, {"COUNT", count}}); };
    // Only the middle entry pays: adding up all three would give 20 instead of 50. The skipped
    // entries do not keep the claim from being completed.
    mail.Set("REWARD", Json::Array({gems(-30), gems(50), gems(0)}));
    Publish(mail);
    ASSERT_TRUE(Receive(35));
    EXPECT_EQ(Gems(), before + 50);
    EXPECT_EQ(Claim(35), "completed");
}

TEST_F(MailTest, ARefusedClaimDropsTheRowOnlyWhenTheMailIsGone) {
    Publish(GemMail(40, -1, 1));
    Publish(GemMail(41, -1, 1));
    Read();
    ASSERT_TRUE(ListIs({41, 40}));
    const int before = Gems();
    // Stands for a claim finished elsewhere after the list was read. The server's refusal then
    // means that the mail is gone, so its row goes too.
    server.documents.Set("MAIL_USER_STATE/" + uid + "/claims/40", Json::Object({{"STATUS", "completed"}}));
    EXPECT_FALSE(Receive(40));
    EXPECT_EQ(Ids(), std::vector<std::int64_t>{41});
    // A failed call says nothing about the mail itself, so the row stays for another try.
    Settings::Set("kits.fail", "functions");
    EXPECT_FALSE(Receive(41));
    EXPECT_EQ(Ids(), std::vector<std::int64_t>{41});
    EXPECT_EQ(Gems(), before);
}

TEST_F(MailTest, StageClearMailsComeUntilTheCutOff) {
    // The stage is set both in the running game and in the cloud save, as the server goes by the
    // save.
    GameRoot::UserData().mainData->StageData.StageIdx = 10;
    SaveToTheCloudAt(10);
    Read();
    // Stages 8 and 10 have mails; 15 has not been reached.
    EXPECT_TRUE(ListIs({VtMailProp::StageClearMailIdBase + 10, VtMailProp::StageClearMailIdBase + 8}));

    // With this cut-off stage 15 brings no mail, although both the game and the save have reached
    // it. Setting "never" and making the same call again brings it, so the cut-off was all that
    // held it back.
    Settings::Set("mail.stage-clear-until", "2025-12-31 23:59:59");
    GameRoot::UserData().mainData->StageData.StageIdx = 15;
    SaveToTheCloudAt(15);
    MailBox().TryGrantStageClearMails();
    // There is no event to wait for when nothing should come, so a grant is given two seconds to
    // show itself.
    Wait(2);
    EXPECT_EQ(Ids().size(), 2u);
    Settings::Set("mail.stage-clear-until", "never");
    MailBox().TryGrantStageClearMails();
    EXPECT_TRUE(ListIs({VtMailProp::StageClearMailIdBase + 15, VtMailProp::StageClearMailIdBase + 10,
                        VtMailProp::StageClearMailIdBase + 8}));
}

// The constants are the offset basis and the prime of 64-bit FNV-1a, but each step folds in a
// whole 64-bit value instead of one byte. An empty list leaves the basis as it is.
TEST_F(MailTest, TheFingerprintFoldsWholeValues) {
    EXPECT_EQ(VtMailProp::ComputeMailListHash({}), 14695981039346656037ull);
    Post post;
    post.mailId = 1;
    std::uint64_t expected = 14695981039346656037ull;
    // The mail's id goes in first, then three values that are zero in a default post. A zero still
    // multiplies the hash, so leaving one out would change the result.
    for (const std::int64_t value : {std::int64_t{1}, std::int64_t{0}, std::int64_t{0}, std::int64_t{0}}) {
        expected = (expected ^ static_cast<std::uint64_t>(value)) * 1099511628211ull;
    }
    EXPECT_EQ(VtMailProp::ComputeMailListHash({post}), expected);
}

}  // namespace
