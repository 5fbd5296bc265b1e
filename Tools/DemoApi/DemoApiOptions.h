#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace Tools::DemoApi {

struct DemoApiOptions {
    using ClockSource = std::function<std::chrono::system_clock::time_point()>;
    using LogSink = std::function<void(const std::string& line)>;

    std::string host = "127.0.0.1";
    // 0 asks the system for a free port; Port() tells which one it gave.
    int port = 8765;
    std::string user = "demo";
    std::string password = "demo";
    int tokenSeconds = 3600;
    // Token expiry reads this clock; empty means the system clock. Called from server threads.
    ClockSource clock;
    // One line per request (method, path, status); never a body, a query or a header. Empty: silent.
    LogSink log;
};

}  // namespace Tools::DemoApi
