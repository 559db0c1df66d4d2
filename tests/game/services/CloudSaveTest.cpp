/*
 * Runs the cloud save against a local backend whose documents the tests can also read and alter
 * directly. Progress goes from the user data to the local save, then to the cloud document of the
 * current login, and back by the reverse path. The tests follow that path to a second data folder,
 * through failing and stalled services, through a damaged document, and through a guest-to-account
 * migration interrupted by a restart.
 */
#include "core/Files.h"
#include "game/save/cloud/AccountMigration.h"
#include "game/services/ServicesTest.h"
#include "kits/local/backend/Backend.h"

namespace {

class CloudSaveTest : public ServicesTest {
protected:
    using SaveDate = VoZivedevoVizuVora::SaveDate;

    static VoZivedevoVizuVora& Cloud() { return Plugins().DataProp; }
    // Saves locally before uploading, so the local save holds the new gems even when the upload
    // fails.
    bool Upload(int gems) {
        GameRoot::UserData().Cash = gems;
        GameRoot::UserData().Save(true);
        return Await([](auto done) { Cloud().UpLoadData(done); });
    }
    bool Download() {
        return Await([](auto done) { Cloud().DownLoadData(done); });
    }
    SaveDate ReadDate() {
        return Await<SaveDate>([](auto done) { Cloud().GetSaveDate(done); });
    }
    // Reads the local save again, so a downloaded value counts here only once it has reached that
    // save.
    int GemsAfterLoad() {
        GameRoot::UserData().Load();
        return GameRoot::UserData().Cash.Value();
    }
    // Follows the current login, so the path changes when a guest signs in to an account.
    std::string CopyPath() { return "USERDATA/" + Login::UserId(); }

    Backend server{data / "cloud.sqlite"};
};

TEST_F(CloudSaveTest, ProgressReachesAnotherDataFolderThroughASharedCloud) {
    StartUp();
    ASSERT_EQ(SignIn(), Outcome::SignedIn);
    // Zero means the cloud answered and holds no copy; a cloud that fails gives nullopt instead.
    EXPECT_EQ(ReadDate(), 0);
    EXPECT_FALSE(Download());
    ASSERT_TRUE(Upload(777));

    const TempFolder otherDevice;
    // The new engine has an empty data folder, so the 777 gems can come only from the cloud. The
    // cloud file must be pointed back at the first folder before StartUp.
    engine.emplace(Engine::Folders{.content = DefaultContentDir(), .data = otherDevice.Path()});
    Settings::Set("cloud.file", (data / "cloud.sqlite").string());
    StartUp();
    ASSERT_EQ(SignIn(), Outcome::SignedIn);
    EXPECT_GT(ReadDate(), 0);
    ASSERT_TRUE(Download());
    EXPECT_EQ(GemsAfterLoad(), 777);
}

TEST_F(CloudSaveTest, AFailingCloudIsNeverTakenForAnEmptyOneOrForSuccess) {
    StartUp();
    ASSERT_EQ(SignIn(), Outcome::SignedIn);
    ASSERT_TRUE(Upload(1));
    const std::optional<Json> copy = server.documents.Get(CopyPath());
    Cloud().SetIapAutoSavePending(true);

    Settings::Set("kits.fail", "documents");
    // The first pass has requests fail, the second also has them stall; both must end in a failed
    // answer.
    for (const char* stalled : {"", "documents"}) {
        Settings::Set("kits.stall", stalled);
        EXPECT_EQ(ReadDate(), std::nullopt);
        EXPECT_FALSE(Upload(2));
        EXPECT_FALSE(Download());
    }
    // With the stall lifted, a step gives held requests a chance to go through. The document must
    // still be the one uploaded with 1 gem.
    Settings::Set("kits.stall", "");
    Step();
    EXPECT_EQ(server.documents.Get(CopyPath()), copy);
    EXPECT_FALSE(Cloud().IsIapCloudAutoSaveEnabled());

    Settings::Set("kits.fail", "");
    EXPECT_TRUE(Upload(3));
    EXPECT_TRUE(Cloud().IsIapCloudAutoSaveEnabled());
}

// The document under test comes from the upload of 5, while the local save has moved on to 6. A
// refused download therefore leaves 6, and an accepted one brings back 5.
TEST_F(CloudSaveTest, TheTextCopyWinsAndADamagedOneIsRefused) {
    StartUp();
    ASSERT_TRUE(Upload(5));
    Json copy = server.documents.Get(CopyPath()).value();
    ASSERT_TRUE(Upload(6));

    copy.Set("binary_str", "bm90IGEgc2F2ZQ==");
    server.documents.Set(CopyPath(), copy);
    EXPECT_FALSE(Download());
    EXPECT_EQ(GemsAfterLoad(), 6);

    copy.Set("binary_str", "");
    server.documents.Set(CopyPath(), copy);
    EXPECT_TRUE(Download());
    EXPECT_EQ(GemsAfterLoad(), 5);
}

TEST_F(CloudSaveTest, AMigrationThatWasCutOffIsFinishedAtALaterStart) {
    StartUp();
    const std::string guest = Login::UserId();
    ASSERT_TRUE(Upload(42));
    ASSERT_EQ(SignIn(), Outcome::SignedIn);
    EXPECT_FALSE(Await([](auto done) { AccountMigration::RetryIfNeeded(done); })) << "the player has not chosen";

    // The stalled call keeps the first migration running, so the second request is answered false
    // at once.
    Settings::Set("kits.stall", "functions");
    AccountMigration::Migrate(true);
    EXPECT_FALSE(Await([](auto done) { AccountMigration::Migrate(false, done); })) << "one at a time";
    Wait(1);

    Restart();
    // Still stalled after the restart: sign-in has to end without the migration, and the guest's
    // id must be kept for another try.
    Settings::Set("kits.stall", "functions");
    EXPECT_TRUE(Ends(BeginSignIn(), 21)) << "start-up gives up waiting";
    EXPECT_EQ(AccountMigration::GetPreviousUid(), guest);

    Restart();
    StartUp();
    EXPECT_FALSE(AccountMigration::HasPreviousUid());
    EXPECT_FALSE(AccountMigration::HasKeepLocalDecision());
    EXPECT_GT(ReadDate(), 0) << "the guest's copy now belongs to the account";
    ASSERT_TRUE(Upload(43));
    // The later upload must keep the guest's id in the document, listed exactly once.
    EXPECT_EQ(server.documents.Get(CopyPath()).value()["previousUids"], Json::Array({guest}));
}

}  // namespace
