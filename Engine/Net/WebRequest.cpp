/*
 * Makes HTTP GET and POST requests through libcurl without blocking. A WebRequest is a movable
 * handle to a Transfer, which holds the request, the reply and libcurl's handles. SendWebRequest
 * checks and configures the Transfer and adds it to the TransferPool; the pool's polling then runs
 * the header and body callbacks and finally OnFinished, which turns the outcome into a result and
 * an error text. Failures to send are reported through the same result, while calls made at the
 * wrong stage throw. A request goes forward from prepared to done and cannot be sent again.
 */
#include "Engine/Net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "Engine/Net/TransferPool.h"
#include "Engine/Net/UrlAuthority.h"
#include "Engine/Platform/Log.h"
#include "Engine/Text/Text.h"

namespace Engine::Net {

namespace {

// A long, as libcurl reads this option as one. A longer chain fails the transfer, which OnFinished
// reports as a ConnectionError.
constexpr long MaxRedirects = 10;

// Gives the getters that return a reference something that outlives the call when there is no
// Transfer.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// The characters HTTP allows in a header name. Space, colon, control characters and bytes from
// 0x80 up are not among them.
bool IsTokenChar(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    for (const char allowed : std::string_view("!#$%&'*+-.^_`|~")) {
        if (c == static_cast<unsigned char>(allowed)) {
            return true;
        }
    }
    return false;
}

// Keeps an invalid name on one readable line in an error text.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7f) {
            // Room for the four characters and the terminator: a tab becomes \x09.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

// The value is never quoted back: it may be a credential.
std::optional<std::string> HeaderProblem(const std::string& name, const std::string& value) {
    // Each check ends with the same words, as Start gives up before a connection is made.
    const char* notSent = "; the request was not sent.";
    if (name.empty()) {
        return std::string("A request header has an empty name") + notSent;
    }
    // This also rejects line breaks and NUL, so the tests below need to look at the value alone.
    for (const char c : name) {
        if (!IsTokenChar(static_cast<unsigned char>(c))) {
            return "Request header name \"" + Escaped(name) + "\" is not a valid header name" + notSent;
        }
    }
    // A line break would end this header and let the rest of the value pass as further headers.
    if (value.find_first_of("\r\n") != std::string::npos) {
        return "The value of request header \"" + name + "\" contains a line break" + notSent;
    }
    // The header line reaches libcurl as a C string, so a NUL would silently cut the value short.
    if (value.find('\0') != std::string::npos) {
        return "The value of request header \"" + name + "\" contains a NUL character" + notSent;
    }
    return std::nullopt;
}

const char* ReasonPhrase(long code) {
    switch (code) {
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 402: return "Payment Required";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 406: return "Not Acceptable";
        case 407: return "Proxy Authentication Required";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 411: return "Length Required";
        case 412: return "Precondition Failed";
        case 413: return "Content Too Large";
        case 414: return "URI Too Long";
        case 415: return "Unsupported Media Type";
        case 416: return "Range Not Satisfiable";
        case 417: return "Expectation Failed";
        case 421: return "Misdirected Request";
        case 422: return "Unprocessable Entity";
        case 425: return "Too Early";
        case 426: return "Upgrade Required";
        case 428: return "Precondition Required";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 451: return "Unavailable For Legal Reasons";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        case 505: return "HTTP Version Not Supported";
        case 511: return "Network Authentication Required";
        // StatusText leaves the phrase out for these codes, so 418 over HTTP/1.1 reads "HTTP/1.1
        // 418".
        default: return "";
    }
}

// The standard phrase rather than the server's, which may say anything.
std::string StatusText(long httpVersion, long code) {
    // Also stands for a version not matched below, including an unknown one.
    const char* version = "HTTP/1.1";
    if (httpVersion == CURL_HTTP_VERSION_1_0) {
        version = "HTTP/1.0";
    } else if (httpVersion == CURL_HTTP_VERSION_2_0) {
        version = "HTTP/2";
    } else if (httpVersion == CURL_HTTP_VERSION_3) {
        version = "HTTP/3";
    }
    std::string text = std::string(version) + " " + std::to_string(code);
    const std::string phrase = ReasonPhrase(code);
    if (!phrase.empty()) {
        text += " " + phrase;
    }
    return text;
}

std::string TooLargeMessage(std::size_t limit) {
    constexpr std::size_t MiB = 1024 * 1024;
    // Whole multiples are shown in MB, others exactly: 8388608 gives "8 MB", 1500 gives "1500
    // bytes".
    const std::string size =
        limit > 0 && limit % MiB == 0 ? std::to_string(limit / MiB) + " MB" : std::to_string(limit) + " bytes";
    return "The reply is larger than " + size + ".";
}

// The code of a status line ("HTTP/1.1 302 Found"), 0 when it has none.
long StatusOfLine(std::string_view line) {
    const std::size_t blank = line.find(' ');
    // Three digits must follow the blank. In "HTTP/1.1 302 Found" the blank is at 8, so at least
    // 12 characters are needed and indexes 9 to 11 give 302.
    if (blank == std::string_view::npos || line.size() < blank + 4) return 0;
    long code = 0;
    for (std::size_t i = blank + 1; i < blank + 4; ++i) {
        if (line[i] < '0' || line[i] > '9') return 0;
        code = code * 10 + (line[i] - '0');
    }
    return code;
}

}  // namespace

// One request with all that libcurl points at while it runs. WebRequest reads its public fields
// directly; the private part talks to libcurl. It is told of its end by the pool through Entry,
// and each ending passes through End.
class WebRequest::Transfer final : public TransferPool::Entry {
public:
    // Only Prepared accepts headers and sending. A request that fails to start, or is aborted
    // before sending, goes to Done without passing through Sending.
    enum class Stage { Prepared, Sending, Done };

