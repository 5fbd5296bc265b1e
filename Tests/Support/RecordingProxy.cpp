/*
 * Runs a small recording proxy on a loopback socket and, separately, points the process's proxy
 * variables at a given URL. An acceptor thread gives each connection a worker, which reads the
 * request head and then either tunnels to a local port or sends a fixed reply. The accept, read
 * and tunnel loops wait in short slices and look at the stop flag between them, which is what lets
 * the destructor join the threads. One mutex guards the recorded bytes, the connection count and
 * the list of workers.
 */
#include "Tests/Support/RecordingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport {

namespace {

// Longest single wait in poll, and so about how long an idle thread takes to notice that stopping
// was set.
constexpr int SliceMilliseconds = 20;

// Port and address go in network byte order. Port 0, as the constructor passes, leaves the choice
// of port to the kernel.
sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// send may take only part of the data, so the rest is offered again until nothing is left.
// MSG_NOSIGNAL turns a closed peer into an error return; without it SIGPIPE could end the whole
// test process.
bool SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Returns a connected socket that the caller must close, or -1 with nothing left open.
int ConnectToLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// The port of "CONNECT host:port HTTP/1.1", none for any other request line.
std::optional<int> ConnectPort(std::string_view head) {
    if (!head.starts_with("CONNECT ")) return std::nullopt;
    // 8 is the length of "CONNECT ". In "CONNECT api.test:8443 HTTP/1.1" the next space is at 21
    // and the last colon before it at 16, so the four characters from 17 give 8443. Searching
    // backwards also copes with colons inside a bracketed IPv6 host.
    const std::size_t end = head.find(' ', 8);
    const std::size_t colon = head.rfind(':', end);
    if (end == std::string_view::npos || colon == std::string_view::npos || colon < 8) return std::nullopt;
    const int port = std::atoi(std::string(head.substr(colon + 1, end - colon - 1)).c_str());
    if (port <= 0 || port > 65535) return std::nullopt;
    return port;
}

}  // namespace

// listener and port are set before the acceptor thread starts and only read while threads run, so
// they need no lock.
struct RecordingProxy::State {
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread acceptor;

    mutable std::mutex mutex;
    std::string received;
    int connections = 0;
    std::vector<std::thread> workers;

    void Record(const char* data, std::size_t size) {
        std::lock_guard lock(mutex);
        received.append(data, size);
    }

    // Reads what is there within a slice; 0 when the peer closed or failed, -1 when nothing came.
    ssize_t ReadSome(int fd, char* buffer, std::size_t size) const {
        pollfd entry{fd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, SliceMilliseconds);
        if (ready == 0) return -1;
        const ssize_t n = ::recv(fd, buffer, size, 0);
        return n < 0 ? 0 : n;
    }

