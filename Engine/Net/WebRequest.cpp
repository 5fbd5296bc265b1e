#include "Engine/Net/WebRequest.h"

#include <curl/curl.h>

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "Engine/Net/TransferPool.h"
#include "Engine/Platform/Log.h"
#include "Engine/Text/Text.h"

namespace Engine::Net {

namespace {

constexpr long MaxRedirects = 10;

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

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
    const char* notSent = "; the request was not sent.";
    if (name.empty()) {
        return std::string("A request header has an empty name") + notSent;
    }
    for (const char c : name) {
        if (!IsTokenChar(static_cast<unsigned char>(c))) {
            return "Request header name \"" + Escaped(name) + "\" is not a valid header name" + notSent;
        }
    }
    if (value.find_first_of("\r\n") != std::string::npos) {
        return "The value of request header \"" + name + "\" contains a line break" + notSent;
    }
    if (value.find('\0') != std::string::npos) {
        return "The value of request header \"" + name + "\" contains a NUL character" + notSent;
    }
    return std::nullopt;
}

const char* ReasonPhrase(long code) {
    switch (code) {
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
        default: return "";
    }
}

// The standard phrase rather than the server's, which may say anything.
std::string StatusText(long httpVersion, long code) {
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

}  // namespace

class WebRequest::Transfer final : public TransferPool::Entry {
public:
    enum class Stage { Prepared, Sending, Done };

    Transfer(std::string url, std::string method) : url(std::move(url)), method(std::move(method)) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { Release(); }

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

    void Start(int timeoutSeconds) {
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
        inPool = true;
        stage = Stage::Sending;
    }

    void OnFinished(CURLcode code) override {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode);
        long httpVersion = 0;
        curl_easy_getinfo(easy, CURLINFO_HTTP_VERSION, &httpVersion);
        if (code != CURLE_OK) {
            std::string message = Text::Trim(errorBuffer);
            End(Result::ConnectionError, message.empty() ? curl_easy_strerror(code) : std::move(message));
        } else if (responseCode == 0) {
            End(Result::ConnectionError, "No HTTP response was received.");
        } else if (responseCode >= 400) {
            End(Result::ProtocolError, StatusText(httpVersion, responseCode));
        } else if (responseCode >= 300 && !FollowsRedirects()) {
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
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    Stage stage = Stage::Prepared;
    Result result = Result::InProgress;
    long responseCode = 0;
    std::string error;
    std::string text;

private:
    static size_t Receive(char* data, size_t size, size_t count, void* user) {
        try {
            static_cast<Transfer*>(user)->text.append(data, size * count);
            return size * count;
        } catch (...) {
            return 0;  // libcurl ends the transfer with a write error
        }
    }

    // A body (a sign-in's password) is never re-sent to wherever a redirect points: another host
    // would receive it, in the clear if that one is plain http.
    bool FollowsRedirects() const { return method != "POST"; }

    template <typename T>
    bool Set(CURLoption option, T value) {
        return curl_easy_setopt(easy, option, value) == CURLE_OK;
    }

    bool Configure(int timeoutSeconds) {
        const bool secure = Text::StartsWithIgnoreCase(url, "https://");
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
                  Set(CURLOPT_TIMEOUT, timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds) : 0L);
        // Releasing a request during a name lookup must not wait for the resolver thread.
        Set(CURLOPT_QUICK_EXIT, 1L);
        if (method == "POST") {
            ok = ok && Set(CURLOPT_POST, 1L) &&
                 Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())) &&
                 Set(CURLOPT_POSTFIELDS, body.data());
        } else {
            ok = ok && Set(CURLOPT_HTTPGET, 1L);
        }
        return ok && BuildHeaderList() && Set(CURLOPT_HTTPHEADER, headerList);
    }

    bool Append(const std::string& line) {
        curl_slist* extended = curl_slist_append(headerList, line.c_str());
        if (extended == nullptr) {
            return false;
        }
        headerList = extended;
        return true;
    }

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
        return HasHeader("Expect") || Append("Expect:");
    }

    void Release() {
        if (easy != nullptr) {
            if (inPool) {
                TransferPool::Shared().Remove(easy);
                inPool = false;
            }
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (headerList != nullptr) {
            curl_slist_free_all(headerList);
            headerList = nullptr;
        }
    }

    CURL* easy = nullptr;
    bool inPool = false;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

WebRequest::WebRequest(std::unique_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}

WebRequest::WebRequest(WebRequest&& other) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&& other) noexcept = default;
WebRequest::~WebRequest() = default;

WebRequest WebRequest::Get(std::string url) {
    return WebRequest(std::make_unique<Transfer>(std::move(url), "GET"));
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto transfer = std::make_unique<Transfer>(std::move(url), "POST");
    transfer->body = std::move(body);
    if (!contentType.empty()) {
        transfer->SetHeader("Content-Type", std::move(contentType));
    }
    return WebRequest(std::move(transfer));
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (!transfer_ || transfer_->stage != Transfer::Stage::Prepared) {
        throw InvalidOperationException("Request headers cannot be changed once the request has been sent.");
    }
    transfer_->SetHeader(std::move(name), std::move(value));
}

WebRequest& WebRequest::SendWebRequest() {
    if (!transfer_ || transfer_->stage != Transfer::Stage::Prepared) {
        throw InvalidOperationException("A web request can be sent only once.");
    }
    transfer_->Start(timeout);
    return *this;
}

void WebRequest::Abort() {
    if (transfer_ && transfer_->stage != Transfer::Stage::Done) {
        transfer_->End(Result::ConnectionError, "Request aborted.");
    }
}

bool WebRequest::IsDone() const { return !transfer_ || transfer_->stage == Transfer::Stage::Done; }

std::function<bool()> WebRequest::DoneCheck() const {
    return [transfer = std::weak_ptr<Transfer>(transfer_)] {
        const auto alive = transfer.lock();
        return !alive || alive->stage == Transfer::Stage::Done;
    };
}

WebRequest::Result WebRequest::GetResult() const {
    return transfer_ ? transfer_->result : Result::ConnectionError;
}

long WebRequest::ResponseCode() const { return transfer_ ? transfer_->responseCode : 0; }

const std::string& WebRequest::Error() const { return transfer_ ? transfer_->error : EmptyText(); }

const std::string& WebRequest::DownloadText() const { return transfer_ ? transfer_->text : EmptyText(); }

const std::string& WebRequest::Url() const { return transfer_ ? transfer_->url : EmptyText(); }

}  // namespace Engine::Net