    Transfer(std::string url, std::string method) : url(std::move(url)), method(std::move(method)) {}
    // libcurl keeps the address of this object and of buffers inside it, so it can be neither
    // copied nor moved.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // Dropping a request in flight cancels it: the handle leaves the pool and OnFinished is not
    // called.
    ~Transfer() { Release(); }

    // Header names ignore case, so setting "content-type" after "Content-Type" replaces the value
    // and keeps the first spelling and position, rather than sending two headers.
    void SetHeader(std::string name, std::string value) {
        for (auto& header : headers) {
            if (Text::EqualsIgnoreCase(header.first, name)) {
                header.second = std::move(value);
                return;
            }
        }
        headers.emplace_back(std::move(name), std::move(value));
    }

    bool HasHeader(std::string_view name) const {
        for (const auto& header : headers) {
            if (Text::EqualsIgnoreCase(header.first, name)) {
                return true;
            }
        }
        return false;
    }

    // Prepares the easy handle and hands it to the pool. It does not report failure to the caller:
    // a step that fails ends the request as a ConnectionError, which leaves it done at once.
    void Start(int timeoutSeconds, std::size_t replyLimit) {
        maxReplyBytes = replyLimit;
        // Headers are checked here rather than when set, so a bad one becomes the request's error
        // instead of an exception.
        for (const auto& [name, value] : headers) {
            if (auto problem = HeaderProblem(name, value)) {
                End(Result::ConnectionError, std::move(*problem));
                return;
            }
        }
        TransferPool& pool = TransferPool::Shared();  // initialises libcurl before the first handle
        easy = curl_easy_init();
        if (easy == nullptr || !Configure(timeoutSeconds)) {
            End(Result::ConnectionError, "The HTTP client could not prepare the request.");
            return;
        }
        if (!pool.Add(easy)) {
            End(Result::ConnectionError, "The HTTP client could not start the request.");
            return;
        }
        // Set only after the pool accepted the handle, so Release does not ask it to remove one it
        // never held.
        inPool = true;
        stage = Stage::Sending;
    }

