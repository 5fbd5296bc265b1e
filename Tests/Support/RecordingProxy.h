#pragma once

#include <memory>
#include <string>

namespace TestSupport {

// An HTTP proxy on 127.0.0.1 and a free port that records every byte its clients send. A request
// in absolute form ("GET http://...") is answered by the proxy itself with "from the proxy"; a
// CONNECT to any host and port is tunnelled to that port on 127.0.0.1, so a test can reach its
// local server under another host name. Serves from background threads while it lives.
class RecordingProxy {
public:
    static constexpr const char* OwnReply = "from the proxy";

    RecordingProxy();
    ~RecordingProxy();
    RecordingProxy(const RecordingProxy&) = delete;
    RecordingProxy& operator=(const RecordingProxy&) = delete;

    // "http://127.0.0.1:<port>"
    std::string Url() const;
    // Everything clients sent, in the order it arrived, tunnelled bytes included.
    std::string Received() const;
    int ConnectionCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Points every proxy variable libcurl reads (http_proxy, https_proxy, ALL_PROXY and their other
// spellings) at the proxy URL and removes no_proxy, for as long as it lives; then restores them.
class ProxyEnvironment {
public:
    explicit ProxyEnvironment(const std::string& proxyUrl);
    ~ProxyEnvironment();
    ProxyEnvironment(const ProxyEnvironment&) = delete;
    ProxyEnvironment& operator=(const ProxyEnvironment&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

}  // namespace TestSupport
