/*
 * Runs the game against a throwaway HTTPS server on this machine and checks which server functions
 * reach it, with which token, content type and body. The web server's handler queues a job and
 * waits on its future; a callback that renews itself each frame runs the job on the in-process
 * back end and fulfils the promise, so the back end is worked on the thread that steps the game.
 * One mutex guards the queue and the log of calls that both sides share. A test therefore listens
 * first, passes the address in through the settings, boots, and then starts the pump, again after
 * a restart.
 */
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Settings.h"
#include "engine/scene/Timers.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "kits/AttributionKit.h"
#include "kits/AuthKit.h"
#include "kits/Kits.h"
#include "kits/local/LocalCloud.h"
#include "kits/local/backend/Backend.h"
#include "support/GameTest.h"
#include "support/Serving.h"

namespace {

/// What the endpoint was sent.
struct Seen {
    std::string function;
    std::string authorization;
    std::string contentType;
    std::string body;
    std::string reply = {};
};

/// A private endpoint on this machine that speaks HTTPS with a certificate of its own, and answers the server
/// functions as the built-in back end would, from the game's own back-end file.
class ServerFunctionsHttpsScenarioTest : public GameTest {
protected:
    ServerFunctionsHttpsScenarioTest() {
        // With no `-out`, the certificate goes to standard output as the key does, so the redirect
        // puts both in one file. `-nodes` leaves the key unencrypted, and the subject alternative
        // name lets a client match the certificate to the bare IP address.
        const std::string make =
            "openssl req -x509 -newkey ed25519 -nodes -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout - 2>/dev/null >";
        pem = (data.Path() / "endpoint.pem").string();
        // The quotes keep a path with spaces in one piece. The outcome is stored rather than
        // asserted because GoogleTest's fatal assertions cannot be used in a constructor; the
        // tests that need the certificate assert on it first.
        made = std::system((make + "'" + pem + "'").c_str()) == 0;
    }

    /// Each call is answered by the game's own back end, on the game's thread (see `Pump`).
    void Listen(httplib::SSLServer& web) {
        // The path's last part names the function: a POST to /api/ClaimMail is served as
        // ClaimMail.
        web.Post(R"(/api/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string authorization = request.get_header_value("Authorization");
            const std::string bearer = "Bearer ";
            auto job = std::make_shared<Job>();
            job->call = {request.matches[1], request.body,
                         authorization.starts_with(bearer) ? authorization.substr(bearer.size()) : std::string()};
            // Taken before the job is queued, so the handler already holds its end when the game's
            // thread first sees the promise.
            std::future<FunctionReply> answer = job->reply.get_future();
            {
                // The lock ends with this block, before the wait below. `Pump` needs the same
                // mutex, so holding it while waiting would block the very answer being waited for.
                const std::lock_guard guard(lock);
                seen.push_back({job->call.name, authorization, request.get_header_value("Content-Type"), request.body});
                waiting.push_back(job);
            }
            // Bounds the wait for a game that has stopped stepping: the caller then gets a 504.
            // The job is shared, so a late `Pump` can still set the promise after this handler has
            // left.
            if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
                response.status = 504;
                return;
            }
            const FunctionReply reply = answer.get();
            response.status = reply.status;
            response.set_content(reply.body, "application/json");
        });
    }

    /// Answers the waiting calls, each frame for as long as the game runs.
    void Pump() {
        // The queue is swapped out under the lock and worked through without it, so handlers can
        // go on adding calls meanwhile; those are answered on the next frame.
        std::vector<std::shared_ptr<Job>> jobs;
        {
            const std::lock_guard guard(lock);
            jobs.swap(waiting);
        }
        const auto cloud = std::dynamic_pointer_cast<LocalCloud>(Kits::Get().cloud);
        for (const auto& job : jobs) {
            FunctionReply reply;
            // With another kind of cloud the cast yields null and the default reply is sent, so
            // the waiting handler is still released.
            if (cloud)
                cloud->Try([&](Backend& backend) {
                    reply = backend.Serve(job->call);
                    return true;
                });
            job->reply.set_value(reply);
        }
        // The callback runs once, so it books the next one itself. It is tied to the game's
        // lifetime and stops with it, hence the second call to `Pump` after `Restart`.
        Timers::NextFrame({GameRoot::Lifetime(), [this] { Pump(); }});
    }

    /// Works on the game's own back end, as its operators would.
    void Serve(const std::function<void(Backend&)>& work) {
        // Needs a booted game whose cloud is the local one, since the cast's result is used
        // directly.
        std::dynamic_pointer_cast<LocalCloud>(Kits::Get().cloud)->Try([&](Backend& backend) {
            work(backend);
            return true;
        });
    }
    /// Calls the game's own back end, as a caller other than the game would.
    FunctionReply Serve(const FunctionRequest& call) {
        // Goes straight to the back end without HTTP, so it adds nothing to `seen` and cannot
        // satisfy a check on what the game sent.
        FunctionReply reply;
        std::dynamic_pointer_cast<LocalCloud>(Kits::Get().cloud)->Try([&](Backend& backend) {
            reply = backend.Serve(call);
            return true;
        });
        return reply;
    }

    std::string Sent() {
        const std::lock_guard guard(lock);
        std::string names;
        for (const Seen& call : seen) names += call.function + " " + call.body + " -> " + call.reply + "\n";
        return names;
    }

    // Returns copies in order of arrival: `front` is the first call and `back` the latest. Copies
    // stay valid when a handler appends to `seen` after the lock is released.
    std::vector<Seen> SeenOf(const std::string& function) {
        const std::lock_guard guard(lock);
        std::vector<Seen> of;
        for (const Seen& call : seen) {
            if (call.function == function) of.push_back(call);
        }
        return of;
    }

    std::string pem;
    bool made = false;
    // Guards `seen` and `waiting`, which the server's threads and the test's thread both use.
    std::mutex lock;
    // Held by the handler and the queue together, so it lives until the later of them lets go.
    struct Job {
        FunctionRequest call;
        std::promise<FunctionReply> reply;
    };
    std::vector<Seen> seen;
    std::vector<std::shared_ptr<Job>> waiting;
};