    // Called from the pool's Poll. Whatever is needed from the easy handle must be read before
    // End, which destroys it.
    void OnFinished(CURLcode code) override {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode);
        long httpVersion = 0;
        curl_easy_getinfo(easy, CURLINFO_HTTP_VERSION, &httpVersion);
        // This test and the next come before the general one: a callback that stops the transfer
        // makes libcurl report a write error, which would hide the real reason.
        if (oversized || code == CURLE_FILESIZE_EXCEEDED) {
            // Swapping with an empty string frees the memory, where clear could keep the capacity.
            std::string().swap(text);
            End(Result::ConnectionError, TooLargeMessage(maxReplyBytes));
        } else if (redirectRefused) {
            End(Result::ProtocolError, StatusText(httpVersion, responseCode) +
                                           " (not followed: a plain-http request to this computer is redirected only "
                                           "to this computer or to https)");
        } else if (code != CURLE_OK) {
            // libcurl's detailed text is preferred; the general text for the code is used when the
            // buffer stayed empty.
            std::string message = Text::Trim(errorBuffer);
            End(Result::ConnectionError, message.empty() ? curl_easy_strerror(code) : std::move(message));
        } else if (responseCode == 0) {
            End(Result::ConnectionError, "No HTTP response was received.");
        } else if (responseCode >= 400) {
            // The body of an error reply stays in text, so a caller can still read the server's
            // explanation.
            End(Result::ProtocolError, StatusText(httpVersion, responseCode));
        } else if (responseCode >= 300 && !FollowsRedirects()) {
            // Reached by a POST that was answered with a redirect, since libcurl was told not to
            // follow it.
            End(Result::ProtocolError, StatusText(httpVersion, responseCode) +
                                           " (not followed: a request with a body goes only to the address it was made for)");
        } else {
            End(Result::Success, "");
        }
    }

    // Ends the request at once; the easy handle leaves the pool before anything else happens.
    void End(Result outcome, std::string message) {
        Release();
        stage = Stage::Done;
        result = outcome;
        error = std::move(message);
    }

    std::string url;
    std::string method;
    // libcurl reads the body from here without a copy, so it must not change after Configure.
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    Stage stage = Stage::Prepared;
    // Also reads InProgress before the request is sent.
    Result result = Result::InProgress;
    long responseCode = 0;
    std::string error;
    // Grows while the reply arrives and never exceeds maxReplyBytes.
    std::string text;

private:
    // libcurl's body callback, called for each piece as it arrives; user is the Transfer set as
    // CURLOPT_WRITEDATA.
    static size_t Receive(char* data, size_t size, size_t count, void* user) {
        auto& self = *static_cast<Transfer*>(user);
        const std::size_t length = size * count;
        // The subtraction cannot wrap, as text never holds more than the limit. With a limit of 10
        // and 8 bytes held, a piece of 2 fits and a piece of 3 ends the transfer.
        if (length > self.maxReplyBytes - self.text.size()) {
            // Returning less than given ends the transfer; what was buffered goes at once.
            self.oversized = true;
            std::string().swap(self.text);
            return 0;
        }
        // An exception must not pass through libcurl's C code, so running out of memory becomes a
        // failed write.
        try {
            // Empty text means no body bytes are stored yet, which is the moment to reserve.
            if (self.text.empty()) self.ReserveForContentLength();
            self.text.append(data, length);
            return length;
        } catch (...) {
            return 0;  // libcurl ends the transfer with a write error
        }
    }

