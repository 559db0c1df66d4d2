/*
 * Sends requests through Http to small servers on this machine and checks how the answers are told
 * apart, which certificates are accepted and where a secret may go. The servers answer on threads
 * of their own while the test steps the engine, which brings the answer back to the asking thread.
 * Ask ties the two together by stepping until nothing is under way.
 */
#include <httplib.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>

#include "engine/net/Http.h"
#include "support/EngineTest.h"
#include "support/Serving.h"

namespace {

using namespace std::chrono_literals;
using enum HttpResponse::Result;

class HttpTest : public EngineTest {
protected:
    void StepUntilAnswered() {
        // The short sleep gives the transfer real time to move between frames; stepping alone
        // would spin through many frames for nothing.
        for (; Http::IsBusy(); Step()) std::this_thread::sleep_for(1ms);
    }
    HttpResponse Ask(HttpRequest request) {
        HttpResponse answer;
        // The answer is captured by reference, which holds because Ask does not return while the
        // request is busy. The asker's thread is taken here, at the call, and compared with the
        // one that delivers.
        Http::Send(std::move(request), {owner, [&answer, asker = std::this_thread::get_id()](const HttpResponse& got) {
                                            EXPECT_EQ(std::this_thread::get_id(), asker);
                                            answer = got;
                                        }});
        StepUntilAnswered();
        return answer;
    }

    Scope owner;
};

TEST_F(HttpTest, CarriesBodiesAndHeadersAndTellsFailuresApart) {
    httplib::Server server;
    server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
        // The header is sent back under another name so that the client's side can see what the
        // server was given.
        response.set_header("X-Seen", request.get_header_value("Authorization"));
        response.set_content(request.body, "application/json");
    });
    server.Get("/slow", [](const auto&, auto&) { std::this_thread::sleep_for(300ms); });
    const Serving serving(server);
    const std::string url = serving.Url("http");

    const HttpResponse echo = Ask(HttpRequest::PostJson(url + "/echo", "[1]", "token"));
    EXPECT_TRUE(echo.Succeeded()) << echo.error;
    EXPECT_EQ(echo.body, "[1]");
    EXPECT_EQ(echo.Header("x-seen"), "Bearer token");

    EXPECT_EQ(Ask({.url = url + "/missing"}).result, ErrorStatus);
    // The server takes 300 ms and the request allows 50, so the time runs out well before an
    // answer.
    EXPECT_EQ(Ask({.url = url + "/slow", .timeoutSeconds = 0.05f}).result, TimedOut);
    EXPECT_EQ(Ask({.url = "file:///etc/passwd"}).result, ConnectionError);
    // The line break in the token would begin a header of its own, so the request must fail rather
    // than reach a server that would gladly echo it.
    EXPECT_EQ(Ask(HttpRequest::PostJson(url + "/echo", "", "a\r\nX-Admin: 1")).result, ConnectionError);

    Http::Send({.url = url + "/missing"}, {owner, [] { ADD_FAILURE() << "answered an owner that has gone"; }});
    // The owner is emptied while the request is still under way; stepping on until it ends proves
    // that the callback went with it.
    owner.Clear();
    StepUntilAnswered();
}

TEST_F(HttpTest, RefusesACertificateThatNobodyVouchesFor) {
    const std::string pem = engine->DataDir() / "server.pem";
    // Both the key and the certificate go to standard output and so into one file, which is why
    // the server is given the same path twice.
    const std::string make = "openssl req -x509 -newkey ed25519 -nodes -subj /CN=127.0.0.1 -keyout - 2>/dev/null >";
    ASSERT_EQ(std::system((make + "'" + pem + "'").c_str()), 0);
    httplib::SSLServer server(pem.c_str(), pem.c_str());
    ASSERT_TRUE(server.is_valid());
    const Serving serving(server);

    const HttpResponse answer = Ask({.url = serving.Url("https")});
    EXPECT_EQ(answer.result, ConnectionError);
    // A server that is not there gives a connection error too, so the text must show that the
    // certificate was the reason.
    EXPECT_NE(answer.error.find("certificate"), std::string::npos) << answer.error;
}

