#pragma once

#include <httplib.h>

#include <thread>

/// Serves on a free port of this machine for as long as it lives.
class Serving {
public:
    explicit Serving(httplib::Server& server)
        : server(server),
          port(server.bind_to_any_port("127.0.0.1")),
          thread([&server] { server.listen_after_bind(); }) {
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Serving() { server.stop(); }
    std::string Url(const std::string& scheme) const { return scheme + "://127.0.0.1:" + std::to_string(port); }

private:
    httplib::Server& server;
    int port;
    std::jthread thread;
};
