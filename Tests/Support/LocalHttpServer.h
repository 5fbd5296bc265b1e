#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TestSupport {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// What the server answers, after waiting `delay` (cut short when the server stops).
struct ScriptedReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    HttpHeaders headers;
    std::chrono::milliseconds delay{0};
    // Sent in chunks of at most 64 KB, without a Content-Length.
    bool chunked = false;

    static ScriptedReply Of(int status, std::string body, std::chrono::milliseconds delay = {});
    static ScriptedReply Redirect(std::string location, int status = 302);
};

// One request as it arrived on the wire.
struct ReceivedRequest {
    std::string method;
    std::string path;     // as sent, without the query
    std::string query;    // as sent, after the "?"; empty without one
    HttpHeaders headers;  // in the order sent
    std::string body;

    // The first header of that name, ignoring case.
    std::optional<std::string> Header(std::string_view name) const;
};

// A real HTTP server on 127.0.0.1 and a free port, serving from background threads while it lives.
// The Https variant presents a self-signed certificate made when the server starts.
class LocalHttpServer {
public:
    enum class Transport { Http, Https };
    using Handler = std::function<ScriptedReply(const ReceivedRequest&)>;

    explicit LocalHttpServer(Transport transport = Transport::Http);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const;
    // "http://127.0.0.1:<port>" (or https).
    std::string BaseUrl() const;
    std::string Url(std::string_view pathAndQuery) const;

    // Answers every request with this method and path, whatever its query.
    void Reply(std::string method, std::string path, ScriptedReply reply);
    void Reply(std::string method, std::string path, Handler handler);
    // Answers requests no scripted reply matches; without it they get an empty 404.
    void SetCatchAll(Handler handler);

    std::vector<ReceivedRequest> Received() const;
    std::size_t ReceivedCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace TestSupport