    // Grown step by step, a large body would be copied again at every doubling.
    void ReserveForContentLength() {
        // libcurl gives -1 when the server did not announce a length; the buffer then grows as
        // needed.
        curl_off_t length = -1;
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0 &&
            static_cast<std::uint64_t>(length) <= maxReplyBytes) {
            // The announced length is only a hint: Receive still counts what really arrives.
            text.reserve(static_cast<std::size_t>(length));
        }
    }

    // Sees the status line and the Location of every response, so that a redirect is refused
    // before libcurl follows it.
    static size_t ReceiveHeader(char* data, size_t size, size_t count, void* user) {
        // The Transfer was set as CURLOPT_HEADERDATA; libcurl passes one complete header line per
        // call.
        auto& self = *static_cast<Transfer*>(user);
        const std::size_t length = size * count;
        const std::string_view line(data, length);
        try {
            if (line.starts_with("HTTP/")) {
                // Each response in a redirect chain begins with its own status line, so this is
                // renewed before that response's Location is seen.
                self.headerStatus = StatusOfLine(line);
            } else if (self.headerStatus >= 300 && self.headerStatus < 400 &&
                       Text::StartsWithIgnoreCase(line, "Location:") && !self.MayRedirectTo(line.substr(9))) {
                // Tells OnFinished that the write error caused by returning 0 was a refusal.
                self.redirectRefused = true;
                return 0;
            }
            return length;
        } catch (...) {
            // As in Receive, nothing may be thrown into libcurl; the transfer ends instead.
            return 0;
        }
    }

    // A plain-http request to this computer may carry a token to a local server: the reply of a
    // plain-http server elsewhere must not pass for that server's.
    bool MayRedirectTo(std::string_view location) {
        // A POST passes here because libcurl will not follow its redirect anyway; OnFinished then
        // reports the status.
        if (!restrictRedirects || !FollowsRedirects()) return true;
        // A Location may be relative, so it is resolved first. Trimming removes the blank after
        // the colon and the line ending.
        const auto next = UrlAuthority::Resolve(currentUrl, Text::Trim(location));
        const auto authority = next ? UrlAuthority::Parse(*next) : std::nullopt;
        // A target that cannot be read is refused. "/next" from a local server stays on this
        // computer and passes, as does https elsewhere; plain http elsewhere does not.
        if (!authority || (authority->scheme != "https" && !authority->IsLoopbackHost())) return false;
        // The next Location in the chain is relative to this address, not to the first one.
        currentUrl = *next;
        return true;
    }

    // A body (a sign-in's password) is never re-sent to wherever a redirect points: another host
    // would receive it, in the clear if that one is plain http.
    bool FollowsRedirects() const { return method != "POST"; }

    // curl_easy_setopt is variadic and converts nothing, so T must already be the type the option
    // expects: long, curl_off_t or a pointer. That is why the numbers below are written as 1L or
    // cast.
    template <typename T>
    bool Set(CURLoption option, T value) {
        return curl_easy_setopt(easy, option, value) == CURLE_OK;
    }

    // Sets all options before the handle enters the pool. The conditions are chained, so the first
    // required option that libcurl refuses makes the whole result false.
    bool Configure(int timeoutSeconds) {
        // Schemes ignore case. A URL without a scheme counts as not secure.
        const bool secure = Text::StartsWithIgnoreCase(url, "https://");
        const auto authority = UrlAuthority::Parse(url);
        const bool loopback = authority && authority->IsLoopbackHost();
        // Decided once from the first URL and kept for the whole chain, even after a redirect to
        // https.
        restrictRedirects = !secure && loopback;
        currentUrl = url;
        // Clamped because a larger size_t would turn negative in the signed type: the 64-bit
        // maximum becomes 2^63 - 1 rather than -1.
        const auto replyLimit = static_cast<curl_off_t>(
            std::min<std::uint64_t>(maxReplyBytes, std::numeric_limits<curl_off_t>::max()));
        // The private pointer is cast to Entry first because Poll casts the void pointer straight
        // back to Entry, which is valid only for that exact type. A timeout of 0 or less is passed
        // as 0, which means no limit to libcurl.
        bool ok = Set(CURLOPT_URL, url.c_str()) &&
                  Set(CURLOPT_PRIVATE, static_cast<void*>(static_cast<TransferPool::Entry*>(this))) &&
                  Set(CURLOPT_ERRORBUFFER, errorBuffer) && Set(CURLOPT_NOSIGNAL, 1L) &&
                  Set(CURLOPT_PROTOCOLS_STR, "http,https") &&
                  // A redirect may upgrade to https but never leave it.
                  Set(CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https") &&
                  Set(CURLOPT_FOLLOWLOCATION, FollowsRedirects() ? 1L : 0L) && Set(CURLOPT_MAXREDIRS, MaxRedirects) &&
                  Set(CURLOPT_SSL_VERIFYPEER, 1L) && Set(CURLOPT_SSL_VERIFYHOST, 2L) &&
                  Set(CURLOPT_PROXY_SSL_VERIFYPEER, 1L) && Set(CURLOPT_PROXY_SSL_VERIFYHOST, 2L) &&
                  Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive) && Set(CURLOPT_WRITEDATA, this) &&
                  Set(CURLOPT_HEADERFUNCTION, &Transfer::ReceiveHeader) && Set(CURLOPT_HEADERDATA, this) &&
                  Set(CURLOPT_MAXFILESIZE_LARGE, replyLimit) &&
                  Set(CURLOPT_TIMEOUT, timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds) : 0L);
        // An empty proxy names none, whatever the environment says.
        if (!secure || !authority || loopback) ok = ok && Set(CURLOPT_PROXY, "");
        // Where a proxy is used, the request goes through a CONNECT tunnel, so its headers and
        // body are meant for the server and not for the proxy.
        ok = ok && Set(CURLOPT_HTTPPROXYTUNNEL, 1L);
        // Releasing a request during a name lookup must not wait for the resolver thread.
        Set(CURLOPT_QUICK_EXIT, 1L);
        // The size is given explicitly, so a body may contain NUL bytes.
        if (method == "POST") {
            ok = ok && Set(CURLOPT_POST, 1L) &&
                 Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())) &&
                 Set(CURLOPT_POSTFIELDS, body.data());
        } else {
            ok = ok && Set(CURLOPT_HTTPGET, 1L);
        }
        // The header list is set last because its head pointer exists only once it is built.
        // libcurl does not copy it, so Release frees it after the handle.
        return ok && BuildHeaderList() && Set(CURLOPT_HTTPHEADER, headerList);
    }

    // Adds a copy of the line. On failure curl_slist_append returns null and leaves the old list
    // alone, so headerList is replaced only on success and can still be freed.
    bool Append(const std::string& line) {
        curl_slist* extended = curl_slist_append(headerList, line.c_str());
        if (extended == nullptr) {
            return false;
        }
        headerList = extended;
        return true;
    }

    // Builds the lines from headers that Start has already checked. The caller's own Content-Type
    // and Expect take precedence over the lines added here.
    bool BuildHeaderList() {
        for (const auto& [name, value] : headers) {
            // "Name;" is libcurl's way to send a header with an empty value; "Name:" would remove it.
            if (!Append(value.empty() ? name + ";" : name + ": " + value)) {
                return false;
            }
        }
        // libcurl would otherwise label a body as a form, or hold it back for a 100 Continue.
        if (method == "POST" && !HasHeader("Content-Type") && !Append("Content-Type:")) {
            return false;
        }
        // A name and colon without a value tell libcurl to leave out the header it would add
        // itself.
        return HasHeader("Expect") || Append("Expect:");
    }

    // Can run more than once, as End and the destructor both call it: each handle is cleared after
    // it is freed. The easy handle must leave the pool before its cleanup.
    void Release() {
        if (easy != nullptr) {
            if (inPool) {
                TransferPool::Shared().Remove(easy);
                inPool = false;
            }
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        // Freed after the easy handle, which refers to the list until it is cleaned up.
        if (headerList != nullptr) {
            curl_slist_free_all(headerList);
            headerList = nullptr;
        }
    }

    // Replaced in Start by the limit set on the WebRequest.
    std::size_t maxReplyBytes = DefaultMaxReplyBytes;
    // Set by Receive and read by OnFinished to explain the ended transfer.
    bool oversized = false;
    // Redirects are checked against the policy only for a plain-http request to this computer.
    bool restrictRedirects = false;
    bool redirectRefused = false;
    // The URL of the response whose headers arrive, and its status.
    std::string currentUrl;
    // Zero until the first status line, so no line is taken for a redirect's Location before it.
    long headerStatus = 0;
    CURL* easy = nullptr;
    bool inPool = false;
    curl_slist* headerList = nullptr;
    // libcurl writes its detailed error here during the transfer, so it must live as long as the
    // easy handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

WebRequest::WebRequest(std::unique_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}

// Moving hands over the pointer and leaves the Transfer where it is, so a request can be moved
// while in flight. The emptied object then reads as done with a ConnectionError.
WebRequest::WebRequest(WebRequest&& other) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&& other) noexcept = default;
WebRequest::~WebRequest() = default;