TEST_F(HttpTest, SendsASecretOnlyOverHttpsOrToThisMachine) {
    // 127.0.0.2 is this machine too, but the rule reads only the address, so it stands for a host elsewhere.
    httplib::Server elsewhere;
    int reached = 0;
    elsewhere.Post("/echo", [&reached](const auto&, httplib::Response& response) {
        ++reached;
        response.set_content("{}", "application/json");
    });
    const Serving far(elsewhere, "127.0.0.2");
    httplib::Server near;
    near.Post("/echo",
              [](const auto&, httplib::Response& response) { response.set_content("{}", "application/json"); });
    near.Post("/away", [&far](const auto&, httplib::Response& response) {
        // Status 307 keeps the method and the body, so a client that followed it would post the
        // secret onward in the clear.
        response.status = 307;
        response.set_header("Location", far.Url("http") + "/echo");
    });
    const Serving here(near);
    const std::string pem = engine->DataDir() / "server.pem";
    const std::string make =
        "openssl req -x509 -newkey ed25519 -nodes -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
        "-keyout - 2>/dev/null >";
    ASSERT_EQ(std::system((make + "'" + pem + "'").c_str()), 0);
    httplib::SSLServer secure(pem.c_str(), pem.c_str());
    ASSERT_TRUE(secure.is_valid());
    secure.Post("/echo", [](const auto&, httplib::Response& response) { response.set_content("{}", "text/plain"); });
    const Serving safe(secure);
    // Cuts the port out with its colon, so that the same server can be asked for under the name
    // localhost.
    const std::string port = here.Url("http").substr(here.Url("http").rfind(':'));

    const struct {
        std::string url;
        bool secret;
        bool sent;
    } cases[] = {
        {safe.Url("https") + "/echo", true, true},
        {here.Url("http") + "/echo", true, true},
        {"http://localhost" + port + "/echo", true, true},
        {"HTTP://LocalHost" + port + "/echo", true, true},
        {far.Url("http") + "/echo", true, false},
        {"HTTP://" + far.Url("http").substr(7) + "/echo", true, false},
        {far.Url("http").substr(7) + "/echo", true, false},  // no scheme, which the transfer would take for http
        {here.Url("http") + "/away", true, false},           // redirected in the clear to elsewhere
        {far.Url("http") + "/echo", false, true},            // nothing secret in it
    };
    for (const auto& each : cases) {
        // Set back for each case, because it counts the posts that the far server got in this case
        // alone.
        reached = 0;
        HttpRequest post = HttpRequest::PostJson(each.url, R"({"user_id":"me"})", "token");
        // Makes the server's self-signed certificate acceptable, so the https case is decided by
        // the rule on secrets.
        post.trustedCertificates = pem;
        if (each.secret) post.secretOf = "cloud.functions-url";
        const HttpResponse answer = Ask(post);
        EXPECT_EQ(answer.Succeeded(), each.sent) << each.url << ": " << answer.error;
        if (!each.sent) {
            EXPECT_EQ(answer.result, ConnectionError) << each.url;
            EXPECT_EQ(reached, 0) << each.url << " was sent";
        }
    }

    // The host is what comes after any user name, and an IPv6 address in brackets.
    for (const auto& [url, may] : std::initializer_list<std::pair<std::string, bool>>{
             {"http://[::1]:8080/api", true},
             {"http://[::2]/api", false},
             {"http://127.0.0.1.example.com/api", false},
             {"http://127.0.0.1@example.com/api", false},
             {"http://me@127.0.0.1/api", true},
             {"ftp://127.0.0.1/api", false},
         }) {
        // Nothing is sent here: the rule is asked directly, so these hosts need not exist. The ftp
        // case shows that the scheme counts as well as the host.
        EXPECT_EQ((HttpRequest{.url = url, .secretOf = "invite.friend-url"}.MaySendSecret()), may) << url;
    }
}

}  // namespace
