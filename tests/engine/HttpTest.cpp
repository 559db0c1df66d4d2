#include <httplib.h>

#include <thread>

#include "engine/net/Http.h"
#include "support/EngineTest.h"
#include "support/Serving.h"

namespace {

using namespace std::chrono_literals;
using enum HttpResponse::Result;

class HttpTest : public EngineTest {
protected:
    void StepUntilAnswered() {
        for (; Http::IsBusy(); Step()) std::this_thread::sleep_for(1ms);
    }
    HttpResponse Ask(HttpRequest request) {
        HttpResponse answer;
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
    EXPECT_EQ(Ask({.url = url + "/slow", .timeoutSeconds = 0.05f}).result, TimedOut);
    EXPECT_EQ(Ask({.url = "file:///etc/passwd"}).result, ConnectionError);
    EXPECT_EQ(Ask(HttpRequest::PostJson(url + "/echo", "", "a\r\nX-Admin: 1")).result, ConnectionError);

    Http::Send({.url = url + "/missing"}, {owner, [] { ADD_FAILURE() << "answered an owner that has gone"; }});
    owner.Clear();
    StepUntilAnswered();
}

TEST_F(HttpTest, RefusesACertificateThatNobodyVouchesFor) {
    const std::string pem = engine->DataDir() / "server.pem";
    const std::string make = "openssl req -x509 -newkey ed25519 -nodes -subj /CN=127.0.0.1 -keyout - 2>/dev/null >";
    ASSERT_EQ(std::system((make + "'" + pem + "'").c_str()), 0);
    httplib::SSLServer server(pem.c_str(), pem.c_str());
    ASSERT_TRUE(server.is_valid());
    const Serving serving(server);

    const HttpResponse answer = Ask({.url = serving.Url("https")});
    EXPECT_EQ(answer.result, ConnectionError);
    EXPECT_NE(answer.error.find("certificate"), std::string::npos) << answer.error;
}

}  // namespace
