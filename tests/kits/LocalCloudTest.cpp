/*
 * Drives the local cloud through the same kits the game calls, and checks the results through a
 * second connection to the database file. Calls go out through Await, which hands back the value
 * given to the callback, while the server member reads and writes directly, without the access
 * rules a signed-in user meets. Many tests depend on who is signed in at that moment, so the order
 * of sign-ins, token requests and writes matters. Listeners, stalls and locks are tested by
 * letting frames or game time pass between the steps.
 */
#include <algorithm>
#include <chrono>
#include <optional>

#include "core/Crypto.h"
#include "core/Files.h"
#include "engine/Time.h"
#include "kits/AuthKit.h"
#include "kits/CloudKit.h"
#include "kits/DocumentStoreKit.h"
#include "kits/PlatformSignInKit.h"
#include "kits/ServerFunctionsKit.h"
#include "kits/local/backend/Backend.h"
#include "support/KitTest.h"
#include "support/Serving.h"

namespace {

using Read = DocumentStoreKit::Read;

class LocalCloudTest : public KitTest {
protected:
    std::string UserId() { return TheKits().auth->CurrentUser().value().userId; }
    // Ends the current session before signing in anonymously, so two calls in a row give two
    // different users and leave the second signed in. The check is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value.
    std::string BecomeNewGuest() {
        TheKits().auth->SignOut();
        EXPECT_TRUE(Await([](auto done) { TheKits().auth->SignInAnonymously(done); }));
        return UserId();
    }
    // Naming the account in the settings answers the sign-in request without a tap in the chooser.
    // The setting stays in force for later requests. The nonce goes in hashed here, and its raw
    // form is given to SignIn.
    std::string PlatformToken(const std::string& account, const std::string& hashedNonce = "") {
        Settings::Set("sign-in.account", account);
        const auto ask = [&](auto done) { TheKits().platformSignIn->SignIn({"platform", "", hashedNonce}, done); };
        return Await<PlatformSignInResult>(ask).idToken;
    }
    bool SignIn(const std::string& token, const std::string& rawNonce = "") {
        return Await([&](auto done) { TheKits().auth->SignIn({"platform", token, rawNonce, ""}, done); });
    }
    std::string IdToken() {
        return Await<std::string>([](auto done) { TheKits().auth->GetIdToken(true, done); });
    }
    // A read has two results: succeeded tells whether it was allowed and carried out, and fields
    // is empty when there is no such document.
    Read Get(const std::string& path) {
        return Await<const Read&>([&](auto done) { TheKits().documents->Get(path, done); });
    }
    bool Set(const std::string& path, const Json& fields = Json::Object()) {
        return Await([&](auto done) { TheKits().documents->Set(path, fields, done); });
    }
    // The token is a parameter rather than the current user's, so a test can call as somebody else
    // or, with an empty token, as nobody.
    FunctionReply Migrate(const std::string& guest, const std::string& token, bool keepLocal = true) {
        const Json body = Json::Object({{"previousUid", guest}, {"keepLocal", keepLocal}});
        return Await<FunctionReply>([&](auto done) {
            TheKits().functions->Call({"MigrateGuestAccount", body.Dump(), token}, done);
        });
    }

