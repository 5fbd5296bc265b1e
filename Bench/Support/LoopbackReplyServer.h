#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace Bench {

// One JSON reply served at one path on a free loopback port, for the length of a benchmark.
class LoopbackReplyServer {
public:
    LoopbackReplyServer(const std::string& path, std::function<std::string()> reply) : reply_(std::move(reply)) {
        server_.Get(path, [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(reply_(), "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no free port on 127.0.0.1");
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackReplyServer() {
        server_.stop();
        listener_.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    std::function<std::string()> reply_;
    httplib::Server server_;
    int port_ = 0;
    std::thread listener_;
};

}  // namespace Bench
