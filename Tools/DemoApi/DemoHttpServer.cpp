#include "Tools/DemoApi/DemoHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

namespace Tools::DemoApi {

namespace {

constexpr int SliceMilliseconds = 50;
// A request line longer than this is not kept whole; it is only read to tell the method.
constexpr std::size_t MaxKeptLine = 8 * 1024;
// Requests served on one connection before it is closed.
constexpr int MaxRequestsPerConnection = 100;

// One accepted connection, read and written with waits that end when the server stops.
class Connection final : public httplib::Stream {
public:
    Connection(int fd, std::function<bool()> stopping) : fd_(fd), stopping_(std::move(stopping)) {
        const auto limit = std::chrono::duration_cast<std::chrono::microseconds>(DemoHttpServer::IdleTimeout);
        timeval sendLimit{static_cast<time_t>(limit.count() / 1000000), static_cast<suseconds_t>(limit.count() % 1000000)};
        setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
    }
    ~Connection() override {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Waits, in slices, until the client sends something; false once it has idled for the idle
    // time-out, hung up, or the server stops.
    bool WaitForData() const {
        const auto deadline = std::chrono::steady_clock::now() + DemoHttpServer::IdleTimeout;
        while (!stopping_()) {
            pollfd entry{fd_, POLLIN, 0};
            const int ready = ::poll(&entry, 1, SliceMilliseconds);
            if (ready < 0) return false;
            if (ready > 0) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
        }
        return false;
    }

    void StartRequest() {
        requestLine_.clear();
        lineDone_ = false;
        closeAfter_ = false;
    }
    const std::string& RequestLine() const { return requestLine_; }
    void CloseAfterResponse() { closeAfter_ = true; }
    // Also after a read that failed: the client idled, hung up, or the server stops.
    bool ClosesAfterResponse() const { return closeAfter_ || readFailed_; }

    using httplib::Stream::write;
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }

    ssize_t read(char* ptr, size_t size) override {
        const ssize_t n = WaitForData() ? ::recv(fd_, ptr, size, 0) : -1;
        if (n > 0) {
            Keep(ptr, static_cast<std::size_t>(n));
        } else {
            readFailed_ = true;
        }
        return n;
    }

    ssize_t write(const char* ptr, size_t size) override { return ::send(fd_, ptr, size, MSG_NOSIGNAL); }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    socket_t socket() const override { return fd_; }

private:
    void Keep(const char* data, std::size_t size) {
        for (std::size_t i = 0; i < size && !lineDone_; ++i) {
            if (data[i] == '\r' || data[i] == '\n') {
                lineDone_ = !requestLine_.empty();
            } else if (requestLine_.size() < MaxKeptLine) {
                requestLine_ += data[i];
            }
        }
    }

    void Address(bool remote, std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if ((remote ? getpeername(fd_, generic, &length) : getsockname(fd_, generic, &length)) != 0) return;
        char text[INET6_ADDRSTRLEN] = {};
        if (address.ss_family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
            if (inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text) == nullptr) return;
            port = ntohs(v6->sin6_port);
        } else {
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
            if (inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text) == nullptr) return;
            port = ntohs(v4->sin_port);
        }
        ip = text;
    }

    int fd_;
    std::function<bool()> stopping_;
    std::string requestLine_;
    bool lineDone_ = false;
    bool closeAfter_ = false;
    bool readFailed_ = false;
};

// The connection whose request this worker thread is handling.
thread_local Connection* currentConnection = nullptr;

}  // namespace

DemoHttpServer::DemoHttpServer() {
    new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
    // What the Keep-Alive header of each response promises.
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(IdleTimeout).count());
    set_keep_alive_max_count(MaxRequestsPerConnection);
}

void DemoHttpServer::WidenAcceptQueue() {
    // Listening again on a listening socket only changes its queue.
    if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
}

void DemoHttpServer::CloseAfterResponse(httplib::Response& response) {
    response.set_header("Connection", "close");
    if (currentConnection != nullptr) currentConnection->CloseAfterResponse();
}

std::string DemoHttpServer::CurrentRequestLine() {
    return currentConnection != nullptr ? currentConnection->RequestLine() : std::string();
}

bool DemoHttpServer::process_and_close_socket(socket_t sock) {
    Connection connection(sock, [this] { return svr_sock_ == INVALID_SOCKET; });
    for (int served = 0; served < MaxRequestsPerConnection && connection.WaitForData(); ++served) {
        connection.StartRequest();
        currentConnection = &connection;
        bool closed = false;
        const bool last = served + 1 == MaxRequestsPerConnection;
        const bool kept = process_request(connection, last, closed, nullptr);
        currentConnection = nullptr;
        if (!kept || closed || connection.ClosesAfterResponse()) break;
    }
    return true;
}

}  // namespace Tools::DemoApi
