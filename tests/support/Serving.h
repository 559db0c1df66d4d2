#pragma once

#include <httplib.h>

#include <string>
#include <thread>
#include <utility>

/// Serves on a free port of this machine for as long as it lives. Any address of 127.0.0.0/8 is this machine's too.
class Serving {
public:
    explicit Serving(httplib::Server& server, std::string host = "127.0.0.1")
        : server(server),
          host(std::move(host)),
          port(server.bind_to_any_port(this->host)),
          thread([&server] { server.listen_after_bind(); }) {
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Serving() { server.stop(); }
    std::string Url(const std::string& scheme) const { return scheme + "://" + host + ":" + std::to_string(port); }

private:
    httplib::Server& server;
    std::string host;
    int port;
    std::jthread thread;
};
