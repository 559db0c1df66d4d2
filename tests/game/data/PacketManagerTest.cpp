/*
 * Checks the packet queue against a real web server on this machine. Three packets are queued at
 * once, a plain request, a form and a path without a handler. Each writes its answer into one
 * shared list, whose order shows the order of the queue. A listener records the wait flag, which
 * must be true first and false last.
 */
#include <chrono>
#include <thread>

#include "engine/net/Http.h"
#include "game/data/studio/PacketManager.h"
#include "support/EngineTest.h"
#include "support/Serving.h"

namespace {

using Vantreole::PacketManager;
using Vantreole::TextPacket;

class PacketManagerTest : public EngineTest {
protected:
    // Waits in real time until no request is on the way, delivering what has arrived, before done
    // is asked.
    bool Answered(const std::function<bool()>& done) {
        return StepUntil([&] {
            for (; Http::IsBusy(); Http::DeliverResponses()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return done();
        });
    }
};

TEST_F(PacketManagerTest, PacketsRunOneAtATimeAndTheWaitFollowsTheQueue) {
    httplib::Server web;
    web.Get("/hello",
            [](const httplib::Request&, httplib::Response& response) { response.set_content("hi", "text/plain"); });
    web.Post("/form", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_header_value("Content-Type") + " " + request.body, "text/plain");
    });
    const Serving serving(web);

    std::vector<bool> waits;
    const Scope owner;
    PacketManager::OnConnect().Add(owner, [&waits](bool connect) { waits.push_back(connect); });
    std::vector<std::string> answers;
    const auto packet = [&](const std::string& path, bool form) {
        auto made = std::make_shared<TextPacket>();
        made->m_Path = serving.Url("http") + path;
        // The ampersand must arrive as %26, since a bare one would start a new field.
        if (form) made->AddField("name", "Mochi & Co");
        made->m_Result = [&answers](const std::string& error, const std::string& text) {
            answers.push_back(error.empty() ? text : "error");
        };
        return made;
    };
    PacketManager::Instance()->AddPacket(packet("/hello", false));
    PacketManager::Instance()->AddPacket(packet("/form", true));
    PacketManager::Instance()->AddPacket(packet("/missing", false));
    // The last answer alone is not enough, because the end of the wait may be told after it.
    ASSERT_TRUE(Answered([&] { return answers.size() == 3 && !waits.empty() && !waits.back(); }));
    EXPECT_EQ(answers,
              (std::vector<std::string>{"hi", "application/x-www-form-urlencoded name=Mochi%20%26%20Co", "error"}));
    EXPECT_EQ(waits.front(), true);
    EXPECT_EQ(waits.back(), false);
}

}  // namespace
