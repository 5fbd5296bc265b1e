#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Tools/DemoApi/Credentials.h"
#include "Tools/DemoApi/DemoApiOptions.h"
#include "Tools/DemoApi/DemoData.h"
#include "Tools/DemoApi/TokenStore.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace Tools::DemoApi {

// A small real server of the application's web API over synthetic data: sign-in with bearer
// tokens, the four domain summaries and the two filter-option lists.
class DemoApiServer {
public:
    explicit DemoApiServer(DemoApiOptions options = {});
    ~DemoApiServer();
    DemoApiServer(const DemoApiServer&) = delete;
    DemoApiServer& operator=(const DemoApiServer&) = delete;

    // Binds the configured host and port (port 0: a free one) and serves from a background thread.
    // False, with Error() saying why, when the address cannot be bound or the server already runs.
    bool Start();
    // Stops serving and waits for the background thread; a stopped server may be started again.
    void Stop();
    // The bound port while running, 0 otherwise.
    int Port() const { return port_; }
    bool IsRunning() const { return server_ != nullptr; }
    const std::string& Error() const { return error_; }
    const DemoApiOptions& Options() const { return options_; }

private:
    void Route(httplib::Server& server);
    // Answers 404 for an unknown path, 405 for a method the path does not take; false when the
    // request may go on.
    bool Refuse(const std::string& method, const std::string& path, httplib::Response& response) const;
    void SignIn(const std::string& body, httplib::Response& response);
    bool Authorize(const httplib::Request& request, httplib::Response& response);
    std::chrono::system_clock::time_point Now() const;
    void Log(const std::string& line);

    DemoApiOptions options_;
    Credentials credentials_;
    const DemoData data_;
    TokenStore tokens_;
    // The method each path takes.
    std::map<std::string, std::string> methods_;
    std::mutex logMutex_;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    std::atomic<bool> listenerDone_{false};
    int port_ = 0;
    std::string error_;
};

}  // namespace Tools::DemoApi