    // Runs on a worker thread and owns client until the close at the end. One connection gets one
    // answer or one tunnel.
    void Serve(int client) {
        std::string head;
        char buffer[16384];
        // The whole head is searched each time, because the blank line that ends it can be split
        // over two reads.
        while (!stopping && head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ReadSome(client, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) continue;
            Record(buffer, static_cast<std::size_t>(n));
            head.append(buffer, static_cast<std::size_t>(n));
        }
        // A client that closed without sending a byte leaves head empty and gets no reply.
        if (const auto port = ConnectPort(head)) {
            Tunnel(client, *port);
        } else if (!head.empty()) {
            const std::string body = OwnReply;
            SendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body);
        }
        ::close(client);
    }

    // Copies bytes both ways on one thread until a side closes or fails, or the proxy stops. The
    // host named by the client plays no part, only the port does. target is closed here, while
    // client stays with Serve.
    void Tunnel(int client, int port) {
        const int target = ConnectToLoopback(port);
        if (target < 0) {
            SendAll(client, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        // Sent only once the target is connected, so a refused port reaches the client as a 502
        // and not as a tunnel that breaks.
        SendAll(client, "HTTP/1.1 200 Connection established\r\n\r\n");
        char buffer[16384];
        while (!stopping) {
            pollfd entries[2] = {{client, POLLIN, 0}, {target, POLLIN, 0}};
            if (::poll(entries, 2, SliceMilliseconds) <= 0) continue;
            // Any event counts, not just POLLIN: a hang-up or error makes recv return 0 or less,
            // which ends the loop. Testing POLLIN alone could spin on such a socket.
            if (entries[0].revents != 0) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                // Recorded before it is forwarded, so whatever the target has received is already
                // in Received.
                Record(buffer, static_cast<std::size_t>(n));
                if (!SendAll(target, std::string_view(buffer, static_cast<std::size_t>(n)))) break;
            }
            if (entries[1].revents != 0) {
                const ssize_t n = ::recv(target, buffer, sizeof buffer, 0);
                if (n <= 0 || !SendAll(client, std::string_view(buffer, static_cast<std::size_t>(n)))) break;
            }
        }
        ::close(target);
    }

    void Accept() {
        while (!stopping) {
            pollfd entry{listener, POLLIN, 0};
            if (::poll(&entry, 1, SliceMilliseconds) <= 0) continue;
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            // Held until the worker is stored. The new thread's first Record needs the same lock,
            // so bytes never show up in received before their connection is counted.
            std::lock_guard lock(mutex);
            ++connections;
            workers.emplace_back([this, client] { Serve(client); });
        }
    }
};

// getsockname writes the port the kernel chose back into address. The socket is already listening
// when the constructor returns, so a client may connect at once, even before the acceptor first
// runs.
RecordingProxy::RecordingProxy() : state_(std::make_unique<State>()) {
    state_->listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (state_->listener < 0 || ::bind(state_->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(state_->listener, 16) != 0 ||
        ::getsockname(state_->listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("RecordingProxy: could not listen on 127.0.0.1");
    }
    state_->port = ntohs(address.sin_port);
    state_->acceptor = std::thread([state = state_.get()] { state->Accept(); });
}

// The order matters: stop flag, acceptor, workers, listener. The listener closes last because the
// acceptor polls it until it ends.
RecordingProxy::~RecordingProxy() {
    state_->stopping = true;
    state_->acceptor.join();
    // No worker is added once the acceptor has ended.
    for (std::thread& worker : state_->workers) worker.join();
    ::close(state_->listener);
}

std::string RecordingProxy::Url() const { return "http://127.0.0.1:" + std::to_string(state_->port); }

// Returns a copy taken under the lock, since workers may still be appending.
std::string RecordingProxy::Received() const {
    std::lock_guard lock(state_->mutex);
    return state_->received;
}

int RecordingProxy::ConnectionCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->connections;
}

namespace {

// Environment names are case-sensitive here, and libcurl reads http_proxy in lower case only, so
// both spellings are covered.
constexpr const char* ProxyVariables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                                          "ALL_PROXY"};
constexpr const char* BypassVariables[] = {"no_proxy", "NO_PROXY"};

}  // namespace

struct ProxyEnvironment::Saved {
    std::vector<std::pair<std::string, std::optional<std::string>>> values;

    // Copies the value, as the pointer from getenv may not outlive the next setenv. No value means
    // the variable was unset, which differs from set but empty.
    void Keep(const char* name) {
        const char* value = std::getenv(name);
        values.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
};

ProxyEnvironment::ProxyEnvironment(const std::string& proxyUrl) : saved_(std::make_unique<Saved>()) {
    for (const char* name : ProxyVariables) {
        // Must come before the variable changes, or the destructor would restore the proxy URL.
        saved_->Keep(name);
        ::setenv(name, proxyUrl.c_str(), 1);
    }
    for (const char* name : BypassVariables) {
        saved_->Keep(name);
        ::unsetenv(name);
    }
}

ProxyEnvironment::~ProxyEnvironment() {
    for (const auto& [name, value] : saved_->values) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
}

}  // namespace TestSupport
