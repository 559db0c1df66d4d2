/*
 * Follows a player's identity from the first guest through sign-in, logout, deletion and
 * revocation, then checks the rules that tell a cancellation from a failure. Faults such as no
 * network, a failing kit or a stalled answer are switched on through settings, so the order of
 * setting, starting and retrying decides which one an attempt meets. The user id is the main
 * evidence: it must stay through failures and change when a new guest or account is made.
 */
#include "game/save/cloud/AccountMigration.h"
#include "game/services/PlatformSignInRules.h"
#include "game/services/ServicesTest.h"
#include "kits/PlatformSignInKit.h"

namespace {

using SignInTest = ServicesTest;
using enum MvPlatformLoginProp::LoginPlatformType;

TEST_F(SignInTest, AFirstStartMakesAGuestWhoIsKeptEvenOffline) {
    StartUp();
    ASSERT_TRUE(Login::IsGuest());
    const std::string guest = Login::UserId();
    // The second round starts offline with a guest already stored, and must neither change the id
    // nor raise a notice.
    for (const char* offline : {"false", "true"}) {
        Restart();
        Settings::Set("kits.offline", offline);
        StartUp();
        EXPECT_EQ(Login::UserId(), guest);
    }
    EXPECT_TRUE(notices.empty());

    Restart();
    // Against a cloud that has no record of the stored guest, start-up makes another one instead
    // of failing.
    Settings::Set("cloud.file", "knows-nobody.sqlite");
    StartUp();
    EXPECT_TRUE(Login::IsGuest());
    EXPECT_NE(Login::UserId(), guest);
}

TEST_F(SignInTest, TheNoticeRepeatsUntilAGuestCanBeMade) {
    const std::string offline = "str_bakcend_400_HttpRequestException";
    Settings::Set("kits.offline", "true");
    Settings::Set("kits.fail", "auth");
    const RoutineHandle signIn = BeginSignIn();
    // Each pass waits for a notice under the settings so far, then changes one and retries. Passes
    // one and two run offline, the third online with auth still failing, which gives the three
    // notices below in that order; the retry after the last change succeeds.
    for (const char* change : {"kits.offline=true", "kits.offline=false", "kits.fail="}) {
        // The full second spent here also lets the attempt fail and hand over its retry, which
        // pressRetry needs.
        EXPECT_FALSE(Ends(signIn));
        Settings::Assign(change);
        pressRetry();
    }
    EXPECT_TRUE(Ends(signIn));
    EXPECT_EQ(notices, (std::vector<std::string>{offline, offline, "str_backend_login_failed"}));
}

TEST_F(SignInTest, ASlowSignInCanBeRetriedAndALateAnswerStillCounts) {
    Settings::Set("kits.stall", "auth");
    const RoutineHandle signIn = BeginSignIn();
    // Together the two waits place the notice between 14.5 and 15.5 seconds.
    Wait(14.5);
    EXPECT_EQ(notices.size(), 0u);
    Wait(1);
    EXPECT_EQ(notices.size(), 1u);
    pressRetry();
    // The retry waits on the attempt under way rather than starting another, so the notice does not come back.
    Wait(40);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_FALSE(Ends(signIn));

    Settings::Set("kits.stall", "");
    EXPECT_TRUE(Ends(signIn));
    EXPECT_TRUE(Login::IsGuest());
}

TEST_F(SignInTest, AFailedLoginLeavesTheGuestSignedIn) {
    StartUp();
    const std::string guest = Login::UserId();
    EXPECT_EQ(SignIn(Apple), Outcome::Failed) << "not on this platform";
    EXPECT_EQ(SignIn(SocialNetwork), Outcome::Failed);
    // Whichever kit breaks, the guest's id must stay and no previous uid may be left behind.
    for (const char* kit : {"sign-in", "documents", "auth"}) {
        Settings::Set("kits.fail", kit);
        EXPECT_EQ(SignIn(), Outcome::Failed) << kit;
    }
    EXPECT_EQ(Login::UserId(), guest);
    EXPECT_EQ(Login::State(), Login::LoginState::None);
    EXPECT_FALSE(AccountMigration::HasPreviousUid());
}

TEST_F(SignInTest, OnlyAGuestSignsInAndOnlyAnAccountSignsOut) {
    const auto logout = [](auto done) { Plugins().LoginProp.Logout(done); };
    StartUp();
    const std::string guest = Login::UserId();
    EXPECT_FALSE(Await(logout));
    ASSERT_EQ(SignIn(), Outcome::SignedIn);
    EXPECT_EQ(Plugins().LoginProp.LoginPlatform(), Google);
    // Signing in remembers the guest it replaced; the logout below forgets that id and makes a
    // different guest.
    EXPECT_EQ(AccountMigration::GetPreviousUid(), guest);
    EXPECT_EQ(SignIn(), Outcome::Failed);

    EXPECT_TRUE(Await(logout));
    EXPECT_TRUE(Login::IsGuest());
    EXPECT_NE(Login::UserId(), guest);
    EXPECT_FALSE(AccountMigration::HasPreviousUid());
}

TEST_F(SignInTest, AFailedDeletionIsReportedAndKeepsTheAccount) {
    const auto remove = [](auto done) { Plugins().LoginProp.DeleteAccountAndRecreateGuest(done); };
    StartUp();
    ASSERT_EQ(SignIn(), Outcome::SignedIn);
    const std::string account = Login::UserId();
    Settings::Set("kits.fail", "auth");
    EXPECT_FALSE(Await(remove));
    EXPECT_EQ(Login::UserId(), account);

    Settings::Set("kits.fail", "");
    EXPECT_TRUE(Await(remove));
    ASSERT_EQ(SignIn(), Outcome::SignedIn);
    // The same sign-in after a deletion gets a new id, not the deleted account's.
    EXPECT_NE(Login::UserId(), account);
}

TEST_F(SignInTest, ARevokedCredentialLogsOutWhileRunningOrAtTheNextStart) {
    for (const bool whileClosed : {false, true}) {
        Restart();
        Settings::Set("device.platform", "IPhonePlayer");
        StartUp();
        ASSERT_EQ(SignIn(Apple), Outcome::SignedIn);
        if (whileClosed) Restart();
        Settings::Load("device.platform=IPhonePlayer\nsign-in.revoked=true", "test");
        // The revocation is noticed by start-up if the game was closed, and by Update if it was
        // running.
        whileClosed ? StartUp() : Plugins().Update();
        EXPECT_TRUE(StepUntil(Login::IsGuest, 1)) << whileClosed;
    }
}

TEST(PlatformSignInRules, TellACancellationFromAFailure) {
    const struct {
        std::vector<PlatformSignInError> errors;
        bool isApple, cancelled;
    } cases[] = {
        {{{"User CANCELED", ""}}, false, true},
        {{{"Sign-in ended", "Canceled"}}, false, true},
        {{{"Cancelled: account reauth failed", ""}}, false, false},
        {{{"cancel", ""}, {"no network", ""}}, false, false},
        {{}, false, false},
        {{{"", "", 1001}}, true, true},
        {{{"cancel", "", 1000}}, true, false},
    };
    // For Apple the code decides: 1001 is a cancellation, while 1000 is not, even with "cancel" in
    // the text. Otherwise either text field may say it, in any case, but a reauth failure, a
    // second unrelated error or an empty list makes it a failure.
    for (int row = 0; const auto& [errors, isApple, cancelled] : cases) {
        PlatformSignInResult result;
        result.errors = errors;
        EXPECT_EQ(PlatformSignInRules::IsCancellation(result, isApple), cancelled) << "row " << row++;
    }
}

}  // namespace