TEST_F(ServerFunctionsHttpsScenarioTest, MailAndInvitesGoOutOverHttpsWithTheirTokensAndBodies) {
    ASSERT_TRUE(made) << "openssl made no certificate";
    // The one file serves as both certificate and private key.
    httplib::SSLServer web(pem.c_str(), pem.c_str());
    ASSERT_TRUE(web.is_valid());
    Listen(web);
    const Serving serving(web);
    // The certificate is signed by itself, so the game accepts it because it is named as trusted
    // here. The settings go in before `Boot`.
    options.app.settings = {"cloud.functions-url=" + serving.Url("https") + "/api", "net.trusted-certificates=" + pem};
    Boot();
    Pump();
    UserDataSystem& user = GameRoot::UserData();
    user.mainData->StageData.StageIdx = 10;
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Ability);
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_ChapterPass);
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Att);
    user.Save(true);
    // The stage's gifts go by the stage of the player's cloud save.
    Serve([](Backend& backend) {
        backend.documents.Set(std::string(Documents::kSaves) + "/" + Kits::Get().auth->CurrentUser()->userId,
                              Json::Object({{"stageIdx", "10"}}));
    });
    Restart();
    Pump();
    // The mail box opens after the costumes' tutorial.
    Play("until TutorialMap 10");
    TapThroughTutorial("costumes");
    Play("wait 0.5\ntap PageCostume/closeBtn\ngone PageCostume");
    UserDataSystem& player = GameRoot::UserData();

    // The stage's gift is granted over the endpoint, and a gift taken is claimed and confirmed there.
    const auto mails = [] { return GameRoot::PluginSystem().MailProp.MailList().size(); };
    ASSERT_TRUE(driver->StepUntil([&] { return mails() >= 3; }, 60)) << mails() << " mails; sent: " << Sent();
    const int gems = player.Cash.Value();
    Play(
        "until MailBoxBtn\ntap MailBoxBtn\nuntil PopupMailBox\nwait 1\ntap PopupMailBox/receiveBtn\n"
        "until PopupMailReceive\nwait 1");
    EXPECT_GT(player.Cash.Value(), gems);
    // A header longer than the prefix shows that a token follows it: "Bearer " alone would pass
    // the first check but not the second.
    for (const char* function : {"GrantStageClearMails", "AcquireMail", "ClaimMail", "CompleteMailClaim"}) {
        const std::vector<Seen> calls = SeenOf(function);
        ASSERT_FALSE(calls.empty()) << function;
        EXPECT_TRUE(calls.front().authorization.starts_with("Bearer ")) << function;
        EXPECT_GT(calls.front().authorization.size(), std::string("Bearer ").size()) << function;
        EXPECT_EQ(calls.front().contentType, "application/json") << function;
        EXPECT_TRUE(Json::Parse(calls.front().body)) << function << ": " << calls.front().body;
    }
    // The log outlives the restart, so an early entry may date from before the stage was set; the
    // latest one is read.
    EXPECT_EQ(Json::Parse(SeenOf("GrantStageClearMails").back().body).value()["currentStageIdx"], Json(10));
    const Seen claim = SeenOf("ClaimMail").front();
    EXPECT_EQ(SeenOf("CompleteMailClaim").front().body, claim.body) << "the same mail is confirmed";

    // A friend reports its inviter, and the count comes back, both with the player's token: the friend is the
    // account that reports.
    GameRoot::PluginSystem().PostInviteFriend("the-inviter");
    ASSERT_TRUE(driver->StepUntil([&] { return !SeenOf("InviteFriendNew").empty(); }, 10));
    const Seen invite = SeenOf("InviteFriendNew").front();
    EXPECT_TRUE(invite.authorization.starts_with("Bearer ")) << invite.authorization;
    EXPECT_EQ(invite.contentType, "application/json");
    const Json body = Json::Parse(invite.body).value();
    EXPECT_EQ(body["user_id"], Json("the-inviter"));
    const std::string me = Kits::Get().attribution->GetAppsFlyerId();
    EXPECT_EQ(body["friend_user_id"], Json(me));

    // Two friends of this player's came meanwhile.
    for (const char* other : {"friend-1", "friend-2"}) {
        const Json came = Json::Object({{"user_id", me}, {"friend_user_id", other}});
        std::string token;
        // Each friend reports with the token of its own new guest account. Both name this player
        // as the inviter, which makes the count of 2 expected at the end.
        Serve([&token](Backend& backend) {
            token = backend.accounts.IssueIdToken(backend.accounts.CreateGuest().key).value();
        });
        ASSERT_TRUE(Serve({"InviteFriendNew", came.Dump(), token}).Succeeded());
    }
    bool counted = false;
    GameRoot::PluginSystem().GetFriendCount({GameRoot::Lifetime(), [&counted] { counted = true; }});
    ASSERT_TRUE(driver->StepUntil([&] { return counted; }, 10));
    const Seen count = SeenOf("GetFriendsCount").front();
    EXPECT_TRUE(count.authorization.starts_with("Bearer ")) << count.authorization;
    EXPECT_EQ(Json::Parse(count.body).value()["user_id"], Json(me));
    EXPECT_EQ(player.GetRecordValue(Config::RecordKeys::FriendCount), 2);
}