    /// Another connection to the same file, as the operators would have.
    Backend server{data / "cloud.sqlite"};
};

TEST_F(LocalCloudTest, AUserReachesOnlyTheirOwnDocumentsAndThePublicOnes) {
    const std::string other = BecomeNewGuest();
    const std::string me = BecomeNewGuest();
    // Users may read and write their own USERDATA, but only read their own mail state and the
    // broadcasts. The migration records are closed even to the user they name, and a bare
    // collection name is not a document.
    const struct {
        std::string path;
        bool reads, writes;
    } cases[] = {
        {"USERDATA/" + me, true, true},
        {"USERDATA/" + other, false, false},
        {"USERDATA/" + me + "' OR '1'='1", false, false},
        {"USERDATA", false, false},
        {"ACCOUNT_MIGRATION_PENDING/" + other, false, false},
        {"ACCOUNT_MIGRATION_DONE/" + me, false, false},
        {"MAIL_USER_STATE/" + me + "/claims/1", true, false},
        {"MAIL_USER_STATE/" + other + "/mails/1", false, false},
        {"MAIL_BROADCAST/current/mails/1", true, false},
    };
    for (const auto& [path, reads, writes] : cases) {
        // The read comes before the write, so it also shows that asking for a permitted document
        // that does not exist yet succeeds.
        EXPECT_EQ(Get(path).succeeded, reads) << path;
        EXPECT_EQ(Set(path), writes) << path;
    }
    TheKits().auth->SignOut();
    EXPECT_FALSE(Get("USERDATA/" + me).succeeded);
}

TEST_F(LocalCloudTest, DocumentsKeepBytesAndGetTheServersTime) {
    const std::string path = "USERDATA/" + BecomeNewGuest();
    EXPECT_EQ(Get(path).fields, std::nullopt);
    // The explicit lengths keep the zero bytes, at which a plain literal would end. Lengths of 0,
    // 2 and 4 leave remainders of 0, 2 and 1 when divided by three, which covers the three ways
    // base64 can end.
    for (const std::string& bytes : {std::string(), std::string("\0\xff", 2), std::string("abc\0", 4)}) {
        ASSERT_TRUE(
            Set(path, Json::Object({{"b", DocumentField::Bytes(bytes)}, {"t", DocumentField::ServerTimestamp()}})));
        // The comparison below is exact, so nothing that lets time pass may come between the write
        // and this reading of the clock.
        const DateTime written = Time::DeviceUtcNow();
        const Json fields = Get(path).fields.value();
        EXPECT_EQ(DocumentField::ReadBytes(fields["b"]), bytes);
        EXPECT_EQ(DocumentField::ReadTimestamp(fields["t"]), written);
    }
    // In turn: a length that is no multiple of four, padding in the middle, a character outside
    // the alphabet, and nothing but padding.
    for (const char* damaged : {"abc", "a=bc", "ab!d", "===="}) EXPECT_EQ(Crypto::Base64Decode(damaged), std::nullopt);
}

TEST_F(LocalCloudTest, AListenerHearsOfMatchingChangesUntilItsOwnerEnds) {
    BecomeNewGuest();
    const std::string mails = "MAIL_BROADCAST/current/mails";
    // Waits a second after each write, since another connection's write may take that long to be
    // noticed, and writes seen together could be reported as one.
    const auto publish = [&](const std::string& id, int number, const char* status) {
        server.documents.Set(mails + "/" + id, Json::Object({{"ID", number}, {"STATUS", status}}));
        Wait(1);
    };
    std::vector<std::size_t> sizes;
    const DocumentQuery query{
        mails, {{.field = "STATUS", .value = "published"}, {"ID", DocumentQuery::Filter::Test::AtLeast, 5}}};
    TheKits().documents->Listen(query, {owner, [&](const std::vector<Document>& all) { sizes.push_back(all.size()); }});
    Wait(1);

    publish("a", 5, "published");
    publish("too-old", 4, "published");
    publish("draft", 6, "draft");
    publish("a/below/x", 7, "published");

    // What the game writes itself, over its own connection to the file, is heard as well.
    const std::string mine = "USERDATA/" + UserId() + "/notes";
    std::vector<std::size_t> mineSizes;
    TheKits().documents->Listen({mine},
                                {owner, [&](const std::vector<Document>& all) { mineSizes.push_back(all.size()); }});
    Wait(1);
    ASSERT_TRUE(Set(mine + "/first"));
    Wait(1);
    ASSERT_TRUE(Set(mine + "/second"));
    Wait(1);

    // The next mail would match the query, so a listener that outlived its owner would add a third
    // entry to sizes.
    owner.Clear();
    publish("late", 8, "published");
    // The first call reports the empty collection, and the second the one match, a. The mail
    // numbered 4, the draft and the document in a deeper collection cause no call. Each call
    // carries the whole list, hence 0, 1, 2 for the notes.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(mineSizes, (std::vector<std::size_t>{0, 1, 2}));
}

TEST_F(LocalCloudTest, AListenerHearsAnotherGamesWriteWithinASecondAndItsOwnAtTheNextTick) {
    const std::string mine = "USERDATA/" + BecomeNewGuest() + "/notes";
    std::size_t heard = 0;
    TheKits().documents->Listen({mine}, {owner, [&](const std::vector<Document>& all) { heard = all.size(); }});
    Wait(1);
    // Writes land at every point between two looks.
    for (int write = 1; write <= 8; ++write) {
        Wait(0.1);
        const double before = Time::Unscaled();
        const std::string path = mine + "/" + std::to_string(write);
        // Odd writes come from the other connection and even ones from the game. Each adds a new
        // document, so the size of the list heard equals the number of the write.
        if (write % 2 == 1) {
            server.documents.Set(path, Json::Object());
            ASSERT_TRUE(StepUntil([&] { return heard == static_cast<std::size_t>(write); }, 1)) << write;
        } else {
            ASSERT_TRUE(Set(path));
            ASSERT_TRUE(StepUntil([&] { return heard == static_cast<std::size_t>(write); }, 0.3)) << write;
        }
        // Measured from before the write, so the time that Set itself takes counts too, which the
        // limit given to StepUntil leaves out.
        EXPECT_LE(Time::Unscaled() - before, write % 2 == 1 ? 1.0 : 0.3) << write;
    }
}

TEST_F(LocalCloudTest, APlatformTokenWorksOnceAndOnlyWithItsNonce) {
    const std::string token = PlatformToken("Ann", Crypto::Sha256Hex("nonce"));
    // The refused attempts come first on purpose: a wrong or absent nonce must not use up the
    // token, or the good attempt after them would fail.
    EXPECT_FALSE(SignIn("guess", "nonce"));
    EXPECT_FALSE(SignIn(token, "other"));
    EXPECT_FALSE(SignIn(token));
    EXPECT_TRUE(SignIn(token, "nonce"));
    EXPECT_FALSE(SignIn(token, "nonce"));
}

TEST_F(LocalCloudTest, TheCloudFileHoldsNoSecretAndTokensExpire) {
    ASSERT_TRUE(SignIn(PlatformToken("Ann")));
    const std::string token = IdToken();
    const std::string key = Json::Parse(*Files::Read(data / "account/session.json")).value()["key"].AsString();
    // Recent writes may still be in the write-ahead log rather than in the main file, so both are
    // searched.
    const std::string stored = *Files::Read(data / "cloud.sqlite") + *Files::Read(data / "cloud.sqlite-wal");
    // Shows that the search reaches real content; without it, the two checks below would also pass
    // on empty text.
    EXPECT_TRUE(Text::Contains(stored, UserId()));
    EXPECT_FALSE(Text::Contains(stored, token));
    EXPECT_FALSE(Text::Contains(stored, key));

    EXPECT_EQ(server.accounts.UserIdOfToken(token), UserId());
    engine->PassTime(3600);
    EXPECT_EQ(server.accounts.UserIdOfToken(token), std::nullopt);
}

TEST_F(LocalCloudTest, OnlyTheAccountThatAMarkedGuestSignedInToMayTakeItOver) {
    const std::string guest = BecomeNewGuest();
    // Ann signs in while the guest is still the current user, and that is what ties the guest to
    // her account. Signing out in between would lose the tie.
    ASSERT_TRUE(SignIn(PlatformToken("Ann")));
    const std::string ann = UserId();
    const std::string annsToken = IdToken();
    // Eve signs in straight at the backend, so the game's own session stays Ann's and the reads
    // further down are made with her rights.
    const std::string strangersToken =
        *server.accounts.IssueIdToken(server.accounts.SignIn({"platform", PlatformToken("Eve"), "", ""}, "")->key);
    EXPECT_EQ(Migrate(guest, annsToken).status, 403) << "no marker yet";

    server.documents.Set("ACCOUNT_MIGRATION_PENDING/" + guest, Json::Object());
    server.documents.Set("USERDATA/" + guest, Json::Object({{"whose", "guest"}}));
    server.documents.Set("USERDATA/" + ann, Json::Object({{"whose", "ann"}}));
    server.documents.Set("MAIL_USER_STATE/" + guest + "/claims/7", Json::Object());
    EXPECT_EQ(Migrate(guest, "").status, 401);
    EXPECT_EQ(Migrate(guest, strangersToken).status, 403);

    // The guest's account is gone after the first pass, yet the second must give the same answer,
    // so that a caller who missed the reply can simply ask again.
    for (const char* attempt : {"first", "repeated, as after a lost answer"}) {
        const FunctionReply reply = Migrate(guest, annsToken);
        EXPECT_EQ(Json::Parse(reply.body), Json::Object({{"success", true}, {"previousUids", Json::Array({guest})}}))
            << attempt;
    }
    EXPECT_EQ(Migrate(guest, strangersToken).status, 403);
    EXPECT_TRUE(Get("MAIL_USER_STATE/" + ann + "/claims/7").fields);
    // Both had a USERDATA document. With keepLocal true, Ann's stays and the guest's is dropped,
    // while the guest's claims move over to her.
    EXPECT_EQ(Get("USERDATA/" + ann).fields.value()["whose"], Json("ann"));
    EXPECT_FALSE(server.accounts.Find(guest));
    EXPECT_FALSE(server.documents.Get("USERDATA/" + guest));
}

TEST_F(LocalCloudTest, WithAnEndpointTheSameRequestGoesOutOverHttp) {
    httplib::Server web;
    // Sends the request body back, so the test can compare exactly what went over the wire.
    web.Post("/api/MigrateGuestAccount", [](const httplib::Request& request, httplib::Response& response) {
        const bool allowed = request.get_header_value("Authorization") == "Bearer right" &&
                             request.get_header_value("Content-Type") == "application/json";
        response.status = allowed ? 200 : 401;
        response.set_content(allowed ? request.body : "refused", "application/json");
    });
    const Serving serving(web);
    Settings::Set("cloud.functions-url", serving.Url("http") + "/api");

    const FunctionReply echo = Migrate("guest", "right");
    EXPECT_TRUE(echo.Succeeded());
    EXPECT_EQ(echo.body, R"({"previousUid":"guest","keepLocal":true})");
    const FunctionReply refusal = Migrate("guest", "wrong");
    EXPECT_FALSE(refusal.Succeeded());
    EXPECT_EQ(refusal.body, "refused");

    Settings::Set("kits.offline", "true");
    EXPECT_EQ(Migrate("guest", "right").status, 0);
    // Must be undone here, or the last call would give status 0 for being offline and prove
    // nothing about the address.
    Settings::Set("kits.offline", "false");

    // Elsewhere than on this machine, the token goes only over https: 127.0.0.2 stands for such a host.
    httplib::Server far;
    bool reached = false;
    far.Post("/api/MigrateGuestAccount", [&reached](const auto&, httplib::Response&) { reached = true; });
    const Serving elsewhere(far, "127.0.0.2");
    Settings::Set("cloud.functions-url", elsewhere.Url("http") + "/api");
    EXPECT_EQ(Migrate("guest", "right").status, 0);
    // Status 0 alone could also mean a failed connection; this shows that the request never
    // arrived.
    EXPECT_FALSE(reached);
}

TEST_F(LocalCloudTest, AStalledCallIsMadeOnceTheSwitchIsFlipped) {
    const std::string path = "USERDATA/" + BecomeNewGuest();
    Settings::Set("kits.stall", "auth, documents");
    // Made without Await, which would be left waiting for an answer that is being held back.
    TheKits().documents->Set(path, Json::Object(), {});
    Wait(1);
    EXPECT_FALSE(server.documents.Get(path));
    Settings::Set("kits.stall", "auth");
    Step();
    EXPECT_TRUE(server.documents.Get(path));
}

TEST_F(LocalCloudTest, ADamagedCloudFileIsPutAsideAndANewOneBegun) {
    ASSERT_TRUE(Files::Write(data / "damaged", std::string(4096, 'x')));
    Settings::Set("cloud.file", "damaged");
    int told = 0;
    // Added before the first call that opens the store, so the notice cannot be missed. Two calls
    // follow, but the loss is told once.
    TheKits().cloud->storeLost.Add(owner, [&told] { ++told; });
    const auto check = [](auto done) { TheKits().cloud->CheckDependencies(done); };
    EXPECT_EQ(Await<CloudKit::Status>(check), CloudKit::Status::Available);
    EXPECT_TRUE(Await([](auto done) { TheKits().auth->SignInAnonymously(done); }));
    EXPECT_EQ(Files::Read(data / "damaged.corrupt"), std::string(4096, 'x'));
    EXPECT_EQ(told, 1);
}

TEST_F(LocalCloudTest, AFileThatAnotherProgramHoldsLockedNeverHoldsUpAFrame) {
    const std::string path = "USERDATA/" + BecomeNewGuest();
    // Takes SQLite's write lock, so other connections cannot write until this transaction ends.
    server.database.Script("BEGIN IMMEDIATE");
    std::optional<bool> written;
    // Declared after written and so destroyed before it, which keeps a late callback from touching
    // a variable that is gone.
    const Scope asking;
    TheKits().documents->Set(path, Json::Object(), Callback<bool>(asking, [&written](bool done) { written = done; }));
    std::chrono::steady_clock::duration longest{};
    for (int frame = 0; frame < 120 && !written; ++frame) {
        // Real time is measured, because a frame blocked on the lock would not show in the game's
        // own clock.
        const auto before = std::chrono::steady_clock::now();
        Step();
        longest = std::max(longest, std::chrono::steady_clock::now() - before);
    }
    EXPECT_LT(longest, std::chrono::milliseconds(250));
    // Held on to for longer than another game would, the lock fails the call, as no network would.
    EXPECT_EQ(written, false);
    EXPECT_FALSE(server.documents.Get(path));

    // Let go of within a moment, it is waited for over the frames.
    TheKits().documents->Set(path, Json::Object(), Callback<bool>(asking, [&written](bool done) { written = done; }));
    // Clears the false left by the first call. This works because the answer comes during a later
    // step; one given inside Set would be wiped here.
    written.reset();
    // One step with the lock still held makes the call meet it before it is released.
    Step();
    server.database.Script("ROLLBACK");
    EXPECT_TRUE(StepUntil([&written] { return written.has_value(); }));
    EXPECT_EQ(written, true);
    EXPECT_TRUE(server.documents.Get(path));
}

TEST_F(LocalCloudTest, TheChooserOffersKnownAccountsANewOneAndAWayOut) {
    // Starts the request, gives the chooser a second to appear and then taps the named button, all
    // inside Await, which returns once the tap has brought an answer.
    const auto choose = [this](std::string_view button) {
        return Await<PlatformSignInResult>([&](auto done) {
            TheKits().platformSignIn->SignIn({"platform", "", ""}, done);
            Wait(1);
            Tap(Find(button));
        });
    };
    EXPECT_EQ(choose("closeBtn").outcome, PlatformSignInResult::Outcome::Cancelled);
    ASSERT_TRUE(SignIn(choose("newBtn").idToken));
    const std::string first = UserId();
    ASSERT_TRUE(SignIn(choose("newBtn").idToken));
    EXPECT_NE(UserId(), first);
    // The first new account is listed under this name, so choosing it must lead back to the first
    // user, not to a third.
    ASSERT_TRUE(SignIn(choose("Chef 1").idToken));
    EXPECT_EQ(UserId(), first);
}

}  // namespace
