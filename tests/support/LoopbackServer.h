#pragma once
// An HTTP server on 127.0.0.1 for tests: handlers are added to `server`, then Start() serves
// them on a thread of its own until Stop() or destruction.
#include <httplib.h>

#include <thread>

class LoopbackServer {
public:
    httplib::Server server;
    int port = 0;

    // False when no port could be bound.
    bool Start() {
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) return false;
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        return true;
    }
    void Stop() {
        if (!thread_.joinable()) return;
        server.stop();
        thread_.join();
    }
    ~LoopbackServer() { Stop(); }

private:
    std::thread thread_;
};
