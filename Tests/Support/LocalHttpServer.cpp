/*
 * Runs a real HTTP or HTTPS server on a loopback port and answers with replies scripted by the
 * test. The constructor binds the port and starts a listener thread. On a worker thread, each
 * socket is wrapped in a `Connection` that keeps the raw bytes read, and `State::Serve` records
 * the request, picks a handler and writes its reply. The test thread and the workers share the
 * scripts and the recorded requests under one mutex. Destruction first wakes delayed replies, then
 * stops the server and joins the listener.
 */
#include "Tests/Support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "Engine/Text/Text.h"

namespace TestSupport {

namespace {

using SslContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

// A fresh key and a certificate for 127.0.0.1 signed by itself, which no trust store knows.
SslContext MakeSelfSignedContext() {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
    SslContext context(SSL_CTX_new(TLS_server_method()), &SSL_CTX_free);
    if (!key || !cert || !context) {
        throw std::runtime_error("LocalHttpServer: could not create the TLS key or context");
    }
    // The version field counts from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from a minute ago, so a small clock difference cannot make the certificate look not
    // yet valid, and for one hour from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                               -1, 0);
    // Using its own subject as issuer is what makes the certificate self-signed.
    X509_set_issuer_name(cert.get(), name);
    // The name matches, so only the unknown issuer can be the reason for a rejection.
    X509V3_CTX extensionContext;
    X509V3_set_ctx_nodb(&extensionContext);
    X509V3_set_ctx(&extensionContext, cert.get(), cert.get(), nullptr, nullptr, 0);
    X509_EXTENSION* altNames =
        X509V3_EXT_conf_nid(nullptr, &extensionContext, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // The order matters: the signature covers the extension, so signing must come after adding it.
    // The chain stops at the first failure.
    const bool ok = altNames != nullptr && X509_add_ext(cert.get(), altNames, -1) == 1 &&
                    X509_sign(cert.get(), key.get(), EVP_sha256()) > 0 &&
                    SSL_CTX_use_certificate(context.get(), cert.get()) == 1 &&
                    SSL_CTX_use_PrivateKey(context.get(), key.get()) == 1;
    // `X509_add_ext` stores a copy, so this one is freed on success and failure alike; null is
    // accepted.
    X509_EXTENSION_free(altNames);
    if (!ok) {
        throw std::runtime_error("LocalHttpServer: could not make the self-signed certificate");
    }
    // The context holds its own references to the key and certificate, so the local owners may
    // release theirs.
    return context;
}

// One accepted connection, plain or TLS, that keeps what the parser read of the current request,
// so the headers can be recorded in the order they were sent.
class Connection final : public httplib::Stream {
public:
    // Takes over the descriptor, which the destructor closes. The two-second limits apply to each
    // blocking receive or send, so a silent client cannot hold a worker thread for good.
    Connection(int fd, SSL_CTX* tls) : fd_(fd) {
        timeval limit{2, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        // Replies go out in several writes; without this each would wait for the client's ACK.
        const int on = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (tls != nullptr) {
            ssl_ = SSL_new(tls);
        }
    }
    ~Connection() override {
        if (ssl_ != nullptr) {
            // OpenSSL does not allow a shutdown before the handshake has completed. It also writes
            // to the socket, so it has to come before the descriptor is closed.
            if (handshakeDone_) {
                SSL_shutdown(ssl_);
            }
            SSL_free(ssl_);
        }
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Open() {
        if (ssl_ == nullptr) {
            return true;
        }
        handshakeDone_ = SSL_set_fd(ssl_, fd_) == 1 && SSL_accept(ssl_) == 1;
        // OpenSSL's error queue belongs to the thread, not the connection; leftovers from a failed
        // handshake could be taken for errors of the next connection on this worker.
        ERR_clear_error();
        return handshakeDone_;
    }

    // Waits for the next request of a kept-alive connection while the server runs.
    template <typename Stopping>
    bool WaitForRequest(Stopping stopping) const {
        // 500 polls of 10 ms give an idle client about five seconds, while a server stop is
        // noticed within about one poll.
        for (int slice = 0; slice < 500; ++slice) {
            if (stopping()) {
                return false;
            }
            // Bytes already decrypted inside OpenSSL no longer make the socket readable, so
            // polling alone could wait for data that has already arrived.
            if (ssl_ != nullptr && SSL_pending(ssl_) > 0) {
                return true;
            }
            pollfd entry{fd_, POLLIN, 0};
            // Errors and hang-ups also count as ready; the read that follows then reports them.
            if (::poll(&entry, 1, 10) != 0) {
                return true;
            }
        }
        return false;
    }

    // Called before each request on a kept-alive connection, or the headers of the previous one
    // would be parsed again.
    void StartRequest() { consumed_.clear(); }
    const std::string& Consumed() const { return consumed_; }

    using httplib::Stream::write;
    // Readiness is not checked here: reads and writes simply block, up to the socket timeouts.
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }

    ssize_t read(char* ptr, size_t size) override {
        ssize_t n = 0;
        if (ssl_ != nullptr) {
            n = SSL_read(ssl_, ptr, static_cast<int>(size));
            ERR_clear_error();
        } else {
            n = ::recv(fd_, ptr, size, 0);
        }
        // Zero means the peer closed and a negative value is an error or timeout, so neither adds
        // to the record.
        if (n > 0) {
            consumed_.append(ptr, static_cast<size_t>(n));
        }
        return n;
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (ssl_ != nullptr) {
            const int n = SSL_write(ssl_, ptr, static_cast<int>(size));
            ERR_clear_error();
            return n;
        }
        // Without this flag, writing to a client that has gone would raise SIGPIPE. OpenSSL's own
        // socket writes do not set it, which is why the HTTPS constructor ignores the signal
        // instead.
        return ::send(fd_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    socket_t socket() const override { return fd_; }

private:
    void Address(bool remote, std::string& ip, int& port) const {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        char text[INET_ADDRSTRLEN] = {};
        // On failure, `ip` and `port` keep the values the caller passed in.
        if ((remote ? getpeername(fd_, generic, &length) : getsockname(fd_, generic, &length)) == 0 &&
            inet_ntop(AF_INET, &address.sin_addr, text, sizeof text) != nullptr) {
            ip = text;
            port = ntohs(address.sin_port);
        }
    }

    int fd_;
    SSL* ssl_ = nullptr;
    bool handshakeDone_ = false;
    std::string consumed_;
};

// The connection whose request the current worker thread is handling.
thread_local const Connection* currentConnection = nullptr;

// cpp-httplib's server with its own connection handling, so requests are read through Connection.
class RecordingServer final : public httplib::Server {
public:
    explicit RecordingServer(SSL_CTX* tls) : tls_(tls) {}

private:
    bool process_and_close_socket(socket_t sock) override {
        // Owns the socket from here on, so every return path closes it, including a failed
        // handshake.
        Connection connection(sock, tls_);
        if (!connection.Open()) {
            return false;
        }
        // The library resets its listening socket when it is stopped, which tells idle connections
        // to give up.
        const auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
        for (int served = 0; served < 100 && connection.WaitForRequest(stopping); ++served) {
            connection.StartRequest();
            // The handler runs inside `process_request` on this same thread, so `Serve` can find
            // the raw bytes through the pointer. It is cleared afterwards because the connection
            // is a local that is about to end.
            currentConnection = &connection;
            bool closed = false;
            const bool kept = process_request(connection, false, closed, nullptr);
            currentConnection = nullptr;
            if (!kept || closed) {
                break;
            }
        }
        return true;
    }

    SSL_CTX* tls_;
};

// Header lines of the raw request, in order; the request line and the body are skipped.
HttpHeaders ParseHeaderLines(std::string_view raw) {
    HttpHeaders headers;
    // Without a blank line, `find` gives `npos` and the whole text is taken as the head.
    const std::string_view head = raw.substr(0, raw.find("\r\n\r\n"));
    // The first line break ends the request line, so the loop starts at the first header. "GET /
    // HTTP/1.1", "A: 1", "B:2" gives ("A", "1") and ("B", "2"); the last line has no break after
    // it and runs to the end of the head.
    size_t lineEnd = head.find("\r\n");
    while (lineEnd != std::string_view::npos) {
        const size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string_view line = head.substr(start, lineEnd == std::string_view::npos ? head.npos : lineEnd - start);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            // `lineEnd` has already moved on, so skipping a line without a colon cannot loop
            // forever.
            continue;
        }
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
            value.remove_prefix(1);
        }
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
            value.remove_suffix(1);
        }
        headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return headers;
}

}  // namespace

ScriptedReply ScriptedReply::Of(int status, std::string body, std::chrono::milliseconds delay) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.delay = delay;
    return reply;
}

ScriptedReply ScriptedReply::Redirect(std::string location, int status) {
    ScriptedReply reply;
    reply.status = status;
    // An empty content type makes `Serve` send the reply without that header.
    reply.contentType.clear();
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
}

// Returns the first match in sending order, ignoring case. A header sent with an empty value gives
// an empty string, which differs from the `nullopt` of an absent one.
std::optional<std::string> ReceivedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (Engine::Text::EqualsIgnoreCase(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

struct LocalHttpServer::State {
    explicit State(Transport transport)
        : tls(transport == Transport::Https ? MakeSelfSignedContext() : SslContext(nullptr, &SSL_CTX_free)),
          server(tls.get()),
          scheme(transport == Transport::Https ? "https" : "http") {}

    // Runs on worker threads, possibly several at once, so shared members are touched only under
    // the mutex.
    void Serve(const httplib::Request& request, httplib::Response& response) {
        ReceivedRequest received;
        received.method = request.method;
        // "/a?x=1" splits into path "/a" and query "x=1". Without a question mark, the path is the
        // whole target.
        const size_t question = request.target.find('?');
        received.path = request.target.substr(0, question);
        received.query = question == std::string::npos ? "" : request.target.substr(question + 1);
        // Taken from the raw bytes because the library keeps headers in a sorted map, which loses
        // the order in which they were sent.
        received.headers = ParseHeaderLines(currentConnection != nullptr ? currentConnection->Consumed() : "");
        received.body = request.body;

        Handler handler;
        {
            std::lock_guard lock(mutex);
            // Recorded before any reply is sent, so a client that has its answer can rely on the
            // request being listed.
            requests.push_back(received);
            const auto scripted = scripts.find({received.method, received.path});
            // The handler is copied under the lock but called outside it, so it may itself call
            // `Reply` or `Received` without a deadlock, and a slow one does not block other
            // requests. The query plays no part in the lookup.
            handler = scripted != scripts.end() ? scripted->second : catchAll;
        }
        ScriptedReply reply;
        if (handler) {
            reply = handler(received);
        } else {
            reply.status = 404;
            reply.contentType.clear();
        }
        if (reply.delay.count() > 0) {
            std::unique_lock lock(mutex);
            // Waiting releases the mutex. The predicate ends the delay early when the server is
            // being destroyed, also if that began before the wait, so a long delay does not hold
            // up the end of a test.
            stoppedWaiting.wait_for(lock, reply.delay, [this] { return stopping; });
        }
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) {
            response.set_header(name, value);
        }
        if (reply.chunked) {
            // The library calls the provider repeatedly with the number of bytes sent so far. A
            // body of 150000 bytes goes out as 65536, 65536 and 18928, and the next call ends the
            // reply. The closure owns the body, since it runs after `Serve` has returned.
            response.set_chunked_content_provider(
                reply.contentType, [body = std::move(reply.body)](size_t offset, httplib::DataSink& sink) {
                    if (offset < body.size()) {
                        sink.write(body.data() + offset, std::min<size_t>(64 * 1024, body.size() - offset));
                    } else {
                        sink.done();
                    }
                    return true;
                });
        } else if (reply.contentType.empty()) {
            response.body = reply.body;
        } else {
            response.set_content(reply.body, reply.contentType.c_str());
        }
    }

    // Must stay declared before `server`, which keeps a raw pointer to this context: it is then
    // built first and destroyed last.
    SslContext tls;
    RecordingServer server;
    std::string scheme;
    int port = 0;
    std::thread listener;

    // Guards `stopping`, `scripts`, `catchAll` and `requests`.
    mutable std::mutex mutex;
    std::condition_variable stoppedWaiting;
    bool stopping = false;
    std::map<std::pair<std::string, std::string>, Handler> scripts;
    Handler catchAll;
    std::vector<ReceivedRequest> requests;
};

LocalHttpServer::LocalHttpServer(Transport transport) : state_(std::make_unique<State>(transport)) {
    if (transport == Transport::Https) {
        // A client that hangs up must not end the test process through a TLS write.
        std::signal(SIGPIPE, SIG_IGN);
    }
    // Captures the state by raw pointer, which stays valid because the destructor joins the
    // listener before the state is freed.
    const auto serve = [state = state_.get()](const httplib::Request& request, httplib::Response& response) {
        state->Serve(request, response);
    };
    state_->server.Get(".*", serve)
        .Post(".*", serve)
        .Put(".*", serve)
        .Patch(".*", serve)
        .Delete(".*", serve)
        .Options(".*", serve);
    // Bound before the thread starts, so the port is known when the constructor returns, and a
    // failed bind can throw with no thread to clean up.
    state_->port = state_->server.bind_to_any_port("127.0.0.1");
    if (state_->port <= 0) {
        throw std::runtime_error("LocalHttpServer: could not bind a port on 127.0.0.1");
    }
    state_->listener = std::thread([state = state_.get()] { state->server.listen_after_bind(); });
    // Stopping works only once the accept loop runs.
    while (!state_->server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LocalHttpServer::~LocalHttpServer() {
    {
        // Setting the flag under the mutex means a worker cannot check it and then miss the
        // notification just before it starts waiting.
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->stoppedWaiting.notify_all();
    state_->server.stop();
    // Destroying a thread that is still joinable would terminate the process.
    state_->listener.join();
}

int LocalHttpServer::Port() const { return state_->port; }

std::string LocalHttpServer::BaseUrl() const {
    return state_->scheme + "://127.0.0.1:" + std::to_string(state_->port);
}

std::string LocalHttpServer::Url(std::string_view pathAndQuery) const { return BaseUrl() + std::string(pathAndQuery); }

void LocalHttpServer::Reply(std::string method, std::string path, ScriptedReply reply) {
    // The wrapped reply is copied on each call, so the same answer serves any number of requests.
    Reply(std::move(method), std::move(path), [reply = std::move(reply)](const ReceivedRequest&) { return reply; });
}

void LocalHttpServer::Reply(std::string method, std::string path, Handler handler) {
    std::lock_guard lock(state_->mutex);
    // Scripting the same method and path again replaces the earlier handler.
    state_->scripts[{std::move(method), std::move(path)}] = std::move(handler);
}

void LocalHttpServer::SetCatchAll(Handler handler) {
    std::lock_guard lock(state_->mutex);
    // An empty handler brings back the plain 404 for unscripted requests.
    state_->catchAll = std::move(handler);
}

std::vector<ReceivedRequest> LocalHttpServer::Received() const {
    std::lock_guard lock(state_->mutex);
    // A copy made under the lock, so the caller can go through it while workers keep recording.
    return state_->requests;
}

std::size_t LocalHttpServer::ReceivedCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests.size();
}

}  // namespace TestSupport
