#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Engine::Net {

// One HTTP request with a buffered reply. Configure it, start it with SendWebRequest, and let
// Engine::Net::PollTransfers (once per frame) carry it to the end; nothing here blocks.
// The server's certificate chain and host name are always verified against the system's trust
// store. Redirects of a GET are followed (never from https to http, and from plain http to this
// computer only to this computer or to https), and libcurl drops the Authorization header when
// one leads to another host. A POST is not redirected: its body could hold a password, so a
// redirect reply ends it as a protocol error.
// Plain-http requests, and requests to this computer, never go through a proxy: a proxy would
// read the first in the clear, and cannot reach the second. Https to other hosts follows the
// environment's proxy settings, through a tunnel that keeps TLS verified end to end.
class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    static constexpr std::size_t DefaultMaxReplyBytes = 64 * 1024 * 1024;

    static WebRequest Get(std::string url);
    // contentType becomes the Content-Type header; an empty one sends none.
    static WebRequest Post(std::string url, std::string body, std::string contentType);

    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& other) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    // Releases a transfer still under way at once.
    ~WebRequest();

    // Limit for the whole request in seconds, read when it is sent; 0 or less means none.
    int timeout = 0;
    // The most reply body that is buffered, read when it is sent. A longer reply ends the request
    // as a connection error ("The reply is larger than 64 MB.") and its memory is released at once.
    std::size_t maxReplyBytes = DefaultMaxReplyBytes;

    // Headers go out in the order first set; setting a name again (ignoring case) replaces its
    // value in place. A name that is not a valid header name, or a value with a line break, makes
    // the request fail when sent, before anything reaches the network.
    // Throws InvalidOperationException once the request has been sent.
    void SetRequestHeader(std::string name, std::string value);

    // Starts the transfer. Throws InvalidOperationException when called a second time.
    WebRequest& SendWebRequest();
    // Releases the transfer at once; a request not yet finished ends as a connection error.
    void Abort();

    bool IsDone() const;
    // IsDone without this object, reading as done once it is gone: a routine's wait keeps this, so
    // the wait survives whoever holds the request.
    std::function<bool()> DoneCheck() const;
    Result GetResult() const;
    // The final HTTP status, 0 when no response arrived.
    long ResponseCode() const;
    // Why the request failed, empty on success.
    const std::string& Error() const;
    // The reply body as received (also for 4xx and 5xx replies).
    const std::string& DownloadText() const;
    // Moves the reply body out, leaving the request an empty one: a large body is not copied.
    std::string TakeDownloadText();
    const std::string& Url() const;

private:
    class Transfer;
    explicit WebRequest(std::unique_ptr<Transfer> transfer);

    std::shared_ptr<Transfer> transfer_;
};

}  // namespace Engine::Net
