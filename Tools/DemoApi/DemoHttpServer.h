#pragma once

#include <chrono>
#include <string>

#include <httplib.h>

namespace Tools::DemoApi {

// cpp-httplib's server with the demo's own connection handling. Every wait on a client is cut into
// short slices, so a stop is heard at once even while clients hold idle connections; a connection
// that sends nothing for IdleTimeout is closed, so idle clients cannot hold the workers; and a
// handler can have its connection closed after its response (a refused body left unread).
class DemoHttpServer final : public httplib::Server {
public:
    // Enough for a few browsers, the application and tests, with idle connections to spare.
    static constexpr int WorkerThreads = 32;
    static constexpr std::chrono::milliseconds IdleTimeout{2000};

    DemoHttpServer();

    // After binding: cpp-httplib listens with a queue of only 5 pending connections, so a burst of
    // clients while the accept loop is busy has its handshakes dropped and retried a second later.
    void WidenAcceptQueue();

    // From a handler: the response says so, and the connection closes once it is written.
    static void CloseAfterResponse(httplib::Response& response);
    // The first line of the request being handled, as the client sent it (also when cpp-httplib
    // could not read it); empty outside a handler.
    static std::string CurrentRequestLine();

private:
    bool process_and_close_socket(socket_t sock) override;
};

}  // namespace Tools::DemoApi