TEST_F(ServerFunctionsHttpsScenarioTest, AnEndpointWhoseCertificateIsNotTrustedIsNeverSentTheToken) {
    ASSERT_TRUE(made) << "openssl made no certificate";
    httplib::SSLServer web(pem.c_str(), pem.c_str());
    Listen(web);
    const Serving serving(web);
    // The same endpoint as in the test before, but with no setting that trusts its certificate.
    options.app.settings = {"cloud.functions-url=" + serving.Url("https") + "/api"};
    Boot();
    Pump();
    GameRoot::PluginSystem().GetFriendCount({});
    Play("wait 3");
    // The log is filled by the request handler, which runs after the TLS handshake, so an empty
    // log means that no request, and no token, got through.
    EXPECT_TRUE(SeenOf("GetFriendsCount").empty());
}

TEST_F(ServerFunctionsHttpsScenarioTest, TheInviteAddressesGetThePlayersIdsOnlyOverHttpsOrOnThisMachine) {
    // 127.0.0.2 is this machine too, but only its address is read, so it stands for a host elsewhere.
    httplib::Server web;
    std::vector<std::string> reached;
    web.Post(R"(/(\w+))", [&](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard guard(lock);
        reached.push_back(request.matches[1]);
        response.set_content("3", "text/plain");
    });
    const Serving far(web, "127.0.0.2");
    options.app.settings = {"invite.friend-url=" + far.Url("http") + "/friend",
                            "invite.count-url=" + far.Url("http") + "/count"};
    Boot();
    GameRoot::PluginSystem().PostInviteFriend("the-inviter");
    GameRoot::PluginSystem().GetFriendCount({});
    Play("wait 3");
    {
        const std::lock_guard guard(lock);
        // The message is evaluated on failure alone, when the list has an entry for `front` to
        // return.
        EXPECT_TRUE(reached.empty()) << reached.front();
    }

    httplib::Server local;
    local.Post("/count", [](const auto&, httplib::Response& response) { response.set_content("4", "text/plain"); });
    const Serving here(local);
    // The address is changed while the game runs, and the next call uses it. This server answers 4
    // where the far one would answer 3, so the final count tells which was asked.
    Settings::Set("invite.count-url", here.Url("http") + "/count");
    bool counted = false;
    GameRoot::PluginSystem().GetFriendCount({GameRoot::Lifetime(), [&counted] { counted = true; }});
    ASSERT_TRUE(driver->StepUntil([&] { return counted; }, 10));
    EXPECT_EQ(GameRoot::UserData().GetRecordValue(Config::RecordKeys::FriendCount), 4);
}

}  // namespace