WebRequest WebRequest::Get(std::string url) {
    return WebRequest(std::make_unique<Transfer>(std::move(url), "GET"));
}

// With an empty contentType no Content-Type is stored, and the request goes out without one unless
// a header is set later.
WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto transfer = std::make_unique<Transfer>(std::move(url), "POST");
    transfer->body = std::move(body);
    if (!contentType.empty()) {
        transfer->SetHeader("Content-Type", std::move(contentType));
    }
    return WebRequest(std::move(transfer));
}

// Replaces an earlier value for the same name. The name and value themselves are checked when the
// request is sent.
void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (!transfer_ || transfer_->stage != Transfer::Stage::Prepared) {
        throw InvalidOperationException("Request headers cannot be changed once the request has been sent.");
    }
    transfer_->SetHeader(std::move(name), std::move(value));
}

// Reads timeout and maxReplyBytes now, so later changes to them have no effect. The request may
// already be done on return if it could not be started; that is seen in the result, not thrown.
WebRequest& WebRequest::SendWebRequest() {
    if (!transfer_ || transfer_->stage != Transfer::Stage::Prepared) {
        throw InvalidOperationException("A web request can be sent only once.");
    }
    transfer_->Start(timeout, maxReplyBytes);
    return *this;
}

// Does nothing once the request is done, so a finished result is kept. Before sending, it ends the
// request for good; in flight, it leaves the text received so far.
void WebRequest::Abort() {
    if (transfer_ && transfer_->stage != Transfer::Stage::Done) {
        transfer_->End(Result::ConnectionError, "Request aborted.");
    }
}

// A moved-from request counts as done, so a loop waiting for it ends.
bool WebRequest::IsDone() const { return !transfer_ || transfer_->stage == Transfer::Stage::Done; }

// The check may outlive the WebRequest: it holds a weak reference, which does not keep the
// transfer running, and answers true once the Transfer is gone.
std::function<bool()> WebRequest::DoneCheck() const {
    return [transfer = std::weak_ptr<Transfer>(transfer_)] {
        const auto alive = transfer.lock();
        return !alive || alive->stage == Transfer::Stage::Done;
    };
}

WebRequest::Result WebRequest::GetResult() const {
    return transfer_ ? transfer_->result : Result::ConnectionError;
}

// Stays 0 until libcurl has finished with the request, and after a failure without a response.
long WebRequest::ResponseCode() const { return transfer_ ? transfer_->responseCode : 0; }

const std::string& WebRequest::Error() const { return transfer_ ? transfer_->error : EmptyText(); }

// Refers to the live buffer, so the text can grow between polls and is emptied by
// TakeDownloadText.
const std::string& WebRequest::DownloadText() const { return transfer_ ? transfer_->text : EmptyText(); }

std::string WebRequest::TakeDownloadText() {
    // Until then Receive may still append to the text and counts its size against the limit.
    if (!IsDone()) throw InvalidOperationException("The reply body can be taken only once the request is done.");
    // Moves the body out without a copy; a second call returns an empty string.
    return transfer_ ? std::exchange(transfer_->text, {}) : std::string();
}

// The address the request was made for, also after redirects.
const std::string& WebRequest::Url() const { return transfer_ ? transfer_->url : EmptyText(); }

}  // namespace Engine::Net
